// Base experience needed to pass from each character level to the next;
// a character needs entry x its experience factor / 100.
#pragma once

#include <cstdint>
#include <iterator>

constexpr int EXPERIENCE_LEVELS = 40;

// clang-format off
// Entry L - 1 takes a character from level L to L + 1.
inline constexpr uint32_t experience_table[] = {
  // levels 1-10
  10, 25, 45, 70, 100, 140, 200, 280, 380, 500,
  // levels 11-20
  650, 850, 1100, 1400, 1800, 2300, 2900, 3600, 4400, 5400,
  // levels 21-30
  6800, 8400, 10200, 12500, 17500, 25000, 35000, 50000, 75000, 100000,
  // levels 31-40
  150000, 200000, 300000, 400000, 500000, 750000, 1500000, 2500000, 5000000, 10000000,
};
// clang-format on
static_assert(std::size(experience_table) == EXPERIENCE_LEVELS);
