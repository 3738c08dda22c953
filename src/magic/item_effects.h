// Magic that acts on carried items: identifying, recharging wands and
// staffs, raising a magic bonus, and lifting curses from worn equipment.
#pragma once

#include <cstdint>

// The roll of 1..1000 an attempt to raise a bonus of b must beat.
int16_t enchant_threshold(int16_t bonus);

// Asks for an item of the pack or equipment and identifies it fully; false
// when the player declined.
bool identify_item();
// Asks for a wand or staff and adds charges, or destroys it when the magic
// is too much for it; false when nothing was chosen.
bool recharge_item(int16_t power);
// Raises the bonus field by one when the attempt succeeds.
bool enchant(int16_t& bonus);
// Worn items lose their curses; the light and the spare weapon are not
// touched. True when any item changed.
bool remove_curse();
