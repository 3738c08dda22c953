// Magic that acts on the level itself: finding what the shown map section
// hides, lighting and darkening, mapping the surroundings, making and
// unmaking traps and doors, shaking or blasting the level, and the food and
// rune that magic leaves on the floor. Those that return a flag say whether
// the player could notice anything.
#pragma once

#include <cstdint>

// Detections over the cells of the shown map section.
bool detect_treasure();
bool detect_objects();
bool detect_traps();
bool detect_doors_stairs();

// Lights the room holding (row, col) and its 3 x 3 block; always noticed.
bool illuminate_area(int16_t row, int16_t col);
// Darkens the room section (one row and one column further down and right
// than the section a room is lit by) or, outside rooms, the lit corridor
// cells of the 3 x 3 block.
bool darken_area(int16_t row, int16_t col);
// Lights the walls and notes the doors, stairs, traps and rubble beside the
// open cells of the shown section and a random margin round it.
void map_surroundings();

// Traps, or closed doors, on every free cell round the player.
bool create_traps();
bool create_doors();
// Destroys the traps and doors of the 3 x 3 block round the player and
// disarms and unlocks its chests.
bool destroy_traps_doors();

// Shakes the cells within 8 of the player: walls fall in, floors fill up,
// and monsters caught in the rock are hurt.
void earthquake();
// Shatters the cells within 15 of (row, col), then blinds the player.
void destruction(int16_t row, int16_t col);
// What one shattered cell becomes: kind 1..3 corridor, 4, 7, 10 granite,
// 5, 8, 11 magma, 6, 9, 12 quartz. Its object and monster are gone, with no
// drop and no experience.
void shatter_cell(int16_t row, int16_t col, int16_t kind);

// Food under the player; standing on an object, none and no time taken.
void create_food();
// A rune of protection under the player, when nothing lies there.
void warding_rune();
