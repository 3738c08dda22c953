// The owners of the town stores and what each race charges each other race.
#pragma once

#include <cstdint>
#include <iterator>

#include "data/races.h"

constexpr int STORE_COUNT = 6;
// Three candidate owners per store: store s is kept by row s, s + 6 or s + 12.
constexpr int OWNER_COUNT = 18;

struct owner_record {
  const char* title;       // name, race and store kind in fixed columns
  uint16_t max_cost;       // new stock costs less; the most paid for one item
  uint8_t max_inflate;     // opening mark-up, percent
  uint8_t min_inflate;     // final mark-up, percent
  uint8_t haggle_percent;  // least concession taken without insult
  uint8_t owner_race;      // row of race_price_table
  uint8_t insult_max;      // insults borne before the player is thrown out
};

// clang-format off
inline constexpr owner_record owner_table[] = {
  // title                                                   max_cost max_inf min_inf haggle race insults
  {"Erick the Honest       (Human)      General Store",         250,   175,    108,    4,     0,   12},
  {"Mauglin the Grumpy     (Dwarf)      Armory",              32000,   200,    112,    4,     5,    5},
  {"Arndal Beast-Slayer    (Half-Elf)   Weaponsmith",         10000,   185,    110,    5,     1,    8},
  {"Hardblow the Humble    (Human)      Temple",               3500,   175,    109,    6,     0,   15},
  {"Ga-nat the Greedy      (Gnome)      Alchemist",           12000,   220,    115,    4,     4,    9},
  {"Valeria Starshine      (Elf)        Magic Shop",          32000,   175,    110,    5,     2,   11},
  {"Andy the Friendly      (Halfling)   General Store",         200,   170,    108,    5,     3,   15},
  {"Darg-Low the Grim      (Human)      Armory",              10000,   190,    111,    4,     0,    9},
  {"Oglign Dragon-Slayer   (Dwarf)      Weaponsmith",         32000,   195,    112,    4,     5,    8},
  {"Gunnar the Paladin     (Human)      Temple",               5000,   185,    110,    5,     0,   23},
  {"Mauser the Chemist     (Half-Elf)   Alchemist",           10000,   190,    111,    5,     1,    8},
  {"Gopher the Great!      (Gnome)      Magic Shop",          20000,   215,    113,    6,     4,   10},
  {"Lyar-el the Comely     (Elf)        General Store",         300,   165,    107,    6,     2,   18},
  {"Mauglim the Horrible   (Half-Orc)   Armory",               3000,   200,    113,    5,     6,    9},
  {"Ithyl-Mak the Beastly  (Half-Troll) Weaponsmith",          3000,   210,    115,    6,     7,    8},
  {"Delilah the Pure       (Half-Elf)   Temple",              25000,   180,    107,    6,     1,   20},
  {"Wizzle the Chaotic     (Halfling)   Alchemist",           10000,   190,    110,    6,     3,    8},
  {"Inglorian the Mage     (Human?)     Magic Shop",          32000,   200,    110,    7,     0,   10},
};
// clang-format on
static_assert(std::size(owner_table) == OWNER_COUNT);

// clang-format off
// Percent of the price an owner of race [row] asks of a player of race
// [column].
inline constexpr uint8_t race_price_table[][RACE_COUNT] = {
  {100, 105, 105, 110, 113, 115, 120, 125},
  {110, 100, 100, 105, 110, 120, 125, 130},
  {110, 105, 100, 105, 110, 120, 125, 130},
  {115, 110, 105,  95, 105, 110, 115, 130},
  {115, 115, 110, 105,  95, 110, 115, 130},
  {115, 120, 120, 110, 110,  95, 125, 135},
  {115, 120, 125, 115, 115, 130, 110, 115},
  {110, 115, 115, 110, 110, 130, 110, 110},
};
// clang-format on
static_assert(std::size(race_price_table) == RACE_COUNT);
