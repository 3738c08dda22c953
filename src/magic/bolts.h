// Elemental bolts and balls thrown from a cell in one of the eight
// directions, and the walk along a direction that every line of magic
// shares.
#pragma once

#include <cstdint>

// How far a bolt, ball or line of magic travels from where it starts.
constexpr int16_t BOLT_RANGE = 18;

// One step in a keypad direction (1 down-left .. 9 up-right); a step off
// the level, or direction 5 or any other value, leaves the position as it
// was.
void bolt_step(int direction, int16_t& row, int16_t& col);

// A bolt of the element from (row, col): it flies until a wall or door, or
// BOLT_RANGE steps, and strikes the first monster in its way. name is what
// "The <name> strikes ..." calls it.
void cast_bolt(int16_t element, int direction, int16_t row, int16_t col, int16_t damage, const char* name);

// A ball of the element: it flies as a bolt and bursts at the first
// monster, or on the last open cell before a wall or door, hurting every
// monster within 2 cells that the centre can see, less with distance. Past
// BOLT_RANGE it fizzles out unburst.
void cast_ball(int16_t element, int direction, int16_t row, int16_t col, int16_t damage, const char* name);
