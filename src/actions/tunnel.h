// Cutting through rock.
#pragma once

#include <cstdint>

// Turns the wall at (row, col) into floor when power beats difficulty:
// room floor lit like its neighbours inside a room, corridor elsewhere.
// False, with nothing changed, otherwise.
bool dig_through(int row, int col, int16_t power, int16_t difficulty);
