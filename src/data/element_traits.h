// What each element of bolts, balls and breaths does to monsters and to the
// floor: which breathers resist it, which creatures it hurts double, and
// which floor objects it destroys. Indexed by element code.
#pragma once

#include <cstdint>
#include <iterator>

#include "creatures/creature.h"
#include "objects/predicates.h"

constexpr int16_t ELEMENT_MAGIC_MISSILE = 0;
constexpr int16_t ELEMENT_LIGHTNING = 1;
constexpr int16_t ELEMENT_POISON_GAS = 2;
constexpr int16_t ELEMENT_ACID = 3;
constexpr int16_t ELEMENT_FROST = 4;
constexpr int16_t ELEMENT_FIRE = 5;
constexpr int16_t ELEMENT_HOLY = 6;
constexpr int ELEMENT_COUNT = 7;

struct element_traits {
  uint32_t resist_bits;       // spell_flags bits of the creatures that resist it
  uint16_t double_bit;        // defense_flags bit of the creatures it hurts double
  item_predicate floor_harm;  // floor objects it destroys
};

inline constexpr element_traits element_traits_table[] = {
  // resist_bits       double_bit       floor_harm                    element
  {0,                  0,               harmed_by_nothing},        // magic missile
  {BREATH_LIGHTNING,   DEF_HURT_LIGHT,  harmed_by_lightning},      // lightning
  {BREATH_GAS,         DEF_HURT_POISON, harmed_by_nothing},        // poison gas
  {BREATH_ACID,        DEF_HURT_ACID,   floor_destroyed_by_acid},  // acid
  {BREATH_FROST,       DEF_HURT_FROST,  harmed_by_cold},           // frost
  {BREATH_FIRE,        DEF_HURT_FIRE,   floor_destroyed_by_fire},  // fire
  {0,                  DEF_EVIL,        harmed_by_nothing},        // holy
};
static_assert(std::size(element_traits_table) == ELEMENT_COUNT);
