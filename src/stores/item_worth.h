// What an item is worth to the player as far as the player knows it: the
// base of every store price and part of a character's points.
#pragma once

#include <cstdint>

#include "objects/item.h"

// Gold pieces, signed; 0 for an item known or sensed to be worthless.
int32_t item_worth(const item_record& item);
