// Detection over the shown section, lighting and darkening, and mapping the
// surroundings, on the dark hall seen from the top-left section.
#include <string>

#include "magic/terrain_effects.h"
#include "magic/terrain_fixture.h"
#include "objects/flavors.h"
#include "support/steer.h"

namespace {

using namespace terrain_kinds;

class DetectionTest : public TerrainFixture {};

// Column 65 is the last of the shown section, 66 the first beyond it.
constexpr int INSIDE_X = 65;
constexpr int OUTSIDE_X = 66;
constexpr int PROBE_Y = 3;

// Each row puts two objects of one kind side by side, one in the last shown column and one just
// past it, so a detection that ran a column too far would show at once. The detection runs twice:
// the first call has to return true and the second false, because the object inside is already
// marked and the one outside still does not count.
TEST_F(DetectionTest, EachDetectionFindsItsKindOnTheShownSectionOnly) {
  struct row {
    const char* name;
    bool (*detect)();
    uint16_t kind;
    uint8_t category_after;
    char symbol;
  };
  const row rows[] = {
      {"treasure", detect_treasure, COPPER, CAT_GOLD, '$'},
      {"objects", detect_objects, RATION, CAT_FOOD, ','},
      {"traps", detect_traps, HIDDEN_TRAP, CAT_VISIBLE_TRAP, '^'},
      {"secret doors", detect_doors_stairs, SECRET_DOOR, CAT_CLOSED_DOOR, '+'},
      {"stairs", detect_doors_stairs, DOWN_STAIR, CAT_DOWN_STAIR, '>'},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    // Each row needs a level without the objects of the row before. googletest has already run
    // SetUp once for this test, so the fixture has to bear a second run with no TearDown in
    // between.
    SetUp();
    item_record& inside = place_object(PROBE_Y, INSIDE_X, r.kind);
    item_record& outside = place_object(PROBE_Y, OUTSIDE_X, r.kind);
    const uint8_t outside_category = outside.category;
    EXPECT_TRUE(r.detect());
    EXPECT_TRUE(cave.grid[PROBE_Y][INSIDE_X].flags & CELL_REMEMBERED);
    EXPECT_EQ(inside.category, r.category_after);
    EXPECT_EQ(shown(PROBE_Y, INSIDE_X), r.symbol);
    EXPECT_EQ(cave.grid[PROBE_Y][OUTSIDE_X].flags, 0);
    EXPECT_EQ(outside.category, outside_category);
    // Once found there is nothing left to find.
    EXPECT_FALSE(r.detect());
    TearDown();
  }
}

TEST_F(DetectionTest, AFoundSecretDoorKeepsItsLock) {
  item_record& door = place_object(PROBE_Y, 20, SECRET_DOOR);
  // The lock is kept in special. Finding the door changes its kind from secret to closed, and a
  // change that also took over the new kind's defaults would lose the 7.
  door.special = 7;
  ASSERT_TRUE(detect_doors_stairs());
  EXPECT_EQ(door.kind_index, CLOSED_DOOR);
  EXPECT_EQ(door.special, 7);
}

// Four neighbouring cells hold one object each, and each is passed over for its own reason: the
// ration is not of a kind the first three detections seek, the gold's cell is lit, the stair's
// cell is remembered, and the pit is a trap already in the open.
TEST_F(DetectionTest, DetectionsPassOverWhatTheyDoNotSeek) {
  place_object(PROBE_Y, 20, RATION);
  item_record& gold = place_object(PROBE_Y, 21, COPPER);
  cave.grid[PROBE_Y][21].flags = CELL_PERM_LIT;  // already seen
  place_object(PROBE_Y, 22, UP_STAIR);
  cave.grid[PROBE_Y][22].flags = CELL_REMEMBERED;
  place_object(PROBE_Y, 23, OPEN_PIT);
  EXPECT_FALSE(detect_treasure());
  EXPECT_EQ(gold.category, CAT_GOLD);
  EXPECT_FALSE(detect_traps());
  EXPECT_FALSE(detect_doors_stairs());
  EXPECT_EQ(cave.grid[PROBE_Y][20].flags, 0);
  EXPECT_EQ(cave.grid[PROBE_Y][23].flags, 0);
  // Object detection takes the carried kinds only: the ration, not the pit.
  EXPECT_TRUE(detect_objects());
  EXPECT_TRUE(cave.grid[PROBE_Y][20].flags & CELL_REMEMBERED);
  EXPECT_EQ(cave.grid[PROBE_Y][23].flags, 0);
}

TEST_F(DetectionTest, TrapDetectionMakesChestsKnownWithoutCountingThem) {
  item_record& chest = place_object(PROBE_Y, 20, SMALL_WOODEN_CHEST);
  // The chest is locked and trapped, so there is something to learn about it. The detection
  // identifies it but still returns false, as it does when nothing is found.
  chest.flags = CHEST_LOCKED | CHEST_GAS;
  EXPECT_FALSE(detect_traps());
  EXPECT_TRUE(is_identified(chest));
}

TEST_F(DetectionTest, NothingIsFoundOnAnEmptyLevel) {
  EXPECT_FALSE(detect_treasure());
  EXPECT_FALSE(detect_objects());
  EXPECT_FALSE(detect_traps());
  EXPECT_FALSE(detect_doors_stairs());
}

class LightTest : public TerrainFixture {
 protected:
  // The hall as a room of dark floor.
  void make_room() { fill_room(HALL_TOP, HALL_LEFT, HALL_BOTTOM, HALL_RIGHT, FEAT_DARK_FLOOR, CELL_ROOM); }
};

TEST_F(LightTest, LightingARoomLightsItsSectionAndTheBlock) {
  make_room();
  EXPECT_TRUE(illuminate_area(START_ROW, START_COL));
  EXPECT_EQ(last_message(), "You are surrounded by a white light.");
  // The room's cells of section rows 0..10, columns 0..32 are lit floor.
  EXPECT_EQ(cave.grid[HALL_TOP][HALL_LEFT].feature, FEAT_LIT_FLOOR);
  EXPECT_TRUE(cave.grid[10][32].flags & CELL_PERM_LIT);
  EXPECT_FALSE(cave.grid[11][20].flags & CELL_PERM_LIT);
  EXPECT_FALSE(cave.grid[10][33].flags & CELL_PERM_LIT);
  EXPECT_EQ(shown(HALL_TOP, HALL_LEFT), '.');
}

// Lighting a whole room takes both the room flag and a level below the town. Each row drops one of
// the two: the corridor has depth 1 but no flag, the town room has the flag but depth 0.
TEST_F(LightTest, OutsideARoomOrInTheTownOnlyTheBlockIsLit) {
  struct row {
    const char* name;
    int16_t depth;
    uint8_t flags;
  };
  const row rows[] = {{"corridor", 1, 0}, {"town room", 0, CELL_ROOM}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    SetUp();
    fill_room(HALL_TOP, HALL_LEFT, HALL_BOTTOM, HALL_RIGHT, FEAT_DARK_FLOOR, r.flags);
    player.dungeon_level = r.depth;
    EXPECT_TRUE(illuminate_area(START_ROW, START_COL));
    for (int y = START_ROW - 2; y <= START_ROW + 2; ++y)
      for (int x = START_COL - 2; x <= START_COL + 2; ++x) {
        const bool in_block = std::abs(y - START_ROW) <= 1 && std::abs(x - START_COL) <= 1;
        EXPECT_EQ((cave.grid[y][x].flags & CELL_PERM_LIT) != 0, in_block) << y << "," << x;
        EXPECT_EQ(cave.grid[y][x].feature, FEAT_DARK_FLOOR);
      }
    TearDown();
  }
}

TEST_F(LightTest, ABlindPlayerIsNotToldOfTheLight) {
  player.condition.blind_count = 5;
  const int16_t before = term.message_history_index;
  EXPECT_TRUE(illuminate_area(START_ROW, START_COL));
  EXPECT_EQ(messages_after(before), 0);
  EXPECT_TRUE(cave.grid[START_ROW][START_COL + 1].flags & CELL_PERM_LIT);
}

TEST_F(LightTest, DarkeningARoomStartsOneRowAndColumnIntoTheSection) {
  fill_room(HALL_TOP, HALL_LEFT, HALL_BOTTOM, HALL_RIGHT, FEAT_LIT_FLOOR, CELL_ROOM | CELL_PERM_LIT);
  fill_room(0, 0, 0, 40, FEAT_LIT_FLOOR, CELL_PERM_LIT);  // row 0 of the section
  EXPECT_TRUE(darken_area(START_ROW, START_COL));
  EXPECT_EQ(last_message(), "Darkness surrounds you.");
  // Rows 1..11 and columns 1..33 darken; row 0, row 12 and column 34 stay.
  EXPECT_EQ(cave.grid[HALL_TOP][HALL_LEFT].feature, FEAT_DARK_FLOOR);
  EXPECT_FALSE(cave.grid[11][33].flags & CELL_PERM_LIT);
  EXPECT_TRUE(cave.grid[12][33].flags & CELL_PERM_LIT);
  EXPECT_TRUE(cave.grid[11][34].flags & CELL_PERM_LIT);
  EXPECT_TRUE(cave.grid[0][10].flags & CELL_PERM_LIT);
  EXPECT_EQ(cave.grid[12][33].feature, FEAT_LIT_FLOOR);
  // Walls in the block are left as they are.
  EXPECT_EQ(cave.grid[4][10].feature, FEAT_GRANITE);
}

// The room has lit floor, but its cells carry the remembered flag and not the lit one. The floor
// still turns dark, so the return value and the message follow the lit flags taken away, not the
// floor changed.
TEST_F(LightTest, DarkeningARememberedRoomIsNotNoticed) {
  fill_room(HALL_TOP, HALL_LEFT, HALL_BOTTOM, HALL_RIGHT, FEAT_LIT_FLOOR, CELL_ROOM | CELL_REMEMBERED);
  const int16_t before = term.message_history_index;
  EXPECT_FALSE(darken_area(START_ROW, START_COL));
  EXPECT_EQ(messages_after(before), 0);
  EXPECT_EQ(cave.grid[START_ROW][START_COL].feature, FEAT_DARK_FLOOR);
}

TEST_F(LightTest, DarkeningAtTheLastSectionStopsAtTheLevelEdge) {
  // A level of 22 rows: the block of row 21 would reach row 22, off it.
  cave.level_rows = TOWN_ROWS;
  cave.level_cols = TOWN_COLS;
  fill_room(12, 34, 21, 65, FEAT_LIT_FLOOR, CELL_ROOM | CELL_PERM_LIT);
  // This row and the column below it form a lit strip just off the level. The strip is still
  // inside the grid, so a write past the edge would not fail by itself; it shows up only as a
  // changed cell in the checks at the end.
  fill_room(TOWN_ROWS, 0, TOWN_ROWS, TOWN_COLS, FEAT_LIT_FLOOR, CELL_PERM_LIT);
  fill_room(0, TOWN_COLS, TOWN_ROWS, TOWN_COLS, FEAT_LIT_FLOOR, CELL_PERM_LIT);
  place_player(21, 65);
  EXPECT_TRUE(darken_area(21, 65));
  EXPECT_EQ(cave.grid[21][65].feature, FEAT_DARK_FLOOR);
  for (int x = 0; x <= TOWN_COLS; ++x) {
    EXPECT_EQ(cave.grid[TOWN_ROWS][x].feature, FEAT_LIT_FLOOR) << x;
    EXPECT_TRUE(cave.grid[TOWN_ROWS][x].flags & CELL_PERM_LIT) << x;
  }
  for (int y = 0; y < TOWN_ROWS; ++y) EXPECT_EQ(cave.grid[y][TOWN_COLS].feature, FEAT_LIT_FLOOR) << y;
}

TEST_F(LightTest, DarkeningOutsideRoomsTakesTheLitCorridorCellsOfTheBlock) {
  fill_room(START_ROW - 1, START_COL - 2, START_ROW + 1, START_COL + 2, FEAT_CORRIDOR, CELL_PERM_LIT);
  cave.grid[START_ROW][START_COL + 1].feature = FEAT_DARK_FLOOR;  // not a corridor
  EXPECT_TRUE(darken_area(START_ROW, START_COL));
  EXPECT_EQ(last_message(), "Darkness surrounds you.");
  EXPECT_FALSE(cave.grid[START_ROW - 1][START_COL - 1].flags & CELL_PERM_LIT);
  EXPECT_TRUE(cave.grid[START_ROW][START_COL + 1].flags & CELL_PERM_LIT);
  EXPECT_TRUE(cave.grid[START_ROW][START_COL + 2].flags & CELL_PERM_LIT);
  // Nothing lit is left: nothing to notice, nothing said.
  const int16_t before = term.message_history_index;
  // The dark floor cell in the block still has its lit flag here, yet it does not count: with no
  // lit corridor cell left, the call returns false.
  EXPECT_FALSE(darken_area(START_ROW, START_COL));
  EXPECT_EQ(messages_after(before), 0);
}

TEST_F(LightTest, MappingLightsWallsAndNotesLandmarksWithinTheDrawnMargins) {
  // View of rows 22..43 and columns 33..98 on the full level.
  place_player(30, 60);
  choose_view(30, 60, true);
  ASSERT_EQ(view.top, 22);
  ASSERT_EQ(view.left, 33);
  // The four draws fix how far past the view the map reaches: 3 rows up, 7 rows down, 5 columns
  // left and 15 columns right. From the view above this gives rows 19 to 50 and columns 28 to 113,
  // the bounds the probes are built on.
  ASSERT_TRUE(steer([] {
    const int16_t a = random_upto(10), b = random_upto(10), c = random_upto(20), d = random_upto(20);
    return a == 3 && b == 7 && c == 5 && d == 15;
  }));
  // Probes: an open cell just inside each reached edge, and one just past.
  struct probe {
    int y, x;
    bool reached;
  };
  // clang-format off
  const probe probes[] = {
      {22 - 3, 60, true},    {22 - 4, 62, false},    // top: view.top - 3
      {43 + 7, 60, true},    {43 + 8, 62, false},    // bottom: view.bottom + 7
      {30, 33 - 5, true},    {32, 33 - 6, false},    // left: view.left - 5
      {30, 98 + 15, true},   {32, 98 + 16, false},   // right: view.right + 15
  };
  // clang-format on
  for (const probe& p : probes) cave.grid[p.y][p.x].feature = FEAT_CORRIDOR;
  cave.grid[30][61].feature = FEAT_CORRIDOR;
  item_record& door = place_object(30, 62, CLOSED_DOOR);
  cave.grid[30][62].feature = FEAT_BLOCKED;
  (void)door;
  place_object(31, 61, RATION);  // not a landmark
  cave.grid[31][61].feature = FEAT_CORRIDOR;
  map_surroundings();
  for (const probe& p : probes) {
    SCOPED_TRACE(std::to_string(p.y) + "," + std::to_string(p.x));
    // The wall above or below each probe is a neighbour of it alone.
    const int wy = p.y + (p.y < 30 ? -1 : 1);
    // The checked wall lies on the side away from row 30. The probe at (19, 60) looks at (18, 60),
    // which is itself past the top margin, so the margins bound the open cells and not the walls
    // beside them. The probe at (18, 62) looks at (17, 62), two rows from (19, 60), so the reached
    // probe cannot light it.
    EXPECT_EQ((cave.grid[wy][p.x].flags & CELL_PERM_LIT) != 0, p.reached);
  }
  EXPECT_TRUE(cave.grid[30][62].flags & CELL_REMEMBERED);
  EXPECT_FALSE(cave.grid[31][61].flags & CELL_REMEMBERED);
  EXPECT_FALSE(cave.grid[30][61].flags & CELL_PERM_LIT);  // open cells stay dark
}

// In this corner the margins drawn above and to the left of the view would run below row 0 and
// column 0, so they have to be cut to the level. The two checked cells are opposite corners of the
// block round (1, 1).
TEST_F(LightTest, MappingAtTheLevelCornerStaysOnTheLevel) {
  place_player(1, 1);
  choose_view(1, 1, true);
  cave.grid[1][1].feature = FEAT_CORRIDOR;
  map_surroundings();
  EXPECT_TRUE(cave.grid[0][0].flags & CELL_PERM_LIT);
  EXPECT_TRUE(cave.grid[2][2].flags & CELL_PERM_LIT);
}

}  // namespace

namespace {

// On a level of 22 by 66 cells, a block round its last cell would reach
// row 22 and column 66: those lie in the grid but off the level.
class LevelEdgeTest : public TerrainFixture {
 protected:
  void SetUp() override {
    TerrainFixture::SetUp();
    cave.level_rows = TOWN_ROWS;
    cave.level_cols = TOWN_COLS;
    // fill_room counts its last row and column in, so this also paints row 22 and column 66, the
    // strip that later shows a write off the level.
    fill_room(0, 0, TOWN_ROWS, TOWN_COLS, FEAT_CORRIDOR, CELL_PERM_LIT);
    place_player(TOWN_ROWS - 1, TOWN_COLS - 1);
  }
  static void expect_off_level_untouched() {
    for (int x = 0; x <= TOWN_COLS; ++x) {
      EXPECT_EQ(cave.grid[TOWN_ROWS][x].feature, FEAT_CORRIDOR) << x;
      EXPECT_EQ(cave.grid[TOWN_ROWS][x].flags, CELL_PERM_LIT) << x;
      EXPECT_EQ(cave.grid[TOWN_ROWS][x].object_slot, 0) << x;
    }
    for (int y = 0; y <= TOWN_ROWS; ++y) {
      EXPECT_EQ(cave.grid[y][TOWN_COLS].feature, FEAT_CORRIDOR) << y;
      EXPECT_EQ(cave.grid[y][TOWN_COLS].object_slot, 0) << y;
    }
  }
};

TEST_F(LevelEdgeTest, BlockEffectsAtTheLastCellStayOnTheLevel) {
  struct row {
    const char* name;
    void (*effect)();
  };
  const row rows[] = {
      {"light", [] { (void)illuminate_area(player.row, player.col); }},
      {"darkness", [] { (void)darken_area(player.row, player.col); }},
      {"traps", [] { (void)create_traps(); }},
      {"doors", [] { (void)create_doors(); }},
      {"destroy", [] { (void)destroy_traps_doors(); }},
      {"earthquake", [] { earthquake(); }},
      {"destruction", [] { destruction(player.row, player.col); }},
      {"mapping", [] { map_surroundings(); }},
  };
  // The effects run one after another on the same level with no reset, so each meets what the
  // earlier ones left. The strip is checked after each of them, which ties a failure to the effect
  // named in the trace.
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    r.effect();
    expect_off_level_untouched();
    // The traps did land on the level's own cells.
    if (std::string(r.name) == "traps") {
      // (20, 64) is diagonal to the player at (21, 65). Without this check a trap effect that did
      // nothing at all would pass, and it has to be made before the later effects change the level
      // again.
      EXPECT_NE(cave.grid[TOWN_ROWS - 2][TOWN_COLS - 2].object_slot, 0);
    }
  }
}

}  // namespace
