// Reading scrolls, and the choice of the armour a scroll enchants or curses.
#pragma once

// The read command: picks a scroll, applies its effect and uses it up,
// unless it asked for an item and the player declined.
void read_command();

// The worn armour an enchanting scroll works on: one picked at random, or
// the first cursed piece; NO_SLOT when no armour is worn.
int choose_armour();
// The worn armour a cursing scroll spoils; NO_SLOT when none is worn.
int choose_armour_to_curse();
