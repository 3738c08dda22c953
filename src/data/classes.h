// The six classes: what each adds to the skills and statistics of its
// race, which magic it uses, and the skills it gains with every level.
#pragma once

#include <cstdint>
#include <iterator>

constexpr int CLASS_COUNT = 6;

constexpr uint8_t SPELL_TYPE_NONE = 0;
constexpr uint8_t SPELL_TYPE_MAGIC = 1;    // spells, read with intelligence
constexpr uint8_t SPELL_TYPE_PRAYER = 2;   // prayers, read with wisdom

struct class_record {
  const char* name;
  uint8_t hit_die_adjust;
  uint8_t disarm;
  uint8_t search;
  uint8_t stealth;
  uint8_t search_frequency;
  uint8_t fight;
  uint8_t shoot;
  uint8_t save;
  int16_t stat_adjust[6];          // STR INT WIS DEX CON CHR
  uint8_t spell_type;              // SPELL_TYPE_
  uint8_t exp_factor;              // percent
  uint8_t first_spell_level;
};

// clang-format off
inline constexpr class_record class_table[] = {
  // name      die dis srh stl frq fgt sht sav    STR INT WIS DEX CON CHR   spell exp first
  {"Warrior",  9, 25, 14,  1, 38, 70, 55, 18,  { 5, -2, -2,  2,  2, -1},  0,  0, 0},
  {"Mage",     0, 30, 16,  2, 20, 34, 20, 36,  {-5,  3,  0,  1, -2,  1},  1, 30, 1},
  {"Priest",   2, 25, 16,  2, 32, 48, 35, 30,  {-3, -3,  3, -1,  0,  2},  2, 20, 1},
  {"Rogue",    6, 45, 32,  5, 16, 60, 66, 30,  { 2,  1, -2,  3,  1, -1},  1,  0, 5},
  {"Ranger",   4, 30, 24,  3, 24, 56, 72, 30,  { 2,  2,  0,  1,  1,  1},  1, 40, 3},
  {"Paladin",  6, 20, 12,  1, 38, 68, 40, 24,  { 3, -3,  1,  0,  2,  2},  2, 35, 1},
};
// clang-format on
static_assert(std::size(class_table) == CLASS_COUNT);

// Skill gained per character level. Fighting and shooting gain the value
// per level; device, disarming and saving throw gain value x level / 3.
struct class_level_record {
  int16_t fight;
  int16_t shoot;
  int16_t device;
  int16_t disarm;
  int16_t save;
};

// clang-format off
inline constexpr class_level_record class_level_table[] = {
  // fight shoot device disarm save
  {4, 4, 2, 2, 3},       // Warrior
  {2, 2, 4, 3, 3},       // Mage
  {2, 2, 4, 3, 3},       // Priest
  {3, 4, 3, 4, 3},       // Rogue
  {3, 4, 3, 3, 3},       // Ranger
  {3, 3, 3, 2, 3},       // Paladin
};
// clang-format on
static_assert(std::size(class_level_table) == CLASS_COUNT);
