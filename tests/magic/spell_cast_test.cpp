/*
 * Runs the cast and pray commands with scripted keys and checks mana, experience, fainting and
 * whether the turn was used. A typical test picks a class with become(), teaches entries with
 * know(), sets the mana, carries the book, steers the dice and then queues the keys. The keys
 * choose the book, then the spell, then answer further questions such as a direction or a
 * confirmation. The lambda given to steer() must make its draws in the order and with the ranges
 * the command uses, because the command repeats them.
 */
#include <gtest/gtest.h>

#include "magic/spell_commands.h"
#include "magic/spells_fixture.h"
#include "player/command_table.h"
#include "player/turn.h"
#include "support/steer.h"

namespace {

using namespace class_rows;

// Gives only the newest message. When a command prints several, the earlier ones have to be looked
// for with history_has().
const char* latest_message() { return term.message_history[term.message_history_index]; }

class SpellsCast : public SpellsFixture {
 protected:
  void SetUp() override {
    // The base setup goes first, so the factor set below holds whatever the base puts there.
    SpellsFixture::SetUp();
    player.record.exp_factor = 100;
  }
};

TEST_F(SpellsCast, RefusalsTakeNoTime) {
  enum class carrying { nothing, ration, magic_book, prayer_book };
  // Rows with several hindrances fix the order of the checks: blindness before darkness, darkness
  // before confusion. In the two rows with the wrong class the book does suit the command, so only
  // the class can be the cause.
  const struct {
    const char* what;
    bool pray;
    uint8_t cls;
    carrying carried;
    int16_t blind;
    bool lit;
    int16_t confused;
    const char* message;
  // clang-format off
  } cases[] = {
    {"blind caster", false, MAGE, carrying::magic_book, 5, false, 5, "You can't see to read your spell book!"},
    {"blind priest", true, PRIEST, carrying::prayer_book, 5, false, 5, "You can't see to read your prayer!"},
    {"dark", false, MAGE, carrying::magic_book, 0, false, 5, "You have no light to read by."},
    {"dark prayer", true, PRIEST, carrying::prayer_book, 0, false, 5, "You have no light to read by."},
    {"confused", true, PRIEST, carrying::prayer_book, 0, true, 5, "You are too confused."},
    {"priest casting", false, PRIEST, carrying::magic_book, 0, true, 0, "You can't cast spells!"},
    {"mage praying", true, MAGE, carrying::prayer_book, 0, true, 0,
     "Pray hard enough and your prayers may be answered."},
    {"empty pack", true, PRIEST, carrying::nothing, 0, true, 0, "But you are not carrying anything!"},
    {"no spell-book", false, MAGE, carrying::prayer_book, 0, true, 0, "But you are not carrying any spell-books!"},
    {"no holy book", true, PRIEST, carrying::ration, 0, true, 0, "You are not carrying any Holy Books!"},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    become(c.cls, 5, 18);
    while (pack.count > 0) pack_remove_one(0);
    if (c.carried == carrying::ration) carry(inventory_kinds::RATION);
    // The book is chosen apart from the class, so a mage can hold only a prayer book and must then
    // be told that there is no spell-book.
    if (c.carried == carrying::magic_book) carry(spell_kinds::BEGINNERS_MAGIK);
    if (c.carried == carrying::prayer_book) carry(spell_kinds::BEGINNERS_HANDBOOK);
    player.condition.blind_count = c.blind;
    player.condition.confusion_count = c.confused;
    cave.grid[PLAYER_Y][PLAYER_X].flags = c.lit ? CELL_PERM_LIT : 0;
    // A message still pending from the previous row could make the command wait for a key, and no
    // keys are queued in this test.
    term.message_pending = 0;
    // Starts at 0 so that the 1 checked below must have been set by the command itself.
    turn.free_turn = 0;
    if (c.pray) pray_command(); else cast_command();
    EXPECT_STREQ(latest_message(), c.message);
    EXPECT_EQ(turn.free_turn, 1);
  }
  // Shows that none of the refusals tried to read a key.
  EXPECT_EQ(term.input_eof_count, 0);
}

TEST_F(SpellsCast, NothingKnownInTheBook) {
  // No entry is taught after this, so the book itself is accepted and the refusal comes from
  // finding nothing known in it.
  become(MAGE, 5, 18);
  carry(spell_kinds::BEGINNERS_MAGIK);
  headless_set_keys("a");
  cast_command();
  EXPECT_STREQ(latest_message(), "You don't know any spells in that book.");
  EXPECT_EQ(turn.free_turn, 1);

  become(PRIEST, 5, 18);
  pack_remove_one(0);
  carry(spell_kinds::BEGINNERS_HANDBOOK);
  term.message_pending = 0;
  headless_set_keys("a");
  pray_command();
  EXPECT_STREQ(latest_message(), "You don't know any prayers in that book.");
  EXPECT_EQ(turn.free_turn, 1);
}

TEST_F(SpellsCast, FirstSuccessGivesExperienceOnce) {
  become(MAGE, 1, 18);
  know({0});
  player.record.mana = 2;
  carry(spell_kinds::BEGINNERS_MAGIK);
  ASSERT_TRUE(steer([] { return random_upto(100) == 16; }));  // the chance is 16: not below it
  // Magic Missile asks where to fly: right, along the empty floor.
  headless_set_keys("aa6");
  cast_command();
  EXPECT_EQ(turn.free_turn, 0);
  EXPECT_EQ(player.record.experience, 4);
  EXPECT_EQ(player.spells_worked, 1u);
  // The spell costs 1 of the 2 mana, which leaves just enough for the second cast.
  EXPECT_EQ(player.record.mana, 1);

  ASSERT_TRUE(steer([] { return random_upto(100) == 100; }));
  headless_set_keys("aa6");
  cast_command();
  // Entry 0 is already marked in spells_worked, so another success adds no experience but still
  // costs mana.
  EXPECT_EQ(player.record.experience, 4);
  EXPECT_EQ(player.record.mana, 0);
}

TEST_F(SpellsCast, FailureStillCostsMana) {
  become(MAGE, 1, 18);
  know({0});
  player.record.mana = 2;
  carry(spell_kinds::BEGINNERS_MAGIK);
  // One below the chance of 16 is the highest roll that still fails.
  ASSERT_TRUE(steer([] { return random_upto(100) == 15; }));
  // No direction key is queued, because a failed spell never gets as far as asking for one.
  headless_set_keys("aa");
  cast_command();
  EXPECT_STREQ(latest_message(), "You failed to get the spell off!");
  EXPECT_EQ(turn.free_turn, 0);
  EXPECT_EQ(player.record.experience, 0);
  EXPECT_EQ(player.spells_worked, 0u);
  EXPECT_EQ(player.record.mana, 1);
}

TEST_F(SpellsCast, PrayerFailureLosesConcentration) {
  become(PRIEST, 1, 18);
  know({0});
  player.record.mana = 1;
  carry(spell_kinds::BEGINNERS_HANDBOOK);
  // Detect Evil: 10 - 6 = 4, raised to 5.
  ASSERT_TRUE(steer([] { return random_upto(100) == 4; }));
  headless_set_keys("aa");
  pray_command();
  EXPECT_STREQ(latest_message(), "You lost your concentration!");
  EXPECT_EQ(player.record.mana, 0);
}

TEST_F(SpellsCast, CastingBeyondTheManaFaints) {
  become(MAGE, 5, 18);
  know({9});  // Trap/Door Destruction costs 5; the chance is 30 - 6 + 10 = 34
  player.record.mana = 3;
  player.record.mana_fraction = 1234;
  carry(spell_kinds::MAGIK_I);
  // The three draws are the failure roll, the length of the faint and the risk to health. A roll
  // of 34 is not below the chance of 34, so the spell works; 7 becomes the paralysis count, and a
  // 2 on the last draw spares the constitution.
  ASSERT_TRUE(steer([] { return random_upto(100) == 34 && random_upto(10) == 7 && random_upto(3) == 2; }));
  headless_set_keys("acy");
  cast_command();
  EXPECT_STREQ(latest_message(), "You faint from the effort!");
  EXPECT_EQ(player.condition.paralysis_count, 7);
  EXPECT_EQ(player.record.mana, 0);
  // The fraction is cleared along with the whole points, so nothing is left over from the 1234 set
  // above.
  EXPECT_EQ(player.record.mana_fraction, 0);
  EXPECT_EQ(player.record.experience, 32);
  EXPECT_EQ(player.stat_cur[STAT_CON], 10);
  EXPECT_EQ(turn.free_turn, 0);
}

TEST_F(SpellsCast, FaintingMayDamageHealth) {
  become(PRIEST, 1, 18);
  know({1});  // Cure Light Wounds costs 2; the chance is 15 - 6 + 10 = 19
  player.record.mana = 0;
  carry(spell_kinds::BEGINNERS_HANDBOOK);
  // The cure rolls its 3d3 between the failure roll and the faint.
  ASSERT_TRUE(steer([] { return random_upto(100) == 50 && roll_dice(3, 3) > 0 && random_upto(10) == 4 && random_upto(3) == 1; }));
  // The y accepts casting without enough mana, and the blank gets past the first of the two faint
  // messages.
  headless_set_keys("aby ");
  pray_command();
  EXPECT_TRUE(history_has("You faint from fatigue!"));
  EXPECT_STREQ(latest_message(), "You have damaged your health!");
  EXPECT_EQ(player.condition.paralysis_count, 4);
  // A 1 on the last draw costs a point of constitution, from 10 down to 9.
  EXPECT_EQ(player.stat_cur[STAT_CON], 9);
  EXPECT_EQ(term.input_eof_count, 0);
}

TEST_F(SpellsCast, DecliningCostsNothing) {
  become(MAGE, 5, 18);
  know({9});
  player.record.mana = 3;
  carry(spell_kinds::MAGIK_I);
  const uint32_t state = rng_get_state();
  headless_set_keys("acn");
  cast_command();
  EXPECT_EQ(turn.free_turn, 1);
  EXPECT_EQ(player.record.mana, 3);
  // An unchanged generator state proves that the question comes before the failure roll.
  EXPECT_EQ(rng_get_state(), state);

  // The b names a spell in the book that has not been learned. The blank gets past the message,
  // and ESC then leaves the spell question.
  headless_set_keys("ab \x1b");
  cast_command();
  EXPECT_TRUE(history_has("You don't know that spell."));
  EXPECT_EQ(turn.free_turn, 1);
  EXPECT_EQ(player.record.mana, 3);
  EXPECT_EQ(term.input_eof_count, 0);
}

TEST_F(SpellsCast, GivingUpTheDirectionCostsNothingButTheFailureRollIsMade) {
  become(MAGE, 1, 18);
  know({0});
  player.record.mana = 2;
  carry(spell_kinds::BEGINNERS_MAGIK);
  ASSERT_TRUE(steer([] { return random_upto(100) == 50; }));
  // Taken after steer(), so it is the state from which the command makes its first draw.
  const uint32_t before = rng_get_state();
  headless_set_keys("aa\x1b");
  cast_command();
  const uint32_t after = rng_get_state();
  EXPECT_EQ(turn.free_turn, 1);
  EXPECT_EQ(player.record.mana, 2);
  EXPECT_EQ(player.spells_worked, 0u);
  EXPECT_EQ(player.record.experience, 0);
  // The failure die was thrown before the question, and nothing after.
  rng_set_state(before - 1);  // setting a state adds 1 to the value
  // Makes sure the generator really is back at the starting state; otherwise the comparison below
  // would mean nothing.
  ASSERT_EQ(rng_get_state(), before);
  (void)random_upto(100);
  EXPECT_EQ(rng_get_state(), after);
}

TEST_F(SpellsCast, FoodRefusedByAnObjectUnderfootStillCountsAsCast) {
  constexpr uint16_t MAGIK_II = 320;          // magic entries 16..23
  constexpr uint16_t WORDS_OF_WISDOM = 323;   // prayer entries 8..15
  const struct {
    bool pray;
    uint8_t cls;
    uint16_t level;
    int entry;
    uint16_t book;
    // The second letter is the entry's place in its book: entry 13 in a book that begins at 8 is
    // the sixth, so f, while entry 16 is the first of its own.
    const char* keys;
    int16_t mana_after;       // 10 less the spell's mana
    int32_t experience;       // four times the spell's experience
  } cases[] = {
      {false, MAGE, 9, 16, MAGIK_II, "aa", 3, 4 * 19},
      {true, PRIEST, 7, 13, WORDS_OF_WISDOM, "af", 5, 4 * 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pray ? "prayed" : "cast");
    while (pack.count > 0) pack_remove_one(0);
    // Both rows use the same player, so the marks and experience of the first must go, or the
    // second would not count as a first success.
    player.spells_learned = 0;
    player.spells_worked = 0;
    player.record.experience = 0;
    become(c.cls, c.level, 18);
    know({c.entry});
    player.record.mana = 10;
    carry(c.book);
    // Something already lies underfoot.
    const int16_t slot = lists.object_top++;
    make_item(lists.floor_item_list[slot], inventory_kinds::RATION);
    // The cell has to point at the new list entry; without that link the spell would find the
    // floor empty.
    cave.grid[PLAYER_Y][PLAYER_X].object_slot = static_cast<uint8_t>(slot);
    ASSERT_TRUE(steer([] { return random_upto(100) == 100; }));
    headless_set_keys(c.keys);
    term.message_pending = 0;
    if (c.pray) pray_command(); else cast_command();
    EXPECT_STREQ(latest_message(), "There is already an object under you.");
    EXPECT_EQ(turn.free_turn, 1) << "no time passes";
    EXPECT_EQ(player.record.mana, c.mana_after);
    EXPECT_EQ(player.record.experience, c.experience);
    // Exactly one bit, that of the entry cast: although no food appears and no time passes, the
    // spell counts as worked and its mana is spent.
    EXPECT_EQ(player.spells_worked, 1u << c.entry);
    EXPECT_EQ(cave.grid[PLAYER_Y][PLAYER_X].object_slot, slot) << "nothing is made";
    EXPECT_EQ(lists.object_top, slot + 1);
  }
  EXPECT_EQ(term.input_eof_count, 0);
}

TEST_F(SpellsCast, TheCastAndPrayKeysCarryOutTheCommands) {
  const struct {
    uint8_t cls;
    uint8_t key;
    uint16_t book;
    const char* keys;
    int16_t mana_after;
  // clang-format off
  } cases[] = {
      {MAGE, 'm', spell_kinds::BEGINNERS_MAGIK, "ab", 0},      // Detect Monsters: 1 mana
      {PRIEST, 'p', spell_kinds::BEGINNERS_HANDBOOK, "aa", 0}, // Detect Evil: 1 mana
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<char>(c.key));
    while (pack.count > 0) pack_remove_one(0);
    player.spells_learned = 0;
    player.spells_worked = 0;
    become(c.cls, 1, 18);
    // The mage gets entry 1 because entry 0, Magic Missile, would also ask for a direction.
    know({c.key == 'm' ? 1 : 0});
    player.record.mana = 1;
    carry(c.book);
    ASSERT_TRUE(steer([] { return random_upto(100) == 100; }));
    headless_set_keys(c.keys);
    // Set to 1 beforehand so that the 0 checked below shows the command ran and used the turn.
    turn.free_turn = 1;
    // Goes through the key lookup instead of calling the command directly, so a key bound to the
    // wrong command would show up here.
    perform_command(c.key);
    EXPECT_EQ(turn.free_turn, 0);
    EXPECT_EQ(player.record.mana, c.mana_after);
    EXPECT_NE(player.spells_worked, 0u);
  }
}

}  // namespace
