// Placing, removing and compacting the level's monsters, and the level
// index by which new monsters are chosen for a depth.
#pragma once

#include <cstdint>

#include "world/lists.h"

// Levels of the creature index: the town (0) to 40.
constexpr int CREATURE_LEVEL_MAX = 40;
constexpr int CREATURE_LEVEL_INDEX_SIZE = CREATURE_LEVEL_MAX + 1;
// take_monster_slot when the list is full and nothing could be freed.
constexpr int16_t NO_MONSTER_SLOT = -1;
// Distance beyond which compaction first looks, and its step inward.
constexpr int16_t COMPACT_START_DISTANCE = 66;
constexpr int16_t COMPACT_DISTANCE_STEP = 6;

// The mover given to the routines below that may add or remove monsters:
// while a monster's own action does so, its slot, so that removals at or
// below it wait for the monster pass to reach them; otherwise this.
constexpr int16_t NO_MOVING_MONSTER = -1;

// Rebuilds the level index and clears the per-level counters.
void build_creature_level_index();

[[nodiscard]] int16_t take_monster_slot(int16_t mover = NO_MOVING_MONSTER);
// False only when no slot can be had.
bool put_monster(int row, int col, uint16_t kind, bool asleep, int16_t mover = NO_MOVING_MONSTER);
// One of the two final creatures, awake, well away from the player.
void place_final_monster();
int16_t pick_creature_kind(int16_t level);
void scatter_monsters(int count, int min_distance, bool asleep);
// Both move (row, col) to where the monster was put.
bool summon_near(int16_t& row, int16_t& col, bool asleep, int16_t mover = NO_MOVING_MONSTER);
bool summon_undead_near(int16_t& row, int16_t& col, int16_t mover = NO_MOVING_MONSTER);

void remove_monster(int16_t index);
void mark_monster_dead(int16_t index);
// The monster pass drops a marked monster's record when it reaches it.
void drop_dead_monster(int16_t index);
bool compact_monster_list(int16_t mover = NO_MOVING_MONSTER);
