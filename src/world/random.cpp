/*
 * Draws random numbers from one generator state: rng_next advances it, and ranges, dice and normal
 * draws are built on top. The state must stay within 1 to 2^31 - 2, which rng_set_state ensures.
 * Results depend on the number of draws as well as on the seed, so adding or dropping a draw
 * changes everything drawn after it.
 */
#include "world/random.h"

#include <cstdlib>

#include "data/normal_table.h"
#include "platform/system.h"

namespace {

constexpr int32_t RNG_MODULUS = 2147483647;  // 2^31 - 1
constexpr int32_t RNG_MULTIPLIER = 16807;
constexpr uint32_t SCHRAGE_QUOTIENT = 127773;  // modulus / multiplier
constexpr int32_t SCHRAGE_REMAINDER = 2836;    // modulus % multiplier
constexpr uint32_t RNG_STATE_RANGE = 2147483646u;
constexpr int16_t NORMAL_TAIL_DRAW = 32767;

int16_t to16(int32_t value) { return static_cast<int16_t>(value); }

// Finds the first table entry at or above r by the halving search of the
// normal distribution; the result may be one past the last entry.
int32_t normal_index(int32_t r) {
  // low and high close in until the entry matches or they are neighbours; the final step moves up
  // one if that entry is still below r.
  int32_t low = 0;
  int32_t index = 128;
  int32_t high = 256;
  while (normal_table[index] != r && high != low + 1) {
    if (normal_table[index] > r) {
      high = index;
      index = low + ((index - low) >> 1);
    } else {
      low = index;
      index = index + ((high - index) >> 1);
    }
  }
  if (normal_table[index] < r) ++index;
  return index;
}

}  // namespace

uint32_t rng_next() {
  // Schrage's method keeps 16807 * state mod (2^31 - 1) inside 32 bits.
  const uint32_t hi = rng.state / SCHRAGE_QUOTIENT;
  const uint32_t lo = rng.state % SCHRAGE_QUOTIENT;
  // lo is below 127773, so the first product stays under 2^31. State 1 gives hi 0, lo 1 and the
  // result 16807.
  int32_t t = RNG_MULTIPLIER * static_cast<int32_t>(lo) - SCHRAGE_REMAINDER * static_cast<int32_t>(hi);
  if (t <= 0) t += RNG_MODULUS;
  rng.state = static_cast<uint32_t>(t);
  return rng.state;
}

void rng_set_state(uint32_t value) { rng.state = value % RNG_STATE_RANGE + 1; }

uint32_t rng_get_state() { return rng.state; }

void seed_generators(uint32_t seed) {
  if (seed == 0) seed = static_cast<uint32_t>(platform_time_now());
  rng.flavor_seed = seed;
  rng.town_seed = seed + 8762u;
  rng_set_state(seed + 122214u);
  const int16_t skip = random_upto(100);
  for (int16_t i = 0; i < skip; ++i) rng_next();
}

// There is only one saved state, so these pairs cannot nest: a second begin would overwrite the
// state to return to.
void fixed_seed_begin(uint32_t seed) {
  rng.saved_state = rng_get_state();
  rng_set_state(seed);
}

void fixed_seed_end() { rng_set_state(rng.saved_state); }

int16_t random_upto(int16_t n) {
  const int32_t drawn = static_cast<int32_t>(rng_next());
  // The draw is made before this test, so the sequence advances by one even for n below 1.
  if (n < 1) return 1;
  return to16(drawn % static_cast<int32_t>(n) + 1);
}

int32_t random_upto_wide(int32_t n) {
  const uint32_t drawn = rng_next();
  if (n < 1) return 1;
  return static_cast<int32_t>(drawn % static_cast<uint32_t>(n)) + 1;
}

int16_t random_normal(int16_t mean, int16_t sd) {
  const int32_t r = random_upto(NORMAL_TAIL_DRAW);
  int32_t offset;
  if (r == NORMAL_TAIL_DRAW) {
    // One draw in 32767 lands beyond four deviations: 13 to 15 for an sd of 3.
    offset = to16(random_upto(sd) + 4 * static_cast<int32_t>(sd));
  } else {
    const int32_t product = to16(static_cast<int32_t>(sd) * normal_index(r));
    offset = to16(product + NORMAL_SD_STEPS / 2) / NORMAL_SD_STEPS;
  }
  if (sd < 1) offset = 0;
  if (random_upto(2) == 1) return to16(mean - offset);
  return to16(mean + offset);
}

int16_t roll_dice(int16_t count, int16_t sides) {
  int32_t sum = 0;
  for (int16_t i = 0; i < count; ++i) sum = to16(sum + random_upto(sides));
  return to16(sum);
}

int16_t roll_dice_pair(const uint8_t (&pair)[2]) { return roll_dice(pair[0], pair[1]); }

int16_t max_dice(const uint8_t (&pair)[2]) { return to16(static_cast<int32_t>(pair[0]) * pair[1]); }

bool percent_chance(int16_t percent) { return random_upto(100) <= percent; }

int16_t level_bonus(int16_t base, int16_t max_sd, int16_t level) {
  // sd counts tenths: level 20 gives 25 + 7 = 32, and an offset of 32 adds 3 to base. From level
  // 263 the product wraps in 16 bits, but a level above max_sd takes the cap anyway.
  int16_t sd = to16(to16(static_cast<int32_t>(level) * 125) / 100 + 7);
  if (sd > max_sd || level > max_sd) sd = max_sd;
  const int32_t offset = to16(std::abs(static_cast<int32_t>(random_normal(0, sd))));
  const int16_t x = to16(offset / 10 + base);
  return x < base ? base : x;
}
