// How hard it is to raise a magic bonus further: an attempt on a bonus of b
// succeeds when a roll of 1..1000 beats the entry for b. A bonus of 0 or
// less reads entry 0, one of 10 or more the last entry.
#pragma once

#include <cstdint>
#include <iterator>

constexpr int ENCHANT_THRESHOLD_COUNT = 11;

// clang-format off
inline constexpr int16_t enchant_threshold_table[] = {
  // bonus: 0  1   2    3    4    5    6    7    8    9    10+
           0, 32, 100, 200, 400, 600, 700, 800, 900, 950, 995,
};
// clang-format on
static_assert(std::size(enchant_threshold_table) == ENCHANT_THRESHOLD_COUNT);
