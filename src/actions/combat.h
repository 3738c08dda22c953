// The player's side of fighting: the hit test shared by every attack, blows,
// slays, critical hits, hand-to-hand attacks and a monster's death with its
// treasure and experience.
#pragma once

#include <cstdint>

// Columns of the class level table picked by the hit test.
constexpr int SKILL_FIGHT = 0;  // melee
constexpr int SKILL_SHOOT = 1;  // missiles
constexpr int SKILL_SAVE = 4;   // monster attacks and trap darts on the player

// One attack roll: base skill, attacker level, bonus to hit, the target's
// armour class, and the class level column that scales the level. A natural
// 1 of d20 always misses, a natural 20 always hits.
bool roll_to_hit(int16_t base, int16_t level, int16_t plus, int16_t ac, int column);
