// The walls a tunnel can cut: how hard each is to dig, and what the player
// is told while it holds.
#pragma once

#include <cstdint>
#include <iterator>

#include "data/cave_features.h"

struct rock_digging_record {
  uint8_t feature;
  int16_t least;  // difficulty: least plus a draw of 1..die
  int16_t die;
  const char* failure;
};

constexpr int DIGGABLE_ROCK_COUNT = 3;

// clang-format off
inline constexpr rock_digging_record rock_digging_table[] = {
    // feature       least  die   failure
    {FEAT_GRANITE,   80,    1200, "You tunnel into the granite wall."},
    {FEAT_MAGMA,     10,    600,  "You tunnel into the magma intrusion."},
    {FEAT_QUARTZ,    10,    400,  "You tunnel into the quartz vein."},
};
// clang-format on
static_assert(std::size(rock_digging_table) == DIGGABLE_ROCK_COUNT);
