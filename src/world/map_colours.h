// The colour each thing on the map and in the status column is drawn in:
// the attribute of data/colours.h while colour is on, the plain one while
// it is off. Choosing a colour reads the thing and nothing else.
#pragma once

#include <cstdint>

#include "data/colours.h"

struct creature_record;
struct item_record;

uint8_t colour_of(colour_class what);
// A creature by its symbol, unless its flags tell more: an invisible one
// seen all the same, a breather by what it breathes, the undead.
uint8_t creature_colour(const creature_record& creature);
// An object or a feature lying on a cell of the given terrain, and the class
// of the colour table it is drawn as.
uint8_t item_colour(const item_record& item, uint8_t feature);
colour_class item_colour_class(const item_record& item, uint8_t feature);
// The colour of a current value against its maximum: plain from half up,
// COLOUR_BELOW_HALF below half, COLOUR_BELOW_QUARTER below a quarter.
uint8_t low_value_colour(int32_t value, int32_t maximum);
