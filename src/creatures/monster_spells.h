// A monster's spells and breath, cast instead of moving.
#pragma once

#include <cstdint>

// The monster in this slot of the monster list may cast one of its
// creature's spells. True when it used its move on one.
bool monster_cast(int16_t index);
// Pulls the player to a free cell near (row, col).
void teleport_player_to(int16_t row, int16_t col);
