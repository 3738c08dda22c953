// Running: moving step after step in one direction, following corridors
// round their bends, until something of interest comes into view.
#pragma once

#include <cstdint>

// The run in progress (the step counter itself is the turn loop's
// `turn.running`).
struct running_state {
  int16_t dir = 0;         // direction of the next step
  int16_t prev_dir = 0;    // the direction the run treats as straight ahead
  bool wall_left = false;   // a wall has been seen on the left
  bool wall_right = false;  // a wall has been seen on the right
  bool open_area = false;   // running across a room rather than along a corridor
  bool operator==(const running_state&) const = default;
};
inline running_state run;

// A run ends by itself after this many steps.
constexpr int16_t RUN_STEP_LIMIT = 100;

// Begins a run in the keypad direction and makes its first step.
void run_start(int direction);
// The next step of a run in progress.
void run_step();
// Looking around after a step of a run onto (y, x): picks the next
// direction, or ends the run when something of interest is there.
void run_look(int y, int x);
// Ends a run, if one is in progress. Every way of ending a run goes
// through here.
void run_stop();

// What the map shows one step from (y, x) in the direction: a wall (or the
// edge of the level), or nothing at all.
bool sees_wall(int direction, int y, int x);
bool sees_nothing(int direction, int y, int x);
