// The inventory command, which wears, takes off, drops and exchanges from
// the lists of objects/inventory_lists.h, and the item prompt every command
// that uses an item shares.
#pragma once

#include <cstdint>

#include "objects/inventory.h"


// The commands e, i, t, w, x, d and ?. A command that took a turn while a
// list was shown leaves its key in turn.inventory_command_pending; called with
// that key, it continues where it left off.
void inventory_command(uint8_t key);

// Asks for an item of pack slots first..last, or of the whole pack and the
// equipment when last is an equipment slot after the weapon. True with the
// slot chosen; false when there was nothing to choose or the player
// declined.
[[nodiscard]] bool choose_item(int& slot, const char* prompt, int first, int last, const bool* mask);
