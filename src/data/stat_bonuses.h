// The adjustments a statistic gives, read from its value in use. Each
// table is a run of bands: a row applies to the values above the previous
// row's top, up to and including its own top (18/xx is 18 + xx, 18/100 is
// 118). The last band of every table ends at 118.
#pragma once

#include <cstdint>

struct stat_band {
  uint8_t top;      // highest statistic value of the band
  int16_t adjust;
};

// clang-format off
// Spell and prayer ability, of the statistic the magic uses.
inline constexpr stat_band spell_stat_bands[] = {
  // top adjust
  {7, 0},
  {14, 1},
  {17, 2},
  {67, 3},
  {87, 4},
  {107, 5},
  {117, 6},
  {118, 7},
};
// clang-format on
static_assert(std::size(spell_stat_bands) == 8);

// clang-format off
// To-hit, the dexterity part.
inline constexpr stat_band to_hit_dex_bands[] = {
  // top adjust
  {3, -3},
  {5, -2},
  {7, -1},
  {15, 0},
  {16, 1},
  {17, 2},
  {68, 3},
  {117, 4},
  {118, 5},
};
// clang-format on
static_assert(std::size(to_hit_dex_bands) == 9);

// clang-format off
// To-hit, the strength part.
inline constexpr stat_band to_hit_str_bands[] = {
  // top adjust
  {3, -3},
  {4, -2},
  {6, -1},
  {17, 0},
  {93, 1},
  {108, 2},
  {116, 3},
  {118, 4},
};
// clang-format on
static_assert(std::size(to_hit_str_bands) == 8);

// clang-format off
// To-damage, from strength.
inline constexpr stat_band damage_bands[] = {
  // top adjust
  {3, -2},
  {4, -1},
  {15, 0},
  {16, 1},
  {17, 2},
  {93, 3},
  {108, 4},
  {116, 5},
  {118, 6},
};
// clang-format on
static_assert(std::size(damage_bands) == 9);

// clang-format off
// Armour class, from dexterity.
inline constexpr stat_band armour_bands[] = {
  // top adjust
  {3, -4},
  {4, -3},
  {5, -2},
  {6, -1},
  {14, 0},
  {17, 1},
  {58, 2},
  {93, 3},
  {116, 4},
  {118, 5},
};
// clang-format on
static_assert(std::size(armour_bands) == 10);

// clang-format off
// Trap disarming, from dexterity.
inline constexpr stat_band disarm_bands[] = {
  // top adjust
  {3, -8},
  {4, -6},
  {5, -4},
  {6, -2},
  {7, -1},
  {12, 0},
  {15, 1},
  {17, 2},
  {58, 4},
  {93, 5},
  {116, 6},
  {118, 8},
};
// clang-format on
static_assert(std::size(disarm_bands) == 12);

// clang-format off
// Hit points per level, from constitution.
inline constexpr stat_band hp_bands[] = {
  // top adjust
  {3, -4},
  {4, -3},
  {5, -2},
  {6, -1},
  {16, 0},
  {17, 1},
  {93, 2},
  {116, 3},
  {118, 4},
};
// clang-format on
static_assert(std::size(hp_bands) == 9);

// clang-format off
// Percentage applied to store prices, from charisma.
inline constexpr stat_band price_bands[] = {
  // top adjust
  {3, 130},
  {4, 125},
  {5, 122},
  {6, 120},
  {7, 118},
  {8, 116},
  {9, 114},
  {10, 112},
  {11, 110},
  {12, 108},
  {13, 106},
  {14, 104},
  {15, 103},
  {16, 102},
  {17, 101},
  {18, 100},
  {67, 98},
  {87, 96},
  {107, 94},
  {117, 92},
  {118, 90},
};
// clang-format on
static_assert(std::size(price_bands) == 21);
