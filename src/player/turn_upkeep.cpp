/*
 * Burns the light, consumes food, restores hit points and mana, repaints stale status items and
 * senses magic, each as a separate step of a game turn. The steps meet in player.condition:
 * digest_food lowers the food that check_hunger grades, and the rate check_hunger returns is meant
 * for regenerate_player. Status bits serve as memory between turns, so that a hunger message is
 * given once and a display item is redrawn only when marked.
 */
#include "player/turn_upkeep.h"

#include "creatures/monster_turns.h"
#include "frame/game.h"
#include "frame/terminal.h"
#include "objects/inventory.h"
#include "player/player.h"
#include "player/status.h"
#include "player/turn.h"
#include "world/random.h"

namespace {

constexpr int16_t LIGHT_FAINT_TURNS = 40;
constexpr int16_t LIGHT_FAINT_CHANCE = 5;
constexpr int16_t FAINT_CHANCE = 8;
constexpr int16_t FAINT_TURNS = 5;
constexpr int32_t FRACTION_ONE = 65536;   // 16.16 fixed point
constexpr int32_t SENSE_TURNS = 16;
constexpr int16_t SENSE_CHANCE_WORN = 10;
constexpr int16_t SENSE_CHANCE_PACK = 50;
// A sensing turn senses at all with chance 1 in
// SENSE_ODDS_SCALE / (level + SENSE_ODDS_LEVEL_OFFSET) + SENSE_ODDS_FLOOR.
constexpr int32_t SENSE_ODDS_SCALE = 750;
constexpr int32_t SENSE_ODDS_LEVEL_OFFSET = 5;
constexpr int32_t SENSE_ODDS_FLOOR = 10;
// Sensing reads missiles, weapons and armour only.
constexpr uint8_t SENSE_FIRST_CATEGORY = CAT_SHOT;
constexpr uint8_t SENSE_LAST_CATEGORY = 39;

// Properties that only mean something with a positive special, and those
// that are magical on their own.
constexpr uint32_t PROPS_BY_SPECIAL = PROP_STR | PROP_INT | PROP_WIS | PROP_DEX | PROP_CON |
                                      PROP_CHR | PROP_SEARCH | PROP_SPEED | PROP_INFRA;
// Covers each bit from PROP_SLAY_DRAGON up to PROP_FEATHER, both included. With single bits 4 and
// 32 the formula gives 63 & ~3 = 60, that is 4, 8, 16 and 32. A property placed between the two
// joins the mask by itself.
constexpr uint32_t PROPS_SLAY_TO_FEATHER = ((PROP_FEATHER << 1) - 1) & ~(PROP_SLAY_DRAGON - 1);
constexpr uint32_t PROPS_MAGICAL =
    PROP_SLOW_DIGEST | PROP_STEALTH | PROP_REGEN | PROPS_SLAY_TO_FEATHER;

bool has_status(uint32_t bit) { return (player.condition.status & bit) != 0; }

// The light has just changed: what the player sees of the monsters too.
void light_changed() {
  interrupt_activity(false, true);
  monster_pass(false);
}

// Adds rate to a 16.16 value whose whole part is value and fraction the
// rest, never passing maximum; true when the whole part changed.
bool regenerate(int16_t& value, uint16_t& fraction, int16_t maximum, int32_t rate, int32_t base) {
  const int16_t old = value;
  // With a maximum of 100, a rate of 197 and HP_REGEN_BASE, v is 21142, about a third of a point.
  // Starting from fraction 0, the fourth call reaches 84568, carries one point and keeps 19032.
  // The base is added even when the rate is 0.
  const int32_t v = maximum * rate + base;
  int32_t whole = value + v / FRACTION_ONE;
  // The whole part saturates rather than wrapping to a negative count.
  if (whole > INT16_MAX) whole = INT16_MAX;
  int32_t part = fraction + v % FRACTION_ONE;
  // Both terms are below FRACTION_ONE, so at most one carry is needed.
  if (part >= FRACTION_ONE) {
    part -= FRACTION_ONE;
    if (whole < INT16_MAX) ++whole;
  }
  value = static_cast<int16_t>(whole);
  fraction = static_cast<uint16_t>(part);
  // At the maximum the fraction is dropped, so no part of a point is stored up for later.
  if (value >= maximum) {
    value = maximum;
    fraction = 0;
  }
  // Callers redraw on this result, so turns that move only the fraction cause no drawing.
  return value != old;
}

}  // namespace

void burn_light() {
  item_record& light = pack.inventory[SLOT_LIGHT];
  // An unlit source with turns left is lit again and pays for this turn; with none left nothing
  // happens.
  if (!turn.player_has_light) {
    if (light.special > 0) {
      --light.special;
      turn.player_has_light = 1;
      light_changed();
    }
    return;
  }
  // The lit flag can outlast the fuel when the item in the slot changes; the light then goes out
  // without the message below.
  if (light.special < 1) {
    turn.player_has_light = 0;
    light_changed();
    return;
  }
  --light.special;
  if (light.special == 0) {
    turn.player_has_light = 0;
    show_message("Your light has gone out!");
    // The warning is rolled only below 40 remaining turns, with chance 1 in 5, and a blind player
    // is not told.
    light_changed();
  } else if (light.special < LIGHT_FAINT_TURNS && random_upto(LIGHT_FAINT_CHANCE) == 1 &&
             player.condition.blind_count < 1) {
    interrupt_activity(false, false);
    show_message("Your light is growing faint.");
  }
}

int32_t check_hunger() {
  player_condition_type& c = player.condition;
  if (c.food >= HUNGER_ALERT) return REGEN_NORMAL;
  if (c.food >= HUNGER_WEAK) {
    // The bit marks that the message was given. Nothing in this function clears it, so eating must
    // do so for the warning to come again.
    if (!has_status(STATUS_HUNGRY)) {
      c.status |= STATUS_HUNGRY;
      show_message("You are getting hungry.");
      interrupt_activity(false, false);
      draw_hunger();
    }
    return REGEN_NORMAL;
  }
  // Food of 300 to 999 gives REGEN_WEAK, 0 to 299 gives REGEN_FAINT, and below 0 the rate is 0.
  const int32_t rate = c.food < 0 ? 0 : c.food < HUNGER_FAINT ? REGEN_FAINT : REGEN_WEAK;
  if (!has_status(STATUS_WEAK)) {
    c.status |= STATUS_WEAK;
    show_message("You are getting weak from hunger.");
    interrupt_activity(false, false);
    draw_hunger();
  }
  if (c.food < HUNGER_FAINT && random_upto(FAINT_CHANCE) == 1) {
    // Fainting adds to paralysis already running instead of replacing it.
    c.paralysis_count = static_cast<int16_t>(c.paralysis_count + random_upto(FAINT_TURNS));
    show_message("You faint from the lack of food.");
    interrupt_activity(true, false);
  }
  return rate;
}

void digest_food() {
  player_condition_type& c = player.condition;
  int32_t food = c.food;
  // Haste burns food by the square of the speed gained.
  if (c.speed_adjust < 0) food -= c.speed_adjust * c.speed_adjust;
  food -= c.digestion_rate;
  c.food = static_cast<int16_t>(food);
  if (c.food < 0) {
    // The division drops the remainder: food of -40 costs 2 hit points, and -1 to -15 costs none.
    take_damage(static_cast<int16_t>(-c.food / 16), "starvation");
    interrupt_activity(true, false);
  }
}

void regenerate_player(int32_t rate) {
  const player_condition_type& c = player.condition;
  if (c.regenerates) rate = rate * 3 / 2;
  // Searching and resting together still double only once. From 197, regeneration gives 295 and
  // doubling then gives 590.
  if (has_status(STATUS_SEARCHING) || c.rest_count != 0) rate *= 2;
  // Poison holds back hit points but not mana.
  if (c.poison_count < 1 && player.record.hp < player.record.max_hp) regenerate_hp(rate);
  if (player.record.mana < player.record.max_mana) regenerate_mana(rate);
}

void regenerate_hp(int32_t rate) {
  player_record_type& p = player.record;
  if (regenerate(p.hp, p.hp_fraction, p.max_hp, rate, HP_REGEN_BASE)) draw_hp();
}

void regenerate_mana(int32_t rate) {
  player_record_type& p = player.record;
  if (regenerate(p.mana, p.mana_fraction, p.max_mana, rate, MANA_REGEN_BASE)) draw_mana();
}

void do_pending_redraws() {
  // A reference, so bits that a call below changes are seen by the tests after it.
  uint32_t& status = player.condition.status;
  if (status & STATUS_CHECK_WEIGHT) check_burden();
  if (status & STATUS_REDRAW_STUDY) draw_study();
  if (status & STATUS_REDRAW_SPEED) {
    status &= ~STATUS_REDRAW_SPEED;
    draw_speed();
  }
  // The bit remembers that paralysis is on display. It is set while the count is positive, and
  // gives one last redraw after the count reaches 0. A rest is redrawn on each turn.
  if ((status & STATUS_SHOWS_PARALYSIS) && player.condition.paralysis_count < 1) {
    draw_state();
    status &= ~STATUS_SHOWS_PARALYSIS;
  } else if (player.condition.paralysis_count > 0) {
    draw_state();
    status |= STATUS_SHOWS_PARALYSIS;
  } else if (player.condition.rest_count != 0) {
    draw_state();
  }
  if (status & STATUS_REDRAW_AC) {
    status &= ~STATUS_REDRAW_AC;
    draw_armour_class();
  }
  for (int s = 0; s < STAT_COUNT; ++s) {
    if (status & status_redraw_stat_bit(s)) {
      status &= ~status_redraw_stat_bit(s);
      draw_stat(s);
    }
  }
  if (status & STATUS_REDRAW_HP) {
    status &= ~STATUS_REDRAW_HP;
    draw_max_hp();
    draw_hp();
  }
  if (status & STATUS_REDRAW_MANA) {
    status &= ~STATUS_REDRAW_MANA;
    draw_mana();
  }
}

bool sense_magic_candidate(const item_record& item) {
  if (item.category < SENSE_FIRST_CATEGORY || item.category > SENSE_LAST_CATEGORY) return false;
  if (item.flags & PROP_CURSED) return false;
  // An item already known or sensed is passed over, so it is reported once.
  if (item.ident & (IDENT_KNOWN | IDENT_SENSED_MAGIC)) return false;
  if (item.to_hit > 0 || item.to_dam > 0 || item.to_ac > 0) return true;
  if (item.special > 0 && (item.flags & PROPS_BY_SPECIAL)) return true;
  return (item.flags & PROPS_MAGICAL) != 0;
}

void sense_magic() {
  if (game.turn % SENSE_TURNS != 0 || player.condition.confusion_count > 0) return;
  // At level 1 the odds are 750 / 6 + 10 = 135, at level 20 they are 750 / 25 + 10 = 40, so higher
  // levels sense more often.
  const int32_t odds = SENSE_ODDS_SCALE / (player.record.level + SENSE_ODDS_LEVEL_OFFSET) + SENSE_ODDS_FLOOR;
  if (random_upto(static_cast<int16_t>(odds)) != 1) return;
  for (int slot = 0; slot < INVENTORY_SIZE; ++slot) {
    // Jumps from the end of the filled pack to the worn items: with a count of 3 the loop visits
    // 0, 1, 2 and then SLOT_WEAPON onwards.
    if (slot < SLOT_WEAPON && slot >= pack.count) slot = SLOT_WEAPON;
    item_record& item = pack.inventory[slot];
    if (item.category == CAT_NOTHING || !sense_magic_candidate(item)) continue;
    const int16_t chance = slot >= SLOT_WEAPON ? SENSE_CHANCE_WORN : SENSE_CHANCE_PACK;
    if (random_upto(chance) != 1) continue;
    show_message_f("There's something about what you are %s...", describe_place(slot));
    interrupt_activity(false, false);
    item.ident |= IDENT_SENSED_MAGIC;
  }
}
