// The level's monsters and floor objects: two fixed arrays that the cells of
// cave.grid point into by slot. Live entries are packed from the first slot.
#pragma once

#include <cstdint>

#include "objects/item.h"

constexpr int MONSTER_SLOTS = 125;
constexpr int FLOOR_ITEM_SLOTS = 175;
// Slots 0 and 1 are never used: a cell's monster slot 1 is the player.
constexpr int16_t FIRST_MONSTER_SLOT = 2;
// Slot 0 is never used: a cell's object slot 0 is nothing.
constexpr int16_t FIRST_OBJECT_SLOT = 1;

struct monster_record {
  int16_t hit_points;  // -1: killed during the monster pass, dropped when reached
  int16_t sleep;       // 0 awake
  int16_t speed;       // relative to the player's
  uint16_t kind;       // row of creature_table
  uint8_t row;
  uint8_t column;
  uint8_t distance;    // grid_distance to the player
  uint8_t visible;     // nonzero while the player sees it
  uint8_t stunned;
  uint8_t confused;
  bool operator==(const monster_record&) const = default;
};
static_assert(sizeof(monster_record) == 14);

// The level's monsters and floor objects.
struct lists_state {
  monster_record monster_list[MONSTER_SLOTS] = {};
  int16_t monster_top = FIRST_MONSTER_SLOT;  // one past the last live monster
  item_record floor_item_list[FLOOR_ITEM_SLOTS] = {};
  int16_t object_top = FIRST_OBJECT_SLOT;  // one past the last floor object
  int16_t bred_count = 0;                  // monsters on this level that came from breeding
  bool operator==(const lists_state&) const = default;
};
inline lists_state lists;

// Empties both lists: monsters to zeros, floor slots to the empty object.
void clear_level_lists();
