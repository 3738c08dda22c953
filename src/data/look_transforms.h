// The four ways the look command lays its cone over the map: by base index
// 1..4, the step of one cell forward and of one cell sideways, as
// (column, row) changes.
#pragma once

#include <cstdint>
#include <iterator>

struct look_transform {
  int8_t forward_col;  // a
  int8_t forward_row;  // c
  int8_t side_col;     // b
  int8_t side_row;     // d
};

// clang-format off
// Row 0 is unused: the base indexes start at 1.
inline constexpr look_transform look_transforms[] = {
    // fwd col  fwd row  side col  side row
    {0, 0, 0, 0},
    {0, +1, +1, 0},   // 1: down, sideways right
    {-1, 0, 0, +1},   // 2: left, sideways down
    {+1, 0, 0, -1},   // 3: right, sideways up
    {0, -1, -1, 0},   // 4: up, sideways left
};
// clang-format on
static_assert(std::size(look_transforms) == 5);
