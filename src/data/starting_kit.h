// The five object kinds every new character of a class starts with: food,
// a torch, a cloak, a dagger, and armour or the first book of its magic.
#pragma once

#include <cstdint>
#include <iterator>

#include "data/classes.h"

constexpr int STARTING_KIT_SIZE = 5;

// clang-format off
inline constexpr int16_t starting_kit_table[][STARTING_KIT_SIZE] = {
  // ration torch cloak stiletto  fifth
  {344, 365, 123, 30, 103},   // Warrior: soft leather armour
  {344, 365, 123, 30, 318},   // Mage: first magic book
  {344, 365, 123, 30, 322},   // Priest: first prayer book
  {344, 365, 123, 30, 318},   // Rogue: first magic book
  {344, 365, 123, 30, 318},   // Ranger: first magic book
  {344, 365, 123, 30, 322},   // Paladin: first prayer book
};
// clang-format on
static_assert(std::size(starting_kit_table) == CLASS_COUNT);
