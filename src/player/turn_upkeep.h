// The player's upkeep in each game turn: the light source burning down,
// hunger and digestion, regeneration of hit points and mana, the redraws the
// turn owes the status display, and the sensing of magic in what is carried.
#pragma once

#include <cstdint>

#include "objects/item.h"

// The light source loses a turn; it may go out, or warn that it is fading.
void burn_light();
// Hunger messages and fainting; returns the regeneration rate the food
// allows.
int32_t check_hunger();
// Food used this turn; starving hurts.
void digest_food();
// Regeneration at the given rate, raised by regeneration, searching and
// rest.
void regenerate_player(int32_t rate);
void regenerate_hp(int32_t rate);
void regenerate_mana(int32_t rate);
// The status items whose redraw bits are set, the burden check, and the
// paralysis shown in the state indicator.
void do_pending_redraws();
// Whether sensing could tell that the item is magical: an unknown,
// uncursed wearable with a bonus or an ability.
bool sense_magic_candidate(const item_record& item);
// Now and then the player senses magic in an item worn or carried.
void sense_magic();
