// The open and close commands: doors, lock picking and chests.
#pragma once

#include <cstdint>

// Chance out of 100 (less the lock) of picking a lock.
int32_t lock_picking_skill();
void open_command();
void close_command();
