/*
 * Turns the stored race and class indexes into table rows, with row 0 standing in for an index
 * past the end of its table.
 */
#include "player/player.h"

#include <cstring>

#include "data/classes.h"
#include "data/races.h"

const race_record& player_race() {
  int r = player.record.race_index;
  return race_table[r < RACE_COUNT ? r : 0];
}

const class_record& player_class() {
  int c = player.record.class_index;
  return class_table[c < CLASS_COUNT ? c : 0];
}

const class_level_record& player_class_levels() {
  int c = player.record.class_index;
  return class_level_table[c < CLASS_COUNT ? c : 0];
}
