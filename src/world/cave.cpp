#include "world/cave.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "objects/item.h"
#include "world/lists.h"

namespace {

bool blocks_sight(int y, int x) { return cave.grid[y][x].feature >= FEAT_MIN_SIGHT_BLOCK; }

int sign_of(int value) { return value < 0 ? -1 : 1; }

// A straight line along one row or column: every cell strictly between.
bool straight_line_clear(int y1, int x1, int y2, int x2) {
  const int ys = y2 == y1 ? 0 : sign_of(y2 - y1);
  const int xs = x2 == x1 ? 0 : sign_of(x2 - x1);
  for (int y = y1 + ys, x = x1 + xs; y != y2 || x != x2; y += ys, x += xs)
    if (blocks_sight(y, x)) return false;
  return true;
}

// Walks the major axis one cell at a time, keeping the error term f against
// s2 = |dx dy| so the line's crossing of a cell edge is exact in integers.
// major_* step every time, minor_* when the line crosses into the next row
// (or column); at(major, minor) names the cell.
template <typename Cell>
bool sloped_line_clear(int major1, int minor1, int major2, int d_major, int d_minor, Cell at) {
  const int s2 = std::abs(d_major * d_minor);
  const int s = 2 * s2;
  const int major_step = sign_of(d_major);
  const int minor_step = sign_of(d_minor);
  int f = d_minor * d_minor;
  const int m = 2 * f;
  int major = major1 + major_step;
  int minor = minor1;
  if (f == s2) {
    minor += minor_step;
    f -= s;
  }
  while (major != major2) {
    if (at(major, minor)) return false;
    f += m;
    if (f < s2) {
      major += major_step;
    } else if (f > s2) {
      minor += minor_step;
      if (at(major, minor)) return false;
      major += major_step;
      f -= s;
    } else {
      // The line passes exactly through a cell corner: step diagonally.
      major += major_step;
      minor += minor_step;
      f -= s;
    }
  }
  return true;
}

}  // namespace

bool cell_in_bounds(int y, int x) { return y > 0 && y < cave.level_rows - 1 && x > 0 && x < cave.level_cols - 1; }

bool cell_is_visible(int y, int x) { return (cave.grid[y][x].flags & CELL_SEEN_MASK) != 0; }

int16_t grid_distance(int y1, int x1, int y2, int x2) {
  const int dy = std::abs(y1 - y2);
  const int dx = std::abs(x1 - x2);
  return static_cast<int16_t>(((dy + dx) * 2 - std::min(dy, dx)) / 2);
}

int walls_beside(int y, int x) {
  int walls = 0;
  if (cave.grid[y - 1][x].feature >= FEAT_MIN_WALL) ++walls;
  if (cave.grid[y + 1][x].feature >= FEAT_MIN_WALL) ++walls;
  if (cave.grid[y][x - 1].feature >= FEAT_MIN_WALL) ++walls;
  if (cave.grid[y][x + 1].feature >= FEAT_MIN_WALL) ++walls;
  return walls;
}

int corridors_around(int y, int x) {
  int corridors = 0;
  for (int i = y - 1; i <= y + 1; ++i) {
    for (int j = x - 1; j <= x + 1; ++j) {
      const cave_cell& cell = cave.grid[i][j];
      if (cell.feature != FEAT_CORRIDOR) continue;
      if (cell.object_slot == 0 || lists.floor_item_list[cell.object_slot].category < CAT_OPEN_DOOR) ++corridors;
    }
  }
  return corridors;
}

bool line_of_sight(int y1, int x1, int y2, int x2) {
  const int dy = y2 - y1;
  const int dx = x2 - x1;
  if (std::abs(dx) <= 1 && std::abs(dy) <= 1) return true;
  if (dx == 0 || dy == 0) return straight_line_clear(y1, x1, y2, x2);
  if (std::abs(dx) >= std::abs(dy))
    return sloped_line_clear(x1, y1, x2, dx, dy, [](int x, int y) { return blocks_sight(y, x); });
  return sloped_line_clear(y1, x1, y2, dy, dx, [](int y, int x) { return blocks_sight(y, x); });
}
