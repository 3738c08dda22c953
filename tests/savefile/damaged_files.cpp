/*
 * Builds bad files and files of older layouts out of one good save. The decoder tells where each
 * named field lies, the changes are made on the unchained bytes, and the result is chained again,
 * so that the bytes behind a change still decode and the one intended fault is what a reader
 * meets. Cuts are made on the stored bytes directly, since each of them depends only on bytes in
 * front of it. The older layouts come from taking out or moving whole sections, working from the
 * back of the file so that the offsets found at the start stay true.
 */
#include "savefile/damaged_files.h"

#include <cstdint>
#include <functional>

#include "savefile/save_decoder.h"

namespace {

using plain_bytes = std::vector<uint8_t>;

// Low byte first, as the stream stores words: 279 is 0x0117 and goes in as 0x17, 0x01.
void put16(plain_bytes& p, std::size_t at, uint16_t v) {
  p[at] = static_cast<uint8_t>(v & 0xFF);
  p[at + 1] = static_cast<uint8_t>(v >> 8);
}

}  // namespace

std::vector<damaged_file> damaged_files(const std::string& good) {
  decoded_save d;
  field_offsets at;
  decode_save(good, d, &at);
  const plain_bytes plain = unscramble(good);
  std::vector<damaged_file> out;
  // Each change works on its own copy of the good bytes, so damages never add up.
  auto edit = [&](const std::string& what, const std::function<void(plain_bytes&)>& change) {
    plain_bytes p = plain;
    change(p);
    out.push_back({what, scramble(p)});
  };
  auto set8 = [&](const std::string& what, std::size_t offset, uint8_t v) {
    edit(what, [=](plain_bytes& p) { p[offset] = v; });
  };
  auto set16 = [&](const std::string& what, std::size_t offset, uint16_t v) {
    edit(what, [=](plain_bytes& p) { put16(p, offset, v); });
  };
  // A string as long as its field with no end inside it.
  auto endless = [&](const std::string& what, std::size_t offset, std::size_t field) {
    // The letters are inserted, not written over the old text, so everything behind them moves
    // back by the length of the field.
    edit(what, [=](plain_bytes& p) { p.insert(p.begin() + static_cast<long>(offset), field, 'A'); });
  };

  // 5.3.2 lies just above the good file's 5.3.1, and 5.0.13 just below 5.0.14, the oldest layout
  // the tests read.
  const uint8_t versions[][3] = {{4, 3, 1}, {6, 0, 0}, {5, 0, 0}, {5, 0, 13}, {5, 3, 2}, {5, 4, 0}, {255, 255, 255}};
  for (const auto& v : versions) {
    plain_bytes p = plain;
    p[0] = v[0];
    p[1] = v[1];
    p[2] = v[2];
    out.push_back({"version " + std::to_string(v[0]) + "." + std::to_string(v[1]) + "." + std::to_string(v[2]),
                   scramble(p), true});
  }
  out.push_back({"an empty file", ""});
  out.push_back({"cut inside the header", good.substr(0, 3)});
  // This loop must come before the lookups below, because at[...] adds a name it does not find,
  // with offset 0.
  for (const auto& [name, offset] : at) out.push_back({"cut before " + name, good.substr(0, offset)});
  out.push_back({"cut before the last byte", good.substr(0, good.size() - 1)});

  const std::size_t item = at["pack_item"];
  set16("memory of creature kind 279", at["memory"], 279);
  set8("race 8", at["race_index"], 8);
  set8("class 6", at["class_index"], 6);
  // The level is the fifth 16-bit word of the record, so it starts 4 * 2 = 8 bytes in.
  set16("character level 0", at["record_words"] + 8, 0);
  set16("character level 41", at["record_words"] + 8, 41);
  set8("strength 2", at["stats"], 2);
  // Skips six one-byte maximums, six one-byte current values and six two-byte modifiers, then
  // takes the sixth value in use: 6 + 6 + 12 + 5 = 29.
  set8("charisma in use 119", at["stats"] + 6 + 6 + 12 + 5, 119);
  set16("pack count 23", at["pack_count"], 23);
  set16("pack count -1", at["pack_count"], 0xFFFF);
  set16("pack item of kind 420", item, 420);
  set8("pack item of special name 56", item + 2, 56);
  // Kind takes 2 bytes, special name 1, the empty inscription's NUL 1 and the flags 4, which puts
  // the category at 8 and the count at 17. Both offsets hold only while the first pack item has no
  // inscription.
  set8("pack item of no known category", item + 2 + 1 + 1 + 4, 250);
  set8("pack item counted 0", item + 17, 0);
  set8("spell order entry 40", at["spell_order"], 40);
  set16("message index 22", at["message_index"], 22);
  set8("store 0 run by an owner of store 1", at["store_owner0"], 1);
  set8("store owner 18", at["store_owner2"], 18);
  set8("store item count 25", at["store_count0"], 25);
  endless("name with no end", at["player"], 27);
  endless("history line with no end", at["history"], 61);
  endless("inscription with no end", item + 3, 13);
  endless("message with no end", at["messages"], 80);
  endless("death cause with no end", at["death_cause"], 81);
  set16("depth -1", at["level"], 0xFFFF);
  set16("player row 70", at["level"] + 2, 70);
  set16("level of 67 rows", at["level"] + 8, 67);
  set8("monster mark in row 66", at["monster_marks"], 66);
  set8("monster mark in column 198", at["monster_marks"] + 1, 198);
  set8("monster mark past the monster list", at["monster_marks"] + 2, 124);
  set8("object mark past the floor list", at["object_marks"] + 2, 174);
  // The runs of a good file add up to exactly 66 * 198 = 13068 cells, so a first count raised to
  // 255 overshoots the end.
  set8("cell run past the last cell", at["cells"], 255);
  set16("object top 176", at["object_top"], 176);
  set16("monster top 126", at["monster_top"], 126);
  set16("monster of kind 279", at["monster"] + 6, 279);
  set16("floor object of kind 420", at["floor_item"], 420);
  return out;
}

std::string older_layout(const std::string& good, int minor, int patch) {
  decoded_save d;
  field_offsets at;
  decode_save(good, d, &at);
  plain_bytes p = unscramble(good);
  const auto cut = [&](std::size_t from, std::size_t to) {
    plain_bytes piece(p.begin() + static_cast<long>(from), p.begin() + static_cast<long>(to));
    p.erase(p.begin() + static_cast<long>(from), p.begin() + static_cast<long>(to));
    return piece;
  };
  // The three conditions nest: 5.2.1 meets only the first, 5.1.9 the first two, 5.1.2 all three.
  const bool before_5_2_2 = minor < 2 || (minor == 2 && patch < 2);
  const bool before_5_2_0 = minor < 2;
  const bool before_5_1_3 = minor < 1 || (minor == 1 && patch < 3);
  // From the back, so that the offsets in front stay good.
  if (before_5_2_2) cut(at["best_score"], at["level"]);
  if (before_5_2_0) cut(at["death_cause"], at["best_score"]);
  if (before_5_1_3) {
    // In 5.1 the save time travels with the stores. In 5.0 the piece stops before it, and the next
    // line drops its four bytes, which have by then moved up to where the stores began.
    plain_bytes stores = cut(at["store0"], minor == 1 ? at["death_cause"] : at["save_time"]);
    if (minor == 0) cut(at["store0"], at["store0"] + 4);  // the save time
    p.insert(p.end(), stores.begin(), stores.end());
  }
  if (before_5_2_2) {
    // The extra word goes in last, because it shifts all that follows the start of the options.
    const uint8_t extra[] = {0x34, 0x12};
    p.insert(p.begin() + static_cast<long>(at["options"]), extra, extra + 2);
  }
  p[1] = static_cast<uint8_t>(minor);
  p[2] = static_cast<uint8_t>(patch);
  return scramble(p);
}
