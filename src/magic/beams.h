// Lines of magic from a cell in one of the eight directions that act on
// the terrain and on every monster along them: light, disarming, door
// destruction, stone to mud and wall building. Those that return a value
// return whether the player could notice what happened.
#pragma once

#include <cstdint>

// Lights the cells from (row, col) on up to the first wall or door, and
// hurts the monsters there that light harms.
void light_beam(int direction, int16_t row, int16_t col);
// A light beam in each of the eight directions.
void starlight(int16_t row, int16_t col);
// Removes traps, unlocks doors and chests and shows secret doors along the
// line, (row, col) included.
bool disarm_line(int direction, int16_t row, int16_t col);
// Destroys the traps and doors along the line and unlocks chests.
bool door_destruction_line(int direction, int16_t row, int16_t col);
// Dissolves the first wall, door or rubble in the line, or hurts the
// first monster that the dissolving of rock harms.
bool stone_to_mud(int direction, int16_t row, int16_t col);
// Fills the open cells of the line with magma, crushing a monster caught
// there; the line ends at the first monster.
bool build_wall(int direction, int16_t row, int16_t col);
