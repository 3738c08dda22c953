// Making and unmaking traps and doors, the earthquake, destruction and the
// shattering of a cell, and the food and rune magic leaves underfoot.
#include <set>
#include <string>
#include <utility>

#include "data/creatures.h"
#include "magic/terrain_effects.h"
#include "magic/terrain_fixture.h"
#include "objects/flavors.h"
#include "player/turn.h"
#include "support/steer.h"
#include "world/floor_list.h"
#include "world/lists.h"

namespace {

using namespace terrain_kinds;
using namespace creature_kinds;

class TerrainChangeTest : public TerrainFixture {
 protected:
  // Compares whole lines, so the text must be the full message, with its closing punctuation.
  static bool history_contains(const std::string& text) {
    for (const auto& line : term.message_history)
      if (text == line) return true;
    return false;
  }

  // Fills the floor list with stairs far from the player: they are never
  // compacted away, so no floor slot can be had.
  void fill_floor_list_with_stairs() {
    // Up to 24 rows of 96 columns, 2304 cells, are on offer; both loops stop as soon as the list
    // is full.
    for (int y = 40; y < 64 && lists.object_top < FLOOR_ITEM_SLOTS; ++y)
      for (int x = 100; x < 196 && lists.object_top < FLOOR_ITEM_SLOTS; ++x) place_object(y, x, UP_STAIR);
    // A failed ASSERT leaves only this helper and not the test that called it, so the caller would
    // still carry on.
    ASSERT_EQ(lists.object_top, FLOOR_ITEM_SLOTS);
  }
};

TEST_F(TerrainChangeTest, TrapsAreMadeOnEveryFloorCellRoundThePlayer) {
  place_player(HALL_TOP, HALL_LEFT);  // a corner: three floor neighbours
  // Lies on one of the three neighbours, to show that a trap replaces an object already there.
  place_object(HALL_TOP, HALL_LEFT + 1, RATION);
  EXPECT_TRUE(create_traps());
  int traps = 0;
  for (int y = HALL_TOP - 1; y <= HALL_TOP + 1; ++y)
    for (int x = HALL_LEFT - 1; x <= HALL_LEFT + 1; ++x) {
      const cave_cell& cell = cave.grid[y][x];
      if (cell.feature > FEAT_MAX_FLOOR || (y == player.row && x == player.col)) {
        EXPECT_EQ(cell.object_slot, 0) << y << "," << x;
        continue;
      }
      // Slot 0 means no object, so the test has to stop here before using it as an index.
      ASSERT_NE(cell.object_slot, 0) << y << "," << x;
      const item_record& trap = lists.floor_item_list[cell.object_slot];
      EXPECT_TRUE(trap.category == CAT_HIDDEN_TRAP || trap.category == CAT_VISIBLE_TRAP);
      EXPECT_EQ(trap.special, 0);  // no experience for disarming it
      ++traps;
    }
  EXPECT_EQ(traps, 3);
  // The count is relative to an empty list: three traps make 3, and a ration left behind would
  // make 4.
  EXPECT_EQ(lists.object_top, FIRST_OBJECT_SLOT + 3);  // the ration went
}

TEST_F(TerrainChangeTest, DoorsCloseEveryFloorCellRoundThePlayer) {
  place_player(HALL_TOP, HALL_LEFT);
  EXPECT_TRUE(create_doors());
  // The three floor neighbours of the corner. A door is both a blocked feature and a closed-door
  // object, so the two are checked together.
  for (const auto& [y, x] : {std::pair{HALL_TOP, HALL_LEFT + 1}, {HALL_TOP + 1, HALL_LEFT}, {HALL_TOP + 1, HALL_LEFT + 1}}) {
    EXPECT_EQ(cave.grid[y][x].feature, FEAT_BLOCKED);
    ASSERT_NE(cave.grid[y][x].object_slot, 0);
    EXPECT_EQ(lists.floor_item_list[cave.grid[y][x].object_slot].kind_index, CLOSED_DOOR);
  }
  EXPECT_EQ(cave.grid[HALL_TOP][HALL_LEFT].object_slot, 0);
  // In the rock there is no floor to close.
  place_player(2, 2);
  EXPECT_FALSE(create_doors());
}

// The two results differ when no slot can be had: doors report failure, while traps report success
// with nothing made.
TEST_F(TerrainChangeTest, WithNoFloorSlotToHaveNothingIsMade) {
  fill_floor_list_with_stairs();
  EXPECT_FALSE(create_doors());
  EXPECT_TRUE(create_traps());
  for (int y = START_ROW - 1; y <= START_ROW + 1; ++y)
    for (int x = START_COL - 1; x <= START_COL + 1; ++x) {
      // A cell may be blocked only once its door has a slot; otherwise it would be left shut with
      // no door in it to open.
      EXPECT_EQ(cave.grid[y][x].feature, FEAT_DARK_FLOOR);
      EXPECT_EQ(cave.grid[y][x].object_slot, 0);
    }
  // The request for a slot did try to compact the list, and gave up because the stairs stay.
  EXPECT_EQ(last_message(), "Compacting objects...");
}

TEST_F(TerrainChangeTest, DestroyingTrapsAndDoorsLeavesRubbleAndUnlocksChests) {
  const int y = START_ROW;
  const int x = START_COL;
  place_object(y - 1, x - 1, HIDDEN_TRAP);
  place_object(y - 1, x, CLOSED_DOOR);
  cave.grid[y - 1][x].feature = FEAT_BLOCKED;
  place_object(y - 1, x + 1, RUBBLE);
  cave.grid[y - 1][x + 1].feature = FEAT_BLOCKED;
  // Replaces the chest's flags with a lock, a needle and one further bit, 1u << 24, which must
  // outlive the disarming.
  place_object(y, x + 1, SMALL_WOODEN_CHEST).flags = CHEST_LOCKED | CHEST_NEEDLE_POISON | (1u << 24);
  place_object(y, x, OPEN_PIT);  // under the player
  // Unlit cells are not seen once their objects go: not noticed.
  EXPECT_TRUE(destroy_traps_doors());  // the chest is always noticed
  EXPECT_EQ(cave.grid[y - 1][x - 1].object_slot, 0);
  EXPECT_EQ(cave.grid[y - 1][x].object_slot, 0);
  EXPECT_EQ(cave.grid[y - 1][x].feature, FEAT_CORRIDOR);
  EXPECT_EQ(cave.grid[y][x].object_slot, 0);
  // Rubble blocks its cell as the door does, but it is neither trap nor door, so both object and
  // feature stay.
  EXPECT_EQ(cave.grid[y - 1][x + 1].feature, FEAT_BLOCKED);
  ASSERT_NE(cave.grid[y - 1][x + 1].object_slot, 0);
  // Deleting moves records between slots: the chest is found by its cell.
  const item_record& chest = lists.floor_item_list[cave.grid[y][x + 1].object_slot];
  EXPECT_EQ(chest.flags, 1u << 24);  // contents stay
  EXPECT_EQ(chest.ego_index, 54);
  EXPECT_STREQ(special_name(chest.ego_index), "(Unlocked)");
  EXPECT_TRUE(is_identified(chest));
  EXPECT_EQ(last_message(), "You have disarmed the chest.");
}

TEST_F(TerrainChangeTest, DestroyingIsNoticedOnlyWhereTheCellStaysSeen) {
  struct row {
    const char* name;
    uint8_t flags;
    bool noticed;
  };
  const row rows[] = {{"dark", 0, false}, {"remembered only", CELL_REMEMBERED, false}, {"lit", CELL_PERM_LIT, true}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    // Called by hand to give each row a fresh level. The framework has already run SetUp before
    // the body and runs TearDown after it, so both must bear being repeated.
    SetUp();
    place_object(START_ROW + 1, START_COL, HIDDEN_TRAP);
    // Overwrites the flags after the trap is placed, so the row alone decides how the cell is
    // seen.
    cave.grid[START_ROW + 1][START_COL].flags = r.flags;
    EXPECT_EQ(destroy_traps_doors(), r.noticed);
    EXPECT_EQ(cave.grid[START_ROW + 1][START_COL].object_slot, 0);
    TearDown();
  }
}

// Granite all round the player, so that every shaken cell turns to
// corridor and the only draws are the one-in-eight rolls, row by row.
TEST_F(TerrainChangeTest, EarthquakeShakesOneCellInEightWithinEight) {
  // One place in the open and two near opposite corners, where the reach is cut off at the edge.
  // At 1,1 rows and columns 1 to 9 remain, 81 cells less the player's own, so 80 rolls instead of
  // 288.
  for (const auto& [py, px] : {std::pair{30, 60}, {1, 1}, {64, 196}}) {
    SCOPED_TRACE(std::to_string(py) + "," + std::to_string(px));
    SetUp();
    fill_room(0, 0, cave.level_rows - 1, cave.level_cols - 1, FEAT_GRANITE, CELL_REMEMBERED | CELL_PERM_LIT);
    place_player(py, px);
    std::set<std::pair<int, int>> expected;
    std::vector<std::pair<int, int>> cells;
    // Must visit cells in the same order as the earthquake, because draw i is matched to cell i.
    // An excluded cell must take no draw either, or every later match would slip.
    for (int y = py - 8; y <= py + 8; ++y)
      for (int x = px - 8; x <= px + 8; ++x)
        if (y > 0 && y < cave.level_rows - 1 && x > 0 && x < cave.level_cols - 1 && !(y == py && x == px)) cells.push_back({y, x});
    // Looks ahead without using up the draws, so earthquake() then meets the same numbers.
    const std::vector<int16_t> draws = peek_draws(static_cast<int>(cells.size()), 8);
    for (size_t i = 0; i < cells.size(); ++i)
      if (draws[i] == 1) expected.insert(cells[i]);
    // Without at least one shaken cell, the comparison would pass even if the earthquake did
    // nothing.
    ASSERT_FALSE(expected.empty());
    earthquake();
    // Goes over the whole level and not just the reach, so a change outside it fails too.
    for (int y = 0; y < cave.level_rows; ++y)
      for (int x = 0; x < cave.level_cols; ++x) {
        const bool shaken = expected.count({y, x}) != 0;
        EXPECT_EQ(cave.grid[y][x].feature, shaken ? FEAT_CORRIDOR : FEAT_GRANITE) << y << "," << x;
        if (shaken) {
          EXPECT_EQ(cave.grid[y][x].flags, 0) << y << "," << x;
        }
      }
    TearDown();
  }
}

// The first cell of the player's reach is the first to roll.
TEST_F(TerrainChangeTest, EarthquakeFillsFloorAndCrushesMonsters) {
  const int y = START_ROW - 8;
  const int x = START_COL - 8;
  cave.grid[y][x].feature = FEAT_DARK_FLOOR;
  const int16_t slot = place_monster(y, x, GREY_MUSHROOM, true);
  lists.monster_list[slot].hit_points = 50;  // far below the crushing blow
  // Finds a random state whose first one-in-eight roll is a 1, which makes this corner cell
  // certain to shake.
  ASSERT_TRUE(steer([] { return random_upto(8) == 1; }));
  earthquake();
  const std::string name = creature_table[GREY_MUSHROOM].name;
  EXPECT_TRUE(history_contains("The " + name + " wails out in pain!"));
  EXPECT_TRUE(history_contains("The " + name + " is embedded in the rock."));
  EXPECT_EQ(lists.monster_top, FIRST_MONSTER_SLOT);
  EXPECT_EQ(cave.grid[y][x].monster_slot, 0);
  // Floor turns to some kind of wall, and which one is drawn, so any feature from granite to
  // quartz will do.
  const uint8_t f = cave.grid[y][x].feature;
  EXPECT_TRUE(f >= FEAT_GRANITE && f <= FEAT_QUARTZ) << int{f};
  EXPECT_EQ(cave.grid[START_ROW][START_COL].feature, FEAT_DARK_FLOOR);
}

TEST_F(TerrainChangeTest, AnUnseenMonsterWailsAsIt) {
  const int y = START_ROW - 8;
  const int x = START_COL - 8;
  cave.grid[y][x].feature = FEAT_DARK_FLOOR;
  const int16_t slot = place_monster(y, x, creature_kinds::WHITE_CENTIPEDE, false);
  // Enough to survive the blow, so the wail can be tested without the death that follows it in the
  // test above.
  lists.monster_list[slot].hit_points = 1000;
  ASSERT_TRUE(steer([] { return random_upto(8) == 1; }));
  earthquake();
  EXPECT_TRUE(history_contains("It wails out in pain!"));
  EXPECT_EQ(cave.grid[y][x].monster_slot, slot);  // it lives on, in the rock
  EXPECT_LT(lists.monster_list[slot].hit_points, 1000);
}

TEST_F(TerrainChangeTest, WallWalkersAreUnhurtAndEarthSpiritsFeed) {
  const int y = START_ROW - 8;
  const int x = START_COL - 8;
  const int16_t slot = place_monster(y, x, EARTH_SPIRIT, true);
  lists.monster_list[slot].hit_points = 20;
  int16_t gain = 0;
  // Repeats the draws the earthquake will make, in order: the cell's roll, then four eight-sided
  // dice for the gain. gain is set only in the accepted state, so it holds the very number used
  // later.
  ASSERT_TRUE(steer([&] {
    if (random_upto(8) != 1) return false;
    gain = roll_dice(4, 8);
    return true;
  }));
  const int16_t before = term.message_history_index;
  earthquake();
  EXPECT_EQ(lists.monster_list[slot].hit_points, 20 + gain);
  EXPECT_EQ(cave.grid[y][x].feature, FEAT_CORRIDOR);  // the granite fell in
  // The history is a ring, so the index wraps at its size. Starting just after the saved index
  // leaves out messages from before the earthquake.
  for (int i = 1; i <= messages_after(before); ++i)
    EXPECT_EQ(std::string(term.message_history[(before + i) % MESSAGE_HISTORY_SIZE]).find("wails"), std::string::npos);
}

TEST_F(TerrainChangeTest, DestructionInTheTownOnlyBlinds) {
  player.dungeon_level = 0;
  clear_level();
  fill_room(0, 0, cave.level_rows - 1, cave.level_cols - 1, FEAT_DARK_FLOOR, CELL_ROOM);
  place_player(10, 10);
  destruction(10, 10);
  EXPECT_EQ(last_message(), "There is a searing blast of light!");
  // Starting from no blindness, the count lands between 11 and 20.
  EXPECT_GE(player.condition.blind_count, 11);
  EXPECT_LE(player.condition.blind_count, 20);
  for (int y = 0; y < cave.level_rows; ++y)
    for (int x = 0; x < cave.level_cols; ++x) EXPECT_EQ(cave.grid[y][x].feature, FEAT_DARK_FLOOR);
}

TEST_F(TerrainChangeTest, DestructionShattersWithinFifteenSparingTheCentreAndPermanentRock) {
  fill_room(0, 0, cave.level_rows - 1, cave.level_cols - 1, FEAT_DARK_FLOOR, CELL_ROOM | CELL_PERM_LIT);
  for (int x = 0; x < cave.level_cols; ++x) cave.grid[0][x].feature = FEAT_PERMANENT;
  // Fourteen rows from the top with a reach of fifteen: 14 - 15 = -1, so the blast has to be cut
  // off at the edge of the map.
  const int cy = 14;
  const int cx = 60;
  place_player(cy, cx);
  cave.grid[cy - 3][cx].feature = FEAT_PERMANENT;
  place_monster(cy + 2, cx + 2, creature_kinds::WHITE_CENTIPEDE, true);
  place_object(cy - 2, cx, RATION);
  // Only 7 below the largest 16-bit value, 32767, while the blast adds at least 11. An unguarded
  // sum would not fit the field.
  player.condition.blind_count = 32760;  // held at the top of the field
  destruction(static_cast<int16_t>(cy), static_cast<int16_t>(cx));
  EXPECT_EQ(player.condition.blind_count, INT16_MAX);
  EXPECT_EQ(cave.grid[cy][cx].feature, FEAT_DARK_FLOOR);
  EXPECT_EQ(cave.grid[cy][cx].flags, CELL_ROOM | CELL_PERM_LIT);
  EXPECT_EQ(cave.grid[cy - 3][cx].feature, FEAT_PERMANENT);
  EXPECT_EQ(lists.monster_top, FIRST_MONSTER_SLOT);  // removed, nothing dropped
  EXPECT_EQ(cave.grid[cy + 2][cx + 2].monster_slot, 0);
  EXPECT_EQ(cave.grid[cy - 2][cx].object_slot, 0);
  EXPECT_EQ(lists.object_top, FIRST_OBJECT_SLOT);
  for (int y = 0; y < cave.level_rows; ++y)
    for (int x = 0; x < cave.level_cols; ++x) {
      if (y == cy && x == cx) continue;
      const cave_cell& cell = cave.grid[y][x];
      const int d = grid_distance(y, x, cy, cx);
      // Works out the expected area afresh: inside the border, within 15 both ways and at a
      // distance under 16. Permanent rock is never counted as reached.
      const bool reached = y > 0 && y < cave.level_rows - 1 && x > 0 && x < cave.level_cols - 1 && std::abs(y - cy) <= 15 &&
                           std::abs(x - cx) <= 15 && d < 16 && cell.feature != FEAT_PERMANENT;
      if (!reached) {
        if (cell.feature != FEAT_PERMANENT) {
          EXPECT_EQ(cell.flags, CELL_ROOM | CELL_PERM_LIT) << y << "," << x;
        }
        continue;
      }
      // A shattered cell loses room, light and memory alike, whatever feature it ends up with.
      EXPECT_EQ(cell.flags, 0) << y << "," << x;
      EXPECT_TRUE(cell.feature == FEAT_CORRIDOR || (cell.feature >= FEAT_GRANITE && cell.feature <= FEAT_QUARTZ))
          << y << "," << x;
    }
}

TEST_F(TerrainChangeTest, AShatteredCellTakesTheFeatureOfItsKind) {
  struct row {
    int16_t kind;
    uint8_t feature;
  };
  // Kinds 1 to 3 give corridor. From 4 on, granite, magma and quartz take turns, so 7 and 10 give
  // granite again and 12 gives quartz.
  const row rows[] = {{1, FEAT_CORRIDOR}, {2, FEAT_CORRIDOR}, {3, FEAT_CORRIDOR}, {4, FEAT_GRANITE},
                      {5, FEAT_MAGMA},    {6, FEAT_QUARTZ},   {7, FEAT_GRANITE},  {8, FEAT_MAGMA},
                      {9, FEAT_QUARTZ},   {10, FEAT_GRANITE}, {11, FEAT_MAGMA},   {12, FEAT_QUARTZ}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.kind);
    SetUp();
    const int y = START_ROW + 1;
    const int x = START_COL + 1;
    // Sets four flags so the check can show that temporary light alone survives.
    cave.grid[y][x].flags = CELL_ROOM | CELL_REMEMBERED | CELL_PERM_LIT | CELL_TEMP_LIT;
    // The cell holds a door, a blocked feature and a monster at once, and the shattering has to
    // clear them all before the new feature stands.
    place_object(y, x, CLOSED_DOOR);
    cave.grid[y][x].feature = FEAT_BLOCKED;
    place_monster(y, x, creature_kinds::WHITE_CENTIPEDE, false);
    shatter_cell(y, x, r.kind);
    EXPECT_EQ(cave.grid[y][x].feature, r.feature);
    EXPECT_EQ(cave.grid[y][x].flags, CELL_TEMP_LIT);
    EXPECT_EQ(cave.grid[y][x].object_slot, 0);
    EXPECT_EQ(cave.grid[y][x].monster_slot, 0);
    EXPECT_EQ(lists.monster_top, FIRST_MONSTER_SLOT);
    TearDown();
  }
}

TEST_F(TerrainChangeTest, FoodIsMadeOnlyOnAnEmptyCell) {
  // Starts from zero so the two outcomes show: making food leaves the turn spent, while the
  // refusal sets this to 1 and gives the turn back.
  turn.free_turn = 0;
  create_food();
  const uint8_t slot = cave.grid[START_ROW][START_COL].object_slot;
  ASSERT_NE(slot, 0);
  EXPECT_EQ(lists.floor_item_list[slot].kind_index, KIND_MAGIC_FOOD);
  EXPECT_EQ(last_message(), "You feel something roll beneath your feet.");
  EXPECT_EQ(turn.free_turn, 0);
  create_food();
  EXPECT_EQ(last_message(), "There is already an object under you.");
  EXPECT_EQ(turn.free_turn, 1);
  EXPECT_EQ(lists.object_top, FIRST_OBJECT_SLOT + 1);
}

TEST_F(TerrainChangeTest, TheRuneIsLaidOnlyOnAnEmptyCell) {
  warding_rune();
  const uint8_t slot = cave.grid[START_ROW][START_COL].object_slot;
  ASSERT_NE(slot, 0);
  EXPECT_EQ(lists.floor_item_list[slot].kind_index, KIND_WARDING_RUNE);
  EXPECT_EQ(lists.floor_item_list[slot].category, CAT_VISIBLE_TRAP);
  warding_rune();
  EXPECT_EQ(lists.object_top, FIRST_OBJECT_SLOT + 1);
  // The same slot after the second call shows that the first rune was kept and not replaced.
  EXPECT_EQ(cave.grid[START_ROW][START_COL].object_slot, slot);
}

}  // namespace
