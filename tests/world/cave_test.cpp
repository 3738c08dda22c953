#include "world/cave.h"

#include <initializer_list>
#include <utility>

#include "objects/item.h"
#include "support/game_test.h"
#include "world/lists.h"

namespace {

class CaveTest : public GameTest {
 protected:
  // An empty grid is all FEAT_NOTHING, which nothing blocks; each case puts
  // its blockers around this origin.
  static constexpr int OY = 20;
  static constexpr int OX = 40;

  static void put(int dy, int dx, uint8_t feature) { cave.grid[OY + dy][OX + dx].feature = feature; }
  static bool sight(int dy1, int dx1, int dy2, int dx2) { return line_of_sight(OY + dy1, OX + dx1, OY + dy2, OX + dx2); }
};

TEST_F(CaveTest, GridDistanceIsLongerPlusHalfTheShorter) {
  struct row { int y1, x1, y2, x2; int16_t distance; };
  // clang-format off
  const row rows[] = {
      {0, 0, 3, 4, 5}, {0, 0, 0, 7, 7}, {0, 0, 1, 1, 1}, {0, 0, 2, 2, 3},
      {3, 4, 0, 0, 5},      // either order
      {10, 10, 4, 20, 13},  // 10 + 6 / 2
      {0, 0, 65, 197, 229}, // corner to corner: 197 + 32
      {5, 5, 5, 5, 0},
  };
  // clang-format on
  for (const row& r : rows)
    EXPECT_EQ(grid_distance(r.y1, r.x1, r.y2, r.x2), r.distance) << r.y1 << "," << r.x1 << " to " << r.y2 << "," << r.x2;
}

TEST_F(CaveTest, BoundsLeaveOutTheOuterRing) {
  struct row { int y, x; bool inside; };
  const row dungeon[] = {{1, 1, true},    {64, 196, true},  {0, 10, false}, {65, 10, false},
                         {10, 0, false},  {10, 197, false}, {-1, 5, false}, {5, 300, false}};
  for (const row& r : dungeon) EXPECT_EQ(cell_in_bounds(r.y, r.x), r.inside) << "dungeon " << r.y << "," << r.x;
  cave.level_rows = TOWN_ROWS;
  cave.level_cols = TOWN_COLS;
  const row town[] = {{1, 1, true}, {20, 64, true}, {21, 10, false}, {10, 65, false}, {30, 100, false}};
  for (const row& r : town) EXPECT_EQ(cell_in_bounds(r.y, r.x), r.inside) << "town " << r.y << "," << r.x;
}

TEST_F(CaveTest, WallsBesideCountsOnlyOrthogonalWalls) {
  put(-1, 0, FEAT_GRANITE);
  put(0, 1, FEAT_PERMANENT);
  put(1, 1, FEAT_GRANITE);      // diagonal: not counted
  put(0, -1, FEAT_TUNNEL_WALL); // a generation mark, below the walls
  put(1, 0, FEAT_BLOCKED);
  EXPECT_EQ(walls_beside(OY, OX), 2);
  put(1, 0, FEAT_MAGMA);
  put(0, -1, FEAT_QUARTZ);
  EXPECT_EQ(walls_beside(OY, OX), 4);
}

TEST_F(CaveTest, CorridorsAroundLeaveOutDoorsStairsAndEntrances) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) put(dy, dx, FEAT_CORRIDOR);
  put(-2, 0, FEAT_CORRIDOR);  // outside the block
  EXPECT_EQ(corridors_around(OY, OX), 9);
  struct row { int dy, dx; uint8_t category; };
  // clang-format off
  const row objects[] = {
      {-1, -1, CAT_GOLD},          // below the open door: still counts
      {-1, 0, CAT_VISIBLE_TRAP},   // likewise
      {-1, 1, CAT_OPEN_DOOR},      // from here up they do not
      {0, -1, CAT_DOWN_STAIR},
      {0, 1, CAT_STORE_DOOR},
  };
  // clang-format on
  for (const row& r : objects) {
    const int16_t slot = lists.object_top++;
    lists.floor_item_list[slot].category = r.category;
    cave.grid[OY + r.dy][OX + r.dx].object_slot = static_cast<uint8_t>(slot);
  }
  EXPECT_EQ(corridors_around(OY, OX), 6);
  put(1, 1, FEAT_DARK_FLOOR);
  put(1, 0, FEAT_BLOCKED);
  EXPECT_EQ(corridors_around(OY, OX), 4);
}

TEST_F(CaveTest, SightBetweenNeighboursIsAlwaysClear) {
  for (auto [dy, dx] : {std::pair{0, 1}, std::pair{1, 1}, std::pair{1, 0}, std::pair{-1, 1}}) put(dy, dx, FEAT_GRANITE);
  put(0, 0, FEAT_GRANITE);
  EXPECT_TRUE(sight(0, 0, 1, 1));
  EXPECT_TRUE(sight(0, 0, -1, 1));
  EXPECT_TRUE(sight(0, 0, 0, 1));
  EXPECT_TRUE(sight(0, 0, 0, 0));
}

TEST_F(CaveTest, StraightSightStopsAtAClosedDoor) {
  EXPECT_TRUE(sight(0, 0, 0, 4));
  put(0, 2, FEAT_BLOCKED);
  EXPECT_FALSE(sight(0, 0, 0, 4));
  EXPECT_FALSE(sight(0, 4, 0, 0));
  put(0, 2, FEAT_CORRIDOR);  // opened
  EXPECT_TRUE(sight(0, 0, 0, 4));
  put(3, 0, FEAT_GRANITE);
  EXPECT_FALSE(sight(0, 0, 5, 0));
  EXPECT_FALSE(sight(5, 0, 0, 0));
  // The end cells themselves are never tested.
  put(0, 0, FEAT_GRANITE);
  put(0, 4, FEAT_GRANITE);
  EXPECT_TRUE(sight(0, 0, 0, 4));
}

// Each sloped case: the cells the walk tests, worked out from the error term
// by hand; a wall on any one of them blocks, a wall on the others does not.
// Each set is symmetric about the line's midpoint, so the walk back tests
// the same cells.
struct sloped_case {
  int dy, dx;
  std::initializer_list<std::pair<int, int>> tested;
  std::initializer_list<std::pair<int, int>> untested;
};

TEST_F(CaveTest, SlopedSightTestsTheCellsTheLineCrosses) {
  const sloped_case cases[] = {
      // Diagonal: the first step is already a corner step.
      {3, 3, {{1, 1}, {2, 2}}, {{0, 1}, {1, 0}, {1, 2}, {2, 1}}},
      // Along columns, the line meets a cell corner at x = 1.5.
      {1, 3, {{0, 1}, {1, 2}}, {{0, 2}, {1, 1}}},
      // Along columns, the line runs along a cell edge at x = 1: both sides.
      {1, 2, {{0, 1}, {1, 1}}, {}},
      {2, 4, {{0, 1}, {1, 1}, {1, 2}, {1, 3}, {2, 3}}, {{0, 2}, {1, 0}, {2, 1}, {2, 2}, {0, 3}}},
      // Along rows, the same roles exchanged.
      {3, 1, {{1, 0}, {2, 1}}, {{1, 1}, {2, 0}}},
      {4, 2, {{1, 0}, {1, 1}, {2, 1}, {3, 1}, {3, 2}}, {{2, 0}, {0, 1}, {1, 2}, {2, 2}, {3, 0}}},
  };
  for (const sloped_case& c : cases) {
    // All four quadrants: mirror the case's cells with the signs.
    for (int sy : {1, -1}) {
      for (int sx : {1, -1}) {
        const int ty = c.dy * sy;
        const int tx = c.dx * sx;
        for (auto [y, x] : c.untested) put(y * sy, x * sx, FEAT_GRANITE);
        EXPECT_TRUE(sight(0, 0, ty, tx)) << "to " << ty << "," << tx;
        EXPECT_TRUE(sight(ty, tx, 0, 0)) << "from " << ty << "," << tx;
        for (auto [y, x] : c.untested) put(y * sy, x * sx, FEAT_NOTHING);
        for (auto [y, x] : c.tested) {
          put(y * sy, x * sx, FEAT_BLOCKED);
          EXPECT_FALSE(sight(0, 0, ty, tx)) << "to " << ty << "," << tx << " past " << y * sy << "," << x * sx;
          EXPECT_FALSE(sight(ty, tx, 0, 0)) << "from " << ty << "," << tx << " past " << y * sy << "," << x * sx;
          put(y * sy, x * sx, FEAT_NOTHING);
        }
      }
    }
  }
}

}  // namespace
