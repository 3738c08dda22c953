// The arithmetic of the player's statistics on the 3 to 18/100 scale, the
// adjustments they give, the saving throw, and the experience rules: the
// cap, level gains and maximum hit points.
#pragma once

#include <cstdint>

constexpr int32_t EXPERIENCE_CAP = 9999999;
constexpr int STAT_TEXT_SIZE = 7;   // six columns and the terminator

// The six-column form of a statistic value: "    17", " 18/27", "18/100".
void stat_text(uint8_t value, char (&out)[STAT_TEXT_SIZE]);

// player.stat_cur[s] moved by n steps: a step is 1 point below 18 and 10
// hundredths from 18 on.
uint8_t stat_after_steps(int s, int16_t n);
// Recomputes player.stat_use[s] and what depends on that statistic.
void compute_stat_use(int s);
bool raise_stat(int s);
bool lower_stat(int s);
bool restore_stat(int s);
void add_stat_modifier(int s, int16_t n);

// Adjustments read from player.stat_use.
int16_t spell_stat_adjust(int s);
int16_t to_hit_adjust();
int16_t damage_adjust();
int16_t armour_adjust();
int16_t disarm_adjust();
int16_t hp_adjust();
int16_t price_adjust();

// True when the player resists.
[[nodiscard]] bool saving_throw();

// Experience needed to pass the given level, by the player's exp_factor.
// Levels outside 1..40 read the nearest row, so a character not yet made
// or a retired winner still gets a number.
uint32_t experience_threshold(int32_t level);
void check_experience();
void gain_level();
void update_max_hp();

// Brings the learnable spells and the mana of the given spell type up to
// date after a change of the statistic they read or of the level.
void spell_stat_changed(uint8_t spell_type);
