// The inventory command, which wears, takes off, drops and exchanges from
// the lists of objects/inventory_lists.h, and the item prompt every command
// that uses an item shares.
#pragma once

#include <cstdint>

// What the inventory command has on screen.
constexpr int16_t LIST_NONE = 0;
constexpr int16_t LIST_EQUIPMENT = 1;
constexpr int16_t LIST_PACK = 2;
constexpr int16_t LIST_WEARABLE = 3;
constexpr int16_t LIST_HELP = 4;

// The list the last inventory command showed and its column, so that a
// command continued on the next turn shows it again where it was.
extern int16_t inventory_list_mode;
extern int16_t inventory_list_column;

void reset_inventory_screens_state();

// The commands e, i, t, w, x, d and ?. A command that took a turn while a
// list was shown leaves its key in inventory_command_pending; called with
// that key, it continues where it left off.
void inventory_command(uint8_t key);

// Asks for an item of pack slots first..last, or of the whole pack and the
// equipment when last is an equipment slot after the weapon. True with the
// slot chosen; false when there was nothing to choose or the player
// declined.
[[nodiscard]] bool choose_item(int& slot, const char* prompt, int first, int last, const bool* mask);
