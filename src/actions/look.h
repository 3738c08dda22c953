// Looking around: naming, one at a time, the monsters, objects and veins
// the player can see in a direction or all around. Never takes game time.
#pragma once

#include <cstdint>

// The state of one look: how the cone lies over the map (a map cell is at
// player column + x * forward_col + y * side_col, player row + x *
// forward_row + y * side_row for the distance x ahead and y sideways), the
// pass (0 monsters and objects, 1 veins), the findings shown, and whether
// cells are only being tested for transparency.
struct look_state {
  int16_t forward_col = 0;
  int16_t forward_row = 0;
  int16_t side_col = 0;
  int16_t side_row = 0;
  int16_t pass = 0;
  int16_t count = 0;
  int16_t suppress = 0;
  bool operator==(const look_state&) const = default;
};
inline look_state look;

// Slopes of the cone, sideways over forward, scaled by this: the diagonal.
constexpr int32_t LOOK_DIAGONAL = 20000;
// The farthest a look reaches, in cells forward and sideways.
constexpr int LOOK_REACH = 20;

// The look command.
void look_command();
// Scans the part of the current octant between the gradients from and to,
// from sideways distance y outward; true when the player aborted.
bool look_cone(int y, int32_t from, int32_t to);
// Examines the cell x ahead and y sideways, telling whether it lets the
// view through; true when the player aborted.
bool look_see(int x, int y, bool& transparent);
