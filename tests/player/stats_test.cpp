/*
 * Pins down the arithmetic of the player's statistics: steps on the scale from 3 to 118, random
 * raises and losses, restoring, the adjustments read from a value, and the saving throw. stat_cur
 * holds the present value, stat_max what it can be restored to, stat_mod the steps added on top,
 * and stat_use the result that the adjustments read. The tests write these arrays in the global
 * player directly. Where chance plays a part, they seed rng, look ahead at the draw and compute
 * the exact answer.
 */
#include "player/stats.h"

#include <string>

#include "data/classes.h"
#include "player/player.h"
#include "support/game_test.h"
#include "world/random.h"

namespace {

// What the next random_upto (n) will give, without taking it.
int16_t next_draw(int16_t n) {
  // Putting the state back makes the tested code draw the same number next. That holds just when
  // its first draw uses the same n, so callers pass the range worked out by hand.
  uint32_t saved = rng.state;
  int16_t r = random_upto(n);
  rng.state = saved;
  return r;
}

// A first-level Human Warrior with ordinary statistics of 10.
class StatsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    player.record.class_index = 0;
    player.record.race_index = 0;
    player.record.level = 1;
    player.record.exp_factor = 100;
    for (int s = 0; s < STAT_COUNT; ++s) {
      player.stat_max[s] = player.stat_cur[s] = player.stat_use[s] = 10;
      player.stat_mod[s] = 0;
    }
    rng_set_state(12345);
  }

  static void set_stat(int s, uint8_t v) {
    player.stat_max[s] = player.stat_cur[s] = v;
    player.stat_mod[s] = 0;
    player.stat_use[s] = v;
  }
};

// A step is 1 below 18 and 10 from 18 up, stopping at 118: 16 by 3 goes 17, 18, 28. Going down, a
// step of 10 halts at 18 before single steps resume, so 30 by -3 goes 20, 18, 17, and 3 is the
// floor. The counts 30000 and -32768 check that extreme int16_t values still end at the limits.
TEST_F(StatsTest, StepsOnTheScale) {
  const struct {
    uint8_t from;
    int16_t steps;
    uint8_t to;
  // clang-format off
  } cases[] = {
      {17, 1, 18},   {18, 1, 28},    {27, 1, 37},     {107, 1, 117},  {108, 1, 118},
      {117, 1, 118}, {118, 1, 118},  {16, 3, 28},     {100, 30000, 118},
      {118, -1, 108}, {28, -1, 18},  {27, -1, 18},    {19, -1, 18},   {18, -1, 17},
      {4, -1, 3},    {3, -1, 3},     {48, -3, 18},    {30, -3, 17},   {118, -32768, 3},
      {12, 0, 12},
      // A statistic never rolled stays where it is instead of wrapping.
      {0, -1, 0},
  };
  // clang-format on
  for (const auto& c : cases) {
    player.stat_cur[STAT_INT] = c.from;
    EXPECT_EQ(stat_after_steps(STAT_INT, c.steps), c.to) << int{c.from} << " by " << c.steps;
  }
}

// The two steps go 17, 18, 28. They reach stat_use, while stat_cur keeps the character's own
// value.
TEST_F(StatsTest, RingOfStrengthOnSeventeenGivesEighteenTen) {
  set_stat(STAT_STR, 17);
  player.condition.status = 0;
  add_stat_modifier(STAT_STR, 2);
  EXPECT_EQ(player.stat_use[STAT_STR], 28);
  EXPECT_EQ(player.stat_cur[STAT_STR], 17);
  EXPECT_TRUE(player.condition.status & STATUS_CHECK_WEIGHT);
  EXPECT_TRUE(player.condition.status & status_redraw_stat_bit(STAT_STR));
  add_stat_modifier(STAT_STR, -2);
  EXPECT_EQ(player.stat_use[STAT_STR], 17);
  EXPECT_EQ(player.stat_mod[STAT_STR], 0);
}

// Maximum hit points become 1 x 10 levels + hp_table[9] = 110, and the current ones keep their
// half share, 50 of 100 becoming 55 of 110.
TEST_F(StatsTest, ConstitutionChangeRecomputesMaximumHitPoints) {
  player.record.level = 10;
  player.hp_table[9] = 100;
  player.record.max_hp = 100;
  player.record.hp = 50;
  player.record.hp_fraction = 0;
  // 10 gives no hit-point adjustment, 17 gives 1 a level.
  add_stat_modifier(STAT_CON, 7);
  EXPECT_EQ(player.stat_use[STAT_CON], 17);
  EXPECT_EQ(player.record.max_hp, 110);
  EXPECT_EQ(player.record.hp, 55);
  EXPECT_EQ(player.record.hp_fraction, 0);
  EXPECT_TRUE(player.condition.status & STATUS_REDRAW_HP);
  // Charisma has no side effect.
  player.condition.status = 0;
  add_stat_modifier(STAT_CHR, 1);
  EXPECT_EQ(player.condition.status, status_redraw_stat_bit(STAT_CHR));
}

// Below 18 and from 116 up, a raise is a plain one point. The unchanged generator state shows that
// no random number was used, so later draws stay in step.
TEST_F(StatsTest, RaiseWithoutDraws) {
  const struct {
    uint8_t from, to;
  } cases[] = {{3, 4}, {17, 18}, {116, 117}, {117, 118}};
  for (const auto& c : cases) {
    SCOPED_TRACE("row " + std::to_string(&c - &cases[0]));
    set_stat(STAT_WIS, c.from);
    uint32_t before = rng.state;
    EXPECT_TRUE(raise_stat(STAT_WIS)) << int{c.from};
    EXPECT_EQ(player.stat_cur[STAT_WIS], c.to) << int{c.from};
    EXPECT_EQ(player.stat_max[STAT_WIS], c.to);
    EXPECT_EQ(player.stat_use[STAT_WIS], c.to);
    EXPECT_EQ(rng.state, before) << "no draw expected from " << int{c.from};
  }
  set_stat(STAT_WIS, 118);
  EXPECT_FALSE(raise_stat(STAT_WIS));
  EXPECT_EQ(player.stat_cur[STAT_WIS], 118);
}

// The gain is g plus a draw from 1 to g, so 18 rises to between 18 + 17 + 1 = 36 and 18 + 17 + 17
// = 52. The loop is long enough for both ends to be reached.
TEST_F(StatsTest, RaiseEighteenGivesEighteenEighteenToThirtyFour) {
  bool saw_low = false, saw_high = false;
  for (uint32_t seed = 1; seed <= 400; ++seed) {
    rng_set_state(seed);
    set_stat(STAT_DEX, 18);
    int16_t d = next_draw(17);  // g = ((118 - 18) / 3 + 1) / 2 = 17
    ASSERT_TRUE(raise_stat(STAT_DEX));
    ASSERT_EQ(player.stat_cur[STAT_DEX], 18 + 17 + d);
    ASSERT_GE(player.stat_cur[STAT_DEX], 36);
    ASSERT_LE(player.stat_cur[STAT_DEX], 52);
    saw_low |= player.stat_cur[STAT_DEX] == 36;
    saw_high |= player.stat_cur[STAT_DEX] == 52;
  }
  EXPECT_TRUE(saw_low);
  EXPECT_TRUE(saw_high);
}

// The largest result here is 50 + 11 + 11 = 72, under the maximum of 100, so stat_max must stay as
// it is.
TEST_F(StatsTest, RaiseKeepsAHigherMaximum) {
  set_stat(STAT_STR, 50);
  player.stat_max[STAT_STR] = 100;
  int16_t d = next_draw(11);  // g = (68 / 3 + 1) / 2 = 11
  ASSERT_TRUE(raise_stat(STAT_STR));
  EXPECT_EQ(player.stat_cur[STAT_STR], 50 + 11 + d);
  EXPECT_EQ(player.stat_max[STAT_STR], 100);
}

// The loss is l plus a draw from 1 to l, where 50 is the distance from 68 up to 118. It is
// therefore at least 14 and at most 26.
TEST_F(StatsTest, LowerEighteenFiftyGivesEighteenTwentyFourToThirtySix) {
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    rng_set_state(seed);
    set_stat(STAT_CON, 68);
    int16_t d = next_draw(13);  // l = (50 / 2 + 1) / 2 = 13
    ASSERT_TRUE(lower_stat(STAT_CON));
    ASSERT_EQ(player.stat_cur[STAT_CON], 68 - 13 - d);
    ASSERT_GE(player.stat_cur[STAT_CON], 42);
    ASSERT_LE(player.stat_cur[STAT_CON], 54);
    ASSERT_EQ(player.stat_max[STAT_CON], 68);  // kept for restoring
  }
}

// Up to 18 a loss is one point, as it is from 117 and 118. In between, it grows with the distance
// to 118: 23 gives l = (95 / 2 + 1) / 2 = 24, which would pass below 18, so the result stops
// there.
TEST_F(StatsTest, LowerAtTheEdges) {
  const struct {
    uint8_t from, to;
  } cases[] = {{4, 3}, {18, 17}, {19, 18}, {23, 18}, {117, 116}, {118, 117}};
  for (const auto& c : cases) {
    SCOPED_TRACE("row " + std::to_string(&c - &cases[0]));
    set_stat(STAT_INT, c.from);
    EXPECT_TRUE(lower_stat(STAT_INT)) << int{c.from};
    EXPECT_EQ(player.stat_cur[STAT_INT], c.to) << int{c.from};
    EXPECT_EQ(player.stat_max[STAT_INT], c.from);
  }
  // 116: l = (2 / 2 + 1) / 2 = 1, so one for l and one for the draw.
  set_stat(STAT_INT, 116);
  EXPECT_TRUE(lower_stat(STAT_INT));
  EXPECT_EQ(player.stat_cur[STAT_INT], 114);
  set_stat(STAT_INT, 3);
  EXPECT_FALSE(lower_stat(STAT_INT));
  EXPECT_EQ(player.stat_cur[STAT_INT], 3);
}

// The return value tells whether stat_cur differed from stat_max. A current value above the
// maximum, 40 against 17, is brought down too.
TEST_F(StatsTest, RestoreReturnsToTheMaximumEitherWay) {
  set_stat(STAT_STR, 17);
  player.stat_cur[STAT_STR] = 12;
  EXPECT_TRUE(restore_stat(STAT_STR));
  EXPECT_EQ(player.stat_cur[STAT_STR], 17);
  EXPECT_EQ(player.stat_use[STAT_STR], 17);
  player.stat_cur[STAT_STR] = 40;
  EXPECT_TRUE(restore_stat(STAT_STR));
  EXPECT_EQ(player.stat_cur[STAT_STR], 17);
  EXPECT_FALSE(restore_stat(STAT_STR));
}

TEST_F(StatsTest, AdjustmentsAtTheBandEdges) {
  struct Case {
    int16_t (*adjust)();
    int stat;
    uint8_t value;
    int16_t expected;
  };
  // clang-format off
  const Case cases[] = {
      {damage_adjust, STAT_STR, 3, -2},   {damage_adjust, STAT_STR, 15, 0},   {damage_adjust, STAT_STR, 16, 1},
      {damage_adjust, STAT_STR, 93, 3},   {damage_adjust, STAT_STR, 94, 4},   {damage_adjust, STAT_STR, 117, 6},
      {armour_adjust, STAT_DEX, 3, -4},   {armour_adjust, STAT_DEX, 14, 0},   {armour_adjust, STAT_DEX, 15, 1},
      {armour_adjust, STAT_DEX, 58, 2},   {armour_adjust, STAT_DEX, 59, 3},   {armour_adjust, STAT_DEX, 118, 5},
      {disarm_adjust, STAT_DEX, 3, -8},   {disarm_adjust, STAT_DEX, 7, -1},   {disarm_adjust, STAT_DEX, 17, 2},
      {disarm_adjust, STAT_DEX, 18, 4},   {disarm_adjust, STAT_DEX, 116, 6},  {disarm_adjust, STAT_DEX, 117, 8},
      {hp_adjust, STAT_CON, 3, -4},       {hp_adjust, STAT_CON, 16, 0},       {hp_adjust, STAT_CON, 17, 1},
      {hp_adjust, STAT_CON, 18, 2},       {hp_adjust, STAT_CON, 94, 3},       {hp_adjust, STAT_CON, 118, 4},
      {price_adjust, STAT_CHR, 3, 130},   {price_adjust, STAT_CHR, 14, 104},  {price_adjust, STAT_CHR, 18, 100},
      {price_adjust, STAT_CHR, 19, 98},   {price_adjust, STAT_CHR, 88, 94},   {price_adjust, STAT_CHR, 118, 90},
  };
  // clang-format on
  for (const Case& c : cases) {
    // The other statistics go back to 10 so that a function reading the wrong one gives its result
    // for 10, not a leftover from the row before.
    for (int s = 0; s < STAT_COUNT; ++s) player.stat_use[s] = 10;
    player.stat_use[c.stat] = c.value;
    EXPECT_EQ(c.adjust(), c.expected) << "statistic " << c.stat << " at " << int{c.value};
  }

  const struct {
    uint8_t value;
    int16_t expected;
  } spell_cases[] = {{7, 0}, {8, 1}, {17, 2}, {18, 3}, {67, 3}, {68, 4}, {107, 5}, {108, 6}, {117, 6}, {118, 7}};
  for (const auto& c : spell_cases) {
    player.stat_use[STAT_WIS] = c.value;
    EXPECT_EQ(spell_stat_adjust(STAT_WIS), c.expected) << int{c.value};
  }
}

// Both parts are set at once, so a row checks their sum. With dexterity 118, strength 117 and 118
// both give 9: the strength part no longer rises there.
TEST_F(StatsTest, ToHitAddsTheDexterityAndStrengthParts) {
  const struct {
    uint8_t dex, str;
    int16_t expected;
  // clang-format off
  } cases[] = {
      {3, 3, -6}, {5, 4, -4}, {8, 7, 0}, {16, 17, 1}, {17, 18, 3},
      {68, 93, 4}, {69, 94, 6}, {117, 116, 7}, {118, 117, 9}, {118, 118, 9},
  };
  // clang-format on
  for (const auto& c : cases) {
    player.stat_use[STAT_DEX] = c.dex;
    player.stat_use[STAT_STR] = c.str;
    EXPECT_EQ(to_hit_adjust(), c.expected) << int{c.dex} << "/" << int{c.str};
  }
}

TEST_F(StatsTest, SavingThrowAgainstOneHundredSidedDraw) {
  // Warrior level 10, save skill 18, wisdom 10 (+1): 1 + 18 + 3 x 10 / 3 = 29.
  player.record.level = 10;
  player.record.save_skill = 18;
  int resisted = 0;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    rng_set_state(seed);
    bool expected = 29 >= next_draw(100);
    bool got = saving_throw();
    ASSERT_EQ(got, expected) << seed;
    resisted += got;
  }
  // Both outcomes must occur, or the loop would have compared just one answer.
  EXPECT_GT(resisted, 0);
  EXPECT_LT(resisted, 300);
}

TEST_F(StatsTest, SavingThrowReadsTheClassRowSafely) {
  // A class index out of the table reads the first row instead of memory
  // past it.
  player.record.class_index = 200;
  // Wisdom 3 adds nothing, so the chance is the class part alone: 3 x 30 / 3 = 30 with the first
  // row's factor of 3.
  player.record.level = 30;
  player.record.save_skill = 0;
  player.stat_use[STAT_WIS] = 3;
  bool expected = 30 >= next_draw(100);
  EXPECT_EQ(saving_throw(), expected);
}

}  // namespace
