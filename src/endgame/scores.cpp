/*
 * Works out the current character's points, merges its entry into the ranked score file and shows
 * that file page by page. record_score locks the file, loads it whole into a score_list, edits it
 * in memory and hands the result back in one write. show_scores and character_already_scored
 * instead read entries one after another from the open file. Those two must call
 * read_score_version first, because it moves the file past the version bytes to the first entry.
 * Both ways decode through decode_score_entry, so the byte layout is kept in one pair of
 * functions.
 */
#include "endgame/scores.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "data/classes.h"
#include "data/races.h"
#include "frame/config.h"
#include "frame/game.h"
#include "frame/terminal.h"
#include "objects/inventory.h"
#include "player/player.h"
#include "platform/shared_file.h"
#include "platform/shared_install.h"
#include "stores/item_worth.h"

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

// Low byte first, whatever the machine's own order. Each byte is widened to unsigned before the
// shift, since a byte of 128 or more shifted by 24 would not fit a signed int.
int32_t get32(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}
// The two bytes together reach at most 65535, and the cast turns the upper half negative: FF FF
// gives -1.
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
  // The fixed words take 28 characters, so the extra 40 bytes leave room for a path of the full
  // PATH_TEXT_SIZE.
  char text[PATH_TEXT_SIZE + 40];
  std::snprintf(text, sizeof text, "Error opening score file \"%s\"\n", config.score_file_path);
  show_message(text);
  show_message(nullptr);
}

constexpr long VERSION_BYTES = 3;
// 73 bytes with the chain byte, so the entry at place p starts at 3 + 73 * p; place 2 starts at
// byte 149.
constexpr long STORED_ENTRY_BYTES = 1 + SCORE_ENTRY_BYTES;
// Marks the entry of a game that was saved and may go on. It is compared whole, so the text set as
// the cause of a saved game must match it exactly.
constexpr const char* SAVED_CAUSE = "(saved)";

score_record current_character_entry() {
  score_record n{};
  n.points = total_points();
  n.start_time = game.start_time;
  // Zero sends same_character to its start time test instead of the owner test.
  n.owner_id = 0;
  n.max_hp = player.record.max_hp;
  n.hp = player.record.hp;
  // Depths and level have one byte each in an entry; a value above 255 would keep only its low
  // eight bits.
  n.dungeon_level = static_cast<uint8_t>(player.dungeon_level);
  n.level = static_cast<uint8_t>(player.record.level);
  n.max_depth = static_cast<uint8_t>(player.record.max_depth);
  n.sex = player.record.is_male != 0 ? 'M' : 'F';
  n.race_index = player.record.race_index;
  n.class_index = player.record.class_index;
  set_text_field(n.name, SCORE_NAME_SIZE, player.record.name);
  trim_death_cause(n.death_cause, game.death_cause);
  return n;
}

// The list in memory: the version bytes, then whole entries. A short
// entry at the end of the file counts as none, as it does for a reader.
struct score_list {
  // The file's bytes in stored form, still chained, so that the list can be compared with what was
  // read and handed to the writers as it is.
  std::vector<uint8_t> bytes;
  long entries() const {
    // The size is unsigned, so without the test a list shorter than the version bytes would wrap
    // to a huge count. 150 bytes give 147 / 73 = 2 entries, with one byte left over.
    return bytes.size() < VERSION_BYTES ? 0 : static_cast<long>((bytes.size() - VERSION_BYTES) / STORED_ENTRY_BYTES);
  }
  // Does no range check: place must be below entries().
  score_record at(long place) const {
    score_record entry{};
    (void)decode_score_entry(bytes.data() + VERSION_BYTES + place * STORED_ENTRY_BYTES, entry);
    return entry;
  }
  // An entry standing twice in a row, byte for byte, is what a game killed
  // while it moved entries leaves; the second one goes.
  void remove_repeats() {
    // Runs from the end, so that an erased entry shifts only places already visited. A run of
    // three equal entries shrinks to one, and place 0 has nothing before it to match.
    for (long place = entries() - 1; place > 0; --place) {
      const auto at = bytes.begin() + static_cast<std::ptrdiff_t>(VERSION_BYTES + place * STORED_ENTRY_BYTES);
      if (std::equal(at, at + STORED_ENTRY_BYTES, at - STORED_ENTRY_BYTES))
        bytes.erase(at, at + STORED_ENTRY_BYTES);
    }
  }
  // Overwrites the entry at place, or lengthens the list when it does not reach that far.
  // Left-over bytes of a short last entry are overwritten: with 150 bytes, place 2 starts at 149
  // and the list grows to 222.
  void put(long place, const score_record& entry) {
    const std::size_t offset = VERSION_BYTES + static_cast<std::size_t>(place) * STORED_ENTRY_BYTES;
    if (bytes.size() < offset + STORED_ENTRY_BYTES) bytes.resize(offset + STORED_ENTRY_BYTES);
    encode_score_entry(entry, bytes.data() + offset);
  }
};

// Writes the new entry at its place, moving the entries below it down one
// place until the character's own older entry is overwritten or the list
// ends.
void insert_entry(score_list& list, long place, const score_record& fresh) {
  // The entry in hand, waiting for a place. With 900, 500, 300 and 100 in the list, where 300 is
  // the character's own, a fresh 600 goes to place 1, 500 moves over the 300, and 100 stays where
  // it is.
  score_record displaced = fresh;
  score_record overwritten = list.at(place);
  for (;;) {
    list.put(place, displaced);
    // The entry just written over was the character's own, so the gap is closed and the list keeps
    // its length.
    if (same_character(fresh, overwritten)) return;
    displaced = overwritten;
    ++place;
    // The writes so far replaced existing entries, so the count has not changed; here the last
    // displaced entry is appended and the list grows by one.
    if (place >= list.entries()) {
      list.put(place, displaced);
      return;
    }
    overwritten = list.at(place);
  }
}

// The index comes from the file and may lie outside the table, so it is checked before use.
const char* race_name(uint8_t index) { return index < RACE_COUNT ? race_table[index].name : "?"; }
const char* class_name(uint8_t index) { return index < CLASS_COUNT ? class_table[index].name : "?"; }

}  // namespace

int32_t total_points() {
  // Summed in 64 bits so that no step overflows. Experience 1000, greatest depth 5, gold 2550 and
  // current level 2 give 1000 + 500 + 25 + 100 = 1625 before the items; the division drops the odd
  // gold.
  int64_t total = int64_t{player.record.max_experience} + 100 * int64_t{player.record.max_depth} +
                  player.record.gold / 100 + 50 * int64_t{player.dungeon_level};
  for (const item_record& item : pack.inventory) {
    if (item.category != CAT_NOTHING) total += item_worth(item);
  }
  // Points are 32-bit and wrap there.
  auto points = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(total)));
  return endgame.best_score > points ? endgame.best_score : points;
}

// The order of arguments matters. With no owner in fresh, old must be a saved entry with the same
// start time, so the final entry of a finished game is never taken for one to replace. Sex, race
// and class must agree in either case.
bool same_character(const score_record& fresh, const score_record& old) {
  bool owner = fresh.owner_id != 0
                   ? fresh.owner_id == old.owner_id
                   : std::strcmp(old.death_cause, SAVED_CAUSE) == 0 && old.start_time == fresh.start_time;
  return owner && fresh.sex == old.sex && fresh.race_index == old.race_index && fresh.class_index == old.class_index;
}

// "an Ogre" becomes "Ogre" and "a Kobold" becomes "Kobold". Only a small a at the start is looked
// at, so "(saved)" passes unchanged and still matches SAVED_CAUSE.
void trim_death_cause(char (&stored)[SCORE_CAUSE_SIZE], const char* cause) {
  if (*cause == 'a') {
    ++cause;
    if (*cause == 'n') ++cause;
    while (*cause == ' ') ++cause;
  }
  // Cleared whole, so nothing of an earlier, longer text stays behind the new one.
  std::memset(stored, 0, sizeof stored);
  set_text_field(stored, SCORE_CAUSE_SIZE, cause);
}

void record_score() {
  blank_screen();
  if (player.no_score_flags != 0) return;
  if (game.panic_saved == 1) {
    show_message("Sorry, scores for games restored from panic save files are not saved.");
    return;
  }
  const score_record fresh = current_character_entry();
  // A shared installation holds its score file open from the start and
  // changes it in place only.
  const int held = shared_score_descriptor();
  std::FILE* f = held >= 0 ? lock_open_file(held, true) : open_locked_file(config.score_file_path, "r+b", true);
  if (f == nullptr) {
    show_open_error();
    return;
  }
  // The list is read once and written back once, whole: a game killed in
  // the middle leaves the old list or the new one, never a mixture. Where
  // it must be changed in place, a kill leaves at worst one entry twice,
  // and that is removed here by the next game.
  score_list list;
  if (!read_whole_file(f, list.bytes)) {
    close_locked_file(f);
    return;
  }
  // The bytes as they stand on disk, kept to tell whether anything changed and passed on to the
  // writing functions.
  const std::vector<uint8_t> before = list.bytes;
  // An empty file is a new list and gets its version bytes below. A file of one or two bytes, or
  // of a refused version, is left as it is.
  bool accepted = list.bytes.empty() ||
                  (list.bytes.size() >= VERSION_BYTES && version_accepted(list.bytes[0], list.bytes[1], list.bytes[2]));
  if (list.bytes.empty()) list.bytes = {VERSION_MAJOR, VERSION_MINOR, VERSION_PATCH};
  if (accepted) {
    list.remove_repeats();
    const std::vector<uint8_t> cleaned = list.bytes;
    // A score that finds no place among the first 1000 entries is not recorded.
    for (long place = 0; place < SCORE_FILE_MAX_SCAN; ++place) {
      if (place >= list.entries()) {
        list.put(place, fresh);
        break;
      }
      const score_record old = list.at(place);
      // On equal points the new entry goes above the old one.
      if (fresh.points >= old.points) {
        insert_entry(list, place, fresh);
        break;
      }
      // The character's own entry was met first and has more points, so it stays and the fresh one
      // is dropped: 500 at an earlier save is kept against 400 now.
      if (same_character(fresh, old)) break;
    }
    const record_layout layout{VERSION_BYTES, STORED_ENTRY_BYTES};
    // Also true when only repeats were removed, so the tidied list is written even if the fresh
    // entry was dropped. An unchanged list is not written at all.
    if (list.bytes != before && !(held >= 0 ? update_locked_file(f, before, cleaned, list.bytes, layout)
                                            : replace_locked_file(f, config.score_file_path, before, cleaned,
                                                                  list.bytes, layout)))
      show_open_error();
  }
  close_locked_file(f);
}

// An empty file has its own result, so that callers treat it as a list without entries and do not
// complain about its version. One or two bytes are refused.
int read_score_version(std::FILE* f) {
  uint8_t version[3];
  std::size_t n = std::fread(version, 1, 3, f);
  if (n == 0) return 0;
  if (n < 3) return -1;
  return version_accepted(version[0], version[1], version[2]) ? 1 : -1;
}

bool read_score_entry(std::FILE* f, score_record& entry) {
  uint8_t stored[1 + SCORE_ENTRY_BYTES];
  if (std::fread(stored, 1, sizeof stored, f) != sizeof stored) return false;
  return decode_score_entry(stored, entry);
}

void write_score_entry(std::FILE* f, const score_record& entry) {
  uint8_t stored[1 + SCORE_ENTRY_BYTES];
  encode_score_entry(entry, stored);
  std::fwrite(stored, 1, sizeof stored, f);
}

// Within an entry each stored byte is the running XOR of the plain bytes.
bool decode_score_entry(const uint8_t* stored, score_record& entry) {
  uint8_t plain[SCORE_ENTRY_BYTES];
  // Each plain byte is the XOR of two neighbouring stored bytes, so the chain must take the stored
  // byte, not the decoded one. Stored 0, 5, 6 gives 5 ^ 0 = 5, then 6 ^ 5 = 3.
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
  // The name takes bytes 20 to 46 and the cause 47 to 71, which fills the 72 exactly. Changing
  // either size moves these offsets here and in encode_score_entry.
  std::memcpy(entry.name, plain + 20, SCORE_NAME_SIZE);
  // The file may hold no zero within the field, and later code compares and prints these texts as
  // strings.
  entry.name[SCORE_NAME_SIZE - 1] = '\0';
  std::memcpy(entry.death_cause, plain + 47, SCORE_CAUSE_SIZE);
  entry.death_cause[SCORE_CAUSE_SIZE - 1] = '\0';
  return true;
}

void encode_score_entry(const score_record& entry, uint8_t* stored) {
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
  // The plain bytes are zeroed, so the texts stay terminated and padded.
  std::memcpy(plain + 20, entry.name, strnlen(entry.name, SCORE_NAME_SIZE - 1));
  std::memcpy(plain + 47, entry.death_cause, strnlen(entry.death_cause, SCORE_CAUSE_SIZE - 1));
  uint8_t chain = 0;
  // The decoder starts its chain from this byte, so it must equal the value chain starts with
  // here.
  stored[0] = 0;
  for (int i = 0; i < SCORE_ENTRY_BYTES; ++i) {
    chain ^= plain[i];
    stored[i + 1] = chain;
  }
}

void show_scores() {
  // Other players may be adding their scores; read a whole, settled file.
  std::FILE* f = open_locked_file(config.score_file_path, "rb", false);
  if (f == nullptr) {
    show_open_error();
    return;
  }
  int version = read_score_version(f);
  if (version < 0) {
    show_message("Sorry. This scorefile is from a different version of quarn.");
    show_message(nullptr);
    std::fclose(f);
    return;
  }
  score_record entry;
  // One entry is always read ahead: more means that entry holds a line not yet shown. A list of
  // exactly 20 therefore ends without a blank second page, and an empty list shows no page.
  bool more = version > 0 && read_score_entry(f, entry);
  int rank = 1;
  while (more) {
    blank_screen();
    for (int row = 2; row < 2 + ENTRIES_PER_PAGE && more; ++row) {
      char line[160];
      // The precisions cut long texts so the columns stay under the heading: a name may have 26
      // characters but 19 are shown. While the numbers fit their widths, a line is 79 characters
      // long.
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

// Compares the fields itself, since it needs the opposite of same_character: an entry with the
// saved cause does not count, because that game may go on. A file that cannot be opened or has a
// refused version gives false after a message.
bool character_already_scored() {
  std::FILE* f = open_locked_file(config.score_file_path, "rb", false);
  if (f == nullptr) {
    show_open_error();
    return false;
  }
  int version = read_score_version(f);
  if (version < 0) show_message("Sorry. This scorefile is from a different version of quarn.");
  bool found = false;
  score_record entry;
  while (version > 0 && !found && read_score_entry(f, entry)) {
    found = entry.owner_id == 0 && entry.start_time == game.start_time && entry.class_index == player.record.class_index &&
            entry.race_index == player.record.race_index && entry.sex == (player.record.is_male != 0 ? 'M' : 'F') &&
            std::strcmp(entry.death_cause, SAVED_CAUSE) != 0;
  }
  std::fclose(f);
  return found;
}
