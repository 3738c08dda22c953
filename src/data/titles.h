// The title of a character, by class and level: entry [class][level - 1].
#pragma once

#include <iterator>

#include "data/classes.h"
#include "data/experience.h"

// clang-format off
inline constexpr const char* title_table[][EXPERIENCE_LEVELS] = {
  {  // Warrior, levels 1-40, ten a line
    "Rookie", "Private", "Soldier", "Mercenary", "Veteran(1st)", "Veteran(2nd)", "Veteran(3rd)", "Warrior(1st)", "Warrior(2nd)", "Warrior(3rd)",
    "Warrior(4th)", "Swordsman-1", "Swordsman-2", "Swordsman-3", "Hero", "Swashbuckler", "Myrmidon", "Champion-1", "Champion-2", "Champion-3",
    "Superhero", "Knight", "Superior Knt", "Gallant Knt", "Knt Errant", "Guardian Knt", "Baron", "Duke", "Lord (1st)", "Lord (2nd)",
    "Lord (3rd)", "Lord (4th)", "Lord (5th)", "Lord (6th)", "Lord (7th)", "Lord (8th)", "Lord (9th)", "Lord Gallant", "Lord Keeper", "Lord Noble",
  },
  {  // Mage, levels 1-40, ten a line
    "Novice", "Apprentice", "Trickster-1", "Trickster-2", "Trickster-3", "Cabalist-1", "Cabalist-2", "Cabalist-3", "Visionist", "Phantasmist",
    "Shadowist", "Spellbinder", "Illusionist", "Evoker (1st)", "Evoker (2nd)", "Evoker (3rd)", "Evoker (4th)", "Conjurer", "Theurgist", "Thaumaturge",
    "Magician", "Enchanter", "Warlock", "Sorcerer", "Necromancer", "Mage (1st)", "Mage (2nd)", "Mage (3rd)", "Mage (4th)", "Mage (5th)",
    "Wizard (1st)", "Wizard (2nd)", "Wizard (3rd)", "Wizard (4th)", "Wizard (5th)", "Wizard (6th)", "Wizard (7th)", "Wizard (8th)", "Wizard (9th)", "Wizard Lord",
  },
  {  // Priest, levels 1-40, ten a line
    "Believer", "Acolyte(1st)", "Acolyte(2nd)", "Acolyte(3rd)", "Adept (1st)", "Adept (2nd)", "Adept (3rd)", "Priest (1st)", "Priest (2nd)", "Priest (3rd)",
    "Priest (4th)", "Priest (5th)", "Priest (6th)", "Priest (7th)", "Priest (8th)", "Priest (9th)", "Curate (1st)", "Curate (2nd)", "Curate (3rd)", "Curate (4th)",
    "Curate (5th)", "Curate (6th)", "Curate (7th)", "Curate (8th)", "Curate (9th)", "Canon (1st)", "Canon (2nd)", "Canon (3rd)", "Canon (4th)", "Canon (5th)",
    "Low Lama", "Lama-1", "Lama-2", "Lama-3", "High Lama", "Great Lama", "Patriarch", "High Priest", "Great Priest", "Noble Priest",
  },
  {  // Rogue, levels 1-40, ten a line
    "Vagabond", "Footpad", "Cutpurse", "Robber", "Burglar", "Filcher", "Sharper", "Magsman", "Common Rogue", "Rogue (1st)",
    "Rogue (2nd)", "Rogue (3rd)", "Rogue (4th)", "Rogue (5th)", "Rogue (6th)", "Rogue (7th)", "Rogue (8th)", "Rogue (9th)", "Master Rogue", "Expert Rogue",
    "Senior Rogue", "Chief Rogue", "Prime Rogue", "Low Thief", "Thief (1st)", "Thief (2nd)", "Thief (3rd)", "Thief (4th)", "Thief (5th)", "Thief (6th)",
    "Thief (7th)", "Thief (8th)", "Thief (9th)", "High Thief", "Master Thief", "Executioner", "Low Assassin", "Assassin", "High Assassin", "Guildsmaster",
  },
  {  // Ranger, levels 1-40, ten a line
    "Runner (1st)", "Runner (2nd)", "Runner (3rd)", "Strider (1st)", "Strider (2nd)", "Strider (3rd)", "Scout (1st)", "Scout (2nd)", "Scout (3rd)", "Scout (4th)",
    "Scout (5th)", "Courser (1st)", "Courser (2nd)", "Courser (3rd)", "Courser (4th)", "Courser (5th)", "Tracker (1st)", "Tracker (2nd)", "Tracker (3rd)", "Tracker (4th)",
    "Tracker (5th)", "Tracker (6th)", "Tracker (7th)", "Tracker (8th)", "Tracker (9th)", "Guide (1st)", "Guide (2nd)", "Guide (3rd)", "Guide (4th)", "Guide (5th)",
    "Guide (6th)", "Guide (7th)", "Guide (8th)", "Guide (9th)", "Pathfinder-1", "Pathfinder-2", "Pathfinder-3", "Ranger", "High Ranger", "Ranger Lord",
  },
  {  // Paladin, levels 1-40, ten a line
    "Gallant", "Keeper (1st)", "Keeper (2nd)", "Keeper (3rd)", "Keeper (4th)", "Keeper (5th)", "Keeper (6th)", "Keeper (7th)", "Keeper (8th)", "Keeper (9th)",
    "Protector-1", "Protector-2", "Protector-3", "Protector-4", "Protector-5", "Protector-6", "Protector-7", "Protector-8", "Defender-1", "Defender-2",
    "Defender-3", "Defender-4", "Defender-5", "Defender-6", "Defender-7", "Defender-8", "Warder (1st)", "Warder (2nd)", "Warder (3rd)", "Warder (4th)",
    "Warder (5th)", "Warder (6th)", "Warder (7th)", "Warder (8th)", "Warder (9th)", "Guardian", "Chevalier", "Justiciar", "Paladin", "High Lord",
  },
};
// clang-format on
static_assert(std::size(title_table) == CLASS_COUNT);

// A title left out of a class's line would otherwise compile as a null.
constexpr bool titles_complete() {
  // Taking each row by reference keeps it an array of EXPERIENCE_LEVELS pointers; a copy with
  // plain auto would decay to a pointer, which the inner loop could not range over. A missing
  // title always shows up as a null at the end of its row, because the later titles move down to
  // fill the gap. Without "Soldier", for example, a level 3 Warrior would become "Mercenary", and
  // so on up to entry [0][39], which would be null. Finding that null therefore tells that the row
  // is short, not where the title was lost.
  for (const auto& titles : title_table)
    for (const char* title : titles)
      if (title == nullptr) return false;
  // Reached only when every entry of every class points to a string, so a lookup at [class][level
  // - 1] finds text for levels 1 to EXPERIENCE_LEVELS. The test is for null pointers alone: an
  // empty string, a repeated title or two titles in the wrong order would still pass.
  return true;
}
// The size assertion above counts only the rows, since the width of a row is fixed by
// EXPERIENCE_LEVELS however few titles are written in it. This one looks inside the rows, at
// compile time and at no cost to the running game. Raising EXPERIENCE_LEVELS from 40 to 41 would
// leave a null at the end of each row and stop the build here until titles are added; lowering it
// fails earlier, as too many initializers.
static_assert(titles_complete());
