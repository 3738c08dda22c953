// The level grid: one fixed array of four-byte cells shared by every part of
// the game, its terrain codes and light flags, and the geometry read off it.
#pragma once

#include <cstdint>

#include "data/cave_features.h"

constexpr int DUNGEON_ROWS = 66;
constexpr int DUNGEON_COLS = 198;
constexpr int TOWN_ROWS = 22;
constexpr int TOWN_COLS = 66;

// Bits of cave_cell::flags; the upper four are always zero.
constexpr uint8_t CELL_ROOM = 0x01;         // room floor or its surrounding wall
constexpr uint8_t CELL_REMEMBERED = 0x02;   // noted by the player, drawn unlit
constexpr uint8_t CELL_PERM_LIT = 0x04;     // lit for good
constexpr uint8_t CELL_TEMP_LIT = 0x08;     // lit now by the player's light
constexpr uint8_t CELL_SEEN_MASK = CELL_PERM_LIT | CELL_TEMP_LIT | CELL_REMEMBERED;

// Value of cave_cell::monster_slot for the player.
constexpr uint8_t PLAYER_SLOT = 1;

struct cave_cell {
  uint8_t monster_slot;  // 0 nobody, 1 the player, 2.. a lists.monster_list index
  uint8_t object_slot;   // 0 nothing, else a lists.floor_item_list index
  uint8_t feature;       // FEAT_ code
  uint8_t flags;         // CELL_ bits
  bool operator==(const cave_cell&) const = default;
};
static_assert(sizeof(cave_cell) == 4);

struct cave_state {
  cave_cell grid[DUNGEON_ROWS][DUNGEON_COLS] = {};
  // The size of the current level: the whole grid, or the town's corner.
  int16_t level_rows = DUNGEON_ROWS;
  int16_t level_cols = DUNGEON_COLS;
  bool operator==(const cave_state&) const = default;
};
inline cave_state cave;
static_assert(sizeof(cave.grid) == 52272);

// Inside the level's outer ring.
bool cell_in_bounds(int y, int x);
// Whether the player can see (y, x): lit by its room or the lamp, or
// remembered.
bool cell_is_visible(int y, int x);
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
