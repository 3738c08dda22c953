/*
 * Steps the recall counters, each stopping for good at its cap.
 */
#include "creatures/memory.h"

#include <cstring>

void memory_count_up(uint8_t& counter) {
  if (counter < MEMORY_TIMES_MAX) ++counter;
}

void memory_count_up(uint16_t& counter) {
  if (counter < MEMORY_COUNT_MAX) ++counter;
}
