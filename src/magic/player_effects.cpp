/*
 * Changes the player's hit points, timed conditions, statistics and experience for whatever magic
 * calls for it. The functions work directly on the shared player record and redraw the figures
 * they alter. Cures shorten a counter rather than clear it, leaving the turn loop to end the
 * condition. Experience is lost without touching max_experience, which is what restore_experience
 * later copies back.
 */
#include "magic/player_effects.h"

#include <algorithm>

#include "data/classes.h"
#include "frame/terminal.h"
#include "player/player.h"
#include "player/stats.h"
#include "player/status.h"
#include "world/random.h"

namespace {

// Timed counters stop at the top of their field instead of wrapping round
// to a negative count that would never run out.
void add_turns(int16_t& count, int32_t turns) {
  count = static_cast<int16_t>(std::clamp<int32_t>(int32_t{count} + turns, INT16_MIN, INT16_MAX));
}

// The counter is cut to its last turn; the turn loop ends it.
bool cut_to_last_turn(int16_t& count) {
  // A count of 1 is already on its last turn and 0 is not running, so neither has anything to cut.
  if (count <= 1) return false;
  count = 1;
  return true;
}

struct stat_loss {
  int stat;
  const char* sustained;
  const char* lowered;
};

// The result of lower_stat is ignored: an unsustained loss shows the lowered message even if the
// statistic could not fall.
void lose_stat(const stat_loss& loss, uint8_t sustain) {
  if (sustain != 0) {
    show_message(loss.sustained);
    return;
  }
  (void)lower_stat(loss.stat);
  show_message(loss.lowered);
}

}  // namespace

bool heal_player(int16_t amount) {
  if (player.record.hp >= player.record.max_hp) return false;
  // The sum is made in 32 bits, so a large amount cannot wrap before it is compared with the
  // maximum.
  const int32_t healed = int32_t{player.record.hp} + amount;
  if (healed >= player.record.max_hp) {
    player.record.hp = player.record.max_hp;
    // At full health the fraction is dropped, so hit points do not stand a part above the maximum.
    player.record.hp_fraction = 0;
  } else {
    player.record.hp = static_cast<int16_t>(healed);
  }
  draw_hp();
  // The words follow the amount offered, not the points regained: up to 4 is a little better,
  // 5..14 better, 15..34 much better, 35 and up very good. Healing 1000 with one point missing
  // still gives the last.
  const int q = amount / 5;
  if (q <= 0) show_message("You feel a little better.");
  else if (q <= 2) show_message("You feel better.");
  else if (q <= 6) show_message("You feel much better.");
  else show_message("You feel very good.");
  return true;
}

bool cure_blindness() { return cut_to_last_turn(player.condition.blind_count); }
bool cure_confusion() { return cut_to_last_turn(player.condition.confusion_count); }
bool cure_poison() { return cut_to_last_turn(player.condition.poison_count); }
bool cure_fear() { return cut_to_last_turn(player.condition.fear_count); }

bool slow_poison() {
  int16_t& poison = player.condition.poison_count;
  if (poison <= 0) return false;
  // A count of 7 becomes 3. A count of 1 stays 1, yet the message and true are still given.
  poison = static_cast<int16_t>(std::max(poison / 2, 1));
  show_message("The effect of the poison has been reduced.");
  return true;
}

bool protect_from_evil() {
  // Read before the turns are added, or the answer would always be false. At level 10 the gain is
  // 31..55 turns.
  const bool was_off = player.condition.protect_evil_count == 0;
  const int32_t turns = random_upto(25) + 3 * int32_t{player.record.level};
  add_turns(player.condition.protect_evil_count, turns);
  return was_off;
}

void add_blessing(int16_t turns) { add_turns(player.condition.blessed_count, turns); }
void add_detect_invisible(int16_t turns) { add_turns(player.condition.detect_invisible_count, turns); }

void lose_str() {
  lose_stat({STAT_STR, "You feel sick for a moment,  it passes.", "You feel very sick."},
            player.condition.sustain_str);
}
void lose_int() {
  lose_stat({STAT_INT, "You become dizzy for a moment,  it passes.", "You become very dizzy."},
            player.condition.sustain_int);
}
void lose_wis() {
  lose_stat({STAT_WIS, "You feel naive for a moment,  it passes.", "You feel very naive."},
            player.condition.sustain_wis);
}
void lose_dex() {
  lose_stat({STAT_DEX, "You feel sore for a moment,  it passes.", "You feel very sore."},
            player.condition.sustain_dex);
}
void lose_con() {
  lose_stat({STAT_CON, "You feel sick for a moment,  it passes.", "You feel very sick."},
            player.condition.sustain_con);
}
void lose_chr() {
  lose_stat({STAT_CHR, "Your skin starts to itch, but feels better now.", "Your skin starts to itch."},
            player.condition.sustain_chr);
}

bool restore_experience() {
  if (player.record.max_experience <= player.record.experience) return false;
  show_message("You feel your life energies returning.");
  player.record.experience = player.record.max_experience;
  draw_experience();
  return true;
}

void lose_experience(int32_t amount) {
  // The subtraction is done in 64 bits and clamped, so the result is never negative and the
  // unsigned comparison below holds.
  const int64_t left = int64_t{player.record.experience} - amount;
  player.record.experience = static_cast<int32_t>(std::clamp<int64_t>(left, 0, INT32_MAX));
  draw_experience();
  // The lowest level whose threshold is still ahead; experience is capped
  // below the last threshold, so the search ends by the top level.
  int32_t level = 1;
  // If the first two thresholds were 10 and 25, experience 12 would pass the first, stop at the
  // second and give level 2.
  while (level < MAX_PLAYER_LEVEL &&
         static_cast<uint32_t>(player.record.experience) >= experience_threshold(level)) {
    ++level;
  }
  if (level == player.record.level) return;
  // The level is stored before the updates below, which must work from the new one. With the level
  // unchanged they are skipped altogether.
  player.record.level = static_cast<uint16_t>(level);
  update_max_hp();
  const uint8_t spell_type = player_class().spell_type;
  // Classes with neither magic nor prayers have no spells to bring into line.
  if (spell_type == SPELL_TYPE_MAGIC || spell_type == SPELL_TYPE_PRAYER) spell_stat_changed(spell_type);
  draw_level();
  draw_title();
}
