// Effects on the player shared by spells, potions, scrolls and the end of
// the game.
#pragma once

#include <cstdint>

// Gives back drained experience; true when there was any to give.
bool restore_experience();
// Takes experience away, not below 0; the level falls with it, and the
// hit points, spells and mana that hang on the level follow.
void lose_experience(int32_t amount);
