// Treasure left by the dead: how much the carry bits call for, where it
// lands, and what the player is told was seen.
#include "actions/combat.h"

#include <cstdlib>
#include <string>

#include "actions/combat_fixture.h"

namespace {

// Where monster_drop packs the number of things seen, above the carry bits: one heap of gold gives
// CARRY_GOLD plus 1 << 26.
constexpr uint32_t COUNT_SHIFT = 26;

class CombatDrop : public CombatFixture {
 protected:
  static constexpr int DROP_ROW = START_ROW;
  // In the player's own row, ten cells to the east.
  static constexpr int DROP_COL = START_COL + 10;

  // Every floor object lies within two cells of the drop, on open floor,
  // and is of the expected categories; returns how many there are.
  static int check_scatter(bool gold_allowed, bool objects_allowed) {
    // Walks the whole grid and not just the hall, so that an object thrown too far is found and
    // reported too.
    int n = 0;
    for (int y = 0; y < DUNGEON_ROWS; ++y)
      for (int x = 0; x < DUNGEON_COLS; ++x) {
        const uint8_t at = cave.grid[y][x].object_slot;
        if (at == 0) continue;
        ++n;
        EXPECT_LE(std::abs(y - DROP_ROW), 2) << y << "," << x;
        EXPECT_LE(std::abs(x - DROP_COL), 2) << y << "," << x;
        EXPECT_LE(cave.grid[y][x].feature, FEAT_MAX_OPEN_FLOOR);
        const bool gold = lists.floor_item_list[at].category == CAT_GOLD;
        // Whatever is not gold counts as an object, so each thing is held against one of the two
        // permissions.
        EXPECT_TRUE(gold ? gold_allowed : objects_allowed) << y << "," << x;
      }
    return n;
  }
};

TEST_F(CombatDrop, TreasureOfEachKindLandsNearbyAndIsCountedWhenSeen) {
  light_hall();
  const struct {
    int kind;
    bool gold;
    bool objects;
  } cases[] = {{TREASURE_OBJECTS, false, true}, {2, true, false}, {TREASURE_MIXED, true, true}};
  for (const auto& c : cases) {
    // The cells keep their slot numbers apart from the lists, so both are cleared; a number left
    // in a cell would be counted as treasure of this round.
    clear_level_lists();
    for (int y = HALL_TOP; y <= HALL_BOTTOM; ++y)
      for (int x = HALL_LEFT; x <= HALL_RIGHT; ++x) cave.grid[y][x].object_slot = 0;
    const int16_t seen = place_treasure_near(DROP_ROW, DROP_COL, 4, c.kind);
    EXPECT_EQ(check_scatter(c.gold, c.objects), 4) << c.kind;
    const int heaps = floor_count(CAT_GOLD);
    // The result packs two counts into one number. With 3 heaps and 1 object it is 3 * SEEN_GOLD +
    // SEEN_OBJECT.
    EXPECT_EQ(seen, heaps * SEEN_GOLD + (4 - heaps) * SEEN_OBJECT) << c.kind;
  }
}

TEST_F(CombatDrop, TreasureInTheDarkIsNotSeen) {
  // The hall is left unlit here: three heaps land, but none is reported as seen.
  EXPECT_EQ(place_treasure_near(DROP_ROW, DROP_COL, 3, 2), 0);
  EXPECT_EQ(check_scatter(true, false), 3);
}

TEST_F(CombatDrop, TreasureNeverLandsInRockOrOutOfSight) {
  light_hall();
  // A corridor along the row, cut by a wall east of the drop.
  for (int y = HALL_TOP; y <= HALL_BOTTOM; ++y)
    for (int x = HALL_LEFT; x <= HALL_RIGHT; ++x)
      if (y != DROP_ROW) cave.grid[y][x].feature = FEAT_GRANITE;
  // The cell behind this wall is still floor and within two cells of the drop, so only the lost
  // line of sight can keep it empty.
  cave.grid[DROP_ROW][DROP_COL + 1].feature = FEAT_GRANITE;
  const int16_t seen = place_treasure_near(DROP_ROW, DROP_COL, 6, 2);
  const int placed = check_scatter(true, false);
  EXPECT_GE(placed, 1);
  EXPECT_LE(placed, 3);  // only the drop's cell and the two west of it
  EXPECT_EQ(cave.grid[DROP_ROW][DROP_COL + 2].object_slot, 0);
  // Six were asked for, but the result counts just those that found a place.
  EXPECT_EQ(seen, placed * SEEN_GOLD);
}

TEST_F(CombatDrop, NoCarryBitsDropNothingAndDrawNothing) {
  rng_set_state(1234);
  const uint32_t before = rng_get_state();
  // The kinds are named but no chance or dice bit is set, so the amount is nothing. The generator
  // must stay untouched too, or the draws that follow a kill would shift.
  EXPECT_EQ(monster_drop(DROP_ROW, DROP_COL, MOVE_NORMAL | CARRY_OBJECTS | CARRY_GOLD), 0u);
  EXPECT_EQ(rng_get_state(), before);
  EXPECT_EQ(lists.object_top, FIRST_OBJECT_SLOT);
}

TEST_F(CombatDrop, SixtyPercentMeansADrawBelowSixty) {
  light_hall();
  // 60 is the first draw that fails and 59 the last that succeeds, so the pair fixes the
  // comparison as strictly below.
  ASSERT_TRUE(steer([] { return random_upto(100) == 60; }));
  EXPECT_EQ(monster_drop(DROP_ROW, DROP_COL, CARRY_GOLD | CARRY_60), 0u);
  EXPECT_EQ(lists.object_top, FIRST_OBJECT_SLOT);

  ASSERT_TRUE(steer([] { return random_upto(100) == 59; }));
  EXPECT_EQ(monster_drop(DROP_ROW, DROP_COL, CARRY_GOLD | CARRY_60), CARRY_GOLD | (1u << COUNT_SHIFT));
  EXPECT_EQ(floor_count(CAT_GOLD), 1);
}

TEST_F(CombatDrop, TheResultTellsWhatWasSeenAndHowMuch) {
  light_hall();
  const struct {
    uint32_t bits;
    // The bounds follow from the bits: 2d2 gives 2 to 4, and the 90% chance may add one, hence 2
    // to 5 in the last row.
    int fewest;
    int most;
  } cases[] = {
      {CARRY_GOLD | CARRY_4D2, 4, 8},
      {CARRY_OBJECTS | CARRY_1D2, 1, 2},
      {CARRY_OBJECTS | CARRY_GOLD | CARRY_2D2 | CARRY_90, 2, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("row " + std::to_string(&c - &cases[0]));
    clear_level_lists();
    for (int y = HALL_TOP; y <= HALL_BOTTOM; ++y)
      for (int x = HALL_LEFT; x <= HALL_RIGHT; ++x) cave.grid[y][x].object_slot = 0;
    const uint32_t seen = monster_drop(DROP_ROW, DROP_COL, c.bits);
    const int placed = lists.object_top - FIRST_OBJECT_SLOT;
    const int heaps = floor_count(CAT_GOLD);
    EXPECT_GE(placed, c.fewest);
    EXPECT_LE(placed, c.most);
    // In the lit hall everything placed is seen, so the packed count must equal the number of new
    // floor records.
    EXPECT_EQ(seen >> COUNT_SHIFT, static_cast<uint32_t>(placed)) << std::hex << c.bits;
    EXPECT_EQ((seen & CARRY_GOLD) != 0, heaps > 0) << std::hex << c.bits;
    EXPECT_EQ((seen & CARRY_OBJECTS) != 0, heaps < placed) << std::hex << c.bits;
    // Nothing but the two kind bits and the six count bits may be set; the creature's chance and
    // dice bits must not leak into the result.
    EXPECT_EQ(seen & ~(CARRY_OBJECTS | CARRY_GOLD | (63u << COUNT_SHIFT)), 0u);
  }
}

TEST_F(CombatDrop, TheWinningCreatureWinsTheGame) {
  const int16_t before = term.message_history_index;
  // With no carry bits the result is 0, but the victory is still declared.
  EXPECT_EQ(monster_drop(DROP_ROW, DROP_COL, WINS_GAME), 0u);
  EXPECT_EQ(game.winner_flag, 1);
  const std::vector<std::string> shown = messages_since(before);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], "*** CONGRATULATIONS *** You have won the game.");
  EXPECT_EQ(shown[1], "You cannot save this game, but you may retire when ready.");
  // rfind from position 0 matches only at the start, so the status row must begin with the mark.
  EXPECT_EQ(row(22).rfind("*Winner*", 0), 0u) << row(22);
}

}  // namespace
