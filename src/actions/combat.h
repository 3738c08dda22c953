// The player's side of fighting: the hit test shared by every attack, blows,
// slays, critical hits, hand-to-hand attacks and a monster's death with its
// treasure, experience and what the player learns from it.
#pragma once

#include <cstdint>

#include "objects/item.h"
#include "world/monster_list.h"

// Columns of the class level table picked by the hit test and criticals.
constexpr int SKILL_FIGHT = 0;  // melee
constexpr int SKILL_SHOOT = 1;  // missiles
constexpr int SKILL_SAVE = 4;   // monster attacks and trap darts on the player

// monster_take_hit when the monster lives on.
constexpr int16_t MONSTER_LIVES = -1;

// Bare hands: two blows, worse aim, one point of damage.
constexpr int BARE_HANDED_BLOWS = 2;
constexpr int16_t BARE_HANDED_TO_HIT = -3;

// The skill the player's class gains per level in a column of the class
// level table (0 fighting, 1 shooting, 2 devices, 3 disarming, 4 saving).
int16_t class_skill_per_level(int column);

// The roll of the item's damage dice; dice without sides give 0.
int16_t item_damage_roll(const item_record& item);

// One attack roll: base skill, attacker level, bonus to hit, the target's
// armour class, and the class level column that scales the level. A natural
// 1 of d20 always misses, a natural 20 always hits.
bool roll_to_hit(int16_t base, int16_t level, int16_t plus, int16_t ac, int column);

// Blows with a weapon of this weight (tenths of a pound), and the to-hit
// change a weapon too heavy for the player's strength brings (else 0).
int attack_blows(int16_t weapon_weight, int16_t& to_hit_change);

// Damage after a possible critical hit, which the player is told of.
int16_t critical_hit(int16_t weight, int16_t plus, int16_t damage, int column);

// Damage after the item's slay or brand against the creature kind; the
// player learns the weakness that made the difference.
int16_t slay_damage(const item_record& item, int16_t damage, uint16_t kind);

// The player attacks the monster in the cell with the wielded weapon or
// bare hands.
void melee_attack(int row, int col);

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

// Deals damage to the monster in this slot of the monster list. On death
// the treasure drops, the experience is gained (the caller then calls
// check_experience), the recall learns, the monster goes; returns its
// creature kind. MONSTER_LIVES otherwise. mover is the monster whose own
// action deals the damage (see NO_MOVING_MONSTER).
int16_t monster_take_hit(int16_t index, int16_t damage, int16_t mover = NO_MOVING_MONSTER);
