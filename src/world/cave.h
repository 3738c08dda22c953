// The level grid: one fixed array of four-byte cells shared by every part of
// the game, its terrain codes and light flags, and the geometry read off it.
#pragma once

#include <cstdint>

constexpr int DUNGEON_ROWS = 66;
constexpr int DUNGEON_COLS = 198;
constexpr int TOWN_ROWS = 22;
constexpr int TOWN_COLS = 66;

// Terrain codes. 1..3 take monsters and objects, 1..4 are floor, 4 and up
// block sight, 12 and up are wall, and only 12..14 can be dug.
constexpr uint8_t FEAT_NOTHING = 0;
constexpr uint8_t FEAT_DARK_FLOOR = 1;
constexpr uint8_t FEAT_LIT_FLOOR = 2;
constexpr uint8_t FEAT_CORRIDOR = 3;
constexpr uint8_t FEAT_BLOCKED = 4;
constexpr uint8_t FEAT_INNER_WALL = 8;
constexpr uint8_t FEAT_TUNNEL_WALL = 9;
constexpr uint8_t FEAT_GRANITE = 12;
constexpr uint8_t FEAT_MAGMA = 13;
constexpr uint8_t FEAT_QUARTZ = 14;
constexpr uint8_t FEAT_PERMANENT = 15;

constexpr uint8_t FEAT_MAX_OPEN_FLOOR = FEAT_CORRIDOR;
constexpr uint8_t FEAT_MAX_FLOOR = FEAT_BLOCKED;
constexpr uint8_t FEAT_MIN_SIGHT_BLOCK = FEAT_BLOCKED;
constexpr uint8_t FEAT_MIN_WALL = FEAT_GRANITE;

// Bits of cave_cell::flags; the upper four are always zero.
constexpr uint8_t CELL_ROOM = 0x01;         // room floor or its surrounding wall
constexpr uint8_t CELL_REMEMBERED = 0x02;   // noted by the player, drawn unlit
constexpr uint8_t CELL_PERM_LIT = 0x04;     // lit for good
constexpr uint8_t CELL_TEMP_LIT = 0x08;     // lit now by the player's light
constexpr uint8_t CELL_SEEN_MASK = CELL_PERM_LIT | CELL_TEMP_LIT | CELL_REMEMBERED;

// Value of cave_cell::monster_slot for the player.
constexpr uint8_t PLAYER_SLOT = 1;

struct cave_cell {
  uint8_t monster_slot;  // 0 nobody, 1 the player, 2.. a monster_list index
  uint8_t object_slot;   // 0 nothing, else a floor_item_list index
  uint8_t feature;       // FEAT_ code
  uint8_t flags;         // CELL_ bits
};
static_assert(sizeof(cave_cell) == 4);

extern cave_cell cave_grid[DUNGEON_ROWS][DUNGEON_COLS];
static_assert(sizeof(cave_grid) == 52272);

// The size of the current level: the whole grid, or the town's corner.
extern int16_t level_rows;
extern int16_t level_cols;

void reset_cave_state();

// Inside the level's outer ring.
bool cell_in_bounds(int y, int x);
// The longer offset plus half the shorter one, rounded down.
int16_t grid_distance(int y1, int x1, int y2, int x2);
// Orthogonal neighbours that are wall; (y, x) must not be on the grid's edge.
int walls_beside(int y, int x);
// Corridor cells of the 3 x 3 block that hold no door, stair or entrance;
// (y, x) must not be on the grid's edge.
int corridors_around(int y, int x);
// Whether nothing that blocks sight lies between the two cells; the end
// cells themselves are not tested.
bool line_of_sight(int y1, int x1, int y2, int x2);
