// Eating, and the nourishment every meal and potion adds.
#pragma once

#include <cstdint>

// Food above which the player is full, and past which a meal bloats.
constexpr int16_t FOOD_FULL = 10000;
constexpr int16_t FOOD_MAX = 15000;

// Adds n to the food counter. Past FOOD_MAX the excess slows the player
// and only a fiftieth of it is kept.
void add_food(int16_t n);

// The eat command: picks a piece of food from the pack and eats it.
void eat_command();
