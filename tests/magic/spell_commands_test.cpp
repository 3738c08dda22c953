/*
 * Runs the browse and study commands on scripted keys and checks the messages, the screens and the
 * player's spell state. A test makes a character with become, marks known spells with know, fills
 * the pack, queues keys and then calls the command. screen_row reads the screen as it stood at a
 * given key, counted from 0, while row reads what is left afterwards. A free_turn of 1 means the
 * command took no time, and an input_eof_count of 0 that it asked for no more keys than were
 * queued.
 */
#include <gtest/gtest.h>

#include <string>

#include "magic/spell_commands.h"
#include "magic/spells_fixture.h"
#include "player/command_table.h"
#include "player/commands.h"
#include "player/turn.h"
#include "support/steer.h"

namespace {

using namespace class_rows;

const char* latest_message() { return term.message_history[term.message_history_index]; }

void empty_pack() {
  while (pack.count > 0) pack_remove_one(0);
}

class SpellsBrowse : public SpellsFixture {};

// Each row clears the obstacle reported by the row before and keeps the later ones, so the
// messages prove the order of the checks: book, sight, light, confusion. The first row is blind,
// unlit and confused as well, yet hears only about the book.
TEST_F(SpellsBrowse, RefusalsInOrder) {
  const struct {
    const char* what;
    bool book;
    int16_t blind;
    bool lit;
    int16_t confused;
    const char* message;
  // clang-format off
  } cases[] = {
    {"no book", false, 5, false, 5, "You are not carrying any books."},
    {"blind", true, 5, false, 5, "You can't see to read your spell book!"},
    {"dark", true, 0, false, 5, "You have no light to read by."},
    {"confused", true, 0, true, 5, "You are too confused."},
  };
  // clang-format on
  become(MAGE, 1, 18);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    empty_pack();
    // The row without a book carries a ration, so the refusal means no book among the items and
    // not just an empty pack.
    carry(c.book ? spell_kinds::BEGINNERS_MAGIK : inventory_kinds::RATION);
    player.condition.blind_count = c.blind;
    player.condition.confusion_count = c.confused;
    cave.grid[PLAYER_Y][PLAYER_X].flags = c.lit ? CELL_PERM_LIT : 0;
    // A message still pending would make the next one wait for a key, and this test queues none.
    term.message_pending = 0;
    turn.free_turn = 0;
    browse_command();
    EXPECT_STREQ(latest_message(), c.message);
    EXPECT_EQ(turn.free_turn, 1);
  }
  EXPECT_EQ(term.input_eof_count, 0);
}

TEST_F(SpellsBrowse, OnlyTheClassesOwnKindOfBook) {
  const struct {
    uint8_t cls;
    uint16_t book;
  // clang-format off
  } cases[] = {
    {WARRIOR, spell_kinds::BEGINNERS_MAGIK},
    {MAGE, spell_kinds::BEGINNERS_HANDBOOK},
    {PRIEST, spell_kinds::BEGINNERS_MAGIK},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(class_table[c.cls].name);
    become(c.cls, 5, 18);
    empty_pack();
    carry(c.book);
    term.message_pending = 0;
    headless_set_keys("a");
    browse_command();
    EXPECT_STREQ(latest_message(), "You do not understand the language.");
  }
  EXPECT_EQ(term.input_eof_count, 0);
}

TEST_F(SpellsBrowse, ListsTheBookWithNotes) {
  become(MAGE, 9, 18);
  player.record.mana = 20;
  know({7});
  carry(spell_kinds::MAGIK_I);
  headless_set_keys("a ");
  browse_command();
  // Key 0, the a, chose the book, so screen 1 is the list while it waits for the space.
  EXPECT_EQ(screen_row(1, 0), pad(23, "[Press any key to continue.]"));
  // Spell 7 is known but not yet cast, hence untried; Lightning Bolt, spell 8, is not known.
  EXPECT_EQ(screen_row(1, 2), pad(22, "  a) Confusion                      3    4   6% untried"));
  EXPECT_EQ(screen_row(1, 3), pad(22, "  b) Lightning Bolt                 5    4  12% unknown"));
  EXPECT_EQ(row(2), "");
  EXPECT_EQ(turn.free_turn, 1);
  EXPECT_EQ(term.input_eof_count, 0);
}

// The Rogue can never learn Magic Missile or Stinking Cloud; the letters
// still count from the book's first entry.
TEST_F(SpellsBrowse, LeavesOutWhatTheClassCanNeverLearn) {
  become(ROGUE, 5, 18);
  carry(spell_kinds::BEGINNERS_MAGIK);
  headless_set_keys("a ");
  browse_command();
  // The rows close up but the letters do not: with a left out, b sits on row 2 and f on row 6, and
  // row 7 is blank because g is left out too.
  EXPECT_EQ(screen_row(1, 2), pad(22, "  b) Detect Monsters                5    1  49% unknown"));
  EXPECT_EQ(screen_row(1, 6), pad(22, "  f) Find Hidden Traps/Doors       13    5  95% unknown"));
  EXPECT_EQ(screen_row(1, 7), "");
}

class SpellsStudy : public SpellsFixture {};

// No row puts a book in the pack, so these refusals come before any search for one. The priest is
// blind and in the dark but hears only that there is nothing to learn, since neither condition
// stops prayers.
TEST_F(SpellsStudy, RefusalsTakeNoTime) {
  const struct {
    const char* what;
    uint8_t cls;
    int16_t blind;
    bool lit;
    int16_t confused;
    uint8_t new_spells;
    const char* message;
  // clang-format off
  } cases[] = {
    {"confused", MAGE, 0, true, 5, 1, "You are too confused."},
    {"blind", MAGE, 5, true, 0, 1, "You can't see to read your spell book!"},
    {"dark", MAGE, 0, false, 0, 1, "You have no light to read by."},
    {"nothing to learn", MAGE, 0, true, 0, 0, "You can't learn any new spells!"},
    {"no prayers to learn", PRIEST, 5, false, 0, 0, "You can't learn any new prayers!"},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    become(c.cls, 5, 18);
    player.condition.blind_count = c.blind;
    player.condition.confusion_count = c.confused;
    cave.grid[PLAYER_Y][PLAYER_X].flags = c.lit ? CELL_PERM_LIT : 0;
    player.condition.new_spells = c.new_spells;
    term.message_pending = 0;
    turn.free_turn = 0;
    study_command();
    EXPECT_STREQ(latest_message(), c.message);
    EXPECT_EQ(turn.free_turn, 1);
    EXPECT_EQ(player.spells_learned, 0u);
  }
  EXPECT_EQ(term.input_eof_count, 0);
}

TEST_F(SpellsStudy, ThePickedSpellLeavesTheList) {
  become(MAGE, 2, 68);
  player.condition.new_spells = 3;
  carry(spell_kinds::BEGINNERS_MAGIK);
  // The z is no letter on the list and changes nothing. The first c learns spell 2, the second
  // learns spell 3, which has taken over the letter, and Escape leaves with one of the three still
  // to learn.
  headless_set_keys("zcc\x1b");
  study_command();
  // After Phase Door, Light Area moves up to c and the old last line goes.
  EXPECT_EQ(screen_row(2, 4), pad(31, "  c) Light Area                     1    2  24%"));
  EXPECT_EQ(screen_row(2, 5), "");
  EXPECT_EQ(player.spells_learned, (1u << 2) | (1u << 3));
  EXPECT_EQ(player.spell_order[0], 2);
  EXPECT_EQ(player.spell_order[1], 3);
  EXPECT_EQ(player.spell_order[2], SPELL_ORDER_EMPTY);
  EXPECT_EQ(player.condition.new_spells, 1);
  EXPECT_EQ(player.record.max_mana, 5);  // 2 x 2 + 1
  // Something was learned before Escape, so the turn is spent.
  EXPECT_EQ(turn.free_turn, 0);
  EXPECT_EQ(row(2), "");
}

TEST_F(SpellsStudy, GivingUpAtOnceTakesNoTime) {
  become(MAGE, 1, 18);
  player.condition.new_spells = 1;
  carry(spell_kinds::BEGINNERS_MAGIK);
  headless_set_keys("\x1b");
  study_command();
  EXPECT_EQ(player.spells_learned, 0u);
  EXPECT_EQ(player.condition.new_spells, 1);
  EXPECT_EQ(player.record.max_mana, 0);
  EXPECT_EQ(turn.free_turn, 1);
}

TEST_F(SpellsStudy, MissingBookKeepsTheShortfall) {
  become(MAGE, 9, 18);
  // A level 9 mage with adjustment 3 may know 9 spells, so 6 known leave the shortfall of 3 set
  // below. Of the missing ones this book holds only spell 6, so one is learned and 2 remain.
  know({0, 1, 2, 3, 4, 5});
  player.record.max_mana = 14;
  player.condition.new_spells = 3;
  carry(spell_kinds::BEGINNERS_MAGIK);
  headless_set_keys(" a");
  study_command();
  EXPECT_TRUE(history_has("You seem to be missing a book."));
  EXPECT_TRUE(player.spells_learned & (1u << 6));
  EXPECT_EQ(player.spell_order[6], 6);
  EXPECT_EQ(player.condition.new_spells, 2);
  EXPECT_EQ(term.input_eof_count, 0);
}

TEST_F(SpellsStudy, EveryMagicBookInThePackOffersItsSpells) {
  become(MAGE, 9, 18);
  know({0, 1, 2, 3, 4, 5, 6});
  player.record.mana = 20;
  player.condition.new_spells = 1;
  carry(spell_kinds::BEGINNERS_MAGIK);
  carry(spell_kinds::MAGIK_I);
  headless_set_keys("b");
  study_command();
  // Spells 0 to 6 are known and get no line, so the letters start with the second book and b is
  // Lightning Bolt, spell 8.
  EXPECT_EQ(screen_row(0, 2), pad(31, "  a) Confusion                      3    4   6%"));
  EXPECT_EQ(player.spells_learned, 0x7Fu | (1u << 8));
  EXPECT_EQ(player.spell_order[7], 8);
}

TEST_F(SpellsStudy, StudyingAForgottenSpellBringsItBack) {
  become(MAGE, 1, 18);
  player.spells_forgotten = 1u << 2;
  player.condition.new_spells = 1;
  carry(spell_kinds::BEGINNERS_MAGIK);
  headless_set_keys("c");
  study_command();
  EXPECT_EQ(player.spells_learned, 1u << 2);
  EXPECT_EQ(player.spells_forgotten, 0u);
}

TEST_F(SpellsStudy, PrayersNeedNoBookNorSight) {
  become(PRIEST, 1, 18);
  player.condition.new_spells = 1;
  player.condition.blind_count = 5;
  cave.grid[PLAYER_Y][PLAYER_X].flags = 0;
  // Fixes the random choice on the first of four candidates, Detect Evil, which is prayer 0.
  ASSERT_TRUE(steer([] { return random_upto(4) == 1; }));
  study_command();
  EXPECT_EQ(player.spells_learned, 1u);
  EXPECT_TRUE(history_has("You have learned the prayer of Detect Evil."));
  EXPECT_EQ(player.condition.new_spells, 0);
  EXPECT_TRUE(player.condition.status & STATUS_REDRAW_STUDY);
}

class SpellsKeys : public SpellsFixture {};

// The text of the refusal tells which command a key reached, so no book or list is needed.
TEST_F(SpellsKeys, StudyAndBrowseKeysReachTheirCommands) {
  become(WARRIOR, 5, 18);
  perform_command('G');
  EXPECT_STREQ(latest_message(), "You can't learn any new spells!");
  EXPECT_EQ(turn.free_turn, 1);
  term.message_pending = 0;
  perform_command('P');
  EXPECT_STREQ(latest_message(), "You are not carrying any books.");
  EXPECT_EQ(turn.free_turn, 1);
}

}  // namespace
