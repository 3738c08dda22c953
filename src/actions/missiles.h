// Throwing objects and firing them from a launcher: the flight across the
// map, the hit on the first monster in the way, and where a missile that
// does not hit comes to rest.
#pragma once

#include "objects/item.h"

// The fire/throw command: one item of a pack stack in one direction.
void throw_command();

// A missile that missed or fell short lands at (row, col) or close by; it
// may break, and without room it disappears.
void drop_missile(int row, int col, const item_record& item);
