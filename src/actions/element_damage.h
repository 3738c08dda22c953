// The harm that fire, frost, lightning, acid, poison and corroding gas do to
// the player: the damage after resistances, a blow to one worn armour piece,
// and the chance to destroy carried items of the kinds each element harms.
#pragma once

#include <cstdint>

#include "objects/predicates.h"

// One worn armour piece, chosen at random, takes the blow: it resists when
// its flags share a bit with resist_bits, else loses a point of armour.
// True when a piece took the blow either way.
bool damage_armour(uint32_t resist_bits);
// Each pack item the predicate accepts is destroyed, one of its stack, with
// the percent chance. Returns how many were destroyed.
int16_t damage_pack(item_predicate harmed, int16_t percent);

// The cause is the text kept as the cause of death.
void fire_damage(int16_t damage, const char* cause);
void cold_damage(int16_t damage, const char* cause);
void lightning_damage(int16_t damage, const char* cause);
void acid_damage(int16_t damage, const char* cause);
void poison_damage(int16_t damage, const char* cause);
void corrosion(const char* cause);
