// The grades of a critical hit, by the weapon's weight plus a roll of 1..650:
// the first row whose limit the sum stays below applies.
#pragma once

#include <climits>
#include <cstdint>
#include <iterator>

struct critical_record {
  int32_t below;       // the weight plus the roll is below this
  int16_t multiplier;
  int16_t bonus;       // added after multiplying
  const char* message;
};

constexpr int CRITICAL_GRADES = 4;

// clang-format off
inline constexpr critical_record critical_table[] = {
  // below  mult bonus message
  {400,   2,  5, "It was a good hit! (x2 damage)"},
  {700,   3, 10, "It was an excellent hit! (x3 damage)"},
  {900,   4, 15, "It was a superb hit! (x4 damage)"},
  {INT32_MAX, 5, 20, "It was a *GREAT* hit! (x5 damage)"},
};
// clang-format on
static_assert(std::size(critical_table) == CRITICAL_GRADES);
