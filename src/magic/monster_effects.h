// Magic that acts on monsters: the elements' effects on them, breath over an
// area, moving a monster away, and stirring up the level.
#pragma once

#include <cstdint>

#include "data/element_traits.h"

// The traits of an element code. An unknown code is reported on the message
// line and gives false; the caller then does nothing.
[[nodiscard]] bool get_flags(int16_t element, element_traits& traits);

// A breath of the element over the cells within 2 of (row, col) that the
// centre can see: floor objects the element destroys, monsters and the
// player are hurt, less with distance. cause is kept as the player's cause
// of death; breather is the breathing monster's slot, so that a monster at
// or below it is only marked dead while the monster pass runs.
void breath_area(int16_t element, int16_t row, int16_t col, int16_t damage, const char* cause,
                 int16_t breather);

// Moves the monster to a random free cell about distance away.
void teleport_monster(int16_t index, int16_t distance);

// Wakes every monster and hastens those within distance that are not
// already fast. True, with a message, when any was hastened.
bool aggravate_monsters(int16_t distance);
