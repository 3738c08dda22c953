// The terrain codes of a level's cells, shared by the level grid and the
// tables that speak of terrain.
#pragma once

#include <cstdint>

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
