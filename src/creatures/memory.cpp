/*
 * Keeps a memory record for each creature kind, zeroed on reset, with counters that stop at their
 * maximum rather than wrap to zero.
 */
#include "creatures/memory.h"

#include <cstring>

monster_memory_record monster_memory[CREATURE_KIND_COUNT];

void reset_monster_memory_state() { std::memset(monster_memory, 0, sizeof monster_memory); }

void memory_count_up(uint8_t& counter) {
  if (counter < MEMORY_TIMES_MAX) ++counter;
}

void memory_count_up(uint16_t& counter) {
  if (counter < MEMORY_COUNT_MAX) ++counter;
}
