// Blows per turn in hand-to-hand combat, by how light the weapon is for the
// wielder's strength (the ratio row) and by dexterity (the column).
#pragma once

#include <cstdint>
#include <iterator>

constexpr int BLOWS_RATIO_ROWS = 7;
constexpr int BLOWS_DEX_COLUMNS = 6;

// clang-format off
// Strength x 10 / weapon weight below each value gives the row of the same
// index; anything from the last value up is the last row.
inline constexpr int32_t blows_ratio_limits[] = {
  // ratio below: row 0  1  2  3  4  5
  2, 3, 4, 5, 7, 9,
};
// clang-format on
static_assert(std::size(blows_ratio_limits) == BLOWS_RATIO_ROWS - 1);

// clang-format off
// The highest dexterity of each column (18/xx is 18 + xx).
inline constexpr uint8_t blows_dex_tops[] = {
  // <10 10-18 19-67 68-107 108-117 118
  9, 18, 67, 107, 117, 118,
};
// clang-format on
static_assert(std::size(blows_dex_tops) == BLOWS_DEX_COLUMNS);

// clang-format off
inline constexpr uint8_t blows_table[][BLOWS_DEX_COLUMNS] = {
  // dex <10 10-18 19-67 68-107 108-117 118
  {1, 1, 1, 1, 1, 1},  // ratio row 0
  {1, 1, 1, 1, 2, 2},  // ratio row 1
  {1, 1, 1, 2, 2, 3},  // ratio row 2
  {1, 1, 2, 2, 3, 3},  // ratio row 3
  {1, 2, 2, 3, 3, 4},  // ratio row 4
  {1, 2, 2, 3, 4, 4},  // ratio row 5
  {2, 2, 3, 3, 4, 4},  // ratio row 6
};
// clang-format on
static_assert(std::size(blows_table) == BLOWS_RATIO_ROWS);
