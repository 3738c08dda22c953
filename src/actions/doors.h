// The open and close commands: doors, lock picking and chests.
#pragma once

#include <cstdint>

// "The %s is in your way!" for the monster in this slot, or "Something"
// when it is not seen; shared by every command aimed at a cell.
void in_your_way(uint8_t monster_slot);
// Chance out of 100 (less the lock) of picking a lock.
int32_t lock_picking_skill();
void open_command();
void close_command();
