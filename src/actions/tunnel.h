// Tunnelling: digging through rock and clearing rubble, and the cutting of
// rock shared with monsters and with magic.
#pragma once

#include <cstdint>

// Turns the wall at (row, col) into floor when power beats difficulty:
// room floor lit like its neighbours inside a room, corridor elsewhere.
// False, with nothing changed, otherwise.
bool dig_through(int row, int col, int16_t power, int16_t difficulty);

// The tunnel command toward the cell in a keypad direction: granite,
// magma and quartz walls, rubble and secret doors give way to the digging
// power of the wielded weapon or tool, a little at a time. Refusals take
// no time; failures keep the repeat count, so a count digs on.
void tunnel_command(int direction);
