// The one random generator of the game and the dice built on it. The order
// of draws is behaviour: the same state gives the same level, town or haggle.
#pragma once

#include <cstdint>

// Entries of normal_table per standard deviation.
constexpr int NORMAL_SD_STEPS = 64;

struct random_state {
  uint32_t state = 1;        // 1..2147483646 once set
  uint32_t saved_state = 0;  // kept by fixed_seed_begin for fixed_seed_end
  uint32_t flavor_seed = 0;  // makes the flavor shuffle repeatable
  uint32_t town_seed = 0;    // makes the town layout repeatable
  bool operator==(const random_state&) const = default;
};
inline random_state rng;

// Lehmer minimal-standard step; returns the new state.
uint32_t rng_next();
void rng_set_state(uint32_t value);
uint32_t rng_get_state();

// Seeds all three generators; 0 takes the seed from the clock.
void seed_generators(uint32_t seed);

// Bracket a stretch of work that must come out the same every time. They do
// not nest. The generator resumes at the saved state plus one.
void fixed_seed_begin(uint32_t seed);
void fixed_seed_end();

// Uniform in 1..n. An n below 1 still draws once and gives 1.
int16_t random_upto(int16_t n);
// The same single draw for ranges that pass 16 bits (the trials of door
// strength against the one who forces it).
int32_t random_upto_wide(int32_t n);
// mean plus a normal offset of standard deviation sd. An sd below 1 makes
// the same draws and gives the mean.
int16_t random_normal(int16_t mean, int16_t sd);
// Sum of count rolls of a die with the given sides; count 0 draws nothing.
int16_t roll_dice(int16_t count, int16_t sides);
// A stored dice pair: count, then sides.
int16_t roll_dice_pair(const uint8_t (&pair)[2]);
int16_t max_dice(const uint8_t (&pair)[2]);
bool percent_chance(int16_t percent);
// The level-scaled bonus of treasure enchantment; never below base.
int16_t level_bonus(int16_t base, int16_t max_sd, int16_t level);
