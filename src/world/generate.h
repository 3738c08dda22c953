// A new level on every arrival: the town at depth 0, below it a dungeon of
// rooms on a coarse grid of blocks, joined in a random cycle by wandering
// tunnels, with veins, doors, stairs and the level's first dwellers.
#pragma once

#include <cstdint>

// The coarse grid of room blocks: one room at most per block.
constexpr int ROOM_BLOCK_ROWS = 6;
constexpr int ROOM_BLOCK_COLS = 6;
constexpr int ROOM_BLOCK_HEIGHT = 11;
constexpr int ROOM_BLOCK_WIDTH = 33;

// Keypad directions of step_in_direction: 1 down-left ... 9 up-right, 5 stays.
bool step_in_direction(int direction, int16_t& row, int16_t& col);

enum class stair_kind { up, down };

// The per-level counters of both lists and the level indexes that choose
// new monsters and objects.

// Throws the old level away and makes the next one for player.dungeon_level.
void generate_level();
// The empty level: lists, grid, view and player position cleared, and the
// level's size set for player.dungeon_level.
void clear_level();
void generate_dungeon();
// The dungeon's rock, rooms, tunnels, veins, doors and stairs.
void build_dungeon_layout();
// The player's arrival, the monsters, objects, gold, rubble and traps.
void populate_dungeon();

// Fills every unset inner cell, and what is left of generation's wall
// marks, with the feature.
void fill_unset(uint8_t feature);
void place_outer_wall();
void place_vein(uint8_t feature, int16_t gold_chance);
// n staircases, each on open floor with at least walls walls beside it;
// the demand drops by one after every 31 failed blocks.
void place_stairs_near_walls(stair_kind kind, int n, int walls);
// An open floor cell holding no monster and no object.
void random_open_cell(int16_t& row, int16_t& col);
