// What each element of bolts, balls and breaths does to monsters and to the
// floor: which breathers resist it, which creatures it hurts double, and
// which floor objects it destroys. Indexed by element code.
#pragma once

#include <cstdint>
#include <iterator>

#include "data/creature_record.h"

constexpr int16_t ELEMENT_MAGIC_MISSILE = 0;
constexpr int16_t ELEMENT_LIGHTNING = 1;
constexpr int16_t ELEMENT_POISON_GAS = 2;
constexpr int16_t ELEMENT_ACID = 3;
constexpr int16_t ELEMENT_FROST = 4;
constexpr int16_t ELEMENT_FIRE = 5;
constexpr int16_t ELEMENT_HOLY = 6;
constexpr int ELEMENT_COUNT = 7;

// Which floor objects an element destroys; objects/predicates.h says what
// each code takes.
constexpr uint8_t FLOOR_HARM_NONE = 0;
constexpr uint8_t FLOOR_HARM_LIGHTNING = 1;
constexpr uint8_t FLOOR_HARM_ACID = 2;
constexpr uint8_t FLOOR_HARM_COLD = 3;
constexpr uint8_t FLOOR_HARM_FIRE = 4;

struct element_traits {
  uint32_t resist_bits;       // spell_flags bits of the creatures that resist it
  uint16_t double_bit;        // defense_flags bit of the creatures it hurts double
  uint8_t floor_harm;         // FLOOR_HARM_ code of the floor objects it destroys
};

// clang-format off
inline constexpr element_traits element_traits_table[] = {
  // resist_bits       double_bit       floor_harm                    element
  {0,                  0,               FLOOR_HARM_NONE},       // magic missile
  {BREATH_LIGHTNING,   DEF_HURT_LIGHT,  FLOOR_HARM_LIGHTNING},  // lightning
  {BREATH_GAS,         DEF_HURT_POISON, FLOOR_HARM_NONE},       // poison gas
  {BREATH_ACID,        DEF_HURT_ACID,   FLOOR_HARM_ACID},       // acid
  {BREATH_FROST,       DEF_HURT_FROST,  FLOOR_HARM_COLD},       // frost
  {BREATH_FIRE,        DEF_HURT_FIRE,   FLOOR_HARM_FIRE},       // fire
  {0,                  DEF_EVIL,        FLOOR_HARM_NONE},       // holy
};
// clang-format on
static_assert(std::size(element_traits_table) == ELEMENT_COUNT);
