/*
 * Runs disarm_command against a trap or chest in the cell east of the player and checks what it
 * leaves in the shared game state: messages, experience, position, conditions and free_turn, where
 * 1 means the command cost no time. A test sets the skill, puts the object down and then gives the
 * command. Where it needs a new level it calls fresh before all that, because fresh rebuilds the
 * fixture. Outcomes that hang on chance are forced by extreme skills and difficulties or counted
 * over many seeds.
 */
#include "actions/disarm.h"

#include <string>
#include <vector>

#include "actions/doors.h"
#include "data/creature_record.h"
#include "data/creatures.h"
#include "objects/flavors.h"
#include "player/commands.h"
#include "player/turn.h"
#include "player/turn_fixture.h"
#include "world/floor_list.h"
#include "world/floor_objects.h"
#include "world/random.h"

namespace {

class DisarmTest : public SturdyLevelTest {
 protected:
  static constexpr int TARGET_COL = START_COL + 1;

  void SetUp() override {
    SturdyLevelTest::SetUp();
    // Darkness would cut the skill to a tenth, so the starting cell is lit here, and again on each
    // fresh, which runs this SetUp.
    cave.grid[START_ROW][START_COL].flags |= CELL_PERM_LIT;
  }
  void fresh(uint32_t seed) {
    // Tear-down and set-up are run by hand so that one test can play several levels. The generator
    // is set last, so the test starts from the same state whatever set-up has drawn.
    TearDown();
    SetUp();
    rng_set_state(seed - 1);
  }

  // A visible trap of number n east of the player, of the given difficulty.
  static item_record& trap_east(int n, uint8_t difficulty) {
    // put_trap counts from 0 while the tests number traps from 1. The slot it filled is then read
    // back from the cell, and the trap's level is replaced by the wanted difficulty.
    put_trap(START_ROW, TARGET_COL, static_cast<int16_t>(n - 1));
    item_record& trap = lists.floor_item_list[cave.grid[START_ROW][TARGET_COL].object_slot];
    trap.category = CAT_VISIBLE_TRAP;
    trap.level = difficulty;
    return trap;
  }
  item_record& chest_east(uint32_t flags, bool known) {
    item_record& chest = place_object(START_ROW, TARGET_COL, kind_named("& Small iron chest", CAT_CHEST));
    chest.flags = flags;
    chest.level = 20;
    if (known) make_known(chest);
    return chest;
  }
  static bool was_shown(const std::string& text) {
    for (const auto& m : term.message_history)
      if (text == m) return true;
    return false;
  }
  // Slot 0 stands for a cell without an object. The slot is read on each call, so the result shows
  // the cell as the command left it.
  static const item_record* east_object() {
    const uint8_t slot = cave.grid[START_ROW][TARGET_COL].object_slot;
    return slot == 0 ? nullptr : &lists.floor_item_list[slot];
  }
  // The lock-picking skill of the fixture's character is 1 (intelligence
  // 10); the training makes up the rest.
  static void skill(int16_t k) { player.record.disarm_skill = static_cast<int16_t>(k - 1); }
  static void disarm_east() {
    headless_set_keys("6");
    turn.free_turn = 0;
    term.message_pending = 0;
    disarm_command();
  }
};

TEST_F(DisarmTest, DarknessConfusionAndHallucinationEachCutTheSkillTenfold) {
  // 3000 takes three cuts without rounding: 300, 30, 3. Blindness and darkness together still give
  // 300, because lack of sight counts once.
  const struct {
    bool blind, dark, confused, hallucinating;
    int32_t expected;
  } cases[] = {
      {false, false, false, false, 3000}, {true, false, false, false, 300}, {false, true, false, false, 300},
      {true, true, false, false, 300},    {false, false, true, false, 300}, {false, false, false, true, 300},
      {false, true, true, false, 30},     {false, true, true, true, 3},
  };
  for (const auto& c : cases) {
    fresh(1);
    skill(3000);
    player.condition.blind_count = c.blind ? 3 : 0;
    if (c.dark) cave.grid[START_ROW][START_COL].flags = 0;
    player.condition.confusion_count = c.confused ? 3 : 0;
    player.condition.hallucination_count = c.hallucinating ? 3 : 0;
    EXPECT_EQ(disarm_skill_now(), c.expected)
        << c.blind << c.dark << c.confused << c.hallucinating;
  }
}

TEST_F(DisarmTest, ADisarmedTrapGivesItsExperienceAndThePlayerStepsOntoItsCell) {
  skill(200);
  player.condition.confusion_count = 4;  // skill 20, still sure against difficulty 50
  const item_record& trap = trap_east(1, 50);
  // Taken before the command, because trap refers to a list entry that disarming gives up.
  const int16_t experience = trap.special;
  disarm_east();
  EXPECT_EQ(last_message(), "You have disarmed the trap.");
  EXPECT_EQ(player.record.experience, experience);
  EXPECT_EQ(east_object(), nullptr);
  EXPECT_EQ(player.col, TARGET_COL);  // straight on, not astray
  EXPECT_EQ(player.condition.confusion_count, 4);
  EXPECT_EQ(turn.free_turn, 0);
}

TEST_F(DisarmTest, AClumsyFailureSetsTheTrapOffAndItsConfusionAddsToThePlayers) {
  // Skill 5 or less against difficulty 200: always set off.
  skill(5);
  player.condition.confusion_count = 7;  // the skill is then 0
  trap_east(16, 200);
  disarm_east();
  EXPECT_EQ(player.col, TARGET_COL);
  // "You set the trap off!", then the gas of 16..30 turns on top of the 7.
  bool set_off = false;
  for (const auto& m : term.message_history) set_off |= std::string(m) == "You set the trap off!";
  EXPECT_TRUE(set_off);
  EXPECT_GE(player.condition.confusion_count, 7 + 16);
  EXPECT_LE(player.condition.confusion_count, 7 + 30);
}

TEST_F(DisarmTest, AnOrdinaryFailureKeepsTheCountAndASetOffEndsIt) {
  // Skill 100 against difficulty 255 never succeeds; a draw of 1..100
  // below 6 sets the trap off.
  int failures = 0;
  int set_offs = 0;
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(seed);
    fresh(seed * 101);
    skill(100);
    trap_east(1, 255);
    term.repeat_count = 4;
    // A remembered direction takes the place of the key press, as in a repeated command, so no
    // keys are queued.
    turn.remembered_direction = 6;
    turn.use_last_direction = 1;
    turn.free_turn = 0;
    term.message_pending = 0;
    disarm_command();
    EXPECT_EQ(turn.free_turn, 0);
    // Position tells the two outcomes apart: setting the trap off moves the player onto its cell,
    // an ordinary failure does not.
    if (player.col == START_COL) {
      ++failures;
      EXPECT_EQ(last_message(), "You failed to disarm the trap.");
      EXPECT_EQ(term.repeat_count, 4);
    } else {
      ++set_offs;
      EXPECT_EQ(term.repeat_count, 0);
    }
  }
  // With 5 draws in 100 setting the trap off, 60 tries give about 3 such cases, so both limits
  // leave wide room for chance.
  EXPECT_GT(failures, 40);
  EXPECT_GT(set_offs, 0);
}

TEST_F(DisarmTest, NothingToDisarmIsFreeAndAMonsterOnTheTrapIsInTheWay) {
  disarm_east();
  EXPECT_EQ(last_message(), "I do not see anything to disarm there.");
  EXPECT_EQ(turn.free_turn, 1);

  place_object(START_ROW, TARGET_COL, KIND_OPEN_DOOR);
  disarm_east();
  EXPECT_EQ(last_message(), "I do not see anything to disarm there.");
  EXPECT_EQ(turn.free_turn, 1);

  fresh(2);
  trap_east(2, 10);
  // With a monster on the trap the attempt costs a turn, yet the trap stays in place.
  place_monster(START_ROW, TARGET_COL, 1, true);
  disarm_east();
  EXPECT_EQ(last_message(), std::string("The ") + creature_table[1].name + " is in your way!");
  EXPECT_EQ(turn.free_turn, 0);
  EXPECT_NE(east_object(), nullptr);

  fresh(3);
  headless_set_keys("\x1b");
  turn.free_turn = 0;
  disarm_command();
  EXPECT_EQ(turn.free_turn, 1);
}

// The first chest does hold a gas trap, but while the chest is unknown the message must not reveal
// it. The second is known and has just a lock, so there is no trap to work on. Neither attempt
// costs a turn.
TEST_F(DisarmTest, AChestMustBeKnownAndTrappedBeforeItCanBeDisarmed) {
  chest_east(CHEST_GAS, false);
  disarm_east();
  EXPECT_EQ(last_message(), "I don't see a trap.");
  EXPECT_EQ(turn.free_turn, 1);

  fresh(2);
  chest_east(CHEST_LOCKED, true);
  disarm_east();
  EXPECT_EQ(last_message(), "The chest was not trapped.");
  EXPECT_EQ(turn.free_turn, 1);
}

TEST_F(DisarmTest, ADisarmedChestIsNamedByItsLockAndGivesItsLevel) {
  const struct {
    uint32_t flags;
    uint8_t name;
  } cases[] = {
      {CHEST_LOCKED | CHEST_GAS | CHEST_SUMMON, 47},  // "(Locked)"
      {CHEST_EXPLODE, 53},                            // "(Disarmed)"
  };
  for (const auto& c : cases) {
    fresh(9);
    skill(300);
    // CARRY_OBJECTS lies outside the trap mask and shows that disarming clears the trap bits and
    // nothing else. A lock that remains decides for name 47 over 53.
    chest_east(c.flags | CARRY_OBJECTS, true);
    disarm_east();
    ASSERT_NE(east_object(), nullptr);
    EXPECT_TRUE(was_shown("You have disarmed the chest."));  // a level may follow
    EXPECT_EQ(east_object()->flags & CHEST_TRAP_MASK, 0u);
    EXPECT_EQ(east_object()->flags & ~CHEST_TRAP_MASK, (c.flags | CARRY_OBJECTS) & ~CHEST_TRAP_MASK);
    EXPECT_EQ(east_object()->ego_index, c.name);
    EXPECT_EQ(player.record.experience, 20);
    EXPECT_EQ(turn.free_turn, 0);
  }
}

TEST_F(DisarmTest, AClumsyHandSetsTheChestOffAndTheTrapsStay) {
  skill(3);
  chest_east(CHEST_GAS, true);
  disarm_east();
  EXPECT_GE(player.condition.paralysis_count, 11);
  EXPECT_LE(player.condition.paralysis_count, 30);
  ASSERT_NE(east_object(), nullptr);
  // Setting the chest off does not use up its trap, so the flag must still be there.
  EXPECT_EQ(east_object()->flags & CHEST_GAS, CHEST_GAS);
  bool set_off = false;
  for (const auto& m : term.message_history) set_off |= std::string(m) == "You set a trap off!";
  EXPECT_TRUE(set_off);
}

}  // namespace
