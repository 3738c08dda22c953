/*
 * Counts the player's condition counters down by one turn and applies what begins or ends with
 * them. Many effects go through timed_effect, which pairs a counter with a status bit: the counter
 * holds the turns left, the bit records that the start has been applied. A counter raised
 * elsewhere therefore takes hold when its pass next runs. The passes run one after another on the
 * shared player.condition, so an earlier pass sees counters that a later one has yet to change.
 * Bonuses are added at the start and taken back at the end, so the two halves must match.
 */
#include "player/turn_effects.h"

#include <cstdint>

#include "creatures/monster_turns.h"
#include "frame/game.h"
#include "frame/terminal.h"
#include "objects/inventory.h"
#include "actions/running.h"
#include "player/player.h"
#include "player/stats.h"
#include "player/status.h"
#include "player/turn.h"
#include "world/random.h"
#include "world/view.h"

namespace {

// The bonuses down to INVULNERABLE_AC are added when an effect starts and subtracted when it ends;
// both uses must keep the same amount or the player's record drifts.
constexpr int16_t HERO_HP = 10;
constexpr int16_t HERO_SKILL = 12;
constexpr int16_t SUPER_HERO_HP = 20;
constexpr int16_t SUPER_HERO_SKILL = 24;
constexpr int16_t BLESSING_SKILL = 5;
constexpr int16_t BLESSING_AC = 2;
constexpr int16_t INVULNERABLE_AC = 100;
constexpr int16_t RANDOM_TELEPORT_CHANCE = 100;
constexpr int16_t RANDOM_TELEPORT_DISTANCE = 40;

player_condition_type& cond() { return player.condition; }
bool has_status(uint32_t bit) { return (player.condition.status & bit) != 0; }
// The sum is taken as int and cut back to 16 bits without clamping, so it must fit in int16_t.
void add(int16_t& value, int amount) { value = static_cast<int16_t>(value + amount); }

// Called after blindness, invisible sight or infravision changes, since each alters which monsters
// the player can see.
void see_monsters_again() { monster_pass(false); }

// The common course of a timed effect: it starts (its bit set first) on
// the first turn its counter is positive and ends (its bit cleared first)
// on the turn the counter runs out.
template <typename Start, typename End>
void timed_effect(int16_t& count, uint32_t bit, Start start, End end) {
  // The bit is not looked at here, so setting a running counter straight to 0 would skip the end
  // and leave its bit and bonuses in place. To end an effect early, set the counter to 1.
  if (count <= 0) return;
  // A counter of 3 starts and drops to 2, then to 1, then to 0 and ends, three passes in all. A
  // counter of 1 starts and ends in the same pass. Raising the counter while the bit is set only
  // lengthens the effect, with no second start.
  if (!has_status(bit)) {
    cond().status |= bit;
    start();
  }
  --count;
  if (count == 0) {
    cond().status &= ~bit;
    end();
  }
}

void pass_blindness() {
  timed_effect(
      cond().blind_count, STATUS_BLIND,
      [] {
        draw_map();
        draw_blindness();
        interrupt_activity(false, true);
        see_monsters_again();
      },
      [] {
        draw_blindness();
        draw_map();
        interrupt_activity(false, true);
        see_monsters_again();
        show_message("The veil of darkness lifts.");
      });
}

void pass_confusion() {
  timed_effect(
      cond().confusion_count, STATUS_CONFUSED, [] { draw_confusion(); },
      [] {
        draw_confusion();
        show_message("You feel less confused now.");
        if (cond().rest_count != 0) stop_resting();
      });
}

// Heroism keeps fear away: a heroic player never becomes afraid, and an
// afraid one who turns heroic loses the fear this turn.
void pass_fear() {
  player_condition_type& c = cond();
  if (c.fear_count <= 0) return;
  // pass_heroism runs later in the turn, so a heroism on its last turn still counts here, and so
  // does one whose bit is not set yet.
  const bool heroic = c.hero_count + c.super_hero_count > 0;
  if (!has_status(STATUS_AFRAID)) {
    if (heroic) {
      // The decrement below takes this 0 to -1, so the ending branch is passed over and no message
      // appears for a fear that never showed.
      c.fear_count = 0;
    } else {
      c.status |= STATUS_AFRAID;
      draw_fear();
    }
  }
  // The decrement below turns this 1 into 0, which ends the fear through the usual branch with its
  // message.
  if (has_status(STATUS_AFRAID) && heroic) c.fear_count = 1;
  --c.fear_count;
  if (c.fear_count == 0) {
    c.status &= ~STATUS_AFRAID;
    draw_fear();
    show_message("You feel bolder now.");
    interrupt_activity(false, false);
  }
}

// A sturdy constitution slows the poison, a frail one speeds it.
int16_t poison_damage() {
  // Over 12 turns an adjustment of 4 costs 4 points, on turns divisible by 3; one of 2 falls to
  // the default and costs 6, on even turns; one of -4 costs 48.
  switch (hp_adjust()) {
    case -4: return 4;
    case -3:
    case -2: return 3;
    case -1: return 2;
    case 0: return 1;
    case 4: return game.turn % 3 == 0 ? 1 : 0;
    default: return game.turn % 2 == 0 ? 1 : 0;
  }
}

void pass_poison() {
  player_condition_type& c = cond();
  if (c.poison_count <= 0) return;
  if (!has_status(STATUS_POISONED)) {
    c.status |= STATUS_POISONED;
    draw_poison();
  }
  --c.poison_count;
  // The last turn cures instead of hurting, so a counter of 3 brings damage on two turns only.
  if (c.poison_count > 0) {
    take_damage(poison_damage(), "poison");
    interrupt_activity(true, false);
    return;
  }
  c.status &= ~STATUS_POISONED;
  draw_poison();
  show_message("You feel better.");
  interrupt_activity(false, false);
}

// A change of speed that lasts while its counter runs.
void pass_speed_change(int16_t& count, uint32_t bit, int16_t shift, const char* start_text,
                       const char* end_text) {
  // The end applies the negated shift, so haste (-1) is undone by +1. The lambdas may capture by
  // reference because timed_effect calls them before this function returns.
  timed_effect(
      count, bit,
      [&] {
        shift_speed(shift);
        show_message(start_text);
        interrupt_activity(false, false);
      },
      [&] {
        shift_speed(static_cast<int16_t>(-shift));
        show_message(end_text);
        interrupt_activity(false, false);
      });
}

void pass_rest() {
  player_condition_type& c = cond();
  // A positive count is a rest of fixed length. A negative one climbs towards 0 and also ends as
  // soon as hit points and mana are both full, so -50 means at most 50 turns.
  if (c.rest_count > 0) {
    if (--c.rest_count == 0) stop_resting();
  } else if (c.rest_count < 0) {
    ++c.rest_count;
    const player_record_type& p = player.record;
    if ((p.hp == p.max_hp && p.mana == p.max_mana) || c.rest_count == 0) stop_resting();
  }
}

// A key typed during a repetition, a run or a rest stops it; the key itself
// is used up.
void check_typed_ahead() {
  // A rest that pass_rest has just counted to 0 no longer makes the player busy.
  const bool busy = term.repeat_count > 0 || turn.running != 0 || cond().rest_count != 0;
  if (!busy || !key_waiting()) return;
  static_cast<void>(read_raw_key());
  interrupt_activity(false, false);
}

void pass_hallucination() {
  int16_t& count = cond().hallucination_count;
  if (count <= 0) return;
  // No status bit is kept: the run is stopped on each turn of hallucination, and the map is
  // redrawn once the counter is already 0.
  run_stop();
  if (--count == 0) draw_map();
}

void pass_paralysis() {
  if (cond().paralysis_count <= 0) return;
  --cond().paralysis_count;
  interrupt_activity(true, false);
}

// A counter that only warns when it runs out.
void pass_quiet_effect(int16_t& count, const char* end_text) {
  if (count <= 0) return;
  if (--count == 0) show_message(end_text);
}

void pass_invulnerability() {
  timed_effect(
      cond().invulnerable_count, STATUS_INVULNERABLE,
      [] {
        interrupt_activity(false, false);
        add(player.record.armour_class, INVULNERABLE_AC);
        add(player.record.shown_armour_class, INVULNERABLE_AC);
        draw_armour_class();
        show_message("Your skin turns into steel!");
      },
      [] {
        interrupt_activity(false, false);
        add(player.record.armour_class, -INVULNERABLE_AC);
        add(player.record.shown_armour_class, -INVULNERABLE_AC);
        draw_armour_class();
        show_message("Your skin returns to normal.");
      });
}

void pass_heroism(int16_t& count, uint32_t bit, int16_t hp, int16_t skill, const char* start_text,
                  const char* end_text) {
  player_record_type& p = player.record;
  timed_effect(
      count, bit,
      [&] {
        interrupt_activity(false, false);
        // Current and maximum rise together, so 30 of 30 becomes 40 of 40. Heroism and super
        // heroism have separate counters and bits, so their bonuses can add up.
        add(p.max_hp, hp);
        add(p.hp, hp);
        add(p.fight_skill, skill);
        add(p.shoot_skill, skill);
        show_message(start_text);
        draw_max_hp();
        draw_hp();
      },
      [&] {
        interrupt_activity(false, false);
        add(p.max_hp, -hp);
        // Only hit points above the lowered maximum are lost: 35 of 40 ends as 30 of 30, while 25
        // of 40 ends as 25 of 30.
        if (p.hp > p.max_hp) {
          p.hp = p.max_hp;
          p.hp_fraction = 0;
          draw_hp();
        }
        add(p.fight_skill, -skill);
        add(p.shoot_skill, -skill);
        show_message(end_text);
        draw_max_hp();
      });
}

void change_blessing(int sign) {
  player_record_type& p = player.record;
  add(p.fight_skill, sign * BLESSING_SKILL);
  add(p.shoot_skill, sign * BLESSING_SKILL);
  add(p.armour_class, sign * BLESSING_AC);
  add(p.shown_armour_class, sign * BLESSING_AC);
}

void pass_blessing() {
  timed_effect(
      cond().blessed_count, STATUS_BLESSED,
      [] {
        interrupt_activity(false, false);
        change_blessing(1);
        show_message("You feel righteous!");
        draw_armour_class();
      },
      [] {
        change_blessing(-1);
        interrupt_activity(false, false);
        show_message("The prayer has expired.");
        draw_armour_class();
      });
}

void pass_detect_invisible() {
  timed_effect(
      cond().detect_invisible_count, STATUS_DETECT_INVISIBLE,
      [] {
        cond().see_invisible = 1;
        see_monsters_again();
      },
      [] {
        // The flag is not simply zeroed here; the bonuses are computed afresh, with the status bit
        // already cleared by timed_effect.
        compute_bonuses();
        see_monsters_again();
      });
}

void pass_infravision() {
  timed_effect(
      cond().infravision_count, STATUS_TIMED_INFRA,
      [] {
        // Infravision moves by one step each way rather than being set, which preserves whatever
        // the player has from elsewhere.
        add(cond().infravision, 1);
        see_monsters_again();
      },
      [] {
        add(cond().infravision, -1);
        see_monsters_again();
      });
}

// Recall takes the player to the town, or from the town to the deepest
// level reached; a player who has never been down stays in the town.
void pass_recall() {
  player_condition_type& c = cond();
  if (c.recall_count <= 0) return;
  // Recall fires on a count of 1, not 0: a count of 3 waits two turns and acts on the third.
  if (c.recall_count > 1) {
    --c.recall_count;
    return;
  }
  turn.leave_level_flag = 1;
  // pass_paralysis has already run this turn, so the added turn is still there when this pass
  // finishes.
  add(c.paralysis_count, 1);
  c.recall_count = 0;
  if (player.dungeon_level > 0) {
    player.dungeon_level = 0;
    show_message("You feel yourself yanked upwards!");
  } else if (player.record.max_depth != 0) {
    player.dungeon_level = static_cast<int16_t>(player.record.max_depth);
    show_message("You feel yourself yanked downwards!");
  }
}

void pass_random_teleport() {
  // The random number is drawn only for a player who has the trait; the chance is then 1 in 100
  // each turn.
  if (!cond().random_teleport || random_upto(RANDOM_TELEPORT_CHANCE) != 1) return;
  interrupt_activity(false, false);
  teleport_player(RANDOM_TELEPORT_DISTANCE);
}

}  // namespace

// The order matters: fear reads the heroism counters before they drop, typed-ahead keys are
// checked after the rest count, and recall adds its paralysis after paralysis has been counted.
void pass_timed_effects() {
  player_condition_type& c = cond();
  pass_blindness();
  pass_confusion();
  pass_fear();
  pass_poison();
  pass_speed_change(c.haste_count, STATUS_HASTED, -1, "You feel yourself moving faster.",
                    "You feel yourself slow down.");
  pass_speed_change(c.slow_count, STATUS_SLOWED, 1, "You feel yourself moving slower.",
                    "You feel yourself speed up.");
  pass_rest();
  check_typed_ahead();
  pass_hallucination();
  pass_paralysis();
  pass_quiet_effect(c.protect_evil_count, "You no longer feel safe from evil.");
  pass_invulnerability();
  pass_heroism(c.hero_count, STATUS_HERO, HERO_HP, HERO_SKILL, "You feel like a HERO!",
               "The heroism wears off.");
  pass_heroism(c.super_hero_count, STATUS_SUPER_HERO, SUPER_HERO_HP, SUPER_HERO_SKILL,
               "You feel like a SUPER HERO!", "The super heroism wears off.");
  pass_blessing();
  pass_quiet_effect(c.heat_resist_count, "You no longer feel safe from flame.");
  pass_quiet_effect(c.cold_resist_count, "You no longer feel safe from cold.");
  pass_detect_invisible();
  pass_infravision();
  pass_recall();
  pass_random_teleport();
}
