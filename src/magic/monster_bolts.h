// Bolts that act on the first monster in a line from a cell: they fly up
// to BOLT_RANGE steps, stop at the first wall or door, and each returns
// whether the player could notice what it did (false when no monster was
// met).
#pragma once

#include <cstdint>

// The monster slot of the first monster in the line, or 0 when a wall,
// a door or the end of the range comes first.
int16_t first_monster_in_line(int direction, int16_t row, int16_t col);

// Deals damage; a negative damage heals without a word.
bool damage_bolt(int direction, int16_t row, int16_t col, int16_t damage);
// 75 points of damage to any monster but the undead.
bool drain_life_bolt(int direction, int16_t row, int16_t col);
// Hastens (change > 0) or, unless it resists, slows the monster.
bool speed_bolt(int direction, int16_t row, int16_t col, int16_t change);
bool confuse_bolt(int direction, int16_t row, int16_t col);
bool sleep_bolt(int direction, int16_t row, int16_t col);
// Unless it resists, the monster becomes a random creature of the dungeon.
bool polymorph_bolt(int direction, int16_t row, int16_t col);
// The monster is woken and breeds one of its kind beside itself.
bool clone_bolt(int direction, int16_t row, int16_t col);
bool teleport_away_bolt(int direction, int16_t row, int16_t col);

// Removes the monster and puts a random non-town creature, awake, on its
// cell; true when the new one was placed. Shared with mass polymorph.
bool polymorph_monster(int16_t index);
