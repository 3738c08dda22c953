// Effects on the player shared by spells, prayers, potions, scrolls, staffs
// and the end of the game: healing, curing, timed protections, the loss of
// statistics and the loss and restoration of experience. Those that return
// a flag say whether the player could notice anything.
#pragma once

#include <cstdint>

// Hit points up by amount, never past the maximum; false at full health.
bool heal_player(int16_t amount);

// Each sets its counter to 1 when it is above 1, so the condition ends with
// its usual message on the next turn; false when there was nothing to cut.
bool cure_blindness();
bool cure_confusion();
bool cure_poison();
bool cure_fear();
// Halves the poison left, keeping at least one turn of it.
bool slow_poison();

// Adds turns of protection from evil; true when none was in force.
bool protect_from_evil();
void add_blessing(int16_t turns);
void add_detect_invisible(int16_t turns);

// Lower one statistic unless the player sustains it; the message tells
// which happened.
void lose_str();
void lose_int();
void lose_wis();
void lose_dex();
void lose_con();
void lose_chr();

// Gives back drained experience; true when there was any to give.
bool restore_experience();
// Takes experience away, not below 0; the level falls with it, and the
// hit points, spells and mana that hang on the level follow.
void lose_experience(int32_t amount);
