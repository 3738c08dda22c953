#include "endgame/scores.h"

#include <sys/file.h>

#include <cstring>

#include "data/classes.h"
#include "data/races.h"
#include "frame/config.h"
#include "frame/terminal.h"

namespace {

constexpr uint8_t VERSION_MAJOR = 5;
constexpr uint8_t VERSION_MINOR = 3;
constexpr uint8_t VERSION_PATCH = 1;
constexpr int ENTRIES_PER_PAGE = 20;

bool version_accepted(uint8_t major, uint8_t minor, uint8_t patch) {
  if (major != VERSION_MAJOR) return false;
  int v = minor * 256 + patch;
  return v >= 2 * 256 + 2 && v <= 3 * 256 + 1;
}

int32_t get32(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}
int16_t get16(const uint8_t* p) { return static_cast<int16_t>(p[0] | p[1] << 8); }
void put32(uint8_t* p, int32_t v) {
  auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(u >> (8 * i));
}
void put16(uint8_t* p, int16_t v) {
  auto u = static_cast<uint16_t>(v);
  p[0] = static_cast<uint8_t>(u);
  p[1] = static_cast<uint8_t>(u >> 8);
}

void show_open_error() {
  char text[PATH_TEXT_SIZE + 40];
  std::snprintf(text, sizeof text, "Error opening score file \"%s\"\n", score_file_path);
  show_message(text);
  show_message(nullptr);
}

const char* race_name(uint8_t index) { return index < RACE_COUNT ? race_table[index].name : "?"; }
const char* class_name(uint8_t index) { return index < CLASS_COUNT ? class_table[index].name : "?"; }

}  // namespace

int read_score_version(std::FILE* f) {
  uint8_t version[3];
  std::size_t n = std::fread(version, 1, 3, f);
  if (n == 0) return 0;
  if (n < 3) return -1;
  return version_accepted(version[0], version[1], version[2]) ? 1 : -1;
}

// Within an entry each stored byte is the running XOR of the plain bytes.
bool read_score_entry(std::FILE* f, score_record& entry) {
  uint8_t stored[1 + SCORE_ENTRY_BYTES];
  if (std::fread(stored, 1, sizeof stored, f) != sizeof stored) return false;
  uint8_t plain[SCORE_ENTRY_BYTES];
  uint8_t chain = stored[0];
  for (int i = 0; i < SCORE_ENTRY_BYTES; ++i) {
    plain[i] = stored[i + 1] ^ chain;
    chain = stored[i + 1];
  }
  entry.points = get32(plain);
  entry.start_time = get32(plain + 4);
  entry.owner_id = get16(plain + 8);
  entry.max_hp = get16(plain + 10);
  entry.hp = get16(plain + 12);
  entry.dungeon_level = plain[14];
  entry.level = plain[15];
  entry.max_depth = plain[16];
  entry.sex = plain[17];
  entry.race_index = plain[18];
  entry.class_index = plain[19];
  std::memcpy(entry.name, plain + 20, SCORE_NAME_SIZE);
  entry.name[SCORE_NAME_SIZE - 1] = '\0';
  std::memcpy(entry.death_cause, plain + 47, SCORE_CAUSE_SIZE);
  entry.death_cause[SCORE_CAUSE_SIZE - 1] = '\0';
  return true;
}

void write_score_entry(std::FILE* f, const score_record& entry) {
  uint8_t plain[SCORE_ENTRY_BYTES] = {};
  put32(plain, entry.points);
  put32(plain + 4, entry.start_time);
  put16(plain + 8, entry.owner_id);
  put16(plain + 10, entry.max_hp);
  put16(plain + 12, entry.hp);
  plain[14] = entry.dungeon_level;
  plain[15] = entry.level;
  plain[16] = entry.max_depth;
  plain[17] = entry.sex;
  plain[18] = entry.race_index;
  plain[19] = entry.class_index;
  std::strncpy(reinterpret_cast<char*>(plain + 20), entry.name, SCORE_NAME_SIZE - 1);
  std::strncpy(reinterpret_cast<char*>(plain + 47), entry.death_cause, SCORE_CAUSE_SIZE - 1);
  uint8_t stored[1 + SCORE_ENTRY_BYTES];
  uint8_t chain = 0;
  stored[0] = 0;
  for (int i = 0; i < SCORE_ENTRY_BYTES; ++i) {
    chain ^= plain[i];
    stored[i + 1] = chain;
  }
  std::fwrite(stored, 1, sizeof stored, f);
}

void show_scores() {
  std::FILE* f = std::fopen(score_file_path, "rb");
  if (f == nullptr) {
    show_open_error();
    return;
  }
  // Other players may be adding their scores; read a whole, settled file.
  (void)::flock(::fileno(f), LOCK_SH);
  int version = read_score_version(f);
  if (version < 0) {
    show_message("Sorry. This scorefile is from a different version of quarn.");
    show_message(nullptr);
    std::fclose(f);
    return;
  }
  score_record entry;
  bool more = version > 0 && read_score_entry(f, entry);
  int rank = 1;
  while (more) {
    blank_screen();
    for (int row = 2; row < 2 + ENTRIES_PER_PAGE && more; ++row) {
      char line[160];
      std::snprintf(line, sizeof line, "%-4d%8ld %-19.19s %c %-10.10s %-7.7s%3d %-22.22s", rank,
                    static_cast<long>(entry.points), entry.name, entry.sex, race_name(entry.race_index),
                    class_name(entry.class_index), entry.level, entry.death_cause);
      put_text(line, row, 0);
      ++rank;
      more = read_score_entry(f, entry);
    }
    put_text("Rank  Points Name              Sex Race       Class  Lvl Killed By", 0, 0);
    erase_line(1);
    put_text("[Press any key to continue.]", 23, 23);
    if (read_key() == KEY_ESCAPE) break;
  }
  std::fclose(f);
}
