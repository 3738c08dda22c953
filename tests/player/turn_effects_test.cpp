/*
 * Checks pass_timed_effects one call at a time: a test writes a counter into the shared player
 * record, calls pass(), then compares the player's fields, the latest message or the status row.
 * Many counters start at 2 because the first call then begins the effect and leaves 1, while the
 * second brings it to 0 and undoes it. The base fixture supplies a level 1 character with 20 hit
 * points and every stat at 10, and the expected numbers build on those values. Tests that loop
 * over a table keep one player throughout, so each row sets again what the previous row changed.
 */
#include "player/turn_effects.h"

#include <string>

#include "player/stats.h"
#include "player/turn.h"
#include "player/turn_fixture.h"
#include "platform/console.h"

namespace {

class TurnEffectsTest : public TurnLevelTest {
 protected:
  // One turn of the timed effects with the message line acknowledged.
  static void pass() {
    // Cleared before the call so that a message left by an earlier turn is not still waiting when
    // this turn shows its own.
    term.message_pending = 0;
    pass_timed_effects();
  }
};

// Low constitution hurts on each of the three turns, while a positive adjustment skips some. With
// constitution 118 only turn 6 costs a point; with 17 turns 6 and 8 do.
TEST_F(TurnEffectsTest, PoisonHurtsByConstitution) {
  // Constitution values giving each adjustment from -4 to 4.
  const struct {
    uint8_t con;
    int16_t adjust;
    int damage_turn_6;  // even and a multiple of 3
    int damage_turn_7;  // odd
    int damage_turn_8;  // even, not a multiple of 3
  // clang-format off
  } cases[] = {
      {3, -4, 4, 4, 4},   {4, -3, 3, 3, 3},   {5, -2, 3, 3, 3},
      {6, -1, 2, 2, 2},   {10, 0, 1, 1, 1},   {17, 1, 1, 0, 1},
      {50, 2, 1, 0, 1},   {100, 3, 1, 0, 1},  {118, 4, 1, 0, 0},
  };
  // clang-format on
  for (const auto& c : cases) {
    // The row number is the distance from the start of the table, so c must stay a reference; a
    // copy would lie outside the array.
    SCOPED_TRACE("row " + std::to_string(&c - &cases[0]));
    player.stat_use[STAT_CON] = c.con;
    // The damage columns mean nothing if the constitution gives another adjustment, so a mismatch
    // ends the test here.
    ASSERT_EQ(hp_adjust(), c.adjust);
    const int damage[] = {c.damage_turn_6, c.damage_turn_7, c.damage_turn_8};
    for (int i = 0; i < 3; ++i) {
      game.turn = 6 + i;
      // Hit points and poison are refilled for each turn, so each difference from 50 is one turn's
      // damage and the poison never runs out.
      player.record.hp = 50;
      player.condition.poison_count = 10;
      pass();
      // A uint8_t would be printed as a character, hence the conversion to int.
      EXPECT_EQ(50 - player.record.hp, damage[i]) << "con " << int{c.con} << " turn " << game.turn;
    }
  }
}

// Constitution 10 costs 1 point a turn. Five turns take only 4 of the 5 hit points, because the
// turn that brings the count to 0 cures without hurting.
TEST_F(TurnEffectsTest, PoisonWearsOffWithoutKillingAHealthierPlayer) {
  player.record.hp = 5;
  player.condition.poison_count = 5;
  for (int i = 0; i < 5; ++i) pass();
  EXPECT_EQ(player.record.hp, 1);
  EXPECT_EQ(game.over, 0);
  EXPECT_EQ(player.condition.status & STATUS_POISONED, 0u);
  EXPECT_EQ(last_message(), "You feel better.");
}

TEST_F(TurnEffectsTest, HeroismAndSuperHeroismComeAndGo) {
  const struct {
    // A pointer to member lets one loop drive either counter.
    int16_t player_condition_type::*count;
    uint32_t bit;
    int16_t hp;
    int16_t skill;
    const char* start;
    const char* end;
  // clang-format off
  } cases[] = {
      {&player_condition_type::hero_count, STATUS_HERO, 10, 12, "You feel like a HERO!",
       "The heroism wears off."},
      {&player_condition_type::super_hero_count, STATUS_SUPER_HERO, 20, 24,
       "You feel like a SUPER HERO!", "The super heroism wears off."},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE("row " + std::to_string(&c - &cases[0]));
    // The second row needs these base values again: super heroism must lift 20 to 40 and the
    // skills from 30 and 25 to 54 and 49.
    player.record.max_hp = 20;
    player.record.hp = 20;
    player.record.fight_skill = 30;
    player.record.shoot_skill = 25;
    player.condition.*c.count = 2;
    pass();
    EXPECT_NE(player.condition.status & c.bit, 0u);
    EXPECT_EQ(player.record.max_hp, 20 + c.hp);
    EXPECT_EQ(player.record.hp, 20 + c.hp);
    EXPECT_EQ(player.record.fight_skill, 30 + c.skill);
    EXPECT_EQ(player.record.shoot_skill, 25 + c.skill);
    EXPECT_EQ(last_message(), c.start);

    // Still above the lowered maximum when it ends: cut down to it.
    player.record.hp_fraction = 1234;
    pass();
    EXPECT_EQ(player.condition.status & c.bit, 0u);
    EXPECT_EQ(player.record.max_hp, 20);
    EXPECT_EQ(player.record.hp, 20);
    EXPECT_EQ(player.record.hp_fraction, 0);
    EXPECT_EQ(player.record.fight_skill, 30);
    EXPECT_EQ(player.record.shoot_skill, 25);
    EXPECT_EQ(last_message(), c.end);
  }
}

// Heroism raises the maximum from 20 to 30. Hit points of 15 are already under the restored 20, so
// neither they nor the fraction may be touched.
TEST_F(TurnEffectsTest, HeroismEndingKeepsLowerHitPoints) {
  player.condition.hero_count = 2;
  pass();
  player.record.hp = 15;
  player.record.hp_fraction = 777;
  pass();
  EXPECT_EQ(player.record.hp, 15);
  EXPECT_EQ(player.record.hp_fraction, 777);
}

TEST_F(TurnEffectsTest, AHeroNeverBecomesAfraid) {
  player.condition.hero_count = 10;
  player.condition.fear_count = 5;
  const int16_t before = term.message_history_index;
  pass();
  // Fear that never took hold is left at -1, whereas fear already under way ends at 0 in the next
  // test.
  EXPECT_EQ(player.condition.fear_count, -1);
  EXPECT_EQ(player.condition.status & STATUS_AFRAID, 0u);
  // Only the heroism itself is announced.
  EXPECT_EQ(messages_after(before), 1);
  EXPECT_EQ(last_message(), "You feel like a HERO!");
}

TEST_F(TurnEffectsTest, FearTurnsToBoldnessWhenItEndsOrHeroismArrives) {
  player.condition.fear_count = 2;
  pass();
  EXPECT_NE(player.condition.status & STATUS_AFRAID, 0u);
  EXPECT_EQ(row(23).substr(22, 6), "Afraid");
  pass();
  EXPECT_EQ(player.condition.status & STATUS_AFRAID, 0u);
  EXPECT_EQ(last_message(), "You feel bolder now.");

  // With 50 turns of fear left, only the arriving heroism can explain its end on the very next
  // turn.
  player.condition.fear_count = 50;
  pass();
  player.condition.hero_count = 5;
  pass();
  EXPECT_EQ(player.condition.fear_count, 0);
  EXPECT_EQ(player.condition.status & STATUS_AFRAID, 0u);
}

// A lower speed_adjust means a faster player: haste gives -1 and slowness 1, and each is taken
// back when its count runs out.
TEST_F(TurnEffectsTest, HasteAndSlownessShiftTheSpeedWhileTheyLast) {
  player.condition.haste_count = 2;
  pass();
  EXPECT_EQ(player.condition.speed_adjust, -1);
  EXPECT_EQ(last_message(), "You feel yourself moving faster.");
  pass();
  EXPECT_EQ(player.condition.speed_adjust, 0);
  EXPECT_EQ(last_message(), "You feel yourself slow down.");

  player.condition.slow_count = 2;
  pass();
  EXPECT_EQ(player.condition.speed_adjust, 1);
  EXPECT_EQ(last_message(), "You feel yourself moving slower.");
  pass();
  EXPECT_EQ(player.condition.speed_adjust, 0);
  EXPECT_EQ(last_message(), "You feel yourself speed up.");
}

TEST_F(TurnEffectsTest, BlindnessLiftsWithItsMessage) {
  player.condition.blind_count = 2;
  const int16_t before = term.message_history_index;
  pass();
  EXPECT_NE(player.condition.status & STATUS_BLIND, 0u);
  // The start of blindness only sets the status bit; the turn that ends it brings the message.
  EXPECT_EQ(messages_after(before), 0);
  pass();
  EXPECT_EQ(player.condition.status & STATUS_BLIND, 0u);
  EXPECT_EQ(last_message(), "The veil of darkness lifts.");
}

TEST_F(TurnEffectsTest, ConfusionEndingStopsARest) {
  player.condition.confusion_count = 1;
  player.condition.rest_count = 20;
  player.condition.status = STATUS_RESTING;
  // Set by hand to the reduced rate of a resting player, so that ending the rest can be seen to
  // raise it to 2.
  player.condition.digestion_rate = 1;
  pass();
  EXPECT_EQ(player.condition.status & (STATUS_CONFUSED | STATUS_RESTING), 0u);
  EXPECT_EQ(player.condition.rest_count, 0);
  EXPECT_EQ(player.condition.digestion_rate, 2);
  EXPECT_EQ(last_message(), "You feel less confused now.");
}

TEST_F(TurnEffectsTest, InvulnerabilityAndBlessingChangeTheArmourWhileTheyLast) {
  player.record.armour_class = 10;
  player.record.shown_armour_class = 10;
  player.record.fight_skill = 40;
  player.condition.invulnerable_count = 2;
  // Both effects run together and add 102 armour and 5 fight_skill in total: 10 becomes 112 and 40
  // becomes 45. Equal counts end them in the same turn, where the blessing's message comes last.
  player.condition.blessed_count = 2;
  pass();
  EXPECT_EQ(player.record.armour_class, 112);
  EXPECT_EQ(player.record.shown_armour_class, 112);
  EXPECT_EQ(player.record.fight_skill, 45);
  // Invulnerability still has a turn to go, so the 50 points must leave all 20 hit points.
  take_damage(50, "a test");
  EXPECT_EQ(player.record.hp, 20);
  pass();
  EXPECT_EQ(player.record.armour_class, 10);
  EXPECT_EQ(player.record.shown_armour_class, 10);
  EXPECT_EQ(player.record.fight_skill, 40);
  EXPECT_EQ(last_message(), "The prayer has expired.");
}

TEST_F(TurnEffectsTest, ProtectionsWarnWhenTheyEnd) {
  const struct {
    int16_t player_condition_type::*count;
    const char* text;
  } cases[] = {
      {&player_condition_type::protect_evil_count, "You no longer feel safe from evil."},
      {&player_condition_type::heat_resist_count, "You no longer feel safe from flame."},
      {&player_condition_type::cold_resist_count, "You no longer feel safe from cold."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("row " + std::to_string(&c - &cases[0]));
    player.condition.*c.count = 2;
    const int16_t before = term.message_history_index;
    pass();
    EXPECT_EQ(messages_after(before), 0);
    pass();
    EXPECT_EQ(player.condition.*c.count, 0);
    EXPECT_EQ(last_message(), c.text);
  }
}

TEST_F(TurnEffectsTest, TimedSightAndInfravisionAreUndoneAtTheEnd) {
  player.condition.detect_invisible_count = 2;
  player.condition.infravision_count = 2;
  // Starting from 2 rather than 0 shows that the end takes off the one point added and does not
  // clear the field.
  player.condition.infravision = 2;
  pass();
  EXPECT_EQ(player.condition.see_invisible, 1);
  EXPECT_EQ(player.condition.infravision, 3);
  pass();
  EXPECT_EQ(player.condition.see_invisible, 0);
  EXPECT_EQ(player.condition.infravision, 2);
  EXPECT_EQ(player.condition.status & (STATUS_DETECT_INVISIBLE | STATUS_TIMED_INFRA), 0u);
}

TEST_F(TurnEffectsTest, WordOfRecall) {
  const struct {
    int16_t depth;
    uint16_t max_depth;
    int16_t new_depth;
    const char* text;
  } cases[] = {
      {5, 9, 0, "You feel yourself yanked upwards!"},
      {0, 7, 7, "You feel yourself yanked downwards!"},
      {0, 0, 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("row " + std::to_string(&c - &cases[0]));
    player.dungeon_level = c.depth;
    player.record.max_depth = c.max_depth;
    turn.leave_level_flag = 0;
    player.condition.paralysis_count = 0;
    player.condition.recall_count = 2;
    pass();
    EXPECT_EQ(turn.leave_level_flag, 0);
    // Taken after the first turn, so only messages from the recall itself are counted.
    const int16_t before = term.message_history_index;
    pass();
    EXPECT_EQ(turn.leave_level_flag, 1) << c.depth;
    EXPECT_EQ(player.condition.recall_count, 0);
    EXPECT_EQ(player.condition.paralysis_count, 1);
    EXPECT_EQ(player.dungeon_level, c.new_depth);
    EXPECT_EQ(messages_after(before), c.text ? 1 : 0);
    // The silent row has a null text, which cannot be compared as a string.
    if (c.text) {
      EXPECT_EQ(last_message(), c.text);
    }
  }
}

TEST_F(TurnEffectsTest, RestingUntilHealedStopsWhenFull) {
  // A negative count means rest until healed. It climbs towards zero by one a turn, and full hit
  // points end it at once, long before it gets there.
  player.condition.rest_count = -32767;
  player.condition.status = STATUS_RESTING;
  player.record.hp = 19;
  pass();
  EXPECT_EQ(player.condition.rest_count, -32766);
  player.record.hp = 20;
  pass();
  EXPECT_EQ(player.condition.rest_count, 0);
  EXPECT_EQ(player.condition.status & STATUS_RESTING, 0u);
}

TEST_F(TurnEffectsTest, ACountedRestEndsOnItsLastTurn) {
  player.condition.rest_count = 2;
  player.condition.status = STATUS_RESTING;
  pass();
  EXPECT_EQ(player.condition.rest_count, 1);
  EXPECT_NE(player.condition.status & STATUS_RESTING, 0u);
  pass();
  EXPECT_EQ(player.condition.rest_count, 0);
  EXPECT_EQ(player.condition.status & STATUS_RESTING, 0u);
}

// The first pass also sets repeat_count to 0, which is the state the second half needs to show
// that a key is then left alone.
TEST_F(TurnEffectsTest, AKeyTypedDuringARepetitionStopsItAndIsUsedUp) {
  term.repeat_count = 5;
  headless_set_keys("x");
  pass();
  EXPECT_EQ(term.repeat_count, 0);
  EXPECT_EQ(headless_keys_left(), 0u);

  // Nothing is repeating: the key waits for the next command.
  headless_set_keys("x");
  pass();
  EXPECT_EQ(headless_keys_left(), 1u);
}

// Searching is dropped on the first paralysed turn, while one turn of paralysis still remains.
TEST_F(TurnEffectsTest, ParalysisWearsOffAndStopsSearching) {
  player.condition.paralysis_count = 2;
  search_mode_on();
  pass();
  EXPECT_EQ(player.condition.paralysis_count, 1);
  EXPECT_EQ(player.condition.status & STATUS_SEARCHING, 0u);
}

}  // namespace
