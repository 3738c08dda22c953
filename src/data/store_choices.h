// The object kinds each store buys in as new stock, drawn uniformly; a kind
// listed twice comes twice as often.
#pragma once

#include <cstdint>
#include <iterator>

#include "data/store_owners.h"

constexpr int STORE_CHOICES = 26;

// clang-format off
inline constexpr uint16_t store_choice_table[][STORE_CHOICES] = {
  // General Store: oil, torches, lantern, spikes, cloak, digging tools, drink and food
  {366, 365, 364, 84, 84, 365, 123, 366, 365, 350, 349, 348, 347,
   346, 346, 345, 345, 345, 344, 344, 344, 344, 344, 344, 344, 344},
  // Armory: caps, leather and metal armour, gloves, shields, footwear
  {94, 95, 96, 109, 103, 104, 105, 106, 110, 111, 112, 114, 116,
   124, 125, 126, 127, 129, 103, 104, 124, 125, 91, 92, 95, 96},
  // Weaponsmith: swords, hafted weapons, polearms, bows, missiles
  {29, 30, 34, 37, 45, 49, 57, 58, 59, 65, 67, 68, 73,
   74, 75, 77, 79, 80, 81, 83, 29, 30, 80, 83, 80, 83},
  // Temple: prayer books, healing and restoring, blunt weapons, recall
  {322, 323, 324, 325, 180, 180, 233, 237, 240, 241, 361, 362, 57,
   58, 59, 260, 358, 359, 265, 237, 237, 240, 240, 241, 323, 359},
  // Alchemist: scrolls and restoring potions
  {173, 174, 175, 351, 351, 352, 353, 354, 355, 356, 357, 206, 227,
   230, 236, 252, 253, 352, 353, 354, 355, 356, 359, 363, 359, 359},
  // Magic Shop: magic books, rings, amulets, wands and staffs
  {318, 141, 142, 153, 164, 167, 168, 140, 319, 320, 320, 321, 269,
   270, 282, 286, 287, 292, 293, 294, 295, 308, 269, 290, 319, 282},
};
// clang-format on
static_assert(std::size(store_choice_table) == STORE_COUNT);
