// A chest from end to end: opened with its trap, disarmed first, bashed
// first; what it held lands on the floor once, and nothing else is lost.
#include <algorithm>
#include <iterator>
#include <string>

#include "actions/bash.h"
#include "actions/disarm.h"
#include "actions/doors.h"
#include "data/creature_record.h"
#include "objects/flavors.h"
#include "player/turn.h"
#include "player/turn_fixture.h"
#include "world/floor_list.h"
#include "world/floor_objects.h"
#include "world/random.h"

namespace {

constexpr uint32_t CONTENTS = CARRY_OBJECTS | CARRY_GOLD | CARRY_4D2;  // four to eight items

class ChestTest : public SturdyLevelTest {
 protected:
  static constexpr int CHEST_COL = START_COL + 1;

  void SetUp() override {
    SturdyLevelTest::SetUp();
    cave.grid[START_ROW][START_COL].flags |= CELL_PERM_LIT;
  }
  void fresh(uint32_t seed) {
    TearDown();
    SetUp();
    rng_set_state(seed - 1);
  }
  item_record& chest(uint32_t traps) {
    item_record& item = place_object(START_ROW, CHEST_COL, kind_named("& Large steel chest", CAT_CHEST));
    item.flags = CONTENTS | traps;
    item.level = 10;
    return item;
  }
  static bool was_shown(const std::string& text) {
    for (const auto& m : term.message_history)
      if (text == m) return true;
    return false;
  }
  static const item_record* chest_cell() {
    const uint8_t slot = cave.grid[START_ROW][CHEST_COL].object_slot;
    return slot == 0 ? nullptr : &lists.floor_item_list[slot];
  }
  static void at_chest(void (*command)()) {
    headless_set_keys("6");
    turn.free_turn = 0;
    term.message_pending = 0;
    command();
  }
  // Every floor record lies in exactly one cell and every cell's record is
  // in use; returns how many records there are and counts the chests.
  static int check_floor(int& chests) {
    int cells = 0;
    chests = 0;
    static uint8_t seen[FLOOR_ITEM_SLOTS];
    std::fill(std::begin(seen), std::end(seen), 0);
    for (int y = 0; y < cave.level_rows; ++y)
      for (int x = 0; x < cave.level_cols; ++x) {
        const uint8_t slot = cave.grid[y][x].object_slot;
        if (slot == 0) continue;
        ++cells;
        EXPECT_LT(slot, lists.object_top);
        EXPECT_EQ(seen[slot]++, 0) << "record " << int(slot) << " in two cells";
        EXPECT_NE(lists.floor_item_list[slot].category, CAT_NOTHING) << "an empty record in a cell";
        chests += lists.floor_item_list[slot].category == CAT_CHEST;
      }
    EXPECT_EQ(cells, lists.object_top - FIRST_OBJECT_SLOT);
    return cells;
  }
};

TEST_F(ChestTest, AnOpenedTrappedChestGoesOffThenGivesUpItsContentsOnce) {
  for (uint32_t seed : {5u, 50u, 500u}) {
    SCOPED_TRACE(seed);
    fresh(seed);
    chest(CHEST_GAS);
    at_chest(open_command);
    EXPECT_GE(player.condition.paralysis_count, 11);
    int chests = 0;
    const int records = check_floor(chests);
    ASSERT_NE(chest_cell(), nullptr);
    EXPECT_EQ(chest_cell()->flags, 0u);
    EXPECT_EQ(chest_cell()->ego_index, 46);  // "(Empty)"
    // The chest and its four to eight items (some cells may be refused,
    // but never more than the roll).
    EXPECT_GE(records, 1 + 1);
    EXPECT_LE(records, 1 + 8);
    // Opened again, an empty chest drops nothing more.
    at_chest(open_command);
    int again = 0;
    EXPECT_EQ(check_floor(again), records);
  }
}

TEST_F(ChestTest, AnExplodingChestIsGoneAndDropsNothing) {
  chest(CHEST_EXPLODE | CHEST_NEEDLE_POISON);
  at_chest(open_command);
  EXPECT_EQ(chest_cell(), nullptr);
  int chests = 0;
  EXPECT_EQ(check_floor(chests), 0);
  EXPECT_GT(player.condition.poison_count, 0);
  EXPECT_LE(200 - player.record.hp, 6 + 40);
}

TEST_F(ChestTest, ADisarmedChestOpensWithoutItsTrap) {
  player.record.disarm_skill = 300;
  item_record& box = chest(CHEST_GAS | CHEST_LOCKED);
  make_known(box);
  at_chest(disarm_command);
  EXPECT_TRUE(was_shown("You have disarmed the chest."));  // a level may follow
  ASSERT_NE(chest_cell(), nullptr);
  EXPECT_EQ(chest_cell()->ego_index, 47);  // still "(Locked)"
  at_chest(open_command);                  // the lock is picked at this skill
  EXPECT_EQ(player.condition.paralysis_count, 0);
  int chests = 0;
  EXPECT_GE(check_floor(chests), 2);
  EXPECT_EQ(chest_cell()->flags, 0u);
}

TEST_F(ChestTest, ABashedChestEitherBreaksItsLockOrIsRuinedWithItsContents) {
  int ruined = 0, unlocked = 0;
  for (uint32_t seed = 1; seed <= 60 && (ruined == 0 || unlocked == 0); ++seed) {
    SCOPED_TRACE(seed);
    fresh(seed * 1009);
    chest(CHEST_LOCKED);
    for (int i = 0; i < 200 && (chest_cell()->flags & CHEST_LOCKED); ++i) at_chest(bash_command);
    at_chest(open_command);
    int chests = 0;
    const int records = check_floor(chests);
    EXPECT_EQ(chests, 1);
    ASSERT_NE(chest_cell(), nullptr);
    if (chest_cell()->kind_index == KIND_RUINED_CHEST) {
      ++ruined;
      // Ruined, it still opens, and holds nothing.
      EXPECT_EQ(records, 1);
    } else {
      ++unlocked;
      EXPECT_GE(records, 2);
    }
    EXPECT_EQ(chest_cell()->flags, 0u);
  }
  EXPECT_GT(ruined, 0);
  EXPECT_GT(unlocked, 0);
}

TEST_F(ChestTest, ContentsDroppedIntoAFullFloorListFindTheChestAgain) {
  // Fill the floor list with far-away rubble, so that every item of the
  // drop must first compact it: the records move under the chest.
  for (int y = 1; y < cave.level_rows - 1 && lists.object_top < FLOOR_ITEM_SLOTS - 1; ++y)
    for (int x = 100; x < cave.level_cols - 1 && lists.object_top < FLOOR_ITEM_SLOTS - 1; ++x) put_rubble(y, x);
  item_record& box = chest(0);
  const uint8_t chest_slot = cave.grid[START_ROW][CHEST_COL].object_slot;
  ASSERT_EQ(lists.object_top, FLOOR_ITEM_SLOTS);
  ASSERT_EQ(chest_slot, FLOOR_ITEM_SLOTS - 1);  // the last record: the first to move
  static_cast<void>(box);
  at_chest(open_command);
  int chests = 0;
  check_floor(chests);
  EXPECT_EQ(chests, 1);
  ASSERT_NE(chest_cell(), nullptr);
  EXPECT_EQ(chest_cell()->category, CAT_CHEST);
  EXPECT_EQ(chest_cell()->flags, 0u);
  EXPECT_EQ(chest_cell()->ego_index, 46);
  // Items did land beside it.
  int beside = 0;
  for (int y = START_ROW - 2; y <= START_ROW + 2; ++y)
    for (int x = CHEST_COL - 2; x <= CHEST_COL + 2; ++x)
      beside += cave.grid[y][x].object_slot != 0 && !(y == START_ROW && x == CHEST_COL);
  EXPECT_GT(beside, 0);
}

}  // namespace
