// A monster's melee: the attacks a monster makes when its move would take it
// onto the player's cell.
#pragma once

#include <cstdint>

// The monster in this slot of the monster list makes its melee attacks on
// the player, in the order its creature lists them.
void monster_melee(int16_t index);
