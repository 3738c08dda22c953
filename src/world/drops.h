// Treasure left behind: what a dying monster or an opened chest drops around
// its cell, by the carry bits of its creature (or the chest's flags).
#pragma once

#include <cstdint>

// What place_treasure_near places.
constexpr int TREASURE_OBJECTS = 1;  // objects only
constexpr int TREASURE_MIXED = 3;    // each item object or gold by chance
// Any other kind places gold only.

// Each object seen adds 1 to the visibility code, each heap of gold 256.
constexpr int16_t SEEN_OBJECT = 1;
constexpr int16_t SEEN_GOLD = 256;

// Drops the treasure the carry bits call for around (row, col); killing the
// creature that wins the game wins it. Returns the carry bits the player
// saw: CARRY_OBJECTS, CARRY_GOLD, and in bits 26..31 how many items showed.
uint32_t monster_drop(int row, int col, uint32_t drop_bits);

// Places count objects or heaps of gold near (row, col), in sight of it,
// and returns the visibility code of what the player can see.
int16_t place_treasure_near(int row, int col, int count, int kind);
