/*
 * Turns the player's stored statistics into the values the game plays with, and experience into
 * levels and hit points. A change to stat_cur or stat_mod is followed by compute_stat_use, which
 * derives stat_use and refreshes what depends on it. The adjustment functions look stat_use up in
 * band tables, so they are current only after that step. check_experience drives gain_level, and
 * update_max_hp runs after a level gain or a constitution change.
 */
#include "player/stats.h"

#include "player/status.h"

#include <cstdio>

#include "data/classes.h"
#include "data/experience.h"
#include "data/stat_bonuses.h"
#include "frame/terminal.h"
#include "magic/spells.h"
#include "objects/inventory.h"
#include "player/player.h"
#include "world/random.h"

namespace {

// The bands must be sorted by rising top, because the first one that reaches the value wins. A
// value above the last top gets the last adjustment.
template <std::size_t N>
int16_t band_adjust(const stat_band (&bands)[N], uint8_t value) {
  for (const stat_band& band : bands) {
    if (value <= band.top) return band.adjust;
  }
  return bands[N - 1].adjust;
}



uint8_t step_up(uint8_t v) {
  if (v < 18) return static_cast<uint8_t>(v + 1);
  if (v <= 107) return static_cast<uint8_t>(v + 10);
  return STAT_MAX_VALUE;
}

// Nothing goes below 3, not even a value that was never rolled.
uint8_t step_down(uint8_t v) {
  if (v > 27) return static_cast<uint8_t>(v - 10);
  if (v >= 19) return 18;
  if (v > STAT_MIN_VALUE) return static_cast<uint8_t>(v - 1);
  return v;
}

void redraw_experience() {
  char text[16];
  std::snprintf(text, sizeof text, "%6ld", static_cast<long>(player.record.experience));
  put_text(text, 14, 6);
}

int clamped_level_index(int32_t level) {
  if (level < 1) return 0;
  if (level > EXPERIENCE_LEVELS) return EXPERIENCE_LEVELS - 1;
  return level - 1;
}

}  // namespace

void spell_stat_changed(uint8_t spell_type) {
  update_learnable_spells(spell_type);
  update_max_mana(spell_type);
}

void stat_text(uint8_t value, char (&out)[STAT_TEXT_SIZE]) {
  // 18 itself prints as a plain number; 19 is the first in the split form, " 18/01".
  if (value < 19) {
    std::snprintf(out, sizeof out, "%6d", value);
  } else if (value >= STAT_MAX_VALUE) {
    std::snprintf(out, sizeof out, "18/100");
  } else {
    std::snprintf(out, sizeof out, " %2d/%02d", 18, value - 18);
  }
}

// The sign of n picks which loop runs, and both stop at the end of the scale. From 17, two steps
// up give 18 and then 28.
uint8_t stat_after_steps(int s, int16_t n) {
  uint8_t v = player.stat_cur[s];
  for (int i = 0; i < n && v < STAT_MAX_VALUE; ++i) v = step_up(v);
  for (int i = 0; i > n && v > STAT_MIN_VALUE; --i) v = step_down(v);
  return v;
}

// stat_use is stored first because update_max_hp reads it through hp_adjust. Charisma needs no
// case here, since price_adjust looks it up on demand.
void compute_stat_use(int s) {
  player.stat_use[s] = stat_after_steps(s, player.stat_mod[s]);
  switch (s) {
    case STAT_STR:
      player.condition.status |= STATUS_CHECK_WEIGHT;
      break;
    case STAT_INT:
      if (player_class().spell_type == SPELL_TYPE_MAGIC) spell_stat_changed(SPELL_TYPE_MAGIC);
      break;
    case STAT_WIS:
      if (player_class().spell_type == SPELL_TYPE_PRAYER) spell_stat_changed(SPELL_TYPE_PRAYER);
      break;
    case STAT_DEX:
      compute_bonuses();
      break;
    case STAT_CON:
      update_max_hp();
      break;
    default:
      break;
  }
}

bool raise_stat(int s) {
  int v = player.stat_cur[s];
  if (v >= STAT_MAX_VALUE) return false;
  if (v < 18 || v > 115) {
    v += 1;
  } else {
    // The gain shrinks toward the top: at 18, g is (100 / 3 + 1) / 2 = 17 and the rise is 18 to 34
    // points; at 115, g is 1 and the result is 117, still on the scale.
    int g = ((STAT_MAX_VALUE - v) / 3 + 1) / 2;
    v += g + random_upto(static_cast<int16_t>(g));
  }
  player.stat_cur[s] = static_cast<uint8_t>(v);
  if (player.stat_max[s] < player.stat_cur[s]) player.stat_max[s] = player.stat_cur[s];
  compute_stat_use(s);
  draw_stat(s);
  return true;
}

bool lower_stat(int s) {
  int v = player.stat_cur[s];
  if (v <= STAT_MIN_VALUE) return false;
  if (v < 19 || v > 116) {
    v -= 1;
  } else {
    // At 68, l is (50 / 2 + 1) / 2 = 13 and the loss is 14 to 26. stat_max is left alone, which
    // lets restore_stat undo it.
    int l = ((STAT_MAX_VALUE - v) / 2 + 1) / 2;
    v -= l + random_upto(static_cast<int16_t>(l));
    if (v < 18) v = 18;
  }
  player.stat_cur[s] = static_cast<uint8_t>(v);
  compute_stat_use(s);
  draw_stat(s);
  return true;
}

bool restore_stat(int s) {
  if (player.stat_cur[s] == player.stat_max[s]) return false;
  player.stat_cur[s] = player.stat_max[s];
  compute_stat_use(s);
  draw_stat(s);
  return true;
}

void add_stat_modifier(int s, int16_t n) {
  // The sum is kept unclamped and only stat_after_steps limits the result, so adding the negative
  // removes a modifier exactly, even if the statistic had hit the end of its scale.
  player.stat_mod[s] = static_cast<int16_t>(int32_t{player.stat_mod[s]} + n);
  compute_stat_use(s);
  player.condition.status |= status_redraw_stat_bit(s);
}

int16_t spell_stat_adjust(int s) { return band_adjust(spell_stat_bands, player.stat_use[s]); }

int16_t to_hit_adjust() {
  return static_cast<int16_t>(band_adjust(to_hit_dex_bands, player.stat_use[STAT_DEX]) +
                              band_adjust(to_hit_str_bands, player.stat_use[STAT_STR]));
}

int16_t damage_adjust() { return band_adjust(damage_bands, player.stat_use[STAT_STR]); }
int16_t armour_adjust() { return band_adjust(armour_bands, player.stat_use[STAT_DEX]); }
int16_t disarm_adjust() { return band_adjust(disarm_bands, player.stat_use[STAT_DEX]); }
int16_t hp_adjust() { return band_adjust(hp_bands, player.stat_use[STAT_CON]); }
int16_t price_adjust() { return band_adjust(price_bands, player.stat_use[STAT_CHR]); }

bool saving_throw() {
  // The class part multiplies before dividing: 4 at level 10 adds 40 / 3 = 13.
  int32_t skill = spell_stat_adjust(STAT_WIS) + int32_t{player.record.save_skill} +
                  int32_t{player_class_levels().save} * player.record.level / 3;
  return skill >= random_upto(100);
}

uint32_t experience_threshold(int32_t level) {
  return experience_table[clamped_level_index(level)] * player.record.exp_factor / 100;
}

// gain_level changes both level and experience, so the condition is evaluated afresh each round
// and one large award can give several levels.
void check_experience() {
  if (player.record.experience > EXPERIENCE_CAP) player.record.experience = EXPERIENCE_CAP;
  // Experience below zero reaches no threshold; read as unsigned it would
  // pass them all.
  while (player.record.level < MAX_PLAYER_LEVEL && player.record.experience >= 0 &&
         static_cast<uint32_t>(player.record.experience) >= experience_threshold(player.record.level)) {
    gain_level();
  }
  if (player.record.experience > player.record.max_experience) {
    player.record.max_experience = player.record.experience;
  }
  redraw_experience();
}

void gain_level() {
  player.record.level = static_cast<uint16_t>(player.record.level + 1);
  show_message_f("Welcome to level %d.", player.record.level);
  update_max_hp();
  // The level is already raised, so this is the threshold for leaving the new one. Half the
  // surplus above it is lost: with a threshold of 45, 145 becomes 95, which still passes in
  // check_experience.
  int64_t threshold = experience_threshold(player.record.level);
  if (player.record.experience > threshold) {
    player.record.experience =
        static_cast<int32_t>(threshold + (player.record.experience - threshold) / 2);
  }
  draw_level();
  draw_title();
  uint8_t spell_type = player_class().spell_type;
  if (spell_type != SPELL_TYPE_NONE) spell_stat_changed(spell_type);
}

void update_max_hp() {
  int32_t level = player.record.level;
  int32_t m = int32_t{hp_adjust()} * level + player.hp_table[clamped_level_index(level)];
  if (m < level + 1) m = level + 1;
  if (player.condition.status & STATUS_HERO) m += 10;
  if (player.condition.status & STATUS_SUPER_HERO) m += 20;
  // A maximum of zero must leave here, since the ratio below divides by it.
  if (m == player.record.max_hp || player.record.max_hp == 0) return;
  // Keep the fill ratio of the current hit points, in 16.16 fixed point.
  int64_t r = (int64_t{player.record.hp} * 65536 + player.record.hp_fraction) / player.record.max_hp;
  // With 20 of 40 hit points and a new maximum of 50, r is 32768 and scaled 1638400, giving 25 and
  // no fraction.
  int64_t scaled = r * m;
  int64_t hp = scaled / 65536;
  if (hp > INT16_MAX) hp = INT16_MAX;
  if (hp < INT16_MIN) hp = INT16_MIN;
  player.record.hp = static_cast<int16_t>(hp);
  player.record.hp_fraction = static_cast<uint16_t>(scaled % 65536);
  player.record.max_hp = static_cast<int16_t>(m);
  player.condition.status |= STATUS_REDRAW_HP;
}
