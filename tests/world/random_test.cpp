/*
 * Checks the random number generator from its single step up to the draws built on it: bounded
 * numbers, dice, percent chances, normal offsets and level bonuses. Expected values come from a
 * plain 64-bit calculation of the same step, or from running the step backwards so that the next
 * draw is a chosen number. All of this works on the one shared rng.state, so an expected state has
 * to be worked out before the call under test moves it. Many tests also compare the state
 * afterwards, because the number of draws a function makes is part of what callers depend on.
 */
#include "world/random.h"

#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <string>
#include <vector>

#include "data/normal_table.h"
#include "platform/system.h"
#include "support/game_test.h"

namespace {

// 2^31 - 1, a prime. States run from 1 to MODULUS - 1; a state of 0 would multiply to 0 for ever.
constexpr uint64_t MODULUS = 2147483647;
constexpr uint64_t MULTIPLIER_INVERSE = 1407677000;  // 16807 * this = 1 mod 2^31 - 1

// The minimal-standard step done the plain way, in 64 bits.
uint32_t reference_next(uint32_t state) { return static_cast<uint32_t>(state * 16807ull % MODULUS); }

// Puts the generator where its next step returns value.
void make_next_return(uint32_t value) { rng.state = static_cast<uint32_t>(value * MULTIPLIER_INVERSE % MODULUS); }

// Makes the next random_upto (32767) of random_normal come out as r.
void make_normal_draw(int32_t r) { make_next_return(r == 1 ? 32767u : static_cast<uint32_t>(r - 1)); }

class RandomTest : public GameTest {};

// Setting 0 gives state 1, so the first value is the multiplier itself and the second its square,
// 16807 * 16807 = 282475249. The value returned is also the new state, as the last check shows.
TEST_F(RandomTest, GeneratorTellingValuesFromStateOne) {
  rng_set_state(0);
  ASSERT_EQ(rng_get_state(), 1u);
  EXPECT_EQ(rng_next(), 16807u);
  EXPECT_EQ(rng_next(), 282475249u);
  EXPECT_EQ(rng_next(), 1622650073u);
  EXPECT_EQ(rng_get_state(), 1622650073u);
}

TEST_F(RandomTest, GeneratorWrapsNegativeSchrageTerm) {
  // 16807 * (m - 1) mod m = m - 16807: the t <= 0 branch.
  rng.state = 2147483646u;
  EXPECT_EQ(rng_next(), 2147466840u);
  // The low state 127773 gives hi = 1, lo = 0, so t = -2836.
  rng.state = 127773u;
  // Adding the modulus to -2836 gives 2147480811, which is exactly 16807 * 127773: the product has
  // not yet passed the modulus.
  EXPECT_EQ(rng_next(), 2147483647u - 2836u);
}

TEST_F(RandomTest, GeneratorAgreesWithPlainArithmetic) {
  rng_set_state(987654321u);
  uint32_t expected = rng_get_state();
  for (int i = 0; i < 10000; ++i) {
    expected = reference_next(expected);
    // ASSERT rather than EXPECT, since after one wrong step the two sequences would go on
    // differing and flood the output.
    ASSERT_EQ(rng_next(), expected) << "step " << i;
    ASSERT_GE(expected, 1u);
    ASSERT_LE(expected, 2147483646u);
  }
}

// The state becomes the given value mod 2147483646, plus one. So 2147483646 leaves remainder 0 and
// gives 1, and no 32-bit value can produce the state 0, in which the generator would stick.
TEST_F(RandomTest, SetStateMapsEveryValueIntoRange) {
  struct row { uint32_t given, state; };
  // clang-format off
  const row rows[] = {
      {0u, 1u},
      {1u, 2u},
      {2147483645u, 2147483646u},
      {2147483646u, 1u},
      {2147483647u, 2u},
      {0xFFFFFFFFu, 4u},  // 4294967295 - 2 * 2147483646 = 3
  };
  // clang-format on
  for (const row& r : rows) {
    rng_set_state(r.given);
    EXPECT_EQ(rng_get_state(), r.state) << "rng_set_state(" << r.given << ")";
  }
}

// The answer can only be 1, but a number is still used up. Skipping the draw would shift the
// numbers that follow it.
TEST_F(RandomTest, UptoOneStillAdvances) {
  rng_set_state(41u);
  const uint32_t before = rng_get_state();
  EXPECT_EQ(random_upto(1), 1);
  EXPECT_EQ(rng_get_state(), reference_next(before));
}

TEST_F(RandomTest, UptoIsRemainderPlusOne) {
  rng_set_state(0);  // next 16807
  // 16807 % 100 is 7, plus one is 8. The same draw leaves 7 for a limit of 10 as well, and 16807
  // itself for 32767.
  EXPECT_EQ(random_upto(100), 8);
  rng_set_state(0);
  EXPECT_EQ(random_upto(10), 8);
  rng_set_state(0);
  EXPECT_EQ(random_upto(32767), 16808);
  // The two ends of the range: a multiple of 32767 leaves remainder 0 and gives 1, and one less
  // leaves 32766 and gives 32767.
  make_next_return(32767u * 3u);
  EXPECT_EQ(random_upto(32767), 1);
  make_next_return(32767u * 3u - 1u);
  EXPECT_EQ(random_upto(32767), 32767);
}

// A limit below one must neither divide by zero nor skip the draw: the result is 1 and the state
// moves exactly one step, even for the lowest 16-bit number.
TEST_F(RandomTest, UptoBelowOneGivesOneAndDrawsOnce) {
  for (int16_t n : {int16_t{0}, int16_t{-1}, int16_t{-32768}}) {
    rng_set_state(77u);
    const uint32_t before = rng_get_state();
    EXPECT_EQ(random_upto(n), 1) << "n = " << n;
    EXPECT_EQ(rng_get_state(), reference_next(before)) << "n = " << n;
  }
}

TEST_F(RandomTest, WideUptoIsTheSameSingleDrawOverRangesPastSixteenBits) {
  rng_set_state(0);  // next 16807
  EXPECT_EQ(random_upto_wide(100), 8);
  rng_set_state(0);
  // 16807 % 10000 is 6807, plus one is 6808. For limits that fit both functions, the wide one
  // follows the same rule as random_upto.
  EXPECT_EQ(random_upto_wide(10000), 6808);
  make_next_return(1000000u * 7u - 1u);
  EXPECT_EQ(random_upto_wide(1000000), 1000000);
  make_next_return(1000000u * 7u);
  EXPECT_EQ(random_upto_wide(1000000), 1);
  for (int32_t n : {0, -1, INT32_MIN}) {
    rng_set_state(77u);
    const uint32_t before = rng_get_state();
    EXPECT_EQ(random_upto_wide(n), 1) << "n = " << n;
    EXPECT_EQ(rng_get_state(), reference_next(before)) << "n = " << n;
  }
}

// Seeding keeps the seed itself as flavor_seed and the seed plus 8762 as town_seed, then sets the
// state and throws away a number of draws that depends on the first one.
TEST_F(RandomTest, SeedingSetsBothFixedSeedsAndSkipsAhead) {
  seed_generators(1u);
  EXPECT_EQ(rng.flavor_seed, 1u);
  EXPECT_EQ(rng.town_seed, 8763u);
  uint32_t state = 122216u;  // (1 + 122214) mod 2147483646 + 1
  state = reference_next(state);
  // Between 1 and 100 draws are skipped. Here the first draw is 16807 * 122216 = 2054084312, which
  // leaves 12, so 13 more steps follow.
  const uint32_t skip = state % 100u + 1u;
  for (uint32_t i = 0; i < skip; ++i) state = reference_next(state);
  EXPECT_EQ(rng_get_state(), state);
}

TEST_F(RandomTest, SeedingWrapsTownSeed) {
  seed_generators(0xFFFFFFFFu);
  EXPECT_EQ(rng.flavor_seed, 0xFFFFFFFFu);
  // 4294967295 + 8762 passes 2^32 and wraps to 8761.
  EXPECT_EQ(rng.town_seed, 8761u);
}

// A seed of 0 asks for the clock. The clock may move on during the call, so the seed is held
// between a reading before and one after it instead of being compared with one value.
TEST_F(RandomTest, SeedZeroTakesTheClock) {
  const auto before = static_cast<uint32_t>(platform_time_now());
  seed_generators(0u);
  const auto after = static_cast<uint32_t>(platform_time_now());
  EXPECT_GE(rng.flavor_seed, before);
  EXPECT_LE(rng.flavor_seed, after);
  EXPECT_EQ(rng.town_seed, rng.flavor_seed + 8762u);
}

TEST_F(RandomTest, FixedSeedDrawsDependOnTheSeedAlone) {
  std::vector<int16_t> first;
  std::vector<int16_t> second;
  rng_set_state(5u);
  fixed_seed_begin(1234u);
  for (int i = 0; i < 8; ++i) first.push_back(random_upto(1000));
  fixed_seed_end();
  // A different state and 17 extra steps before the second run show that nothing drawn outside the
  // pair of calls reaches the numbers inside it.
  rng_set_state(1999999999u);
  for (int i = 0; i < 17; ++i) rng_next();
  fixed_seed_begin(1234u);
  for (int i = 0; i < 8; ++i) second.push_back(random_upto(1000));
  fixed_seed_end();
  EXPECT_EQ(first, second);
}

// The saved state goes back through the same mapping as rng_set_state, which adds one: 1000
// resumes as 1001, and 2147483646 wraps round to 1. Restoring it unchanged would alter the numbers
// drawn after each fixed-seed stretch.
TEST_F(RandomTest, FixedSeedEndResumesOnePastTheSavedState) {
  struct row { uint32_t saved, resumed; };
  const row rows[] = {{1000u, 1001u}, {2147483645u, 2147483646u}, {2147483646u, 1u}};
  for (const row& r : rows) {
    SCOPED_TRACE("row " + std::to_string(&r - &rows[0]));
    rng.state = r.saved;
    fixed_seed_begin(42u);
    EXPECT_EQ(rng_get_state(), 43u);
    // A draw inside the stretch, which must leave no trace in the state resumed afterwards.
    random_upto(6);
    fixed_seed_end();
    EXPECT_EQ(rng_get_state(), r.resumed) << "saved " << r.saved;
  }
}

TEST_F(RandomTest, DiceSumDrawsInOrder) {
  rng_set_state(2024u);
  uint32_t state = rng_get_state();
  int expected = 0;
  // Each die is one draw, its remainder by the number of sides plus one. The equal end states
  // prove that three dice use three draws and no more.
  for (int i = 0; i < 3; ++i) {
    state = reference_next(state);
    expected += static_cast<int>(state % 6u) + 1;
  }
  EXPECT_EQ(roll_dice(3, 6), expected);
  EXPECT_EQ(rng_get_state(), state);
}

// A count of zero or less gives 0 and leaves the state where it was, unlike random_upto, which
// draws even for a limit below one.
TEST_F(RandomTest, DiceOfNoneDrawNothing) {
  rng_set_state(99u);
  const uint32_t before = rng_get_state();
  EXPECT_EQ(roll_dice(0, 8), 0);
  EXPECT_EQ(roll_dice(-2, 8), 0);
  const uint8_t none[2] = {0, 4};
  EXPECT_EQ(roll_dice_pair(none), 0);
  EXPECT_EQ(rng_get_state(), before);
}

TEST_F(RandomTest, DicePairIsCountThenSides) {
  const uint8_t pair[2] = {2, 5};
  EXPECT_EQ(max_dice(pair), 10);
  rng_set_state(31337u);
  const int16_t pair_roll = roll_dice_pair(pair);
  // Set back to the same state so that both calls roll the same numbers. Swapping count and sides
  // would roll five two-sided dice instead of two five-sided ones.
  rng_set_state(31337u);
  EXPECT_EQ(pair_roll, roll_dice(2, 5));
  const uint8_t single[2] = {1, 1};
  EXPECT_EQ(roll_dice_pair(single), 1);
  EXPECT_EQ(max_dice(single), 1);
}

// The chance succeeds when the roll is not above it: a roll of 8 passes at 8 and fails at 7. Rolls
// start at 1, so a chance of 0 cannot succeed.
TEST_F(RandomTest, PercentChanceComparesWithAHundredSidedRoll) {
  rng_set_state(0);  // random_upto (100) gives 8
  EXPECT_TRUE(percent_chance(8));
  rng_set_state(0);
  EXPECT_FALSE(percent_chance(7));
  rng_set_state(0);
  EXPECT_FALSE(percent_chance(0));
}

// An ordinary call makes two draws: the first is looked up in the table to find the size of the
// offset, the second decides its sign, an even number meaning minus.
TEST_F(RandomTest, NormalOffsetFollowsTheTableSearch) {
  // With sd = 64 the offset is the table index itself.
  struct row { int32_t r; int16_t index; };
  const row rows[] = {
      {1, 0},        // below every entry
      {206, 0},      // exactly entry 0
      {207, 1},      // just above it
      {22000, 63},   // between 21994 and 22246
      {22493, 64},   // exactly the one-sd entry
      {31304, 128},  // the first probe of the search
      {32765, 248},  // the search meets the first of a run of equal entries
      {32766, 254},  // here it meets the middle of one
  };
  for (const row& c : rows) {
    make_normal_draw(c.r);
    // Two steps ahead of the current state lies the sign draw. It has to be worked out now, since
    // random_normal moves rng.state.
    const uint32_t sign_state = reference_next(reference_next(rng.state));
    const bool minus = sign_state % 2u == 0u;
    const int16_t result = random_normal(1000, 64);
    EXPECT_EQ(result, minus ? 1000 - c.index : 1000 + c.index) << "r = " << c.r;
    EXPECT_EQ(rng_get_state(), sign_state) << "r = " << c.r;
  }
}

// The offset is (sd * index + 32) / 64, cut towards zero, with the product kept in sixteen bits.
// In the last row (-14736 + 32) / 64 is -229.75, which becomes -229, so the wrapped offset points
// the opposite way to its sign draw.
TEST_F(RandomTest, NormalOffsetRoundsAndWrapsInSixteenBits) {
  struct row { int32_t r; int16_t sd; int16_t offset; };
  const row rows[] = {
      {31304, 10, 20},     // (10 * 128 + 32) / 64
      {22493, 3, 3},       // (3 * 64 + 32) / 64 = 3.5, truncated
      {206, 500, 0},       // (500 * 0 + 32) / 64
      {32766, 200, -229},  // 200 * 254 = 50800 keeps its low 16 bits: -14736
  };
  for (const row& c : rows) {
    make_normal_draw(c.r);
    const bool minus = reference_next(reference_next(rng.state)) % 2u == 0u;
    EXPECT_EQ(random_normal(0, c.sd), minus ? -c.offset : c.offset) << "r = " << c.r << " sd = " << c.sd;
  }
}

// A first draw of 32767 lies above the last table entry, 32766, and takes another path with three
// draws: table, distance, sign. The distance is 4 * sd plus 1 to sd, so sd = 7 gives 29 to 35 and
// sd = 1 gives exactly 5.
TEST_F(RandomTest, NormalTailGoesBeyondFourDeviations) {
  for (int16_t sd : {int16_t{1}, int16_t{7}, int16_t{50}}) {
    make_normal_draw(32767);
    const uint32_t tail_state = reference_next(reference_next(rng.state));
    const int32_t tail = static_cast<int32_t>(tail_state % static_cast<uint32_t>(sd)) + 1 + 4 * sd;
    const bool minus = reference_next(tail_state) % 2u == 0u;
    const int16_t result = random_normal(100, sd);
    EXPECT_EQ(result, minus ? 100 - tail : 100 + tail) << "sd = " << sd;
    EXPECT_GE(tail, 4 * sd + 1);
    EXPECT_LE(tail, 5 * sd);
    EXPECT_EQ(rng_get_state(), reference_next(tail_state));
  }
}

TEST_F(RandomTest, NormalWithoutTheTailStaysWithinFourDeviations) {
  // With sd = 64 the offset is the table index: it never passes 4 sd and
  // never shrinks as the draw grows, over every draw short of the tail.
  int previous = 0;
  for (int32_t r = 1; r < 32767; ++r) {
    make_normal_draw(r);
    // The sign varies from draw to draw, so only the size of the offset is compared.
    const int offset = std::abs(random_normal(0, 64));
    ASSERT_LE(offset, 4 * 64) << "r = " << r;
    ASSERT_GE(offset, previous) << "r = " << r;
    previous = offset;
  }
}

// With a deviation of zero or less the mean comes back unchanged, but the draws are still made:
// two for an ordinary first draw, three when it is 32767. The numbers that follow thus do not
// depend on the deviation.
TEST_F(RandomTest, NormalBelowOneDeviationGivesTheMeanWithTheSameDraws) {
  make_normal_draw(31304);
  uint32_t expected = reference_next(reference_next(rng.state));
  EXPECT_EQ(random_normal(17, 0), 17);
  EXPECT_EQ(rng_get_state(), expected);
  make_normal_draw(32767);
  expected = reference_next(reference_next(reference_next(rng.state)));
  EXPECT_EQ(random_normal(-4, -3), -4);
  EXPECT_EQ(rng_get_state(), expected);
}

// The deviation grows with the level, is capped at max_sd, and the offset drawn with it is divided
// by ten in whole numbers before it is added to the base. In the third row 14 / 10 is 1, so even
// level 0 can give a bonus.
TEST_F(RandomTest, LevelBonusScalesItsDeviationByLevel) {
  // r = 31304 gives twice the deviation as offset.
  struct row { int16_t base, max_sd, level, expected; };
  const row rows[] = {
      {5, 30, 10, 8},   // sd = 12 + 7 = 19, offset 38, 38 / 10 = 3
      {5, 10, 20, 7},   // sd = 32 capped at 10, offset 20
      {0, 100, 0, 1},   // sd = 7, offset 14
      {-3, 40, 40, 5},  // sd = 57 capped at 40, offset 80
  };
  for (const row& c : rows) {
    make_normal_draw(31304);
    EXPECT_EQ(level_bonus(c.base, c.max_sd, c.level), c.expected)
        << c.base << ", " << c.max_sd << ", " << c.level;
  }
}

// Bases from -19 to 20, caps from 1 to 60 and levels from 0 to 59, chosen by the generator under
// test, so the fixed start state makes each run try the same 5000 cases.
TEST_F(RandomTest, LevelBonusNeverFallsBelowBase) {
  rng_set_state(8u);
  for (int i = 0; i < 5000; ++i) {
    const auto base = static_cast<int16_t>(random_upto(40) - 20);
    const auto max_sd = static_cast<int16_t>(random_upto(60));
    const auto level = static_cast<int16_t>(random_upto(60) - 1);
    ASSERT_GE(level_bonus(base, max_sd, level), base);
  }
}

TEST(RandomNormalTable, FollowsTheCumulativeNormal) {
  for (std::size_t i = 0; i < std::size(normal_table); ++i) {
    // Entry i is the chance, scaled to 32768, that a normal value lies within (i + 0.5) / 64
    // deviations of the mean on either side. 64 entries thus span one deviation and the whole
    // table about four.
    const double ideal = 32768.0 * std::erf((static_cast<double>(i) + 0.5) / (64.0 * std::sqrt(2.0)));
    EXPECT_NEAR(normal_table[i], ideal, 2.0) << "entry " << i;
    if (i > 0) {
      // Equal neighbours are allowed, since entries near the end run together, but a falling entry
      // would break the search, which relies on sorted order.
      EXPECT_LE(normal_table[i - 1], normal_table[i]) << "entry " << i;
    }
  }
}

// The comparison with the formula allows a difference of 2; these entries are pinned exactly, as
// the draws chosen in the tests above depend on them. The last one, 32766, is what leaves 32767 as
// the only draw for the tail.
TEST(RandomNormalTable, KeepsTheTellingEntries) {
  struct row { std::size_t index; uint16_t value; };
  const row rows[] = {{0, 206},     {1, 613},     {32, 12727},  {64, 22493},  {96, 28455},
                      {128, 31304}, {160, 32370}, {192, 32682}, {224, 32753}, {255, 32766}};
  for (const row& r : rows) EXPECT_EQ(normal_table[r.index], r.value) << "entry " << r.index;
}

}  // namespace
