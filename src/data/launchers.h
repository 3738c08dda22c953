// What each kind of launcher does for its own ammunition, by the launcher's
// special value.
#pragma once

#include <cstdint>
#include <iterator>

#include "data/item_codes.h"

struct launcher_record {
  int16_t special;     // the launcher's special value
  const char* name;
  uint8_t ammunition;  // CAT_ of the missiles it fires
  int16_t multiplier;
  int16_t range;       // cells
};

constexpr int LAUNCHER_COUNT = 6;

// clang-format off
inline constexpr launcher_record launcher_table[] = {
  // special name              ammunition mult range
  {1, "sling",          CAT_SHOT,  2, 20},
  {2, "short bow",      CAT_ARROW, 2, 25},
  {3, "long bow",       CAT_ARROW, 3, 30},
  {4, "composite bow",  CAT_ARROW, 4, 35},
  {5, "light crossbow", CAT_BOLT,  3, 25},
  {6, "heavy crossbow", CAT_BOLT,  4, 35},
};
// clang-format on
static_assert(std::size(launcher_table) == LAUNCHER_COUNT);
