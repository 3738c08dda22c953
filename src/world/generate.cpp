/*
 * Makes a level in two stages that share cave.grid and the level lists. The layout stage carves
 * rooms, joins their centres by tunnels, fills the rest with rock and then adds veins, border,
 * doors and stairs; the second stage puts the player on an open cell and then brings in monsters
 * and objects. The order matters: veins replace only granite, stairs and arrivals search for
 * finished floor, and player.dungeon_level must be set beforehand, since the level's size and
 * contents follow from it.
 */
#include "world/generate.h"

#include <cstring>

#include "player/player.h"
#include "world/cave.h"
#include "world/doors.h"
#include "world/floor_list.h"
#include "world/floor_objects.h"
#include "world/lists.h"
#include "world/monster_list.h"
#include "world/random.h"
#include "world/rooms.h"
#include "world/town.h"
#include "world/tunnels.h"
#include "world/view.h"

namespace {

constexpr int ROOM_SLOTS = ROOM_BLOCK_ROWS * ROOM_BLOCK_COLS;
constexpr int DUNGEON_MAX_VIEW = 4;
constexpr int STAIR_BLOCK = 12;
constexpr int STAIR_TRIES = 31;
constexpr int VEIN_PICKS = 5;

// How much a level gets of the things counted by depth.
int16_t alloc_level() {
  // Integer division, then held within 2 to 10: depth 5 gives 1 and so 2, depth 20 gives 6, and
  // from depth 30 on it stays at 10.
  const int16_t a = static_cast<int16_t>(player.dungeon_level / 3);
  if (a < 2) return 2;
  if (a > 10) return 10;
  return a;
}

// Builds a room of a kind by depth around a block's centre: the deeper,
// the likelier something out of the ordinary.
void build_room(int row, int col) {
  // The draw must fall below the depth, so the chance is (depth - 1) in 300: none at depth 1, a
  // tenth at depth 31.
  if (player.dungeon_level > random_upto(300)) {
    switch (random_upto(3)) {
      case 1: build_overlapping_rooms(row, col); break;
      case 2: build_inner_room(row, col); break;
      default: build_cross_room(row, col); break;
    }
  } else {
    build_plain_room(row, col);
  }
}

// Marks blocks, builds a room in each marked block and returns the
// centres, shuffled, with the first repeated after the last.
int build_rooms(grid_point (&centres)[ROOM_SLOTS + 1]) {
  bool blocks[ROOM_BLOCK_ROWS][ROOM_BLOCK_COLS] = {};
  const int16_t marks = random_normal(32, 2);
  // Two marks on the same block still give one room, so the number of rooms is k and not marks.
  for (int i = 0; i < marks; ++i) {
    const int bi = random_upto(ROOM_BLOCK_ROWS) - 1;
    const int bj = random_upto(ROOM_BLOCK_COLS) - 1;
    blocks[bi][bj] = true;
  }
  int k = 0;
  for (int i = 0; i < ROOM_BLOCK_ROWS; ++i)
    for (int j = 0; j < ROOM_BLOCK_COLS; ++j) {
      if (!blocks[i][j]) continue;
      // Centres run from (5, 16) for block (0, 0) to (60, 181) for block (5, 5).
      const int row = i * ROOM_BLOCK_HEIGHT + 5;
      const int col = j * ROOM_BLOCK_WIDTH + 16;
      centres[k++] = {static_cast<int16_t>(row), static_cast<int16_t>(col)};
      build_room(row, col);
    }
  for (int i = 0; i < k; ++i) {
    const int a = random_upto(static_cast<int16_t>(k)) - 1;
    const int b = random_upto(static_cast<int16_t>(k)) - 1;
    const grid_point t = centres[a];
    centres[a] = centres[b];
    centres[b] = t;
  }
  // The array has one element more than there are blocks, so this fits even when all 36 are
  // marked.
  if (k > 0) centres[k] = centres[0];
  return k;
}

enum class stair_try { none_fit, placed, no_slot };

// The first fitting cell of the 12 x 12 block from (y0, x0), row by row,
// gets the staircase.
stair_try stairs_in_block(stair_kind kind, int y0, int x0, int walls) {
  for (int y = y0; y < y0 + STAIR_BLOCK; ++y)
    for (int x = x0; x < x0 + STAIR_BLOCK; ++x) {
      const cave_cell& cell = cave.grid[y][x];
      if (cell.feature > FEAT_MAX_OPEN_FLOOR || cell.object_slot != 0 || walls_beside(y, x) < walls) continue;
      // The search ends at the first fitting cell even if no staircase could be made there;
      // no_slot tells the caller that lowering the demand would not help.
      const bool made = kind == stair_kind::up ? place_up_stairs(y, x) : place_down_stairs(y, x);
      return made ? stair_try::placed : stair_try::no_slot;
    }
  return stair_try::none_fit;
}

}  // namespace

// When this returns false, row and col are untouched, so a walker stays on its last cell inside
// the level. Edge cells count as inside.
bool step_in_direction(int direction, int16_t& row, int16_t& col) {
  if (direction < 1 || direction > 9) return false;
  // Keypad layout: 7 8 9 above, 4 5 6 level, 1 2 3 below.
  const int dr = direction <= 3 ? 1 : (direction >= 7 ? -1 : 0);
  // Direction 7 gives 6 % 3 - 1 = -1, to the left. Direction 5 gives 0, and with dr also 0 the
  // call succeeds without moving.
  const int dc = (direction - 1) % 3 - 1;
  const int r = row + dr;
  const int c = col + dc;
  if (r < 0 || r >= cave.level_rows || c < 0 || c >= cave.level_cols) return false;
  row = static_cast<int16_t>(r);
  col = static_cast<int16_t>(c);
  return true;
}

void clear_level() {
  view.top = 0;
  view.bottom = 0;
  view.left = 0;
  view.right = 0;
  // -1 is no cell of the grid, so the position must not be used as an index until an arrival cell
  // is chosen.
  player.row = -1;
  player.col = -1;
  clear_level_lists();
  lists.bred_count = 0;
  std::memset(cave.grid, 0, sizeof cave.grid);
  if (player.dungeon_level > 0) {
    cave.level_rows = DUNGEON_ROWS;
    cave.level_cols = DUNGEON_COLS;
    view.max_row = DUNGEON_MAX_VIEW;
    view.max_col = DUNGEON_MAX_VIEW;
  } else {
    cave.level_rows = TOWN_ROWS;
    cave.level_cols = TOWN_COLS;
    view.max_row = 0;
    view.max_col = 0;
  }
  view.row = view.max_row;
  view.col = view.max_col;
}

void generate_level() {
  clear_level();
  if (player.dungeon_level > 0)
    generate_dungeon();
  else
    generate_town();
}

void generate_dungeon() {
  build_dungeon_layout();
  populate_dungeon();
}

void build_dungeon_layout() {
  grid_point centres[ROOM_SLOTS + 1];
  const int k = build_rooms(centres);
  door_candidate_list candidates;
  candidates.count = 0;
  // The last of the k tunnels starts from centres[k], the copy of the first centre, and so closes
  // the cycle.
  for (int i = 0; i < k; ++i)
    dig_tunnel(centres[i + 1].row, centres[i + 1].col, centres[i].row, centres[i].col, candidates);
  fill_unset(FEAT_GRANITE);
  for (int i = 0; i < 3; ++i) place_vein(FEAT_MAGMA, 90);
  for (int i = 0; i < 2; ++i) place_vein(FEAT_QUARTZ, 40);
  place_outer_wall();
  for (int i = 0; i < candidates.count; ++i) {
    const int r = candidates.cells[i].row;
    const int c = candidates.cells[i].col;
    try_junction_door(r, c - 1);
    try_junction_door(r, c + 1);
    try_junction_door(r - 1, c);
    try_junction_door(r + 1, c);
  }
  // Three or four staircases down, then one or two up.
  const int down = random_upto(2) + 2;
  place_stairs_near_walls(stair_kind::down, down, 3);
  const int up = random_upto(2);
  place_stairs_near_walls(stair_kind::up, up, 3);
}

void populate_dungeon() {
  // The player comes first because scatter_monsters measures its distances from this cell.
  random_open_cell(player.row, player.col);
  const int16_t alloc = alloc_level();
  // 15 to 22 monsters plus alloc: at depth 20, where alloc is 6, that makes 21 to 28.
  scatter_monsters(random_upto(8) + 14 + alloc, 0, true);
  scatter_objects(floor_cells::corridor, scatter_kind::rubble, random_upto(alloc));
  scatter_objects(floor_cells::room_floor, scatter_kind::object, random_normal(7, 3));
  scatter_objects(floor_cells::any_floor, scatter_kind::object, random_normal(2, 3));
  scatter_objects(floor_cells::any_floor, scatter_kind::gold, random_normal(2, 3));
  scatter_objects(floor_cells::any_floor, scatter_kind::trap, random_upto(alloc));
  if (player.dungeon_level >= 50) place_final_monster();
}

void fill_unset(uint8_t feature) {
  for (int y = 1; y <= cave.level_rows - 2; ++y)
    for (int x = 1; x <= cave.level_cols - 2; ++x) {
      // Written without branches: most cells of a new level are unset rock.
      static_assert(FEAT_TUNNEL_WALL == FEAT_INNER_WALL + 1);
      const uint8_t f = cave.grid[y][x].feature;
      // One unsigned comparison covers both wall marks: they give 0 and 1, while a feature below
      // FEAT_INNER_WALL wraps round to a large number.
      const bool unset = f == FEAT_NOTHING || static_cast<uint8_t>(f - FEAT_INNER_WALL) <= 1;
      cave.grid[y][x].feature = unset ? feature : f;
    }
}

void place_outer_wall() {
  for (int x = 0; x < cave.level_cols; ++x) {
    cave.grid[0][x].feature = FEAT_PERMANENT;
    cave.grid[cave.level_rows - 1][x].feature = FEAT_PERMANENT;
  }
  for (int y = 0; y < cave.level_rows; ++y) {
    cave.grid[y][0].feature = FEAT_PERMANENT;
    cave.grid[y][cave.level_cols - 1].feature = FEAT_PERMANENT;
  }
}

void place_vein(uint8_t feature, int16_t gold_chance) {
  // The vein starts near the middle, from 12 rows above it to 10 below and from 17 columns left of
  // it to 15 right.
  int16_t row = static_cast<int16_t>(cave.level_rows / 2 + 11 - random_upto(23));
  int16_t col = static_cast<int16_t>(cave.level_cols / 2 + 16 - random_upto(33));
  int direction = random_upto(8);
  if (direction > 4) ++direction;  // never 5, which stays put
  do {
    for (int i = 0; i < VEIN_PICKS; ++i) {
      // Each pick lies within two cells of the current point. A cell picked twice is no longer
      // granite the second time, and open floor is never filled in.
      const int y = row + random_upto(5) - 3;
      const int x = col + random_upto(5) - 3;
      if (!cell_in_bounds(y, x) || cave.grid[y][x].feature != FEAT_GRANITE) continue;
      cave.grid[y][x].feature = feature;
      if (random_upto(gold_chance) == 1) put_gold(y, x);
    }
  } while (step_in_direction(direction, row, col));
}

// The lowered demand carries over to the remaining staircases of the call: once 31 blocks have
// failed at 3, this one and those after it are sought at 2. At 0 any open cell without an object
// fits, so the loop needs such a cell within the blocks' reach to end.
void place_stairs_near_walls(stair_kind kind, int n, int walls) {
  for (int i = 0; i < n; ++i) {
    stair_try result = stair_try::none_fit;
    while (result == stair_try::none_fit) {
      for (int t = 0; t < STAIR_TRIES && result == stair_try::none_fit; ++t) {
        // y0 is at most level_rows - 14, so the block's last row is at most level_rows - 3 and the
        // search stays off the border.
        const int y0 = random_upto(static_cast<int16_t>(cave.level_rows - 14));
        const int x0 = random_upto(static_cast<int16_t>(cave.level_cols - 14));
        result = stairs_in_block(kind, y0, x0, walls);
      }
      if (result == stair_try::none_fit) --walls;
    }
    // A floor list that cannot make room now will not later in this call.
    if (result == stair_try::no_slot) return;
  }
}

// Draws again until a cell fits, so the level must hold one. row and col are written only then.
void random_open_cell(int16_t& row, int16_t& col) {
  for (;;) {
    const int y = random_upto(static_cast<int16_t>(cave.level_rows - 2));
    const int x = random_upto(static_cast<int16_t>(cave.level_cols - 2));
    const cave_cell& cell = cave.grid[y][x];
    if (cell.feature <= FEAT_MAX_OPEN_FLOOR && cell.monster_slot == 0 && cell.object_slot == 0) {
      row = static_cast<int16_t>(y);
      col = static_cast<int16_t>(x);
      return;
    }
  }
}
