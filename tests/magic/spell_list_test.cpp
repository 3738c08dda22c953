/*
 * Checks how likely a spell is to fail, how the spell list is drawn and how a spell or prayer is
 * picked from a book. The tests put class, level, statistic and mana straight onto the shared
 * player, queue key presses where a choice is needed, then compare results and screen rows.
 * become() leaves mana and known spells alone, so a test that depends on them sets them itself.
 * The failure sum also feeds the percentages in the list and choice tests, so changing it moves
 * those figures too.
 */
#include <gtest/gtest.h>

#include <string>

#include "magic/spells_fixture.h"

namespace {

using namespace class_rows;

class SpellsFailChance : public SpellsFixture {};

// The chance is the table's base, less 3 per level above the spell's own, less 3 per point of
// statistic adjustment, plus 5 per missing point of mana, held between 5 and 95. The ranger stands
// at the spell's own level and is 7 mana short: 40 - 6 + 35 = 69.
TEST_F(SpellsFailChance, ByLevelStatisticAndMana) {
  const struct {
    uint8_t cls;
    uint16_t level;
    uint8_t stat;
    int16_t mana;
    int entry;
    int expected;
  // clang-format off
  } cases[] = {
    {MAGE, 1, 18, 10, 0, 16},     // 22 - 0 - 3 x 2
    {MAGE, 1, 7, 10, 0, 25},      // adjustment 0 adds 3
    {MAGE, 10, 118, 10, 0, 5},    // 22 - 27 - 18, clamped
    {MAGE, 7, 68, 2, 8, 25},      // 30 - 6 - 9 + 5 x 2 short
    {MAGE, 37, 18, 5, 30, 95},    // 95 - 6 + 100, clamped
    {PRIEST, 3, 108, 0, 3, 14},   // wisdom, not intelligence: 25 - 6 - 15 + 10
    {ROGUE, 5, 15, 1, 1, 47},     // 50 - 3
    {RANGER, 9, 18, 0, 8, 69},    // 40 - 6 + 35
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(class_table[c.cls].name) + " entry " + std::to_string(c.entry));
    become(c.cls, c.level, c.stat);
    // With intelligence this low, a sum that read it instead of wisdom could not come to 14.
    if (c.cls == PRIEST) player.stat_use[STAT_INT] = 3;
    player.record.mana = c.mana;
    EXPECT_EQ(spell_fail_chance(c.entry), c.expected);
  }
}

class SpellsList : public SpellsFixture {
 protected:
  void SetUp() override {
    SpellsFixture::SetUp();
    // The x's show which cells the list wipes and which it leaves, and so the column it starts in.
    for (int r = 0; r < SCREEN_ROWS; ++r) put_text(std::string(79, 'x').c_str(), r, 0);
  }
  static std::string xs(int n) { return std::string(n, 'x'); }
};

TEST_F(SpellsList, WithNotesAtColumn22) {
  become(MAGE, 3, 18);
  player.record.mana = 10;
  know({0, 1});
  player.spells_worked = 1u << 0;
  player.spells_forgotten = 1u << 2;
  // Entry 3 is left out so that the two ways of lettering differ. Counting from first entry 0
  // makes entry 4 an e, while -1 in the next test letters by position and makes it a d.
  const int entries[] = {0, 1, 2, 4};
  show_spell_list(entries, 4, true, 0);
  EXPECT_EQ(row(0), xs(79));
  EXPECT_EQ(row(1), xs(22) + "     Name" + std::string(26, ' ') + "Lv Mana Fail");
  EXPECT_EQ(row(2), xs(22) + "  a) Magic Missile                  1    1  10%");
  EXPECT_EQ(row(3), xs(22) + "  b) Detect Monsters                1    1  11% untried");
  EXPECT_EQ(row(4), xs(22) + "  c) Phase Door                     1    2  12% forgotten");
  EXPECT_EQ(row(5), xs(22) + "  e) Cure Light Wounds              3    3  19% unknown");
  EXPECT_EQ(row(6), xs(22));
  EXPECT_EQ(row(24), xs(22));
}

TEST_F(SpellsList, WithoutNotesAtColumn31LetteredInOrder) {
  become(MAGE, 3, 18);
  player.record.mana = 10;
  player.spells_forgotten = 1u << 2;
  const int entries[] = {0, 1, 2, 4};
  show_spell_list(entries, 4, false, -1);
  EXPECT_EQ(row(1), xs(31) + "     Name" + std::string(26, ' ') + "Lv Mana Fail");
  EXPECT_EQ(row(2), xs(31) + "  a) Magic Missile                  1    1  10%");
  EXPECT_EQ(row(4), xs(31) + "  c) Phase Door                     1    2  12%");
  EXPECT_EQ(row(5), xs(31) + "  d) Cure Light Wounds              3    3  19%");
}

TEST_F(SpellsList, ShowsAtMost22Entries) {
  become(MAGE, 40, 18);
  int entries[25];
  for (int i = 0; i < 25; ++i) entries[i] = i;
  show_spell_list(entries, 25, false, -1);
  // The heading takes row 1 and 22 entries take rows 2 to 23, so the last one shown is index 21,
  // letter v.
  EXPECT_EQ(row(23), xs(31) + "  v) Sleep III                     13    7   5%");
  EXPECT_EQ(row(24), xs(31));
}

class SpellsChoose : public SpellsFixture {
 protected:
  void SetUp() override {
    SpellsFixture::SetUp();
    become(MAGE, 9, 18);
    player.record.mana = 20;
    know({7, 9, 15});
    carry(spell_kinds::MAGIK_I);
  }
  int entry = -1;
  int chance = -1;
};

TEST_F(SpellsChoose, LettersStartAtTheBooksFirstEntry) {
  // The book opens at entry 7, so b means entry 8, which is not known, and the choice goes on
  // until c gives entry 9.
  headless_set_keys("b c");
  EXPECT_EQ(choose_book_spell("Cast which spell?", 0, entry, chance), 1);
  EXPECT_EQ(screen_row(0, 0), "(Spells a-i, *=List, <ESCAPE>=exit) Cast which spell?");
  EXPECT_TRUE(history_has("You don't know that spell."));
  EXPECT_EQ(entry, 9);
  EXPECT_EQ(chance, 12);
  EXPECT_EQ(row(0), "");
}

TEST_F(SpellsChoose, StarShowsTheListUntilTheChoice) {
  headless_set_keys("*a");
  EXPECT_EQ(choose_book_spell("Cast which spell?", 0, entry, chance), 1);
  EXPECT_EQ(screen_row(1, 2), pad(31, "  a) Confusion                      3    4   6%"));
  EXPECT_EQ(screen_row(1, 3), pad(31, "  c) Trap/Door Destruction          5    5  12%"));
  EXPECT_EQ(entry, 7);
  EXPECT_EQ(row(2), "");
}

TEST_F(SpellsChoose, UpperCaseAsksFirst) {
  // Refusing an upper-case choice returns to the prompt, so the escape is what ends it with 0.
  headless_set_keys("An\x1b");
  EXPECT_EQ(choose_book_spell("Cast which spell?", 0, entry, chance), 0);
  EXPECT_EQ(screen_row(1, 0), "Cast Confusion (4 mana, 6% fail)? [y/n]");

  headless_set_keys("Ay");
  EXPECT_EQ(choose_book_spell("Cast which spell?", 0, entry, chance), 1);
  EXPECT_EQ(entry, 7);
}

TEST_F(SpellsChoose, CastingBeyondTheManaIsConfirmed) {
  player.record.mana = 3;
  headless_set_keys("cn");
  EXPECT_EQ(choose_book_spell("Cast which spell?", 0, entry, chance), 0);
  EXPECT_EQ(screen_row(1, 0), "You summon your limited strength to cast this one! Confirm? [y/n]");
  headless_set_keys("cy");
  EXPECT_EQ(choose_book_spell("Cast which spell?", 0, entry, chance), 1);
  // 30 - 12 - 6 + 5 x 2 short.
  EXPECT_EQ(chance, 22);
}

TEST_F(SpellsChoose, OnlyKnownEntriesTheLevelReaches) {
  player.record.level = 8;  // Turn Stone to Mud needs 9
  // Replaces the known set with entry 15 alone, so nothing castable is left at level 8 and the
  // answer is -1, not the 0 of a cancelled choice.
  player.spells_learned = 1u << 15;
  EXPECT_EQ(choose_book_spell("Cast which spell?", 0, entry, chance), -1);
  player.spells_learned = 0;
  EXPECT_EQ(choose_book_spell("Cast which spell?", 0, entry, chance), -1);
}

TEST_F(SpellsChoose, PrayersAskTheGods) {
  become(PRIEST, 1, 18);
  player.spells_learned = 1u << 1;  // Cure Light Wounds costs 2
  player.record.mana = 0;
  // The mage's book has to go first so that the prayer book takes slot 0, the one passed below.
  pack_remove_one(0);
  carry(spell_kinds::BEGINNERS_HANDBOOK);
  headless_set_keys("by");
  EXPECT_EQ(choose_book_spell("Recite which prayer?", 0, entry, chance), 1);
  EXPECT_EQ(screen_row(1, 0), "The gods may think you presumptuous for this! Confirm? [y/n]");
  EXPECT_EQ(entry, 1);
}

}  // namespace
