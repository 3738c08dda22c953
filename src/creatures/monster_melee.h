// A monster's melee: the attacks a monster makes when its move would take it
// onto the player's cell.
#pragma once

#include <cstdint>

#include "frame/game.h"

// Room for "The <name> " and for a cause of death.
constexpr int MONSTER_DESC_SIZE = DEATH_CAUSE_SIZE;

// How messages about a monster begin, "The <name> " when the player sees it
// or "It ", and the cause of death it leaves: "The <name>" for the creature
// that wins the game, else "a <name>" or "an <name>".
void describe_attacker(int16_t index, char (&desc)[MONSTER_DESC_SIZE], char (&cause)[MONSTER_DESC_SIZE]);

// The monster in this slot of the monster list makes its melee attacks on
// the player, in the order its creature lists them.
void monster_melee(int16_t index);
