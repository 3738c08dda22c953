/*
 * Guards the spell data against slips by comparing chosen records and names with literal values,
 * then checking whole tables against each other. The spell rows are matched to the class table,
 * and the books' flag masks are added up to show that they share out the entries. The tests only
 * read constant tables, so they need no fixture and can run in any order.
 */
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "data/classes.h"
#include "data/object_kinds.h"
#include "data/spells.h"
#include "objects/item.h"

namespace {

// Rows of spell_table start at the first class with magic, so each is one less than that class's
// index in class_table: the mage is row 0 here but class 1 there.
constexpr int MAGE_ROW = 0;
constexpr int PRIEST_ROW = 1;
constexpr int ROGUE_ROW = 2;
constexpr int RANGER_ROW = 3;
constexpr int PALADIN_ROW = 4;

struct telling_row {
  int row;
  int entry;
  int level, mana, fail, exp;
};

TEST(SpellsTable, TellingRecords) {
  // clang-format off
  const telling_row rows[] = {
    {MAGE_ROW, 0, 1, 1, 22, 1},          {MAGE_ROW, 5, 3, 3, 25, 1},
    {MAGE_ROW, 20, 11, 7, 99, 19},       {MAGE_ROW, 29, 33, 21, 80, 125},
    {MAGE_ROW, 30, 37, 25, 95, 200},     {ROGUE_ROW, 0, 99, 99, 0, 0},
    {ROGUE_ROW, 1, 5, 1, 50, 1},         {ROGUE_ROW, 17, 27, 15, 99, 11},
    {ROGUE_ROW, 20, 29, 18, 99, 19},     {ROGUE_ROW, 21, 99, 99, 0, 0},
    {RANGER_ROW, 0, 3, 1, 30, 1},        {RANGER_ROW, 20, 23, 25, 95, 20},
    {RANGER_ROW, 29, 37, 30, 95, 100},   {RANGER_ROW, 30, 99, 99, 0, 0},
    {PRIEST_ROW, 0, 1, 1, 10, 1},        {PRIEST_ROW, 21, 11, 9, 55, 15},
    {PRIEST_ROW, 30, 39, 32, 99, 200},   {PALADIN_ROW, 1, 2, 2, 35, 2},
    {PALADIN_ROW, 18, 17, 15, 50, 18},   {PALADIN_ROW, 30, 39, 38, 95, 100},
  };
  // clang-format on
  for (const telling_row& t : rows) {
    const spell_record& r = spell_table[t.row][t.entry];
    SCOPED_TRACE("row " + std::to_string(t.row) + " entry " + std::to_string(t.entry));
    EXPECT_EQ(r.spell_level, t.level);
    EXPECT_EQ(r.spell_mana, t.mana);
    EXPECT_EQ(r.spell_fail, t.fail);
    EXPECT_EQ(r.spell_exp, t.exp);
  }
}

// Prayer names follow the 31 magic names in one array, so prayer n is at 31 + n. Index 61 is
// therefore prayer 30, the last.
TEST(SpellsTable, TellingNames) {
  EXPECT_STREQ(spell_names[0], "Magic Missile");
  EXPECT_STREQ(spell_names[5], "Find Hidden Traps/Doors");
  EXPECT_STREQ(spell_names[30], "Genocide");
  EXPECT_STREQ(spell_names[31], "Detect Evil");
  EXPECT_STREQ(spell_names[31 + 17], "Orb of Draining");
  EXPECT_STREQ(spell_names[61], "Holy Word");
}

// The rows follow the classes that have magic, and each opens at the level
// the class table says it first learns; every dash is the same record, and
// what a class can learn comes in order of level.
TEST(SpellsTable, RowsAgreeWithTheClassTable) {
  for (int row = 0; row < SPELL_CLASS_COUNT; ++row) {
    const class_record& cls = class_table[row + 1];
    SCOPED_TRACE(cls.name);
    EXPECT_NE(cls.spell_type, SPELL_TYPE_NONE);
    // Starts at the never level, so a row with nothing to learn would keep it and fail the
    // comparison with the class table.
    int lowest = SPELL_LEVEL_NEVER;
    int previous = 0;
    for (const spell_record& r : spell_table[row]) {
      if (r.spell_level == SPELL_LEVEL_NEVER) {
        EXPECT_EQ(r.spell_mana, 99);
        EXPECT_EQ(r.spell_fail, 0);
        EXPECT_EQ(r.spell_exp, 0);
        // Skipping here keeps the 99 of an unlearnable entry out of previous. The rogue's entry 0
        // is such a record and entry 1 has level 5, which would otherwise fail the order check.
        continue;
      }
      EXPECT_GE(r.spell_level, previous);
      EXPECT_LE(r.spell_fail, 99);
      previous = r.spell_level;
      if (r.spell_level < lowest) lowest = r.spell_level;
    }
    EXPECT_EQ(lowest, cls.first_spell_level);
  }
  EXPECT_EQ(class_table[0].spell_type, SPELL_TYPE_NONE);
}

// The four books of each kind hold every entry exactly once.
TEST(SpellsTable, BooksShareOutTheEntries) {
  uint32_t magic = 0;
  uint32_t prayers = 0;
  int magic_books = 0;
  int prayer_books = 0;
  for (const object_kind& k : std::span(object_kind_table, OBJECT_KIND_COUNT)) {
    if (k.category != CAT_MAGIC_BOOK && k.category != CAT_PRAYER_BOOK) continue;
    // A reference, so that the or below adds to the chosen running mask and not to a copy.
    uint32_t& held = k.category == CAT_MAGIC_BOOK ? magic : prayers;
    // Has to come before the or, because afterwards the book's own bits would always overlap.
    // Masks 0x7F for entries 0 to 6 and 0xFF80 for 7 to 15 share no bit and join to 0xFFFF.
    EXPECT_EQ(held & k.flags, 0u) << k.name;
    held |= k.flags;
    ++(k.category == CAT_MAGIC_BOOK ? magic_books : prayer_books);
  }
  EXPECT_EQ(magic_books, 4);
  EXPECT_EQ(prayer_books, 4);
  // Bits 0 to 30 set and bit 31 clear: 31 entries, none missing.
  EXPECT_EQ(magic, 0x7FFFFFFFu);
  EXPECT_EQ(prayers, 0x7FFFFFFFu);
}

}  // namespace
