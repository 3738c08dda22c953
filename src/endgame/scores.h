// The score file shared by every player of the installation.
#pragma once

#include <cstdint>
#include <cstdio>

constexpr int SCORE_ENTRY_BYTES = 72;
constexpr int SCORE_NAME_SIZE = 27;
constexpr int SCORE_CAUSE_SIZE = 25;

struct score_record {
  int32_t points;
  int32_t start_time;
  int16_t owner_id;
  int16_t max_hp;
  int16_t hp;
  uint8_t dungeon_level;
  uint8_t level;
  uint8_t max_depth;
  uint8_t sex;
  uint8_t race_index;
  uint8_t class_index;
  char name[SCORE_NAME_SIZE];
  char death_cause[SCORE_CAUSE_SIZE];
};

// Reads the version bytes: 1 accepted, 0 empty file, -1 refused.
int read_score_version(std::FILE* f);
// Reads the next entry; false at the end of the file or on a short entry.
bool read_score_entry(std::FILE* f, score_record& entry);
void write_score_entry(std::FILE* f, const score_record& entry);

void show_scores();
