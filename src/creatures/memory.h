// What the player has learned about each kind of creature: how it moves,
// which spells and weaknesses it showed, how watchful it is and which of its
// attacks were felt. Kept across characters; the recall text is made from it.
#pragma once

#include <cstdint>

#include "data/creature_record.h"
#include "data/creatures.h"

// One record per row of creature_table.
struct monster_memory_record {
  uint32_t seen_moves;      // move_flags bits seen; bits 26..30 count the most treasures seen dropped at once
  uint32_t seen_spells;     // spell and breath bits seen; bits 0..3 count the casts seen
  uint16_t kills;           // killed while seen
  uint16_t deaths;          // characters it killed
  uint16_t seen_defenses;   // defense_flags bits seen
  uint8_t wake_count;       // times seen waking up
  uint8_t ignore_count;     // times seen sleeping on despite noise
  uint8_t attack_counts[CREATURE_ATTACK_SLOTS];  // times each attack was felt
  bool operator==(const monster_memory_record&) const = default;
};
static_assert(sizeof(monster_memory_record) == 20);

// Caps of the counters.
constexpr uint16_t MEMORY_COUNT_MAX = 32767;  // kills and deaths
constexpr uint8_t MEMORY_TIMES_MAX = 255;     // wake, ignore and attack counts
constexpr uint32_t MEMORY_CAST_COUNT_MAX = 15;  // the count nibble of seen_spells

constexpr int RECALL_LINE_SIZE = 80;

// What the player has learned of each creature kind, and the recall text
// being built from it.
struct recall_state {
  monster_memory_record memory[CREATURE_KIND_COUNT] = {};
  char line[RECALL_LINE_SIZE] = "";
  int16_t length = 0;
  int16_t row = 0;
  bool operator==(const recall_state&) const = default;
};
inline recall_state recall;

// One more sighting on a capped counter: 255 for the small ones, 32767
// for kills and deaths.
void memory_count_up(uint8_t& counter);
void memory_count_up(uint16_t& counter);
