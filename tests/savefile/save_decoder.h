// A small decoder of save files written for the tests straight from the
// layout, sharing nothing with the game's reader: it undoes the chain over
// the whole file first, then walks the plain bytes field by field.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct decoded_item {
  uint16_t kind = 0;
  uint8_t ego = 0;
  std::string inscription;
  uint32_t flags = 0;
  uint8_t category = 0, symbol = 0;
  int16_t special = 0;
  int32_t cost = 0;
  uint8_t sub_kind = 0, count = 0;
  int16_t weight = 0, to_hit = 0, to_dam = 0, base_ac = 0, to_ac = 0;
  uint8_t dice_count = 0, dice_sides = 0, level = 0, ident = 0;
  bool operator==(const decoded_item&) const = default;
};

struct decoded_store {
  int32_t closed_until = 0;
  int16_t insults = 0;
  uint8_t owner = 0, count = 0;
  uint16_t good = 0, bad = 0;
  std::vector<std::pair<int32_t, decoded_item>> stock;
  bool operator==(const decoded_store&) const = default;
};

struct decoded_save {
  std::array<uint8_t, 4> header{};
  std::vector<std::pair<uint16_t, std::vector<uint8_t>>> memory;  // kind, its 20 bytes
  uint32_t options = 0;
  std::string name;
  uint8_t is_male = 0;
  int32_t gold = 0, max_exp = 0, exp = 0;
  std::vector<uint16_t> record_words;  // the 24 words, experience_fraction first
  uint8_t class_index = 0, race_index = 0, hit_die = 0, exp_factor = 0;
  int16_t mana = 0, mana_fraction = 0, hp = 0, hp_fraction = 0;
  std::vector<std::string> history;
  std::vector<uint8_t> stat_max, stat_cur, stat_use;
  std::vector<int16_t> stat_mod;
  uint32_t status = 0;
  std::vector<int16_t> counters;  // the 24, rest_count first
  std::vector<uint8_t> abilities; // the 19, see_invisible first
  int16_t missile_serial = 0;
  int32_t game_turn = 0;
  std::vector<decoded_item> pack, equipment;
  uint16_t weight = 0, equip_count = 0;
  uint32_t learned = 0, worked = 0, forgotten = 0;
  std::vector<uint8_t> spell_order, flavors;
  uint32_t flavor_seed = 0, town_seed = 0;
  uint16_t message_index = 0;
  std::vector<std::string> messages;
  int16_t panic = 0, winner = 0, no_score = 0;
  std::vector<int16_t> hp_table;
  std::vector<decoded_store> stores;
  int32_t save_time = 0;
  std::string death_cause;
  int32_t best_score = 0, start_time = 0;
  bool has_level = false;
  std::vector<int16_t> level_header;  // depth, row, col, bred, rows, cols, view rows, view cols
  std::vector<std::array<uint8_t, 3>> monster_marks, object_marks;
  std::vector<std::pair<uint8_t, uint8_t>> runs;
  std::vector<uint8_t> cells;  // 66 x 198 cell bytes, row-major
  std::vector<decoded_item> floor;
  std::vector<std::array<int32_t, 10>> monsters;
  bool operator==(const decoded_save&) const = default;
};

// The plain bytes of a file: the header as it is, each body byte XOR-ed
// with the stored byte before it.
std::vector<uint8_t> unscramble(const std::string& file);
// Where named fields and section starts lie in the file, for tests that
// damage one of them.
using field_offsets = std::map<std::string, std::size_t>;

// A file of the current layout, dead or alive; false when it is short or has
// bytes left over.
bool decode_save(const std::string& file, decoded_save& out, field_offsets* offsets = nullptr);
// The stored bytes of plain bytes, the chain starting from the fourth.
std::string scramble(const std::vector<uint8_t>& plain);
