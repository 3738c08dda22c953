// The two kinds of magic: the records of every spell and prayer for each
// class that uses them, and their names.
#pragma once

#include <cstdint>
#include <iterator>

#include "data/classes.h"

constexpr int SPELL_COUNT = 31;          // entries of each kind, 0..30
constexpr int SPELL_CLASS_COUNT = 5;     // Mage, Priest, Rogue, Ranger, Paladin
constexpr int SPELL_NAME_COUNT = 2 * SPELL_COUNT;
constexpr int PRAYER_NAME_FIRST = SPELL_COUNT;  // prayer n is name 31 + n
constexpr uint8_t SPELL_LEVEL_NEVER = 99;       // not for this class

struct spell_record {
  uint8_t spell_level;   // character level needed
  uint8_t spell_mana;    // mana cost
  uint8_t spell_fail;    // base failure percent
  uint8_t spell_exp;     // experience of the first success, divided by 4
};

// What an entry a class can never learn looks like.
inline constexpr spell_record spell_never = {SPELL_LEVEL_NEVER, 99, 0, 0};

// clang-format off
// Row r is the class class_table row r + 1: the Warrior has no magic.
inline constexpr spell_record spell_table[][SPELL_COUNT] = {
  {  // Mage
    // level mana fail exp
    { 1,  1, 22,   1},  //  0 Magic Missile
    { 1,  1, 23,   1},  //  1 Detect Monsters
    { 1,  2, 24,   1},  //  2 Phase Door
    { 1,  2, 26,   1},  //  3 Light Area
    { 3,  3, 25,   2},  //  4 Cure Light Wounds
    { 3,  3, 25,   1},  //  5 Find Hidden Traps/Doors
    { 3,  3, 27,   2},  //  6 Stinking Cloud
    { 3,  4, 30,   1},  //  7 Confusion
    { 5,  4, 30,   6},  //  8 Lightning Bolt
    { 5,  5, 30,   8},  //  9 Trap/Door Destruction
    { 5,  5, 30,   5},  // 10 Sleep I
    { 5,  5, 35,   6},  // 11 Cure Poison
    { 7,  6, 35,   9},  // 12 Teleport Self
    { 7,  6, 50,  10},  // 13 Remove Curse
    { 7,  6, 40,  12},  // 14 Frost Bolt
    { 9,  7, 44,  19},  // 15 Turn Stone to Mud
    { 9,  7, 45,  19},  // 16 Create Food
    { 9,  7, 75,  22},  // 17 Recharge Item I
    { 9,  7, 45,  19},  // 18 Sleep II
    {11,  7, 45,  25},  // 19 Polymorph Other
    {11,  7, 99,  19},  // 20 Identify
    {13,  7, 50,  22},  // 21 Sleep III
    {15,  9, 50,  25},  // 22 Fire Bolt
    {17,  9, 50,  31},  // 23 Slow Monster
    {19, 12, 55,  38},  // 24 Frost Ball
    {21, 12, 90,  44},  // 25 Recharge Item II
    {23, 12, 60,  50},  // 26 Teleport Other
    {25, 12, 65,  63},  // 27 Haste Self
    {29, 18, 65,  88},  // 28 Fire Ball
    {33, 21, 80, 125},  // 29 Word of Destruction
    {37, 25, 95, 200},  // 30 Genocide
  },
  {  // Priest
    // level mana fail exp
    { 1,  1, 10,   1},  //  0 Detect Evil
    { 1,  2, 15,   1},  //  1 Cure Light Wounds
    { 1,  2, 20,   1},  //  2 Bless
    { 1,  2, 25,   1},  //  3 Remove Fear
    { 3,  2, 25,   1},  //  4 Call Light
    { 3,  3, 27,   2},  //  5 Find Traps
    { 3,  3, 27,   2},  //  6 Detect Doors/Stairs
    { 3,  3, 28,   3},  //  7 Slow Poison
    { 5,  4, 29,   4},  //  8 Blind Creature
    { 5,  4, 30,   5},  //  9 Portal
    { 5,  4, 32,   5},  // 10 Cure Medium Wounds
    { 5,  5, 34,   5},  // 11 Chant
    { 7,  5, 36,   6},  // 12 Sanctuary
    { 7,  5, 38,   7},  // 13 Create Food
    { 7,  6, 38,   9},  // 14 Remove Curse
    { 7,  7, 38,   9},  // 15 Resist Heat and Cold
    { 9,  6, 38,  10},  // 16 Neutralize Poison
    { 9,  7, 38,  10},  // 17 Orb of Draining
    { 9,  7, 40,  10},  // 18 Cure Serious Wounds
    {11,  8, 42,  10},  // 19 Sense Invisible
    {11,  8, 42,  12},  // 20 Protection from Evil
    {11,  9, 55,  15},  // 21 Earthquake
    {13, 10, 45,  15},  // 22 Sense Surroundings
    {13, 11, 45,  16},  // 23 Cure Critical Wounds
    {15, 12, 50,  20},  // 24 Turn Undead
    {15, 14, 50,  22},  // 25 Prayer
    {17, 14, 55,  32},  // 26 Dispel Undead
    {21, 16, 60,  38},  // 27 Heal
    {25, 20, 70,  75},  // 28 Dispel Evil
    {33, 24, 90, 125},  // 29 Glyph of Warding
    {39, 32, 99, 200},  // 30 Holy Word
  },
  {  // Rogue
    // level mana fail exp
    {99, 99,  0,   0},  //  0 Magic Missile
    { 5,  1, 50,   1},  //  1 Detect Monsters
    { 7,  2, 55,   1},  //  2 Phase Door
    { 9,  3, 60,   2},  //  3 Light Area
    {11,  4, 65,   2},  //  4 Cure Light Wounds
    {13,  5, 70,   3},  //  5 Find Hidden Traps/Doors
    {99, 99,  0,   0},  //  6 Stinking Cloud
    {15,  6, 75,   3},  //  7 Confusion
    {99, 99,  0,   0},  //  8 Lightning Bolt
    {17,  7, 80,   4},  //  9 Trap/Door Destruction
    {19,  8, 85,   5},  // 10 Sleep I
    {21,  9, 90,   6},  // 11 Cure Poison
    {99, 99,  0,   0},  // 12 Teleport Self
    {23, 10, 95,   7},  // 13 Remove Curse
    {99, 99,  0,   0},  // 14 Frost Bolt
    {99, 99,  0,   0},  // 15 Turn Stone to Mud
    {25, 12, 95,   9},  // 16 Create Food
    {27, 15, 99,  11},  // 17 Recharge Item I
    {99, 99,  0,   0},  // 18 Sleep II
    {99, 99,  0,   0},  // 19 Polymorph Other
    {29, 18, 99,  19},  // 20 Identify
    {99, 99,  0,   0},  // 21 Sleep III
    {99, 99,  0,   0},  // 22 Fire Bolt
    {99, 99,  0,   0},  // 23 Slow Monster
    {99, 99,  0,   0},  // 24 Frost Ball
    {99, 99,  0,   0},  // 25 Recharge Item II
    {99, 99,  0,   0},  // 26 Teleport Other
    {99, 99,  0,   0},  // 27 Haste Self
    {99, 99,  0,   0},  // 28 Fire Ball
    {99, 99,  0,   0},  // 29 Word of Destruction
    {99, 99,  0,   0},  // 30 Genocide
  },
  {  // Ranger
    // level mana fail exp
    { 3,  1, 30,   1},  //  0 Magic Missile
    { 3,  2, 35,   2},  //  1 Detect Monsters
    { 3,  2, 35,   2},  //  2 Phase Door
    { 5,  3, 35,   2},  //  3 Light Area
    { 5,  3, 40,   2},  //  4 Cure Light Wounds
    { 5,  4, 45,   3},  //  5 Find Hidden Traps/Doors
    { 7,  5, 40,   6},  //  6 Stinking Cloud
    { 7,  6, 40,   5},  //  7 Confusion
    { 9,  7, 40,   7},  //  8 Lightning Bolt
    { 9,  8, 45,   8},  //  9 Trap/Door Destruction
    {11,  8, 40,  10},  // 10 Sleep I
    {11,  9, 45,  10},  // 11 Cure Poison
    {13, 10, 45,  12},  // 12 Teleport Self
    {13, 11, 55,  13},  // 13 Remove Curse
    {15, 12, 50,  15},  // 14 Frost Bolt
    {15, 13, 50,  15},  // 15 Turn Stone to Mud
    {17, 17, 55,  15},  // 16 Create Food
    {17, 17, 90,  17},  // 17 Recharge Item I
    {21, 17, 55,  17},  // 18 Sleep II
    {21, 19, 60,  18},  // 19 Polymorph Other
    {23, 25, 95,  20},  // 20 Identify
    {23, 20, 60,  20},  // 21 Sleep III
    {25, 20, 60,  20},  // 22 Fire Bolt
    {25, 21, 65,  20},  // 23 Slow Monster
    {27, 21, 65,  22},  // 24 Frost Ball
    {29, 23, 95,  23},  // 25 Recharge Item II
    {31, 25, 70,  25},  // 26 Teleport Other
    {33, 25, 75,  38},  // 27 Haste Self
    {35, 25, 80,  50},  // 28 Fire Ball
    {37, 30, 95, 100},  // 29 Word of Destruction
    {99, 99,  0,   0},  // 30 Genocide
  },
  {  // Paladin
    // level mana fail exp
    { 1,  1, 30,   1},  //  0 Detect Evil
    { 2,  2, 35,   2},  //  1 Cure Light Wounds
    { 3,  3, 35,   3},  //  2 Bless
    { 5,  3, 35,   5},  //  3 Remove Fear
    { 5,  4, 35,   5},  //  4 Call Light
    { 7,  5, 40,   6},  //  5 Find Traps
    { 7,  5, 40,   6},  //  6 Detect Doors/Stairs
    { 9,  7, 40,   7},  //  7 Slow Poison
    { 9,  7, 40,   8},  //  8 Blind Creature
    { 9,  8, 40,   8},  //  9 Portal
    {11,  9, 40,  10},  // 10 Cure Medium Wounds
    {11, 10, 45,  10},  // 11 Chant
    {11, 10, 45,  10},  // 12 Sanctuary
    {13, 10, 45,  12},  // 13 Create Food
    {13, 11, 45,  13},  // 14 Remove Curse
    {15, 13, 45,  15},  // 15 Resist Heat and Cold
    {15, 15, 50,  15},  // 16 Neutralize Poison
    {17, 15, 50,  17},  // 17 Orb of Draining
    {17, 15, 50,  18},  // 18 Cure Serious Wounds
    {19, 15, 50,  19},  // 19 Sense Invisible
    {19, 15, 50,  19},  // 20 Protection from Evil
    {21, 17, 50,  20},  // 21 Earthquake
    {23, 17, 50,  20},  // 22 Sense Surroundings
    {25, 20, 50,  20},  // 23 Cure Critical Wounds
    {27, 21, 50,  22},  // 24 Turn Undead
    {29, 22, 50,  24},  // 25 Prayer
    {31, 24, 60,  25},  // 26 Dispel Undead
    {33, 28, 60,  31},  // 27 Heal
    {35, 32, 70,  38},  // 28 Dispel Evil
    {37, 36, 90,  50},  // 29 Glyph of Warding
    {39, 38, 95, 100},  // 30 Holy Word
  },
};
// clang-format on

// clang-format off
inline constexpr const char* spell_names[] = {
  // magic spells
  "Magic Missile",
  "Detect Monsters",
  "Phase Door",
  "Light Area",
  "Cure Light Wounds",
  "Find Hidden Traps/Doors",
  "Stinking Cloud",
  "Confusion",
  "Lightning Bolt",
  "Trap/Door Destruction",
  "Sleep I",
  "Cure Poison",
  "Teleport Self",
  "Remove Curse",
  "Frost Bolt",
  "Turn Stone to Mud",
  "Create Food",
  "Recharge Item I",
  "Sleep II",
  "Polymorph Other",
  "Identify",
  "Sleep III",
  "Fire Bolt",
  "Slow Monster",
  "Frost Ball",
  "Recharge Item II",
  "Teleport Other",
  "Haste Self",
  "Fire Ball",
  "Word of Destruction",
  "Genocide",
  // prayers
  "Detect Evil",
  "Cure Light Wounds",
  "Bless",
  "Remove Fear",
  "Call Light",
  "Find Traps",
  "Detect Doors/Stairs",
  "Slow Poison",
  "Blind Creature",
  "Portal",
  "Cure Medium Wounds",
  "Chant",
  "Sanctuary",
  "Create Food",
  "Remove Curse",
  "Resist Heat and Cold",
  "Neutralize Poison",
  "Orb of Draining",
  "Cure Serious Wounds",
  "Sense Invisible",
  "Protection from Evil",
  "Earthquake",
  "Sense Surroundings",
  "Cure Critical Wounds",
  "Turn Undead",
  "Prayer",
  "Dispel Undead",
  "Heal",
  "Dispel Evil",
  "Glyph of Warding",
  "Holy Word",
};
// clang-format on

static_assert(std::size(spell_table) == SPELL_CLASS_COUNT);
static_assert(std::size(spell_names) == SPELL_NAME_COUNT);
static_assert(CLASS_COUNT == SPELL_CLASS_COUNT + 1);

// A row or name left out would be zero-filled: no level is 0, no name null.
constexpr bool spell_tables_complete() {
  for (const auto& row : spell_table) {
    for (const spell_record& r : row) {
      if (r.spell_level == 0) return false;
    }
  }
  for (const char* name : spell_names) {
    if (name == nullptr) return false;
  }
  return true;
}
static_assert(spell_tables_complete());
