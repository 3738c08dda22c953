// Effects on the player shared by spells, potions, scrolls and the end of
// the game.
#pragma once

// Gives back drained experience; true when there was any to give.
bool restore_experience();
