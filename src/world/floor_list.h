// Taking and freeing floor slots, compacting the floor list, and the level
// index by which new objects are chosen for a depth.
#pragma once

#include <cstdint>

#include "data/object_kinds.h"
#include "world/lists.h"
#include "world/monster_list.h"

constexpr int OBJECT_LEVEL_INDEX_SIZE = OBJECT_LEVEL_MAX + 1;
// take_object_slot when the list is full and nothing could be removed.
constexpr int16_t NO_OBJECT_SLOT = 0;

// The level indices by which new monsters and objects are chosen for a
// depth, built from the creature and object tables.
struct level_index_state {
  // Entry L: how many creature kinds, final creatures aside, have level <= L.
  int16_t creatures[CREATURE_LEVEL_INDEX_SIZE] = {};
  // Entry L: how many dungeon object kinds have level <= L.
  int16_t objects[OBJECT_LEVEL_INDEX_SIZE] = {};
  // The dungeon kinds ordered by level; within a level in reverse table order.
  int16_t objects_by_level[DUNGEON_KIND_COUNT] = {};
  bool operator==(const level_index_state&) const = default;
};
inline level_index_state level_index;

// Rebuilds the level index.
void build_object_level_index();

// A free slot, compacting the list when it is full; NO_OBJECT_SLOT when
// nothing on the level can be removed.
[[nodiscard]] int16_t take_object_slot();
void release_object_slot(int16_t index);
// Whether the player can see the emptied cell.
bool delete_floor_object(int row, int col);
// Removes far-away objects, nearer ones only when none far away went;
// false when nothing on the level can ever be removed.
bool compact_floor_items();

// A position in level_index.objects_by_level.
int16_t pick_object_kind(int16_t level);
