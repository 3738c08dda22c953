/*
 * Builds levels from fixed seeds and checks the result: a closed outer ring, floor that can be
 * walked to, stairs, doors, monsters and repeatability. Other cases run a single builder, such as
 * a tunnel or a junction door, on a grid shaped by hand. Whole levels come from make_level, while
 * the hand-built cases write features straight into the shared cave and seed the generators just
 * before the call under test. Results are read back from the same globals (cave, lists, player,
 * view), with each cell's slot number leading to its object.
 */
#include "world/generate.h"

#include <cstring>
#include <string>
#include <vector>

#include "objects/item.h"
#include "player/player.h"
#include "support/game_test.h"
#include "world/cave.h"
#include "world/doors.h"
#include "world/floor_list.h"
#include "world/lists.h"
#include "world/monster_list.h"
#include "world/random.h"
#include "world/tunnels.h"
#include "world/view.h"

namespace {

class GenerateTest : public GameTest {
 protected:
  // generate_level takes no arguments, so depth and seed reach it only through shared state and
  // both must be set first. Seeding on each call makes the level depend on this pair alone, which
  // the same-seed case relies on.
  static void make_level(int16_t depth, uint32_t seed) {
    player.dungeon_level = depth;
    seed_generators(seed);
    generate_level();
  }

  // Slot 0 means the cell holds nothing, hence the null. The pointer leads into the shared list,
  // so it must not be kept across a deletion, which can move another object into that slot.
  static const item_record* object_at(int y, int x) {
    const uint8_t slot = cave.grid[y][x].object_slot;
    return slot == 0 ? nullptr : &lists.floor_item_list[slot];
  }

  // Counts by way of the grid, so an object in the list that no cell points at is not counted.
  static int count_category(uint8_t category) {
    int n = 0;
    for (int y = 0; y < cave.level_rows; ++y)
      for (int x = 0; x < cave.level_cols; ++x)
        if (const item_record* item = object_at(y, x); item && item->category == category) ++n;
    return n;
  }

  // Floor cells (doors and rubble included) that cannot be walked to from
  // the first staircase, moving in all eight directions as the player does.
  static int unreachable_floor_cells() {
    // Cells are flattened with the full dungeon width. With 198 columns, cell (2, 5) becomes 401,
    // which divides back into row 2 and column 5.
    std::vector<uint8_t> seen(DUNGEON_ROWS * DUNGEON_COLS, 0);
    std::vector<int> queue;
    // Both loop conditions test the queue, so the scan ends at the first staircase found. One
    // start is enough: floor that is cut off from it shows up as lost.
    for (int y = 0; y < cave.level_rows && queue.empty(); ++y)
      for (int x = 0; x < cave.level_cols && queue.empty(); ++x)
        if (const item_record* item = object_at(y, x);
            item && (item->category == CAT_UP_STAIR || item->category == CAT_DOWN_STAIR)) {
          queue.push_back(y * DUNGEON_COLS + x);
          seen[queue.back()] = 1;
        }
    // ASSERT needs a void function, so this only records the failure. The walk below then does
    // nothing and all the floor counts as lost.
    EXPECT_FALSE(queue.empty()) << "no staircase";
    // Breadth-first walk by index, because push_back may move the vector's storage. A cell is
    // marked when it is queued, so it enters once and the loop ends.
    for (std::size_t head = 0; head < queue.size(); ++head) {
      const int y = queue[head] / DUNGEON_COLS;
      const int x = queue[head] % DUNGEON_COLS;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int ny = y + dy;
          const int nx = x + dx;
          if (ny < 0 || nx < 0 || ny >= cave.level_rows || nx >= cave.level_cols) continue;
          const int at = ny * DUNGEON_COLS + nx;
          if (seen[at] || cave.grid[ny][nx].feature > FEAT_MAX_FLOOR) continue;
          seen[at] = 1;
          queue.push_back(at);
        }
    }
    int lost = 0;
    for (int y = 0; y < cave.level_rows; ++y)
      for (int x = 0; x < cave.level_cols; ++x)
        if (cave.grid[y][x].feature >= FEAT_DARK_FLOOR && cave.grid[y][x].feature <= FEAT_MAX_FLOOR &&
            !seen[y * DUNGEON_COLS + x])
          ++lost;
    return lost;
  }
};

struct level_case {
  int16_t depth;
  uint32_t seed;
};

constexpr level_case LEVEL_CASES[] = {{1, 11},  {1, 12},  {1, 13},  {3, 7},    {8, 31},   {15, 9},
                                      {25, 77}, {40, 5},  {49, 64}, {55, 2024}, {80, 404}, {120, 99}};

TEST_F(GenerateTest, LevelIsClosedFilledAndWalkableFromTheStairs) {
  for (const level_case& c : LEVEL_CASES) {
    SCOPED_TRACE(testing::Message() << "depth " << c.depth << " seed " << c.seed);
    make_level(c.depth, c.seed);
    // The ring test below is worked out from these sizes, so a wrong size ends the case here.
    ASSERT_EQ(cave.level_rows, DUNGEON_ROWS);
    ASSERT_EQ(cave.level_cols, DUNGEON_COLS);
    int ring_gaps = 0;
    int marks_left = 0;
    for (int y = 0; y < cave.level_rows; ++y)
      for (int x = 0; x < cave.level_cols; ++x) {
        const uint8_t f = cave.grid[y][x].feature;
        const bool ring = y == 0 || x == 0 || y == cave.level_rows - 1 || x == cave.level_cols - 1;
        // Gaps and marks are tallied and checked once per level, so a bad level does not report
        // thousands of cells one by one.
        if (ring && f != FEAT_PERMANENT) ++ring_gaps;
        // These features belong to the digging stage or to the outer ring. Even permanent rock
        // counts as a leftover when it stands inside the ring.
        if (!ring && (f == FEAT_NOTHING || f == FEAT_INNER_WALL || f == FEAT_TUNNEL_WALL || f == FEAT_PERMANENT))
          ++marks_left;
      }
    EXPECT_EQ(ring_gaps, 0);
    EXPECT_EQ(marks_left, 0);
    EXPECT_EQ(unreachable_floor_cells(), 0);
    // The player arrives on open floor that holds nothing.
    ASSERT_TRUE(cell_in_bounds(player.row, player.col));
    // FEAT_NOTHING would pass this upper bound too, but inside the ring the marks_left check has
    // already covered it.
    EXPECT_LE(cave.grid[player.row][player.col].feature, FEAT_MAX_OPEN_FLOOR);
    EXPECT_EQ(cave.grid[player.row][player.col].object_slot, 0);
  }
}

TEST_F(GenerateTest, StaircaseCountsFollowTheDepth) {
  for (const level_case& c : LEVEL_CASES) {
    SCOPED_TRACE(testing::Message() << "depth " << c.depth << " seed " << c.seed);
    make_level(c.depth, c.seed);
    const int down = count_category(CAT_DOWN_STAIR);
    const int up = count_category(CAT_UP_STAIR);
    // Three or four down and one or two up; a treasure vault may hold one more.
    EXPECT_GE(down, 3);
    EXPECT_GE(up, 1);
    if (c.depth == 1) {
      // No vaults on the first level: every room there is plain.
      EXPECT_LE(down, 4);
      EXPECT_LE(up, 2);
    }
  }
}

TEST_F(GenerateTest, DoorsStandInRoomWallsOrBetweenTwoWalls) {
  int doors_seen = 0;
  for (uint32_t seed = 100; seed < 110; ++seed) {
    // Depth 1 has plain rooms only, so every door came from a tunnel.
    make_level(1, seed);
    // The ring is left out so that all four neighbours read below exist.
    for (int y = 1; y < cave.level_rows - 1; ++y)
      for (int x = 1; x < cave.level_cols - 1; ++x) {
        const item_record* item = object_at(y, x);
        if (!item) continue;
        const uint8_t cat = item->category;
        if (cat != CAT_OPEN_DOOR && cat != CAT_CLOSED_DOOR && cat != CAT_SECRET_DOOR) continue;
        ++doors_seen;
        SCOPED_TRACE(testing::Message() << "seed " << seed << " door at " << y << "," << x);
        const uint8_t f = cave.grid[y][x].feature;
        // Feature and category have to agree: an open door leaves a corridor cell that can be
        // passed, while a closed or secret one blocks it.
        if (cat == CAT_OPEN_DOOR) {
          EXPECT_EQ(f, FEAT_CORRIDOR);
          EXPECT_TRUE(item->special == 0 || item->special == BROKEN_DOOR_VALUE);
        } else {
          EXPECT_EQ(f, FEAT_BLOCKED);
        }
        if (cat == CAT_CLOSED_DOOR) {
          // Zero or a size from 11 to 20 with either sign is accepted. So 0, 11 and -20 pass,
          // while 5 and -10 fail.
          const int16_t v = item->special;
          EXPECT_TRUE(v == 0 || (v >= 11 && v <= 20) || (v >= -20 && v <= -11)) << v;
        }
        if (cat == CAT_SECRET_DOOR) {
          EXPECT_EQ(item->special, 0);
        }
        // A door that pierced a room wall keeps that cell's room flag. Any other door needs walls
        // on two opposite sides; one above and one to the right would not do.
        const bool in_room_wall = (cave.grid[y][x].flags & CELL_ROOM) != 0;
        const bool between = (cave.grid[y - 1][x].feature >= FEAT_MIN_WALL && cave.grid[y + 1][x].feature >= FEAT_MIN_WALL) ||
                             (cave.grid[y][x - 1].feature >= FEAT_MIN_WALL && cave.grid[y][x + 1].feature >= FEAT_MIN_WALL);
        EXPECT_TRUE(in_room_wall || between);
      }
  }
  // Keeps the case from passing on levels that have hardly any doors to check.
  EXPECT_GT(doors_seen, 20);
}

TEST_F(GenerateTest, StairsStillComeWhereNoCellHasThreeWallsBeside) {
  // One open hall inside the outer wall: no floor cell has more than two
  // walls beside it, so the demand of three must drop before any lands.
  player.dungeon_level = 1;
  clear_level();
  for (int y = 1; y < cave.level_rows - 1; ++y)
    for (int x = 1; x < cave.level_cols - 1; ++x) cave.grid[y][x].feature = FEAT_LIT_FLOOR;
  // With the ring up, corner cell (1, 1) has two walls beside it and other cells along the edge
  // have one.
  place_outer_wall();
  seed_generators(3);
  // Only the four corners have two walls, so six staircases on six cells also need the demand to
  // drop to one.
  place_stairs_near_walls(stair_kind::down, 4, 3);
  place_stairs_near_walls(stair_kind::up, 2, 3);
  EXPECT_EQ(count_category(CAT_DOWN_STAIR), 4);
  EXPECT_EQ(count_category(CAT_UP_STAIR), 2);
  // Six slots for six staircases: no attempt used up an extra one.
  EXPECT_EQ(lists.object_top, FIRST_OBJECT_SLOT + 6);
  for (int y = 0; y < cave.level_rows; ++y)
    for (int x = 0; x < cave.level_cols; ++x)
      if (object_at(y, x)) {
        EXPECT_EQ(cave.grid[y][x].feature, FEAT_LIT_FLOOR) << y << "," << x;
      }
}

TEST_F(GenerateTest, SameSeedGivesTheSameLevel) {
  for (const level_case& c : {level_case{1, 5}, level_case{30, 6}, level_case{60, 7}}) {
    make_level(c.depth, c.seed);
    std::vector<uint8_t> grid(reinterpret_cast<const uint8_t*>(cave.grid),
                              reinterpret_cast<const uint8_t*>(cave.grid) + sizeof cave.grid);
    // All slots are copied, not just the live ones, so remains beyond monster_top would also show
    // as a difference.
    std::vector<monster_record> monsters(lists.monster_list, lists.monster_list + MONSTER_SLOTS);
    std::vector<uint16_t> kinds;
    // Floor items are compared by kind only, unlike the grid and the monsters, which are compared
    // byte for byte.
    for (const item_record& item : lists.floor_item_list) kinds.push_back(item.kind_index);
    const int16_t row = player.row;
    const int16_t col = player.col;
    const int16_t tops[2] = {lists.monster_top, lists.object_top};

    // A different level in between leaves nothing behind.
    make_level(static_cast<int16_t>(c.depth + 3), c.seed + 1000);
    make_level(c.depth, c.seed);
    EXPECT_EQ(std::memcmp(grid.data(), cave.grid, sizeof cave.grid), 0) << "depth " << c.depth;
    EXPECT_EQ(std::memcmp(monsters.data(), lists.monster_list, sizeof lists.monster_list), 0);
    for (int i = 0; i < FLOOR_ITEM_SLOTS; ++i) EXPECT_EQ(lists.floor_item_list[i].kind_index, kinds[i]) << i;
    EXPECT_EQ(player.row, row);
    EXPECT_EQ(player.col, col);
    EXPECT_EQ(lists.monster_top, tops[0]);
    EXPECT_EQ(lists.object_top, tops[1]);
  }
  // And a different seed does give a different level.
  make_level(1, 5);
  std::vector<uint8_t> first(reinterpret_cast<const uint8_t*>(cave.grid),
                             reinterpret_cast<const uint8_t*>(cave.grid) + sizeof cave.grid);
  make_level(1, 6);
  EXPECT_NE(std::memcmp(first.data(), cave.grid, sizeof cave.grid), 0);
}

TEST_F(GenerateTest, NewLevelStartsFromEmptyListsAndView) {
  make_level(12, 3);
  // Set by hand so that the reset is visible whatever the generated level left here.
  lists.bred_count = 5;
  player.dungeon_level = 12;
  clear_level();
  EXPECT_EQ(lists.monster_top, FIRST_MONSTER_SLOT);
  EXPECT_EQ(lists.object_top, FIRST_OBJECT_SLOT);
  EXPECT_EQ(lists.bred_count, 0);
  EXPECT_EQ(player.row, -1);
  EXPECT_EQ(player.col, -1);
  EXPECT_EQ(view.row, 4);
  EXPECT_EQ(view.col, 4);
  for (const item_record& item : lists.floor_item_list) EXPECT_EQ(item.kind_index, KIND_NOTHING);
  // Each cell is compared as raw bytes, so feature, flags and slot numbers must all be zero.
  int busy = 0;
  for (int y = 0; y < DUNGEON_ROWS; ++y)
    for (int x = 0; x < DUNGEON_COLS; ++x)
      if (std::memcmp(&cave.grid[y][x], "\0\0\0\0", 4) != 0) ++busy;
  EXPECT_EQ(busy, 0);
}

TEST_F(GenerateTest, DeepLevelsHoldOneFinalCreatureOutOfSight) {
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    // Seeds 1 to 6 give depths 51 to 56.
    make_level(50 + static_cast<int16_t>(seed), seed);
    int finals = 0;
    for (int i = FIRST_MONSTER_SLOT; i < lists.monster_top; ++i) {
      const monster_record& m = lists.monster_list[i];
      // This index entry counts the kinds up to the top level, so a kind number at or above it
      // lies past all of those.
      if (m.kind < level_index.creatures[CREATURE_LEVEL_MAX]) continue;
      ++finals;
      EXPECT_GT(grid_distance(m.row, m.column, player.row, player.col), 20);
      EXPECT_EQ(m.sleep, 0);
    }
    EXPECT_EQ(finals, 1) << "seed " << seed;
  }
  // At depth 49 no such creature may appear at all.
  make_level(49, 1);
  for (int i = FIRST_MONSTER_SLOT; i < lists.monster_top; ++i)
    EXPECT_LT(lists.monster_list[i].kind, level_index.creatures[CREATURE_LEVEL_MAX]);
}

TEST_F(GenerateTest, StepInDirectionFollowsTheKeypadAndStaysOnTheLevel) {
  // A refused step must leave row and col as they were. Direction 5 counts as a move although it
  // stays put, and the limit is the grid's edge, not the ring: (1, 1) may step to (2, 0).
  struct step_case {
    int direction;
    int16_t row, col;
    bool moved;
    int16_t to_row, to_col;
  };
  // clang-format off
  const step_case cases[] = {
      {1, 10, 10, true, 11, 9},  {2, 10, 10, true, 11, 10}, {3, 10, 10, true, 11, 11},
      {4, 10, 10, true, 10, 9},  {5, 10, 10, true, 10, 10}, {6, 10, 10, true, 10, 11},
      {7, 10, 10, true, 9, 9},   {8, 10, 10, true, 9, 10},  {9, 10, 10, true, 9, 11},
      {8, 0, 5, false, 0, 5},    {2, 65, 5, false, 65, 5},  {6, 5, 197, false, 5, 197},
      {4, 5, 0, false, 5, 0},    {1, 1, 1, true, 2, 0},     {0, 5, 5, false, 5, 5},
  };
  // clang-format on
  for (const step_case& c : cases) {
    SCOPED_TRACE("row " + std::to_string(&c - &cases[0]));
    // The step writes its result into these arguments, so it works on copies and the table keeps
    // the start.
    int16_t row = c.row;
    int16_t col = c.col;
    EXPECT_EQ(step_in_direction(c.direction, row, col), c.moved) << c.direction << " from " << c.row << "," << c.col;
    EXPECT_EQ(row, c.to_row);
    EXPECT_EQ(col, c.to_col);
  }
}

TEST_F(GenerateTest, JunctionDoorNeverCoversAnObject) {
  // A corridor cell between walls above and below, corridor on both sides.
  const int y = 20;
  const int x = 30;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) cave.grid[y + dy][x + dx].feature = FEAT_CORRIDOR;
  cave.grid[y - 1][x].feature = FEAT_GRANITE;
  cave.grid[y + 1][x].feature = FEAT_GRANITE;
  seed_generators(42);
  ASSERT_TRUE(between_walls(y, x));

  // Without an object the junction gets a door most of the time.
  int doors = 0;
  for (int i = 0; i < 20; ++i) {
    try_junction_door(y, x);
    if (cave.grid[y][x].object_slot != 0) {
      ++doors;
      // Gives the slot back, so the rounds do not fill the list.
      delete_floor_object(y, x);
    }
    // The door may have left the cell blocked, and the next round needs corridor again.
    cave.grid[y][x].feature = FEAT_CORRIDOR;
  }
  EXPECT_GT(doors, 10);

  // An open door already there is left alone, and no slot is taken.
  place_open_door(y, x);
  const uint8_t slot = cave.grid[y][x].object_slot;
  ASSERT_NE(slot, 0);
  // The door is not corridor to corridors_around, so widen the corridor.
  cave.grid[y - 1][x - 2].feature = FEAT_CORRIDOR;
  ASSERT_TRUE(between_walls(y, x));
  // Slot, kind and list top are checked together: a second door that took a new slot would raise
  // the top.
  const int16_t top = lists.object_top;
  for (int i = 0; i < 20; ++i) try_junction_door(y, x);
  EXPECT_EQ(cave.grid[y][x].object_slot, slot);
  EXPECT_EQ(lists.floor_item_list[slot].kind_index, KIND_OPEN_DOOR);
  EXPECT_EQ(lists.object_top, top);
}

TEST_F(GenerateTest, TunnelGivesUpAfterItsStepLimit) {
  player.dungeon_level = 1;
  clear_level();
  // The target is boxed in by pierced-wall marks, which a tunnel never
  // enters, so only the step limit can end this one.
  const int ty = 30;
  const int tx = 100;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) cave.grid[ty + dy][tx + dx].feature = FEAT_TUNNEL_WALL;
  cave.grid[ty][tx].feature = FEAT_DARK_FLOOR;
  seed_generators(7);
  door_candidate_list candidates;
  // The caller has to empty the list before the tunnel adds to it.
  candidates.count = 0;
  dig_tunnel(30, 60, ty, tx, candidates);
  int corridor = 0;
  for (int y = 0; y < cave.level_rows; ++y)
    for (int x = 0; x < cave.level_cols; ++x)
      if (cave.grid[y][x].feature == FEAT_CORRIDOR) ++corridor;
  EXPECT_GT(corridor, 0);
  EXPECT_LE(corridor, TUNNEL_STEP_LIMIT);
  EXPECT_EQ(cave.grid[ty][tx].feature, FEAT_DARK_FLOOR);
  EXPECT_EQ(candidates.count, 0);
}

TEST_F(GenerateTest, TunnelPiercesRoomWallsIntoDoorsOrDoorways) {
  player.dungeon_level = 1;
  clear_level();
  // A wall across the way, one column thick.
  for (int y = 1; y < cave.level_rows - 1; ++y) {
    // The wall stands at column 80, between the tunnel's start at 60 and its target at 100, so the
    // way leads across it.
    cave.grid[y][80].feature = FEAT_GRANITE;
    cave.grid[y][80].flags = CELL_ROOM;
  }
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    seed_generators(seed);
    // The list is new for each tunnel, but the level is not: later tunnels meet the corridors and
    // openings of earlier ones.
    door_candidate_list candidates;
    candidates.count = 0;
    dig_tunnel(30, 60, 30, 100, candidates);
  }
  int openings = 0;
  for (int y = 1; y < cave.level_rows - 1; ++y) {
    const uint8_t f = cave.grid[y][80].feature;
    if (f == FEAT_GRANITE || f == FEAT_TUNNEL_WALL) continue;
    ++openings;
    // An opening is a door (with its object) or a bare doorway, and the
    // wall beside it is marked so no second opening lies next to it.
    const bool door = cave.grid[y][80].object_slot != 0;
    EXPECT_TRUE(door || f == FEAT_CORRIDOR) << y;
    // Row 1 has no wall cell above it and the last inner row has none below, so those sides are
    // skipped.
    if (y > 1) {
      EXPECT_EQ(cave.grid[y - 1][80].feature, FEAT_TUNNEL_WALL) << y;
    }
    if (y < cave.level_rows - 2) {
      EXPECT_EQ(cave.grid[y + 1][80].feature, FEAT_TUNNEL_WALL) << y;
    }
  }
  EXPECT_GE(openings, 1);
}

}  // namespace
