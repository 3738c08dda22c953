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
// One stored entry (its chain byte and the 72 scrambled bytes) to and from
// the record.
bool decode_score_entry(const uint8_t* stored, score_record& entry);
void encode_score_entry(const score_record& entry, uint8_t* stored);

// Entries a new score is compared with before it is given up.
constexpr int SCORE_FILE_MAX_SCAN = 1000;

struct endgame_state {
  int32_t best_score = 0;  // the highest total the character has had; kept in the save file
  bool operator==(const endgame_state&) const = default;
};
inline endgame_state endgame;

// The character's points: experience, depth, gold and the worth of all it
// carries, or endgame.best_score when that is higher.
int32_t total_points();
// Whether two entries belong to one character, so that the newer replaces
// the older: a character keeps at most one entry made by saving.
bool same_character(const score_record& fresh, const score_record& old);
// The cause as an entry keeps it: a leading article and its blanks dropped,
// at most 24 characters.
void trim_death_cause(char (&stored)[SCORE_CAUSE_SIZE], const char* cause);

// Adds or moves the current character's entry, in order of points.
void record_score();
void show_scores();
// Whether the file holds a final entry of the current character.
bool character_already_scored();
