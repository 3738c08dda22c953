// Healing, curing, timed protections, statistic loss and experience loss
// and restoration, on a character in a dark hall.
#include "magic/player_effects.h"

#include <cstdint>
#include <string>

#include "data/classes.h"
#include "magic/spells_fixture.h"
#include "player/stats.h"
#include "player/turn_fixture.h"
#include "world/random.h"

namespace {

// Adds a way to look ahead at the generator, so that amounts with a random part can be checked
// exactly.
class PlayerEffectsTest : public TurnLevelTest {
 protected:
  // Draws a number and puts the generator back, so the next draw over the same range gives the
  // same value. The routine under test has to run right after this, with no other draw in between.
  static int16_t draw_of(int16_t n) {
    const uint32_t state = rng.state;
    const int16_t r = random_upto(n);
    rng.state = state;
    return r;
  }
};

// The wording follows a fifth of the amount asked for, rounded down: 0 gives "a little better", 2
// gives "better", 3 and 6 give "much better", and 7 gives "very good". The amount really gained
// does not matter: from 10 to the maximum of 20 is a gain of 10, but the 15 asked for still reads
// "much better".
TEST_F(PlayerEffectsTest, HealingCapsAtTheMaximumAndNamesTheAmount) {
  struct row {
    int16_t hp, max_hp, amount, hp_after;
    bool noticed;
    const char* message;  // nullptr: none
  };
  const row rows[] = {
      {10, 20, 15, 20, true, "You feel much better."},  // 15 / 5 = 3, capped
      {20, 20, 5, 20, false, nullptr},                  // full health
      {25, 20, 5, 25, false, nullptr},                  // above the maximum stays
      {5, 20, 4, 9, true, "You feel a little better."},
      {5, 20, 10, 15, true, "You feel better."},        // q = 2
      {1, 100, 30, 31, true, "You feel much better."},  // q = 6
      {1, 100, 35, 36, true, "You feel very good."},    // q = 7
      {1, 1000, 1000, 1000, true, "You feel very good."},
      {32000, 32767, 32000, 32767, true, "You feel very good."},  // the sum passes 16 bits
  };
  for (const row& r : rows) {
    SCOPED_TRACE(std::to_string(r.hp) + "/" + std::to_string(r.max_hp) + " +" + std::to_string(r.amount));
    player.record.hp = r.hp;
    player.record.max_hp = r.max_hp;
    // A fraction that is not zero shows whether healing cleared it. That happens only when the hit
    // points reach the maximum; a partial healing, or none, leaves 500.
    player.record.hp_fraction = 500;
    const int16_t before = term.message_history_index;
    EXPECT_EQ(heal_player(r.amount), r.noticed);
    EXPECT_EQ(player.record.hp, r.hp_after);
    if (r.message == nullptr) {
      EXPECT_EQ(messages_after(before), 0);
      EXPECT_EQ(player.record.hp_fraction, 500);
    } else {
      EXPECT_EQ(last_message(), r.message);
      EXPECT_EQ(player.record.hp_fraction, r.hp_after == r.max_hp ? 0 : 500);
    }
  }
}

TEST_F(PlayerEffectsTest, CuresCutTheCounterToItsLastTurn) {
  struct cure {
    const char* name;
    // Each cure is paired with the counter it must act on, so one loop can serve all four.
    bool (*routine)();
    int16_t* counter;
  };
  player_condition_type& p = player.condition;
  const cure cures[] = {
      {"blindness", cure_blindness, &p.blind_count},
      {"confusion", cure_confusion, &p.confusion_count},
      {"poison", cure_poison, &p.poison_count},
      {"fear", cure_fear, &p.fear_count},
  };
  struct row {
    int16_t before, after;
    bool noticed;
  };
  // A counter already at 1 stays there and is not noticed, and one at 0 stays at 0, so a cure does
  // not start an affliction that was absent.
  const row rows[] = {{5, 1, true}, {2, 1, true}, {1, 1, false}, {0, 0, false}};
  for (const cure& c : cures) {
    for (const row& r : rows) {
      SCOPED_TRACE(std::string(c.name) + " from " + std::to_string(r.before));
      *c.counter = r.before;
      const int16_t before = term.message_history_index;
      EXPECT_EQ(c.routine(), r.noticed);
      EXPECT_EQ(*c.counter, r.after);
      EXPECT_EQ(messages_after(before), 0);  // the turn loop announces the end
    }
  }
}

TEST_F(PlayerEffectsTest, SlowPoisonHalvesKeepingOneTurn) {
  struct row {
    int16_t before, after;
    bool noticed;
  };
  // Halving rounds down, 9 to 4, but 1 would become 0 and is held at 1. Unlike a cure, slowing is
  // noticed at 1 as well, and its message is shown.
  const row rows[] = {{9, 4, true}, {2, 1, true}, {1, 1, true}, {0, 0, false}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.before);
    player.condition.poison_count = r.before;
    const int16_t before = term.message_history_index;
    EXPECT_EQ(slow_poison(), r.noticed);
    EXPECT_EQ(player.condition.poison_count, r.after);
    if (r.noticed) EXPECT_EQ(last_message(), "The effect of the poison has been reduced.");
    else EXPECT_EQ(messages_after(before), 0);
  }
}

TEST_F(PlayerEffectsTest, ProtectionFromEvilIsNoticedOnlyWhenItStarts) {
  // At level 7 the count grows by the draw plus 21, that is by 22 to 46 turns.
  player.record.level = 7;
  player.condition.protect_evil_count = 0;
  int16_t r = draw_of(25);
  EXPECT_TRUE(protect_from_evil());
  EXPECT_EQ(player.condition.protect_evil_count, r + 21);
  const int16_t had = player.condition.protect_evil_count;
  // The first cast used up its draw, so the next one is looked up afresh.
  r = draw_of(25);
  EXPECT_FALSE(protect_from_evil());
  EXPECT_EQ(player.condition.protect_evil_count, had + r + 21);
  // Near the top of the field the count stops there instead of wrapping.
  player.condition.protect_evil_count = 32760;
  // Even the smallest addition of 22 would take 32760 past the top of 32767.
  EXPECT_FALSE(protect_from_evil());
  EXPECT_EQ(player.condition.protect_evil_count, INT16_MAX);
}

TEST_F(PlayerEffectsTest, BlessingAndSeeingInvisibleAddTurnsWithoutWrapping) {
  add_blessing(20);
  add_blessing(5);
  EXPECT_EQ(player.condition.blessed_count, 25);
  add_detect_invisible(30);
  EXPECT_EQ(player.condition.detect_invisible_count, 30);
  // 32700 plus 100 is 32800, which does not fit in 16 bits.
  player.condition.blessed_count = 32700;
  add_blessing(100);
  EXPECT_EQ(player.condition.blessed_count, INT16_MAX);
  // A count already at the top stays there.
  player.condition.detect_invisible_count = 32767;
  add_detect_invisible(1);
  EXPECT_EQ(player.condition.detect_invisible_count, INT16_MAX);
}

TEST_F(PlayerEffectsTest, StatLossIsStoppedBySustaining) {
  player_condition_type& p = player.condition;
  struct row {
    const char* name;
    void (*routine)();
    int stat;
    // Points at the flag that guards this statistic, so the loop can switch it on and off for each
    // row.
    uint8_t* sustain;
    const char* sustained;
    const char* lowered;
  };
  const row rows[] = {
      {"str", lose_str, STAT_STR, &p.sustain_str, "You feel sick for a moment,  it passes.", "You feel very sick."},
      {"int", lose_int, STAT_INT, &p.sustain_int, "You become dizzy for a moment,  it passes.",
       "You become very dizzy."},
      {"wis", lose_wis, STAT_WIS, &p.sustain_wis, "You feel naive for a moment,  it passes.", "You feel very naive."},
      {"dex", lose_dex, STAT_DEX, &p.sustain_dex, "You feel sore for a moment,  it passes.", "You feel very sore."},
      {"con", lose_con, STAT_CON, &p.sustain_con, "You feel sick for a moment,  it passes.", "You feel very sick."},
      {"chr", lose_chr, STAT_CHR, &p.sustain_chr, "Your skin starts to itch, but feels better now.",
       "Your skin starts to itch."},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    // All three copies start equal, so afterwards it is plain that a loss touches the current
    // value and leaves the maximum at 10.
    player.stat_max[r.stat] = player.stat_cur[r.stat] = player.stat_use[r.stat] = 10;
    *r.sustain = 1;
    r.routine();
    EXPECT_EQ(last_message(), r.sustained);
    EXPECT_EQ(player.stat_cur[r.stat], 10);
    *r.sustain = 0;
    // The same routine without the guard: the value falls from 10 to 9, and the message drops its
    // reassuring half.
    r.routine();
    EXPECT_EQ(last_message(), r.lowered);
    EXPECT_EQ(player.stat_cur[r.stat], 9);
    EXPECT_EQ(player.stat_max[r.stat], 10);
  }
}

TEST_F(PlayerEffectsTest, ExperienceLossStopsAtZeroAndLevelOne) {
  // Warriors have no spells to recompute.
  player.record.class_index = 0;
  // With the factor at 100 the first level threshold is 10, which the second case below depends
  // on.
  player.record.exp_factor = 100;
  player.record.level = 5;
  player.record.experience = 100;
  player.record.max_experience = 100;
  // Far more than the 100 points there are: the result is held at 0 and does not go negative.
  lose_experience(1000000);
  EXPECT_EQ(player.record.experience, 0);
  EXPECT_EQ(player.record.level, 1);
  // The level follows the experience left: the first threshold is 10.
  player.record.level = 3;
  player.record.experience = 30;
  // 30 less 21 is 9, just under the threshold of 10, so one loss takes the character from level 3
  // down to level 1.
  lose_experience(21);
  EXPECT_EQ(player.record.experience, 9);
  EXPECT_EQ(player.record.level, 1);
  // A negative loss that would pass 32 bits is held at the top.
  player.record.experience = INT32_MAX - 5;
  // Taking away -100 adds 100 to a value 5 below the limit, so the sum has to stop at INT32_MAX.
  lose_experience(-100);
  EXPECT_EQ(player.record.experience, INT32_MAX);
}

TEST_F(PlayerEffectsTest, RestoringExperienceNeverPassesTheMaximum) {
  player.record.max_experience = 500;
  player.record.experience = 200;
  EXPECT_TRUE(restore_experience());
  EXPECT_EQ(player.record.experience, 500);
  EXPECT_EQ(last_message(), "You feel your life energies returning.");
  const int16_t before = term.message_history_index;
  // With experience already at its maximum there is nothing to restore, and no message appears.
  EXPECT_FALSE(restore_experience());
  EXPECT_EQ(messages_after(before), 0);
  player.record.experience = 600;  // above the maximum: left alone
  EXPECT_FALSE(restore_experience());
  EXPECT_EQ(player.record.experience, 600);
}

}  // namespace


namespace {

// Uses the spell fixture, because losing levels also affects the spells a caster knows.
class CasterExperienceTest : public SpellsFixture {};

TEST_F(CasterExperienceTest, FallingLevelsForgetTheSpellsAboveTheNewLevel) {
  // A level-5 mage with intelligence 18 knowing Magic Missile (level 1),
  // Cure Light Wounds (3) and Lightning Bolt (5).
  become(class_rows::MAGE, 5, 18);
  player.record.exp_factor = 100;
  player.record.experience = 100;
  player.record.max_experience = 100;
  // The numbers are the spells' bit positions in the learned and forgotten masks checked below.
  know({0, 4, 8});
  // Takes all 100 points, so the mage falls from level 5 to 1 in one step and two spells are above
  // the new level.
  lose_experience(100);
  EXPECT_EQ(player.record.level, 1);
  // Only bit 0, the level 1 spell, stays learned. Bits 4 and 8 move to the forgotten mask, so the
  // record of having known them is kept.
  EXPECT_EQ(player.spells_learned, 1u << 0);
  EXPECT_EQ(player.spells_forgotten, (1u << 4) | (1u << 8));
  // The highest entry goes first.
  EXPECT_TRUE(history_has("You have forgotten the spell of Lightning Bolt."));
  EXPECT_TRUE(history_has("You have forgotten the spell of Cure Light Wounds."));
  // history_has does not look at the order. That the latest message names Cure Light Wounds is
  // what shows Lightning Bolt went before it.
  EXPECT_EQ(std::string(term.message_history[term.message_history_index]), "You have forgotten the spell of Cure Light Wounds.");
}

}  // namespace
