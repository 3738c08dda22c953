/*
 * Defines the globals that describe the character and can set them all back to zero. Three lookups
 * turn the stored race and class indexes into table rows, so their callers need not check the
 * indexes.
 */
#include "player/player.h"

#include <cstring>

#include "data/classes.h"
#include "data/races.h"

player_record_type player_record{};
player_condition_type player_condition{};

uint8_t stat_max[STAT_COUNT] = {};
uint8_t stat_cur[STAT_COUNT] = {};
int16_t stat_mod[STAT_COUNT] = {};
uint8_t stat_use[STAT_COUNT] = {};

int16_t player_row = 0;
int16_t player_col = 0;
int16_t dungeon_level = 0;
int16_t hp_table[MAX_PLAYER_LEVEL] = {};
uint8_t spell_order[SPELL_ORDER_SIZE] = {};
uint32_t spells_learned = 0;
uint32_t spells_worked = 0;
uint32_t spells_forgotten = 0;
int16_t no_score_flags = 0;
int16_t wizard_mode = 0;

// Repeats by hand what static initialisation did, so a global added above needs a line here too.
void reset_player_state() {
  player_record = player_record_type{};
  player_condition = player_condition_type{};
  std::memset(stat_max, 0, sizeof stat_max);
  std::memset(stat_cur, 0, sizeof stat_cur);
  std::memset(stat_mod, 0, sizeof stat_mod);
  std::memset(stat_use, 0, sizeof stat_use);
  player_row = 0;
  player_col = 0;
  dungeon_level = 0;
  std::memset(hp_table, 0, sizeof hp_table);
  std::memset(spell_order, 0, sizeof spell_order);
  spells_learned = 0;
  spells_worked = 0;
  spells_forgotten = 0;
  no_score_flags = 0;
  wizard_mode = 0;
}

const race_record& player_race() {
  // The index is an unsigned byte and cannot be negative, so the upper bound is the one check
  // needed.
  int r = player_record.race_index;
  return race_table[r < RACE_COUNT ? r : 0];
}

const class_record& player_class() {
  int c = player_record.class_index;
  return class_table[c < CLASS_COUNT ? c : 0];
}

const class_level_record& player_class_levels() {
  int c = player_record.class_index;
  return class_level_table[c < CLASS_COUNT ? c : 0];
}
