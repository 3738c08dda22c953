/*
 * Pins the tables a new character is built from: races, classes, experience, titles, starting kit
 * and stat bonuses. Some tests compare chosen rows with values written out here, others walk a
 * whole table for rules such as distinct names, rising steps and texts of at most 13 characters.
 * The tables are tied together by position: a class number is a bit in a race's mask and also the
 * row in the class, level gain, title and kit tables. Reordering the classes therefore breaks
 * several tests at once. Nothing is modified, so the tests can run in any order.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "data/classes.h"
#include "data/experience.h"
#include "data/races.h"
#include "data/starting_kit.h"
#include "data/stat_bonuses.h"
#include "data/titles.h"

namespace {

// The classes a race allows, by name, in table order.
std::string allowed_class_names(int race) {
  std::string names;
  for (int c = 0; c < CLASS_COUNT; ++c) {
    // Bit c of the mask stands for row c of class_table. Race 5 allows rows 0 and 2, so its mask
    // is 1 + 4 = 5 and the result is "Warrior,Priest".
    if (race_table[race].allowed_classes & (1 << c)) {
      if (!names.empty()) names += ",";
      names += class_table[c].name;
    }
  }
  return names;
}

TEST(CharTablesRaces, AllowedClassesPerRace) {
  const struct {
    int race;
    const char* classes;
  } cases[] = {
      {0, "Warrior,Mage,Priest,Rogue,Ranger,Paladin"},
      {1, "Warrior,Mage,Priest,Rogue,Ranger,Paladin"},
      {2, "Warrior,Mage,Priest,Rogue,Ranger"},
      {3, "Warrior,Mage,Rogue"},
      {4, "Warrior,Mage,Priest,Rogue"},
      {5, "Warrior,Priest"},
      {6, "Warrior,Priest,Rogue"},
      {7, "Warrior,Priest"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(allowed_class_names(c.race), c.classes) << race_table[c.race].name;
  }
}

// Chosen to cover both signs and the extremes: the human row is neutral, with no stat changes and
// a factor of 100, while others hold negative values that an unsigned field would turn into large
// positive ones.
TEST(CharTablesRaces, TellingRows) {
  const race_record& human = race_table[0];
  EXPECT_STREQ(human.name, "Human");
  for (int s = 0; s < 6; ++s) EXPECT_EQ(human.stat_adjust[s], 0);
  EXPECT_EQ(human.exp_factor, 100);
  EXPECT_EQ(human.hit_die, 10);
  EXPECT_EQ(human.infravision, 0);

  const race_record& elf = race_table[2];
  EXPECT_STREQ(elf.name, "Elf");
  EXPECT_EQ(elf.base_age, 75);
  EXPECT_EQ(elf.age_range, 75);
  EXPECT_EQ(elf.shoot, 15);
  EXPECT_EQ(elf.fight, -5);

  const race_record& halfling = race_table[3];
  EXPECT_EQ(halfling.disarm, 15);
  EXPECT_EQ(halfling.save, 18);
  EXPECT_EQ(halfling.search_frequency, -5);
  EXPECT_EQ(halfling.male_height_base, 36);

  const race_record& dwarf = race_table[5];
  EXPECT_EQ(dwarf.stat_adjust[0], 2);
  EXPECT_EQ(dwarf.stat_adjust[1], -3);
  EXPECT_EQ(dwarf.stat_adjust[5], -3);
  EXPECT_EQ(dwarf.infravision, 5);

  // The heaviest row: its male weight fills the byte.
  const race_record& troll = race_table[7];
  EXPECT_STREQ(troll.name, "Half-Troll");
  EXPECT_EQ(troll.male_weight_base, 255);
  EXPECT_EQ(troll.male_weight_spread, 50);
  EXPECT_EQ(troll.female_weight_base, 225);
  EXPECT_EQ(troll.stat_adjust[0], 4);
  EXPECT_EQ(troll.stat_adjust[5], -6);
  EXPECT_EQ(troll.hit_die, 12);
  EXPECT_EQ(troll.shoot, -10);
}

TEST(CharTablesRaces, NamesAreDistinctAndFitTheStatusColumn) {
  std::set<std::string> names;
  for (const race_record& r : race_table) {
    names.insert(r.name);
    EXPECT_LE(std::strlen(r.name), 13u) << r.name;
    EXPECT_NE(r.allowed_classes, 0) << r.name;
    // 0x3F has one bit for each of the six classes. A higher bit would name no class, and
    // allowed_class_names would pass over it in silence, so it is caught here.
    EXPECT_EQ(r.allowed_classes & ~0x3F, 0) << r.name;
    EXPECT_GE(r.exp_factor, 100) << r.name;
  }
  // The set drops repeats, so a smaller size means that two races share a name.
  EXPECT_EQ(names.size(), static_cast<size_t>(RACE_COUNT));
}

TEST(CharTablesClasses, TellingRows) {
  // The rows are matched to class_table by position and must stay in its order. The last column is
  // 0 for the Warrior, who has no spells and so no first spell level.
  const struct {
    const char* name;
    int die, fight, shoot, save;
    uint8_t spell_type, exp_factor, first;
  // clang-format off
  } cases[] = {
      {"Warrior", 9, 70, 55, 18, SPELL_TYPE_NONE, 0, 0},
      {"Mage", 0, 34, 20, 36, SPELL_TYPE_MAGIC, 30, 1},
      {"Priest", 2, 48, 35, 30, SPELL_TYPE_PRAYER, 20, 1},
      {"Rogue", 6, 60, 66, 30, SPELL_TYPE_MAGIC, 0, 5},
      {"Ranger", 4, 56, 72, 30, SPELL_TYPE_MAGIC, 40, 3},
      {"Paladin", 6, 68, 40, 24, SPELL_TYPE_PRAYER, 35, 1},
  };
  // clang-format on
  for (int c = 0; c < CLASS_COUNT; ++c) {
    const class_record& row = class_table[c];
    EXPECT_STREQ(row.name, cases[c].name);
    EXPECT_EQ(row.hit_die_adjust, cases[c].die) << row.name;
    EXPECT_EQ(row.fight, cases[c].fight) << row.name;
    EXPECT_EQ(row.shoot, cases[c].shoot) << row.name;
    EXPECT_EQ(row.save, cases[c].save) << row.name;
    EXPECT_EQ(row.spell_type, cases[c].spell_type) << row.name;
    EXPECT_EQ(row.exp_factor, cases[c].exp_factor) << row.name;
    EXPECT_EQ(row.first_spell_level, cases[c].first) << row.name;
  }
  EXPECT_EQ(class_table[3].disarm, 45);
  EXPECT_EQ(class_table[3].search, 32);
  EXPECT_EQ(class_table[3].stealth, 5);
  EXPECT_EQ(class_table[0].search_frequency, 38);
  const int16_t mage_stats[6] = {-5, 3, 0, 1, -2, 1};
  const int16_t paladin_stats[6] = {3, -3, 1, 0, 2, 2};
  for (int s = 0; s < 6; ++s) {
    EXPECT_EQ(class_table[1].stat_adjust[s], mage_stats[s]) << s;
    EXPECT_EQ(class_table[5].stat_adjust[s], paladin_stats[s]) << s;
  }
}

TEST(CharTablesClasses, SkillGainsPerLevel) {
  // clang-format off
  const int16_t expected[CLASS_COUNT][5] = {
      {4, 4, 2, 2, 3}, {2, 2, 4, 3, 3}, {2, 2, 4, 3, 3},
      {3, 4, 3, 4, 3}, {3, 4, 3, 3, 3}, {3, 3, 3, 2, 3},
  };
  // clang-format on
  for (int c = 0; c < CLASS_COUNT; ++c) {
    const class_level_record& row = class_level_table[c];
    // The fields are picked by name into the column order of the expected rows, so the comparison
    // does not depend on how the record lays them out.
    const int16_t got[5] = {row.fight, row.shoot, row.device, row.disarm, row.save};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(got[k], expected[c][k]) << class_table[c].name << " column " << k;
  }
}

TEST(CharTablesExperience, RisesToTenMillion) {
  EXPECT_EQ(experience_table[0], 10u);
  EXPECT_EQ(experience_table[9], 500u);
  EXPECT_EQ(experience_table[24], 17500u);
  EXPECT_EQ(experience_table[38], 5000000u);
  EXPECT_EQ(experience_table[39], 10000000u);
  // Strictly greater: two equal entries in a row would leave a level that takes no further
  // experience to pass.
  for (int i = 1; i < EXPERIENCE_LEVELS; ++i) EXPECT_GT(experience_table[i], experience_table[i - 1]) << i;
  // Past the experience cap even with the smallest factor, so level 40 is
  // never left.
  EXPECT_GT(experience_table[39], 9999999u);
}

TEST(CharTablesTitles, TellingEntries) {
  const struct {
    int cls, level;
    const char* title;
  // clang-format off
  } cases[] = {
      {0, 1, "Rookie"},        {0, 5, "Veteran(1st)"},  {0, 23, "Superior Knt"}, {0, 29, "Lord (1st)"},
      {0, 37, "Lord (9th)"},   {0, 40, "Lord Noble"},   {1, 1, "Novice"},        {1, 14, "Evoker (1st)"},
      {1, 30, "Mage (5th)"},   {1, 40, "Wizard Lord"},  {2, 2, "Acolyte(1st)"},  {2, 8, "Priest (1st)"},
      {2, 16, "Priest (9th)"}, {2, 17, "Curate (1st)"}, {2, 30, "Canon (5th)"},  {2, 31, "Low Lama"},
      {2, 40, "Noble Priest"}, {3, 9, "Common Rogue"},  {3, 10, "Rogue (1st)"},  {3, 24, "Low Thief"},
      {3, 33, "Thief (9th)"},  {3, 40, "Guildsmaster"}, {4, 1, "Runner (1st)"},  {4, 7, "Scout (1st)"},
      {4, 25, "Tracker (9th)"}, {4, 35, "Pathfinder-1"}, {4, 38, "Ranger"},      {4, 40, "Ranger Lord"},
      {5, 1, "Gallant"},       {5, 10, "Keeper (9th)"}, {5, 11, "Protector-1"},  {5, 18, "Protector-8"},
      {5, 19, "Defender-1"},   {5, 26, "Defender-8"},   {5, 27, "Warder (1st)"}, {5, 39, "Paladin"},
      {5, 40, "High Lord"},
  };
  // clang-format on
  for (const auto& c : cases) {
    // Levels count from 1 and the table from 0, so the Warrior's level 5 title is
    // title_table[0][4].
    EXPECT_STREQ(title_table[c.cls][c.level - 1], c.title) << class_table[c.cls].name << " level " << c.level;
  }
}

TEST(CharTablesTitles, EveryTitleFitsTheStatusColumnAndIsUniqueInItsClass) {
  for (int c = 0; c < CLASS_COUNT; ++c) {
    // A fresh set for each class, so two classes may share a title but one class may not repeat
    // it.
    std::set<std::string> seen;
    for (int l = 0; l < EXPERIENCE_LEVELS; ++l) {
      const char* t = title_table[c][l];
      // ASSERT rather than EXPECT, because strlen on a null pointer below would crash the whole
      // run.
      ASSERT_NE(t, nullptr);
      EXPECT_GT(std::strlen(t), 0u);
      EXPECT_LE(std::strlen(t), 13u) << t;
      EXPECT_TRUE(seen.insert(t).second) << "repeated title " << t;
    }
  }
}

TEST(CharTablesStartingKit, EveryClassGetsTheCommonFourAndItsOwnFifth) {
  const int16_t fifth[CLASS_COUNT] = {103, 318, 322, 318, 318, 322};
  for (int c = 0; c < CLASS_COUNT; ++c) {
    EXPECT_EQ(starting_kit_table[c][0], 344) << c;
    EXPECT_EQ(starting_kit_table[c][1], 365) << c;
    EXPECT_EQ(starting_kit_table[c][2], 123) << c;
    EXPECT_EQ(starting_kit_table[c][3], 30) << c;
    EXPECT_EQ(starting_kit_table[c][4], fifth[c]) << c;
    // Prayer books go to the classes that pray, magic books to the others.
    if (c != 0) {
      // With the fifth item already matched above, this ties it to the class table: 322 goes with
      // prayer for classes 2 and 5, and 318 with magic for 1, 3 and 4.
      EXPECT_EQ(fifth[c] == 322, class_table[c].spell_type == SPELL_TYPE_PRAYER) << c;
    }
  }
}

// N is deduced from the array, so the last row is found whatever the table's length. A first top
// of at least 3, strictly rising tops and a last top of 118 mean that a search for the first top
// not below a value finds a row for each value from 3 to 118, and that no row is unreachable.
template <int N>
void expect_bands_cover_the_scale(const stat_band (&bands)[N], const char* name) {
  EXPECT_GE(bands[0].top, 3) << name;
  for (int i = 1; i < N; ++i) EXPECT_GT(bands[i].top, bands[i - 1].top) << name << " row " << i;
  EXPECT_EQ(bands[N - 1].top, 118) << name;
}

TEST(CharTablesStatBonuses, BandsRiseAndEndAtTheTop) {
  expect_bands_cover_the_scale(spell_stat_bands, "spell");
  expect_bands_cover_the_scale(to_hit_dex_bands, "to-hit dex");
  expect_bands_cover_the_scale(to_hit_str_bands, "to-hit str");
  expect_bands_cover_the_scale(damage_bands, "damage");
  expect_bands_cover_the_scale(armour_bands, "armour");
  expect_bands_cover_the_scale(disarm_bands, "disarm");
  expect_bands_cover_the_scale(hp_bands, "hp");
  expect_bands_cover_the_scale(price_bands, "price");
}

}  // namespace
