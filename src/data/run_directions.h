// The eight directions in order round the compass, used by running to find
// the neighbours of a direction on either side.
#pragma once

#include <cstdint>
#include <iterator>

// Keypad directions going round twice, so that every entry of the middle
// turn has neighbours on both sides: entry + 1 is the next direction to the
// left, entry - 1 the next to the right, +-2 the perpendicular ones.
inline constexpr int8_t dir_cycle[] = {1, 2, 3, 6, 9, 8, 7, 4, 1, 2, 3, 6, 9, 8, 7, 4, 1};
static_assert(std::size(dir_cycle) == 17);

// The place of each keypad direction 0..9 in the middle turn of dir_cycle;
// -1 for 0 and 5, which are no direction of travel.
inline constexpr int8_t cycle_home[] = {-1, 8, 9, 10, 7, -1, 11, 6, 5, 4};
static_assert(std::size(cycle_home) == 10);
