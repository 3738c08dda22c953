// Steering the generator: a scenario says how the dice must fall, and the
// generator is put in the first state from which they fall that way.
#pragma once

#include <cstdint>

#include "world/random.h"

// The first generator states tried before giving up.
inline constexpr uint32_t STEER_LIMIT = 5000000;

// Tries each generator state from 1 on until `draws` (which makes the same
// draws the game will make, in the same order, and returns true when they
// come out as wanted) passes, and leaves the generator in that state, the
// value given to rng_set_state in `found`. Returns false, with the
// generator at the last state tried, when none does: assert it at the call,
// ASSERT_TRUE(steer(...)), so that the test stops.
template <typename Draws>
[[nodiscard]] bool steer(Draws&& draws, uint32_t& found) {
  for (uint32_t seed = 1; seed < STEER_LIMIT; ++seed) {
    rng_set_state(seed);
    if (draws()) {
      rng_set_state(seed);
      found = seed;
      return true;
    }
  }
  return false;
}

template <typename Draws>
[[nodiscard]] bool steer(Draws&& draws) {
  uint32_t found = 0;
  return steer(draws, found);
}
