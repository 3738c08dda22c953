// What slaying weapons and brands do: the creature weakness each answers
// and the multiplier of the damage. The first row that matches wins.
#pragma once

#include <cstdint>
#include <iterator>

#include "data/creature_record.h"
#include "data/item_codes.h"

struct slay_record {
  uint16_t weakness;    // DEF_ bit of the creature
  uint32_t property;    // PROP_ bit of the item
  int16_t multiplier;
  int16_t divisor;
};

constexpr int SLAY_COUNT = 6;

// clang-format off
inline constexpr slay_record slay_table[] = {
  // weakness        property           mult div
  {DEF_DRAGON,     PROP_SLAY_DRAGON, 4, 1},
  {DEF_UNDEAD,     PROP_SLAY_UNDEAD, 3, 1},
  {DEF_ANIMAL,     PROP_SLAY_ANIMAL, 2, 1},
  {DEF_EVIL,       PROP_SLAY_EVIL,   2, 1},
  {DEF_HURT_FROST, PROP_FROST_BRAND, 3, 2},
  {DEF_HURT_FIRE,  PROP_FIRE_BRAND,  3, 2},
};
// clang-format on
static_assert(std::size(slay_table) == SLAY_COUNT);

// Every property bit some row of the table answers.
inline constexpr uint32_t SLAY_PROPERTIES = PROP_SLAY_DRAGON | PROP_SLAY_ANIMAL | PROP_SLAY_EVIL |
                                            PROP_SLAY_UNDEAD | PROP_FROST_BRAND | PROP_FIRE_BRAND;
