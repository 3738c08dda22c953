// Magic that acts on many monsters at once: those on the shown map section
// (detections), those the player has in line of sight, those near the
// player, or every one of a kind on the level. Each returns whether the
// player could notice what happened.
#pragma once

#include <cstdint>

// Shows the monsters on the view: those not invisible, the invisible ones,
// or the evil ones, until the next look at the monsters.
bool detect_monsters();
bool detect_invisible();
bool detect_evil();

// Asks for a creature symbol and removes every monster drawn with it, save
// the creatures whose death wins the game.
bool genocide();
// Removes every monster within 20 cells, save those that win the game.
bool mass_genocide();

// Over the monsters in line of sight: hasten (change > 0) or slow them.
bool speed_all_monsters(int16_t change);
bool sleep_all_monsters();
// Every monster nearer than 20 cells, save those that win the game,
// becomes a random creature of the dungeon.
bool mass_polymorph();
// Hurts by random_upto (damage) every monster in line of sight whose
// defence bits share one with bits.
bool dispel_creatures(uint16_t bits, int16_t damage);
// Confuses the undead in line of sight that fail to resist.
bool turn_undead();
