// The eight races a character may be born to: what each adds to the rolled
// statistics and skills, how old, tall and heavy it is, and which classes
// it may follow.
#pragma once

#include <cstdint>
#include <iterator>

constexpr int RACE_COUNT = 8;

struct race_record {
  const char* name;
  int16_t stat_adjust[6];          // STR INT WIS DEX CON CHR
  uint8_t base_age;                // age = base + 1..range
  uint8_t age_range;
  uint8_t male_height_base;        // spreads are standard deviations
  uint8_t male_height_spread;
  uint8_t male_weight_base;
  uint8_t male_weight_spread;
  uint8_t female_height_base;
  uint8_t female_height_spread;
  uint8_t female_weight_base;
  uint8_t female_weight_spread;
  int16_t disarm;
  int16_t search;
  int16_t stealth;
  int16_t search_frequency;
  int16_t fight;
  int16_t shoot;
  int16_t save;
  uint8_t hit_die;
  uint8_t infravision;             // range in cells
  uint8_t exp_factor;              // percent
  uint8_t allowed_classes;         // bit c allows class c
};

// clang-format off
inline constexpr race_record race_table[] = {
  // name          STR INT WIS DEX CON CHR   age      male ht, wt      female ht, wt   dis srh stl frq fgt  sht  sav  die inf exp  classes
  {"Human",      { 0,  0,  0,  0,  0,  0},  14,  6,  72,  6, 180, 25,  66, 4, 150, 20,   0,  0,  0,  0,  0,   0,   0,  10,  0, 100, 0x3F},
  {"Half-Elf",   {-1,  1,  0,  1, -1,  1},  24, 16,  66,  6, 130, 15,  62, 6, 100, 10,   2,  6,  1, -1, -1,   5,   3,   9,  2, 110, 0x3F},
  {"Elf",        {-1,  2,  1,  1, -2,  1},  75, 75,  60,  4, 100,  6,  54, 4,  80,  6,   5,  8,  1, -2, -5,  15,   6,   8,  3, 120, 0x1F},
  {"Halfling",   {-2,  2,  1,  3,  1,  1},  21, 12,  36,  3,  60,  3,  33, 3,  50,  3,  15, 12,  4, -5, -10, 20,  18,   6,  4, 110, 0x0B},
  {"Gnome",      {-1,  2,  0,  2,  1, -2},  50, 40,  42,  3,  90,  6,  39, 3,  75,  3,  10,  6,  3, -3, -8,  12,  12,   7,  4, 125, 0x0F},
  {"Dwarf",      { 2, -3,  1, -2,  2, -3},  35, 15,  48,  3, 150, 10,  46, 3, 120, 10,   2,  7, -1,  0, 15,   0,   9,   9,  5, 120, 0x05},
  {"Half-Orc",   { 2, -1,  0,  0,  1, -4},  11,  4,  66,  1, 150,  5,  62, 1, 120,  5,  -3,  0, -1,  3, 12,  -5,  -3,  10,  3, 110, 0x0D},
  {"Half-Troll", { 4, -4, -2, -4,  3, -6},  20, 10,  96, 10, 255, 50,  84, 8, 225, 40,  -5, -1, -2,  5, 20, -10,  -8,  12,  3, 120, 0x05},
};
// clang-format on
static_assert(std::size(race_table) == RACE_COUNT);
