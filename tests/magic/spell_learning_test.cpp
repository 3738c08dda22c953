/*
 * Checks how many spells a character may know, which ones are forgotten or remembered when level
 * or statistic changes, and how the mana pool follows. Tests set up the player with become and
 * know, then call the update functions directly or set them off through studying, a changed
 * statistic or gained experience. Spells are bits in spells_learned and spells_forgotten, while
 * spell_order keeps the order of learning. A message that follows an unacknowledged one needs a
 * key, which is why spaces are queued.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "magic/spell_commands.h"
#include "magic/spells_fixture.h"
#include "player/stats.h"
#include "player/turn.h"
#include "support/steer.h"

namespace {

using namespace class_rows;

class SpellsLearning : public SpellsFixture {
 protected:
  // Counts lines and not occurrences, so a test can require that a message came exactly once.
  static int history_count(const char* part) {
    int n = 0;
    for (const auto& line : term.message_history) {
      if (std::strstr(line, part) != nullptr) ++n;
    }
    return n;
  }
};

TEST_F(SpellsLearning, NewMageLearnsMagicMissileWithTwoMana) {
  become(MAGE, 1, 18);
  // Text left on row 5 shows whether learn_first_spells clears the screen.
  put_text("left over", 5, 30);
  learn_first_spells();
  EXPECT_EQ(row(5), "");
  EXPECT_EQ(row(0), "You can learn some new spells now.");
  EXPECT_EQ(player.condition.new_spells, 1);
  EXPECT_TRUE(player.condition.status & STATUS_REDRAW_STUDY);
  // Being allowed a spell gives no mana yet; the pool stays 0 until one is known.
  EXPECT_EQ(player.record.max_mana, 0);

  carry(spell_kinds::BEGINNERS_MAGIK);
  headless_set_keys(" a");  // the space acknowledges the message
  study_command();
  EXPECT_EQ(player.spells_learned, 1u);
  EXPECT_EQ(player.spell_order[0], 0);
  EXPECT_EQ(player.spell_order[1], SPELL_ORDER_EMPTY);
  EXPECT_EQ(player.condition.new_spells, 0);
  // Level 1, adjustment 3: 1 x 3 / 2 + 1.
  EXPECT_EQ(player.record.max_mana, 2);
  // A pool that grows from 0 starts full.
  EXPECT_EQ(player.record.mana, 2);
  EXPECT_EQ(turn.free_turn, 0);
}

TEST_F(SpellsLearning, NewPriestIsGrantedAPrayerAtRandom) {
  become(PRIEST, 1, 18);
  learn_first_spells();
  EXPECT_EQ(player.condition.new_spells, 1);
  // The four prayers of level 1 are the candidates; the third is Bless.
  ASSERT_TRUE(steer([] { return random_upto(4) == 3; }));
  headless_set_keys(" ");
  // Nothing between the steer and this call may draw a random number, or another prayer could be
  // granted.
  study_command();
  EXPECT_EQ(player.spells_learned, 1u << 2);
  EXPECT_EQ(player.spell_order[0], 2);
  EXPECT_TRUE(history_has("You have learned the prayer of Bless."));
  EXPECT_EQ(player.record.max_mana, 2);
  EXPECT_EQ(turn.free_turn, 0);
}

// Levels count from the class's first spell level: rogues start at 5, so level 5 counts as 1 and
// level 4 as none. Adjustment 3 allows 1 spell a level, 4 allows 3 / 2, 6 allows 2 and 7 allows 5
// / 2. A level 3 priest with adjustment 6 thus gets 3 x 2 = 6. Statistics above 18 stand for
// 18/xx, so 68 is 18/50.
TEST_F(SpellsLearning, AllowedCountByLevelAndStatistic) {
  const struct {
    uint8_t cls;
    uint16_t level;
    uint8_t stat;
    int expected;
  // clang-format off
  } cases[] = {
    {MAGE, 1, 18, 1},      // adjustment 3: one a level
    {MAGE, 1, 68, 1},      // 18/50, adjustment 4: 1 x 3 / 2 truncates
    {MAGE, 2, 68, 3},
    {MAGE, 1, 7, 0},       // adjustment 0
    {MAGE, 10, 118, 19},   // 25 allowed, but only 19 entries reach level 10
    {ROGUE, 4, 18, 0},     // below the first spell level
    {ROGUE, 5, 18, 1},
    {RANGER, 2, 18, 0},
    {RANGER, 3, 18, 1},
    {PRIEST, 3, 108, 6},   // wisdom 18/90, adjustment 6
    {PALADIN, 2, 18, 2},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(class_table[c.cls].name) + " level " + std::to_string(c.level) + " stat " +
                 std::to_string(c.stat));
    become(c.cls, c.level, c.stat);
    // With nothing known, new_spells comes out as the whole allowance.
    player.spells_learned = 0;
    player.condition.new_spells = 0;
    update_learnable_spells(class_table[c.cls].spell_type);
    EXPECT_EQ(player.condition.new_spells, c.expected);
  }
}

TEST_F(SpellsLearning, ManaByLevelAndStatistic) {
  const struct {
    uint8_t cls;
    uint16_t level;
    uint8_t stat;
    int expected;
  // clang-format off
  } cases[] = {
    {MAGE, 1, 18, 2},     // 1 x 3 / 2 + 1
    {MAGE, 1, 8, 2},      // adjustment 1: 1 + 1
    {MAGE, 2, 68, 5},     // 2 x 2 + 1
    {MAGE, 10, 88, 26},   // 10 x 5 / 2 + 1
    {MAGE, 10, 108, 31},  // 10 x 3 + 1
    {MAGE, 10, 118, 41},  // 10 x 4 + 1
    {MAGE, 10, 7, 0},     // adjustment 0, and no + 1
    {RANGER, 3, 18, 2},   // one level of spells
    {PRIEST, 5, 18, 8},   // wisdom: 5 x 3 / 2 + 1
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(class_table[c.cls].name) + " level " + std::to_string(c.level) + " stat " +
                 std::to_string(c.stat));
    become(c.cls, c.level, c.stat);
    // One known spell is needed, since without any the pool is 0. Starting from an empty pool also
    // makes mana come out equal to the maximum.
    player.spells_learned = 1;
    player.record.max_mana = 0;
    player.record.mana = 0;
    update_max_mana(class_table[c.cls].spell_type);
    EXPECT_EQ(player.record.max_mana, c.expected);
    EXPECT_EQ(player.record.mana, c.expected);
  }
}

TEST_F(SpellsLearning, ManaKeepsHowFullThePoolIs) {
  // Level 3 with adjustment 3 gives 3 x 3 / 2 + 1, truncated to 4 + 1 = 5.
  become(MAGE, 3, 18);
  player.spells_learned = 1;
  player.record.max_mana = 4;
  player.record.mana = 3;
  player.record.mana_fraction = 0;
  update_max_mana(SPELL_TYPE_MAGIC);
  // Pool 5; 3/4 of it is 3 and 49152/65536.
  EXPECT_EQ(player.record.max_mana, 5);
  EXPECT_EQ(player.record.mana, 3);
  EXPECT_EQ(player.record.mana_fraction, 49152);
  EXPECT_TRUE(player.condition.status & STATUS_REDRAW_MANA);

  // Without a known spell the pool goes, and the mana in it too.
  player.spells_learned = 0;
  update_max_mana(SPELL_TYPE_MAGIC);
  EXPECT_EQ(player.record.max_mana, 0);
  EXPECT_EQ(player.record.mana, 0);
}

TEST_F(SpellsLearning, DrainingIntelligenceForgetsTheLatestFirst) {
  become(MAGE, 2, 68);  // three allowed
  // The latest learned is 1, not the highest number, so forgetting by number would wrongly drop 3.
  know({3, 0, 1});
  headless_set_keys(" ");
  player.stat_cur[STAT_INT] = 18;  // two allowed
  compute_stat_use(STAT_INT);
  EXPECT_EQ(player.spells_learned, (1u << 0) | (1u << 3));
  EXPECT_EQ(player.spells_forgotten, 1u << 1);
  EXPECT_EQ(history_count("forgotten"), 1);
  EXPECT_TRUE(history_has("You have forgotten the spell of Detect Monsters."));
  EXPECT_EQ(player.condition.new_spells, 0);
  // The pool shrinks along with the statistic: 2 x 3 / 2 + 1.
  EXPECT_EQ(player.record.max_mana, 4);

  player.stat_cur[STAT_INT] = 68;
  compute_stat_use(STAT_INT);
  EXPECT_EQ(player.spells_learned, (1u << 0) | (1u << 1) | (1u << 3));
  EXPECT_EQ(player.spells_forgotten, 0u);
  EXPECT_TRUE(history_has("You have remembered the spell of Detect Monsters."));
  EXPECT_EQ(player.condition.new_spells, 0);
  EXPECT_EQ(term.input_eof_count, 0);
}

TEST_F(SpellsLearning, LosingLevelsForgetsWhatTheLevelNoLongerReaches) {
  become(MAGE, 5, 18);
  know({0, 8});  // Lightning Bolt needs level 5
  // This is 5 allowed less 2 known. At level 3 it becomes 3 less 1, since spell 8 no longer counts
  // as known.
  player.condition.new_spells = 3;
  headless_set_keys(" ");
  player.record.level = 3;
  update_learnable_spells(SPELL_TYPE_MAGIC);
  EXPECT_EQ(player.spells_learned, 1u);
  EXPECT_EQ(player.spells_forgotten, 1u << 8);
  EXPECT_TRUE(history_has("You have forgotten the spell of Lightning Bolt."));
  EXPECT_EQ(player.condition.new_spells, 2);

  // Back at level 5 the forgotten spell returns before anything new.
  player.record.level = 5;
  update_learnable_spells(SPELL_TYPE_MAGIC);
  EXPECT_EQ(player.spells_learned, 1u | (1u << 8));
  EXPECT_EQ(player.spells_forgotten, 0u);
  EXPECT_TRUE(history_has("You have remembered the spell of Lightning Bolt."));
  EXPECT_EQ(player.condition.new_spells, 3);
  // The count went 3, 2, 3 and was never 0, so the offer is not repeated.
  EXPECT_FALSE(history_has("You can learn some new spells now."));
}

// A forgotten spell the level no longer reaches keeps its place in the
// order without counting against the number allowed.
TEST_F(SpellsLearning, ForgottenSpellsReturnInTheOrderLearned) {
  become(MAGE, 2, 18);  // two allowed
  // If this first entry were counted, it would take one of the two places and spell 1 would not
  // return.
  player.spell_order[0] = 8;   // Lightning Bolt needs level 5
  player.spell_order[1] = 0;
  player.spell_order[2] = 1;
  player.spells_forgotten = (1u << 8) | (1u << 0) | (1u << 1);
  headless_set_keys(" ");
  update_learnable_spells(SPELL_TYPE_MAGIC);
  EXPECT_EQ(player.spells_learned, (1u << 0) | (1u << 1));
  EXPECT_EQ(player.spells_forgotten, 1u << 8);
  EXPECT_TRUE(history_has("You have remembered the spell of Magic Missile."));
  EXPECT_TRUE(history_has("You have remembered the spell of Detect Monsters."));
  EXPECT_EQ(player.condition.new_spells, 0);
  EXPECT_EQ(term.input_eof_count, 0);
}

TEST_F(SpellsLearning, GainingALevelOffersNewSpells) {
  become(MAGE, 1, 18);
  know({0});
  player.record.max_mana = 2;
  player.record.mana = 2;
  // A factor of 100 leaves the threshold unscaled, so 10 points just reach it.
  player.record.exp_factor = 100;
  player.record.experience = 10;  // the threshold of level 1 is 10
  headless_set_keys(" ");
  check_experience();
  EXPECT_EQ(player.record.level, 2);
  // Two are allowed at level 2 and one is known.
  EXPECT_EQ(player.condition.new_spells, 1);
  EXPECT_TRUE(history_has("You can learn some new spells now."));
  EXPECT_EQ(player.record.max_mana, 4);  // 2 x 3 / 2 + 1
}

}  // namespace
