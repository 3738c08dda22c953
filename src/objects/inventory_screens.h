// The lists of pack and equipment drawn over the map, the inventory command
// that wears, takes off, drops and exchanges from them, and the item prompt
// every command that uses an item shares.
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

// Lists pack slots first..last (those the mask marks, when one is given;
// the mask is indexed by pack slot) on rows 1, 2, ... with weights when
// asked, never starting right of column. Returns the column used.
int show_pack(int first, int last, bool weights, int column, const bool* mask);
// Lists the used equipment places the same way and clears the line after.
int show_equipment(bool weights, int column);

// The commands e, i, t, w, x, d and ?. A command that took a turn while a
// list was shown leaves its key in inventory_command_pending; called with
// that key, it continues where it left off.
void inventory_command(uint8_t key);

// Asks for an item of pack slots first..last, or of the whole pack and the
// equipment when last is an equipment slot after the weapon. True with the
// slot chosen; false when there was nothing to choose or the player
// declined.
[[nodiscard]] bool choose_item(int& slot, const char* prompt, int first, int last, const bool* mask);
