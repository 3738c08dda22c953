/*
 * Pins the contents of object_kind_table and special_name_list, so that an edit which shifts a row
 * or changes a field shows up as a failure. The early tests compare chosen rows with literal
 * values by index. The later ones state rules that hold over ranges or the whole table, such as
 * stacking numbers, flavor ownership and effect bits, and then compare related rows with each
 * other. Kinds are reached through row() and the tests only read, so they share no changing state
 * and can run in any order. Many indexes are written as plain numbers, so inserting or removing a
 * row means renumbering the expectations after it.
 */
#include "data/object_kinds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "data/starting_kit.h"
#include "objects/item.h"

namespace {

// Returns a reference into the table without a bounds check, so the caller must pass a valid
// index. The loops below stay in range through their constants or literal limits.
const object_kind& row(int k) { return object_kind_table[k]; }

// Each pass of v &= v - 1 clears the lowest set bit, so the loop runs once per set bit. For 0x0C
// it goes 0x0C, 0x08, 0 and returns 2; for 0 it returns 0 at once.
int count_bits(uint32_t v) {
  int n = 0;
  for (; v; v &= v - 1) ++n;
  return n;
}

// Rows of the object table checked field by field.
TEST(ObjectTable, TellingRowsAreExact) {
  // The initializers are positional, so the field order here must match the columns below. Flags
  // are built from 1u, because bit 31 doesn't fit a signed int.
  const struct {
    int kind;
    const char* name;
    uint8_t category;
    char symbol;
    int16_t special;
    int32_t cost;
    uint8_t sub_kind, count;
    int16_t weight, to_hit, to_dam, base_ac, to_ac;
    uint8_t dice_count, dice_sides, level;
    uint32_t flags;
  // clang-format off
  } cases[] = {
      {28, "& Dagger (Main Gauche)", 23, '|', 0, 25, 1, 1, 30, 0, 0, 0, 0, 1, 5, 2, 0},
      {50, "& Two-Handed Sword (Zweihander)", 23, '|', 0, 1000, 23, 1, 280, 0, 0, 0, 0, 4, 6, 50, 0},
      {51, "& Broken sword", 23, '|', 0, 0, 24, 1, 75, -2, -2, 0, 0, 1, 1, 0, 0},
      {75, "& Long Bow", 20, '}', 3, 120, 2, 1, 40, 0, 0, 0, 0, 0, 0, 10, 0},
      {80, "& Arrow~", 12, '{', 0, 1, 193, 1, 2, 0, 0, 0, 0, 1, 4, 2, 0},
      {85, "& Brass Lantern~", 15, '~', 7500, 35, 1, 1, 50, 0, 0, 0, 0, 1, 1, 1, 0},
      {86, "& Wooden Torch~", 15, '~', 4000, 2, 193, 1, 30, 0, 0, 0, 0, 1, 1, 1, 0},
      {88, "& Dwarven Pick", 25, '\\', 3, 1200, 3, 1, 200, 0, 0, 0, 0, 1, 4, 50, 1u << 29},
      {113, "Rusty Chain Mail", 35, '[', 0, 0, 3, 1, 200, -5, 0, 14, -8, 1, 4, 26, 0},
      {121, "Full Plate Armor", 35, '[', 0, 1050, 11, 1, 380, -3, 0, 25, 0, 2, 4, 48, 0},
      {136, "Speed", 45, '=', 0, 3000, 4, 1, 2, 0, 0, 0, 0, 0, 0, 50, 1u << 12},
      {138, "Teleportation", 45, '=', 0, 0, 6, 1, 2, 0, 0, 0, 0, 0, 0, 7, (1u << 10) | (1u << 31)},
      {149, "WOE", 45, '=', -5, 0, 17, 1, 2, 0, 0, 0, -3, 0, 0, 50,
       (1u << 2) | (1u << 6) | (1u << 9) | (1u << 10) | (1u << 31)},
      {156, "Sustain Strength", 45, '=', 1, 750, 24, 1, 2, 0, 0, 0, 0, 0, 0, 44, 1u << 22},
      {171, "the Magi", 40, '"', 0, 5000, 8, 1, 3, 0, 0, 0, 3, 0, 0, 50,
       (1u << 6) | (1u << 23) | (1u << 24)},
      {172, "DOOM", 40, '"', -5, 0, 9, 1, 3, 0, 0, 0, 0, 0, 0, 50, 0x7Fu | (1u << 31)},
      {185, "Phase Door", 70, '?', 0, 15, 71, 1, 5, 0, 0, 0, 0, 0, 0, 1, 1u << 7},
      {237, "Cure Light Wounds", 75, '!', 50, 15, 79, 1, 4, 0, 0, 0, 0, 1, 1, 0, (1u << 12) | (1u << 28)},
      {268, "& Flask~ of oil", 77, '!', 7500, 3, 64, 1, 10, 0, 0, 0, 0, 2, 6, 1, 1u << 18},
      {282, "Magic Missile", 65, '-', 0, 200, 13, 1, 10, 0, 0, 0, 0, 1, 1, 2, 1u << 13},
      {293, "Light", 55, '_', 0, 250, 0, 1, 50, 0, 0, 0, 0, 1, 2, 5, 1u << 0},
      {318, "[Beginners-Magik]", 90, '?', 0, 25, 64, 1, 30, 0, 0, 0, 0, 1, 1, 40, 0x7F},
      {326, "& Small wooden chest", 2, '&', 0, 20, 1, 1, 250, 0, 0, 0, 0, 2, 3, 7,
       (1u << 24) | (1u << 25) | (1u << 26) | (1u << 27)},
      {331, "& Large steel chest", 2, '&', 0, 250, 16, 1, 1000, 0, 0, 0, 0, 2, 6, 50,
       (1u << 24) | (1u << 25) | (1u << 29)},
      {344, "& Ration~ of Food", 80, ',', 5000, 3, 90, 5, 10, 0, 0, 0, 0, 0, 0, 0, 0},
      {365, "& Wooden Torch~", 15, '~', 4000, 2, 192, 5, 30, 0, 0, 0, 0, 1, 1, 1, 0},
      {368, "& closed door", 105, '+', 0, 0, 19, 1, 0, 0, 0, 0, 0, 1, 1, 0, 0},
      {381, "a trap door", 101, '^', 5, 0, 4, 1, 0, 0, 0, 0, 0, 2, 8, 75, 0},
      {399, "copper", 100, '$', 0, 3, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0},
      {416, "mithril", 100, '$', 0, 80, 18, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0},
  };
  // clang-format on
  for (const auto& c : cases) {
    const object_kind& k = row(c.kind);
    // The checks below carry no message of their own; the trace adds the kind index to any failure
    // in this pass.
    SCOPED_TRACE(c.kind);
    // Compares the characters, where EXPECT_EQ on two char pointers would compare addresses.
    EXPECT_STREQ(k.name, c.name);
    EXPECT_EQ(k.category, c.category);
    // The cast gives the expected character an unsigned value whether or not plain char is signed
    // on the platform.
    EXPECT_EQ(k.symbol, static_cast<uint8_t>(c.symbol));
    EXPECT_EQ(k.special, c.special);
    EXPECT_EQ(k.cost, c.cost);
    EXPECT_EQ(k.sub_kind, c.sub_kind);
    EXPECT_EQ(k.count, c.count);
    EXPECT_EQ(k.weight, c.weight);
    EXPECT_EQ(k.to_hit, c.to_hit);
    EXPECT_EQ(k.to_dam, c.to_dam);
    EXPECT_EQ(k.base_ac, c.base_ac);
    EXPECT_EQ(k.to_ac, c.to_ac);
    EXPECT_EQ(k.damage_dice[0], c.dice_count);
    EXPECT_EQ(k.damage_dice[1], c.dice_sides);
    EXPECT_EQ(k.level, c.level);
    // The whole word is compared, so an extra bit fails just as a lost one does.
    EXPECT_EQ(k.flags, c.flags);
  }
}

// First and last name of every range, and the rows that stand out in one.
TEST(ObjectTable, NamesSitAtTheirIndexes) {
  // clang-format off
  const std::pair<int, const char*> cases[] = {
      {0, "Poison"}, {16, "Poison"}, {20, "Cure Serious Wounds"}, {21, "& Ration~ of Food"},
      {24, "& Slime Mold~"}, {27, "& Piece~ of Elvish Waybread"}, {52, "& Ball and Chain"},
      {60, "& Mace (Lead-filled)"}, {61, "& Awl-Pike"}, {73, "& Broad Axe"}, {74, "& Short Bow"},
      {79, "& Sling"}, {81, "& Bolt~"}, {82, "& Rounded Pebble~"}, {83, "& Iron Shot~"},
      {84, "& Iron Spike~"}, {87, "& Orcish Pick"}, {90, "& Dwarven Shovel"},
      {91, "& Pair of Soft Leather Shoes"}, {93, "& Pair of Hard Leather Boots"},
      {94, "& Soft Leather Cap"}, {101, "& Jewel-Encrusted Crown"}, {102, "& Robe"},
      {110, "Leather Scale Mail"}, {111, "Metal Scale Mail"}, {122, "Ribbed Plate Armor"},
      {123, "& Cloak"}, {124, "& Set of Leather Gloves"}, {125, "& Set of Gauntlets"},
      {126, "& Small Leather Shield"}, {131, "& Large Metal Shield"}, {132, "Gain Strength"},
      {144, "& Arrow~"}, {162, "Slaying"}, {163, "Wisdom"}, {170, "& Bolt~"},
      {173, "Enchant Weapon To-Hit"}, {211, "Dispel Undead"}, {212, "*Enchant Weapon*"},
      {221, "*Destruction*"}, {222, "Slime Mold Juice"}, {253, "Restore Constitution"},
      {254, "Lose Experience"}, {267, "Infra-Vision"}, {269, "Light"}, {292, "Wonder"},
      {317, "Darkness"}, {321, "[The Mages Guide to Power]"}, {322, "[Beginners Handbook]"},
      {325, "[Exorcism and Dispelling]"}, {332, "& Rat Skeleton"}, {334, "some filthy rags"},
      {343, "& broken stick"}, {345, "& Hard Biscuit~"}, {349, "& Pick"}, {350, "& Shovel"},
      {351, "Identify"}, {359, "Word-of-Recall"}, {363, "Slow Poison"}, {364, "& Brass Lantern~"},
      {366, "& Flask~ of oil"}, {367, "& open door"}, {369, "& secret door"},
      {370, "an up staircase "}, {371, "a down staircase"}, {372, "General Store"},
      {374, "Weapon Smiths"}, {377, "Magic Shop"}, {378, "an open pit"}, {383, "a loose rock"},
      {395, "a dart trap"}, {396, "some rubble"}, {397, "& pint~ of fine grade mush"},
      {398, "a strange rune"}, {405, "garnets"}, {415, "emeralds"}, {417, "nothing"},
      {418, "& ruined chest"}, {419, ""},
  };
  // clang-format on
  for (const auto& [kind, name] : cases) EXPECT_STREQ(row(kind).name, name) << kind;
}

// Index ranges with one category and one symbol throughout.
TEST(ObjectTable, RangesHaveTheirCategoryAndSymbol) {
  // Both ends are inclusive. Together with the singles further down, these ranges cover every
  // index from 0 to 331, so a new row in that span has to be entered in one of the two lists.
  const struct {
    int first, last;
    uint8_t category;
    char symbol;
  // clang-format off
  } ranges[] = {
      {0, 27, CAT_FOOD, ','},          {28, 51, CAT_SWORD, '|'},
      {52, 60, CAT_HAFTED, '\\'},      {61, 73, CAT_POLEARM, '/'},
      {74, 79, CAT_LAUNCHER, '}'},     {87, 90, CAT_DIGGER, '\\'},
      {91, 93, CAT_BOOTS, ']'},        {94, 101, CAT_HELM, ']'},
      {102, 110, CAT_SOFT_ARMOUR, '('}, {111, 122, CAT_HARD_ARMOUR, '['},
      {126, 131, CAT_SHIELD, ')'},     {132, 143, CAT_RING, '='},
      {145, 162, CAT_RING, '='},       {163, 169, CAT_AMULET, '"'},
      {171, 172, CAT_AMULET, '"'},     {173, 211, CAT_SCROLL1, '?'},
      {212, 221, CAT_SCROLL2, '?'},    {222, 253, CAT_POTION1, '!'},
      {254, 267, CAT_POTION2, '!'},    {269, 292, CAT_WAND, '-'},
      {293, 317, CAT_STAFF, '_'},      {318, 321, CAT_MAGIC_BOOK, '?'},
      {322, 325, CAT_PRAYER_BOOK, '?'}, {326, 331, CAT_CHEST, '&'},
      {379, 382, CAT_HIDDEN_TRAP, '^'}, {384, 395, CAT_HIDDEN_TRAP, '^'},
  };
  // clang-format on
  for (const auto& r : ranges) {
    for (int k = r.first; k <= r.last; ++k) {
      EXPECT_EQ(row(k).category, r.category) << k;
      EXPECT_EQ(row(k).symbol, static_cast<uint8_t>(r.symbol)) << k;
    }
  }
  // Rows that stand alone or interrupt a range. The arrows at 144 split the rings and the bolts at
  // 170 split the amulets, which is why those categories have two ranges above.
  const struct {
    int kind;
    uint8_t category;
    char symbol;
  } singles[] = {
      {80, CAT_ARROW, '{'},        {81, CAT_BOLT, '{'},          {82, CAT_SHOT, '{'},
      {83, CAT_SHOT, '{'},         {84, CAT_SPIKE, '~'},         {85, CAT_LIGHT, '~'},
      {86, CAT_LIGHT, '~'},        {123, CAT_CLOAK, '('},        {124, CAT_GLOVES, ']'},
      {125, CAT_GLOVES, ']'},      {144, CAT_ARROW, '{'},        {170, CAT_BOLT, '{'},
      {268, CAT_FLASK, '!'},       {334, CAT_SOFT_ARMOUR, '('},  {367, CAT_OPEN_DOOR, '\''},
      {368, CAT_CLOSED_DOOR, '+'}, {369, CAT_SECRET_DOOR, '#'},  {370, CAT_UP_STAIR, '<'},
      {371, CAT_DOWN_STAIR, '>'},  {378, CAT_VISIBLE_TRAP, ' '}, {383, CAT_HIDDEN_TRAP, ';'},
      {396, CAT_RUBBLE, ':'},      {397, CAT_FOOD, ','},         {398, CAT_VISIBLE_TRAP, '^'},
      {417, CAT_NOTHING, ' '},     {418, CAT_CHEST, '&'},
  };
  for (const auto& s : singles) {
    EXPECT_EQ(row(s.kind).category, s.category) << s.kind;
    EXPECT_EQ(row(s.kind).symbol, static_cast<uint8_t>(s.symbol)) << s.kind;
  }
  // Row 334 lies among the junk but is wearable: the singles list expects CAT_SOFT_ARMOUR for it,
  // and the check after this loop gives it an armour value of 1.
  for (int k = 332; k <= 343; ++k)
    if (k != 334) { EXPECT_EQ(row(k).category, CAT_JUNK) << k; }
  EXPECT_EQ(row(334).base_ac, 1);
}

TEST(ObjectTable, FeatureRowsCarryTheirNumbers) {
  for (int s = 0; s < 6; ++s) {
    const object_kind& k = row(KIND_FIRST_STORE_DOOR + s);
    EXPECT_EQ(k.category, CAT_STORE_DOOR);
    // Sub_kind and symbol rise in step: the third door (s = 2) must have sub_kind 103 and symbol
    // '3'.
    EXPECT_EQ(k.sub_kind, 101 + s);
    EXPECT_EQ(k.symbol, '1' + s);
  }
  // The trap numbers, and the damage each trap deals when it goes off.
  const char* const dice[TRAP_KIND_COUNT] = {"2d6", "1d8", "2d6", "2d8", "1d4", "",
                                             "1d4", "",    "2d6", "1d4", "",    "4d6",
                                             "4d6", "2d6", "1d4", "1d8", "1d8", "1d8"};
  // The dice array is sized by TRAP_KIND_COUNT, so a new trap kind needs its string there too,
  // with "" for a trap without dice. A list left short ends in a null pointer, which the string
  // comparison below can't take.
  for (int n = 0; n < TRAP_KIND_COUNT; ++n) {
    const object_kind& k = row(KIND_FIRST_TRAP + n);
    // Trap sub_kinds count from 1 while n counts from 0: entry 3, with "2d8", must have sub_kind
    // 4.
    EXPECT_EQ(k.sub_kind, n + 1) << n;
    // Builds the text form from the two dice bytes, so 2 and 6 give "2d6". A dice count of 0 gives
    // "" whatever the number of sides.
    const std::string shown = k.damage_dice[0] ? std::to_string(k.damage_dice[0]) + "d" +
                                                     std::to_string(k.damage_dice[1])
                                               : "";
    EXPECT_EQ(shown, dice[n]) << n;
    EXPECT_EQ(k.cost, 0) << n;
  }
  EXPECT_EQ(row(KIND_WARDING_RUNE).sub_kind, SUB_KIND_WARDING_RUNE);
  // Treasure: copper to mithril, each row worth more than the one before.
  for (int i = 0; i < TREASURE_KIND_COUNT; ++i) {
    const object_kind& k = row(KIND_FIRST_TREASURE + i);
    EXPECT_EQ(k.category, CAT_GOLD);
    EXPECT_EQ(k.sub_kind, i + 1);
    // The lower and upper bounds are the costs of copper (3) and mithril (80), the two ends of the
    // rising sequence.
    EXPECT_GE(k.cost, 3);
    EXPECT_LE(k.cost, 80);
    // The first row is skipped because the row before it isn't treasure. The comparison is strict,
    // so two treasures of equal cost fail.
    if (i > 0) { EXPECT_GT(k.cost, row(KIND_FIRST_TREASURE + i - 1).cost) << i; }
    // The four metals are recognized by their exact names and shown as '$'; the other treasures
    // must use '*'. Renaming a metal would therefore fail the symbol check.
    const bool metal = !std::strcmp(k.name, "copper") || !std::strcmp(k.name, "silver") ||
                       !std::strcmp(k.name, "gold") || !std::strcmp(k.name, "mithril");
    EXPECT_EQ(k.symbol, metal ? '$' : '*') << i;
  }
  // This row is the exception to the rule elsewhere that a kind has a count of at least 1.
  const object_kind& nothing = row(KIND_NOTHING);
  EXPECT_EQ(nothing.category, CAT_NOTHING);
  EXPECT_EQ(nothing.sub_kind, 64);
  EXPECT_EQ(nothing.count, 0);
  const object_kind& blank = row(KIND_BLANK);
  EXPECT_EQ(blank.flags, 0u);
  EXPECT_EQ(blank.category, 0);
  EXPECT_EQ(blank.symbol, 0);
  EXPECT_EQ(blank.cost, 0);
  EXPECT_EQ(blank.sub_kind, 0);
  EXPECT_EQ(blank.count, 0);
  EXPECT_EQ(blank.level, 0);
}

// What the generator needs of the dungeon kinds: levels 0..50, town-level
// kinds to draw from, and no kind that is never generated at all.
TEST(ObjectTable, DungeonLevelsFillTheLevelIndex) {
  // Levels run from 0 to OBJECT_LEVEL_MAX inclusive, hence the extra slot.
  int per_level[OBJECT_LEVEL_MAX + 1] = {};
  for (int k = 0; k < DUNGEON_KIND_COUNT; ++k) {
    // A hard assertion, because the level is used as an index into per_level two lines down; a
    // larger value would write past the array, so the test has to stop here.
    ASSERT_LE(row(k).level, OBJECT_LEVEL_MAX) << k;
    ASSERT_NE(row(k).category, CAT_NOTHING) << k;
    ++per_level[row(k).level];
  }
  // Only the two ends of the level range must be populated; a level in between may have no kinds
  // without failing.
  EXPECT_GT(per_level[0], 0);
  EXPECT_GT(per_level[OBJECT_LEVEL_MAX], 0);
  int total = 0;
  for (int n : per_level) total += n;
  EXPECT_EQ(total, DUNGEON_KIND_COUNT);
}

// Kinds that occur in several rows appear at their documented levels,
// in that order.
TEST(ObjectTable, RepeatedKindsKeepTheirLevelOrder) {
  // The rows field tells how many entries of levels are real. The unused ones are filled with 0,
  // which is itself a valid level, so the length can't be read from the array.
  const struct {
    int first;
    int levels[4];
    int rows;
  // clang-format off
  } cases[] = {
      {21, {0, 5, 10}, 3},      // rations
      {25, {6, 12, 20}, 3},     // waybread
      {176, {1, 5, 10, 30}, 4}, // identify
      {300, {10, 50}, 2},       // staff of summoning
      {316, {50, 5}, 2},        // staff of darkness
  };
  // clang-format on
  for (const auto& c : cases) {
    // The repeated rows must sit next to each other, and each is compared with the first. The
    // levels need not rise: the staff of darkness has level 50 at row 316 and level 5 at row 317.
    for (int i = 0; i < c.rows; ++i) {
      EXPECT_EQ(row(c.first + i).level, c.levels[i]) << c.first + i;
      EXPECT_STREQ(row(c.first + i).name, row(c.first).name) << c.first + i;
      EXPECT_EQ(row(c.first + i).sub_kind, row(c.first).sub_kind) << c.first + i;
    }
  }
  // Second rows for arrows and bolts. They lie far from rows 80 and 81, so the loop over
  // neighbouring rows can't cover them.
  EXPECT_EQ(row(144).level, 15);
  EXPECT_EQ(row(170).level, 25);
}

// No row may later make a draw over an empty range: rolled dice need sides,
// lights need turns to use up, treasure needs a base amount.
TEST(ObjectTable, NoRowLeadsToAnEmptyDraw) {
  for (int k = 0; k < OBJECT_KIND_COUNT; ++k) {
    const object_kind& r = row(k);
    // A dice count of 0 means no roll, so the number of sides matters only when the count is
    // positive.
    if (r.damage_dice[0] > 0) { EXPECT_GT(r.damage_dice[1], 0) << k; }
    if (r.category == CAT_LIGHT || r.category == CAT_FLASK) { EXPECT_GT(r.special, 0) << k; }
    if (r.category == CAT_GOLD) { EXPECT_GT(r.cost, 0) << k; }
    // Shields must have dice at all; the first check in this loop then makes sure that those dice
    // have sides.
    if (r.category == CAT_SHIELD) { EXPECT_GT(r.damage_dice[0], 0) << k; }
    // Zero is allowed here, unlike for lights, but a negative amount is not.
    if (r.category == CAT_FOOD || r.category == CAT_POTION1 || r.category == CAT_POTION2) {
      EXPECT_GE(r.special, 0) << k;
    }
    // CAT_NOTHING is left out because the KIND_NOTHING row has a count of 0.
    if (r.category != CAT_NOTHING) { EXPECT_GE(r.count, 1) << k; }
  }
}

// Stacking classes: flavored and stackable kinds from 64, missiles,
// spikes and torches in the group codes, one-of-a-kind things below 64.
TEST(ObjectTable, SubKindsFollowTheStackingClasses) {
  for (int k = 0; k < OBJECT_KIND_COUNT; ++k) {
    const object_kind& r = row(k);
    switch (r.category) {
      case CAT_SCROLL1: case CAT_SCROLL2: case CAT_POTION1: case CAT_POTION2:
      case CAT_FLASK: case CAT_MAGIC_BOOK: case CAT_PRAYER_BOOK:
        EXPECT_GE(r.sub_kind, 64) << k;
        EXPECT_LT(r.sub_kind, 192) << k;
        break;
      case CAT_SHOT: case CAT_BOLT: case CAT_ARROW: case CAT_SPIKE:
        // The bound is strict: 192 itself is kept out, leaving 193 and 194. The arrows at row 80
        // use 193.
        EXPECT_GT(r.sub_kind, 192) << k;
        EXPECT_LE(r.sub_kind, 194) << k;
        break;
      case CAT_FOOD:
        // Food shares the 64 to 191 band, and the low six bits then tell flavored from plain. A
        // ration has sub_kind 90, and 90 & 63 is 26, which is not below 22, so it counts as plain
        // food.
        EXPECT_GE(r.sub_kind, 64) << k;
        EXPECT_LT(r.sub_kind, 192) << k;
        // Only the mushrooms and molds have a color to be learned.
        EXPECT_EQ((r.sub_kind & 63) < 22, k <= 20) << k;
        break;
      // No single band fits: lanterns use 0 and 1, while torches use 192 and 193. The exact values
      // are checked after the loop.
      case CAT_LIGHT:
        break;
      // Its row has sub_kind 64, one past what the default rule allows for categories below 100.
      case CAT_NOTHING:
        break;
      default:
        // Categories from 100 up, such as gold (100) and closed doors (105), are exempt from the
        // limit.
        if (r.category < 100) { EXPECT_LT(r.sub_kind, 64) << k; }
    }
  }
  // Both kinds of book number their four volumes from 64, so row 321 has 67 and row 322 starts
  // again at 64. The category is what tells them apart.
  for (int k = 318; k <= 325; ++k) EXPECT_EQ(row(k).sub_kind, 64 + (k - 318) % 4) << k;
  // Dungeon lights come partly used: an odd sub_kind, one above the store's.
  EXPECT_EQ(row(85).sub_kind, row(364).sub_kind + 1);
  EXPECT_EQ(row(86).sub_kind, row(365).sub_kind + 1);
  // The two checks above fix only the difference between dungeon and store lights; these two fix
  // the values, so a pair can't drift together unnoticed.
  EXPECT_EQ(row(364).sub_kind, 0);
  EXPECT_EQ(row(365).sub_kind, 192);
}

// A flavor belongs to one kind: within a flavor group the sub_kind & 63 of
// different kinds differ, and outside food the same name is the same kind.
TEST(ObjectTable, FlavorsAreNotShared) {
  // Maps a row to its flavor group, or to -1 if it has no flavor. Both scroll categories share one
  // group, as do both potion categories, so a sub_kind in one must not clash with the other.
  auto group = [](uint8_t category, uint8_t sub_kind) {
    switch (category) {
      case CAT_AMULET: return 0;
      case CAT_RING: return 1;
      case CAT_STAFF: return 2;
      case CAT_WAND: return 3;
      case CAT_SCROLL1: case CAT_SCROLL2: return 4;
      case CAT_POTION1: case CAT_POTION2: return 5;
      case CAT_FOOD: return (sub_kind & 63) < 22 ? 6 : -1;
      default: return -1;
    }
  };
  // Indexed by the group number from the lambda above: amulets, rings, staffs, wands, scrolls,
  // potions, then mushrooms and molds. A change to one list must be carried into the other.
  const int group_size[7] = {11, 32, 25, 25, 45, 49, 22};
  // The two maps check opposite directions: one flavor leads to one name, and one name leads to
  // one sub_kind.
  std::map<std::pair<int, int>, std::string> by_flavor;
  std::map<std::pair<int, std::string>, int> by_name;
  for (int k = 0; k < OBJECT_KIND_COUNT; ++k) {
    const object_kind& r = row(k);
    const int g = group(r.category, r.sub_kind);
    if (g < 0) continue;
    const int c = r.sub_kind & 63;
    EXPECT_LT(c, group_size[g]) << k;
    // emplace keeps the entry already there and reports fresh as false, so the first row seen sets
    // the name that later rows with this flavor must repeat. The repeated identify rows from 176
    // on pass this way.
    const auto [it, fresh] = by_flavor.emplace(std::make_pair(g, c), r.name);
    if (!fresh) { EXPECT_EQ(it->second, r.name) << k; }
    // Flavored food may repeat a name under different flavors; rows 0 and 16 are both "Poison".
    // The name check would wrongly reject that.
    if (g == 6) continue;
    // Stores the full sub_kind, not the masked one, so rows of one name must agree in the upper
    // two bits as well.
    const auto [jt, new_name] = by_name.emplace(std::make_pair(g, std::string(r.name)), r.sub_kind);
    if (!new_name) { EXPECT_EQ(jt->second, r.sub_kind) << k; }
  }
}

// The devices and scrolls carry exactly the one effect of their name.
TEST(ObjectTable, EffectBitsMatchTheKinds) {
  // For wands the sub_kind is the bit number: magic missile has sub_kind 13 and flag 1u << 13.
  for (int k = 269; k <= 292; ++k) EXPECT_EQ(row(k).flags, 1u << row(k).sub_kind) << k;
  // Staffs need a table because the bits skip 8 and 23. Sub_kind 7 gives bit 7, but 8 gives bit 9
  // and 22 gives bit 24.
  const int staff_bits[23] = {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12,
                              13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 24};
  for (int k = 293; k <= 317; ++k) {
    // Has to stop the test, since the sub_kind indexes staff_bits on the next line.
    ASSERT_LT(row(k).sub_kind, 23) << k;
    EXPECT_EQ(row(k).flags, 1u << staff_bits[row(k).sub_kind]) << k;
  }
  for (int k = 173; k <= 221; ++k) {
    EXPECT_EQ(count_bits(row(k).flags), 1) << k;
    // Scroll kinds are numbered in effect order.
    const int effect = row(k).category == CAT_SCROLL1 ? row(k).sub_kind - 64 : row(k).sub_kind - 94;
    // The bit numbering starts again for the second scroll category, from sub_kind 94 instead of
    // 64. Phase door, a CAT_SCROLL1 row with sub_kind 71, gives bit 7; a CAT_SCROLL2 row with
    // sub_kind 97 would give bit 3.
    EXPECT_EQ(row(k).flags, 1u << effect) << k;
  }
  EXPECT_EQ(row(176).flags, 8u);   // what reading looks for after identifying
  // clang-format off
  const std::pair<int, uint32_t> potions[] = {
      {222, (1u << 28) | (1u << 29)},            // slime mold juice cures blindness, confusion
      {223, 0}, {224, 0},                         // apple juice, water
      {237, (1u << 12) | (1u << 28)},            // cure light wounds
      {240, (1u << 13) | (1u << 28) | (1u << 29)},
      {241, (1u << 14) | (7u << 28)}, {242, (1u << 15) | (7u << 28)},
      {251, 1u << 25},                            // gain dexterity is effect 26
      {253, (1u << 27) | (3u << 29)},            // restore constitution, also 30 and 31
      {254, 1u << 1},                             // lose experience is effect 34
      {267, 1u << 14},                            // infra-vision is effect 47
  };
  // clang-format on
  for (const auto& [k, flags] : potions) EXPECT_EQ(row(k).flags, flags) << k;
  // clang-format off
  const std::pair<int, uint32_t> food[] = {
      {9, (1u << 9) | (1u << 26)}, {10, (1u << 10) | (1u << 26)}, {19, (1u << 10) | (1u << 26)},
      {15, (1u << 6) | (0x3Fu << 15)}, {25, (1u << 5) | (1u << 25)}, {21, 0}, {24, 0},
  };
  // clang-format on
  for (const auto& [k, flags] : food) EXPECT_EQ(row(k).flags, flags) << k;
  // The first four masks are the magic books and the last four the prayer books. Within each set
  // no bit occurs twice, and the four masks together fill bits 0 to 30, so moving a bit to another
  // book means changing two masks.
  const uint32_t books[8] = {0x0000007F, 0x0000FF80, 0x00FF0000, 0x7F000000,
                             0x000000FF, 0x0000FF00, 0x01FF0000, 0x7E000000};
  for (int b = 0; b < 8; ++b) EXPECT_EQ(row(318 + b).flags, books[b]) << b;
}

TEST(ObjectTable, RingsAndAmuletsFollowTheirRules) {
  // The sustain rings name the stat they keep, in the stat numbering.
  for (int k = 156; k <= 161; ++k) {
    EXPECT_EQ(row(k).flags, PROP_SUSTAIN) << k;
    // The stats count from 1: row 156, sustain strength, has special 1, and row 161 has 6.
    EXPECT_EQ(row(k).special, k - 155) << k;
  }
  for (int k = 132; k <= 172; ++k) {
    const object_kind& r = row(k);
    // The span also holds the arrows at 144 and the bolts at 170, which follow none of these
    // rules.
    if (r.category != CAT_RING && r.category != CAT_AMULET) continue;
    EXPECT_EQ(r.weight, r.category == CAT_RING ? 2 : 3) << k;
    // Cursed pieces are worthless, and their special is either 0 or -5. Teleportation (138) has
    // cost 0 and special 0, while WOE (149) has cost 0 and special -5.
    if (r.flags & PROP_CURSED) {
      EXPECT_EQ(r.cost, 0) << k;
      if (r.special != 0) { EXPECT_EQ(r.special, -5) << k; }
    } else {
      EXPECT_GT(r.cost, 0) << k;
    }
  }
  // Enchantment picks its rules by these sub_kinds.
  const std::pair<int, uint8_t> subs[] = {{132, 0}, {135, 3}, {137, 5},  {151, 19}, {152, 20},
                                          {153, 21}, {156, 24}, {161, 29}, {162, 30}, {163, 0},
                                          {164, 1}, {165, 2}};
  for (const auto& [k, sub] : subs) EXPECT_EQ(row(k).sub_kind, sub) << k;
  // Rows 99 to 101 have sub_kinds 6 to 8 and no base armour. The armour test below relies on this
  // when it passes over helms from sub_kind 6 up.
  for (int k = 99; k <= 101; ++k) {
    EXPECT_EQ(row(k).sub_kind, k - 93) << k;  // crowns
    EXPECT_EQ(row(k).base_ac, 0) << k;
  }
  EXPECT_EQ(row(101).cost, 2000);
}

TEST(ObjectTable, ArmourAndWeaponsFollowTheirPatterns) {
  // Entry i belongs to row 74 + i: the long bow at row 75 has 3, and the sling at row 79 has 1.
  const int16_t multiplier_codes[6] = {2, 3, 4, 5, 6, 1};
  for (int k = 74; k <= 79; ++k) EXPECT_EQ(row(k).special, multiplier_codes[k - 74]) << k;
  // Equality rather than a bit test, so a digger row may carry no other property.
  for (int k = 87; k <= 90; ++k) EXPECT_EQ(row(k).flags, PROP_TUNNEL) << k;
  for (int k = 91; k <= 131; ++k) {
    const object_kind& r = row(k);
    // Crowns have a base_ac of 0 and would fail the lower bound of 1.
    if (r.category == CAT_HELM && r.sub_kind >= 6) continue;
    EXPECT_GE(r.base_ac, 1) << k;
    EXPECT_LE(r.base_ac, 28) << k;
    EXPECT_LE(r.to_hit, 0) << k;
  }
  // Stricter than the check in the loop above: for hard armour even 0 is too high. Full plate, for
  // example, has -3.
  for (int k = 111; k <= 122; ++k) EXPECT_LT(row(k).to_hit, 0) << k;
  const std::pair<int, int> weights[] = {{173, 5}, {221, 5}, {222, 4}, {267, 4}, {269, 10},
                                         {292, 10}, {293, 50}, {317, 50}, {318, 30}, {325, 30}};
  // Samples just the first and last row of each range, so a wrong weight in the middle isn't
  // noticed here.
  for (const auto& [first, weight] : weights) EXPECT_EQ(row(first).weight, weight) << first;
}

// The store templates are the dungeon kinds as sold: they must stack and
// share a flavor with what the player finds below.
TEST(ObjectTable, StoreStockMatchesTheDungeonKinds) {
  // clang-format off
  const std::pair<int, int> pairs[] = {
      {344, 21},  {351, 176}, {352, 181}, {353, 185}, {354, 189}, {355, 192}, {356, 193},
      {357, 201}, {358, 217}, {359, 220}, {360, 237}, {361, 257}, {362, 259}, {363, 264},
      {364, 85},  {365, 86},  {366, 268},
  };
  // clang-format on
  for (const auto& [store, dungeon] : pairs) {
    // The count field is deliberately absent from the comparison below, since it can differ:
    // torches have a count of 5 in store row 365 but 1 in dungeon row 86.
    const object_kind& s = row(store);
    const object_kind& d = row(dungeon);
    SCOPED_TRACE(store);
    EXPECT_STREQ(s.name, d.name);
    EXPECT_EQ(s.category, d.category);
    EXPECT_EQ(s.symbol, d.symbol);
    EXPECT_EQ(s.flags, d.flags);
    EXPECT_EQ(s.special, d.special);
    EXPECT_EQ(s.cost, d.cost);
    EXPECT_EQ(s.weight, d.weight);
    // Lights are excluded because the store's sub_kind is one below the dungeon's, as the stacking
    // test requires.
    if (s.category != CAT_LIGHT) { EXPECT_EQ(s.sub_kind, d.sub_kind); }
  }
  // These two rows have no partner in the pairs above, so their category is checked directly.
  EXPECT_EQ(row(349).category, CAT_DIGGER);
  EXPECT_EQ(row(350).category, CAT_DIGGER);
  for (int k = 344; k <= 348; ++k) EXPECT_EQ(row(k).category, CAT_FOOD) << k;
}

TEST(ObjectTable, StartingKitKindsAreWhatTheClassesExpect) {
  // The complete list of kinds a starting kit may hold. Giving a class a new item means adding it
  // here with its category, or the last check in the loop fails.
  const std::pair<int, uint8_t> kit[] = {{344, CAT_FOOD},        {365, CAT_LIGHT},
                                         {123, CAT_CLOAK},       {30, CAT_SWORD},
                                         {103, CAT_SOFT_ARMOUR}, {318, CAT_MAGIC_BOOK},
                                         {322, CAT_PRAYER_BOOK}};
  for (const auto& classes : starting_kit_table)
    for (int16_t kind : classes) {
      // Tells a kind missing from the list apart from one with the wrong category; without it, an
      // unlisted kind would match nothing and pass silently.
      bool listed = false;
      for (const auto& [k, category] : kit)
        if (k == kind) {
          listed = true;
          EXPECT_EQ(row(k).category, category) << k;
        }
      EXPECT_TRUE(listed) << kind;
    }
}

TEST(ObjectTable, SpecialNamesAreInPlace) {
  // clang-format off
  const std::pair<int, const char*> cases[] = {
      {0, ""}, {1, "(R)"}, {13, "(FB)"}, {14, "of Free Action"}, {26, "of Infra-Vision"},
      {45, "of Dragon Slaying"}, {46, "(Empty)"}, {52, "(Multiple Traps)"}, {54, "(Unlocked)"},
      {55, "of Slay Animal"},
  };
  // clang-format on
  for (const auto& [i, name] : cases) EXPECT_STREQ(special_name_list[i], name) << i;
  // Starts at 1 because entry 0 is the empty name. The limit of 2 still lets through the shortest
  // name checked above, "(R)", with its 3 characters.
  for (int i = 1; i < SPECIAL_NAME_COUNT; ++i) EXPECT_GT(std::strlen(special_name_list[i]), 2u) << i;
}

}  // namespace
