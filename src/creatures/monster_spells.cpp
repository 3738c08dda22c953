/*
 * Decides whether a monster casts instead of walking, and carries out the spell or breath.
 * monster_cast draws against the creature's frequency, checks range and line of sight, picks one
 * of the spell bits and hands it to cast_effect, which changes the player's condition, moves
 * someone, summons or breathes. Afterwards a visible caster teaches the recall memory what it
 * cast. The numbers that name spells are bit positions, shared by the creature's flags, the switch
 * and the memory.
 */
#include "creatures/monster_spells.h"

#include <algorithm>

#include "creatures/memory.h"
#include "creatures/monster_melee.h"
#include "creatures/monster_turns.h"
#include "data/creatures.h"
#include "data/element_traits.h"
#include "frame/game.h"
#include "frame/terminal.h"
#include "magic/monster_effects.h"
#include "player/player.h"
#include "player/stats.h"
#include "player/status.h"
#include "player/turn.h"
#include "world/cave.h"
#include "world/lists.h"
#include "world/monster_list.h"
#include "world/random.h"
#include "world/view.h"

namespace {

// Spells reach as far as sight.
constexpr uint8_t SPELL_RANGE = 20;
constexpr int16_t BLINK_DISTANCE = 5;
constexpr int16_t TELEPORT_DISTANCE = 20;
// Bits of spell_flags below this hold the frequency, not spells.
constexpr int FIRST_SPELL_BIT = 4;
constexpr int SPELL_BIT_COUNT = 32;

// Spell numbers: the bit of spell_flags that names each.
constexpr int CAST_BLINK = 4;
constexpr int CAST_TELEPORT = 5;
constexpr int CAST_TELEPORT_TO = 6;
constexpr int CAST_CAUSE_LIGHT = 7;
constexpr int CAST_CAUSE_SERIOUS = 8;
constexpr int CAST_HOLD = 9;
constexpr int CAST_BLIND = 10;
constexpr int CAST_CONFUSE = 11;
constexpr int CAST_SCARE = 12;
constexpr int CAST_SUMMON_MONSTER = 13;
constexpr int CAST_SUMMON_UNDEAD = 14;
constexpr int CAST_SLOW = 15;
constexpr int CAST_DRAIN_MANA = 16;
constexpr int CAST_BREATH_LIGHTNING = 19;
constexpr int CAST_BREATH_GAS = 20;
constexpr int CAST_BREATH_ACID = 21;
constexpr int CAST_BREATH_FROST = 22;
constexpr int CAST_BREATH_FIRE = 23;
// These checks pin both ends of each run of numbers to the creature flags, so a shift in either
// place stops the build.
static_assert(SPELL_BLINK == 1u << CAST_BLINK && SPELL_DRAIN_MANA == 1u << CAST_DRAIN_MANA);
static_assert(BREATH_LIGHTNING == 1u << CAST_BREATH_LIGHTNING && BREATH_FIRE == 1u << CAST_BREATH_FIRE);

// A pull to the monster searches ever wider rings round it.
constexpr int16_t PULL_TRIES_PER_STEP = 10;
constexpr int16_t PULL_DISTANCE_MAX = DUNGEON_COLS;

constexpr const char* RESIST_TEXT = "You resist the effects of the spell.";

int16_t add_to_count(int16_t count, int32_t amount) {
  return static_cast<int16_t>(std::min<int32_t>(int32_t{count} + amount, INT16_MAX));
}

// Keeps hit points gained from mana within 16 bits instead of letting them wrap.
int16_t saturate(int32_t value) { return static_cast<int16_t>(std::clamp<int32_t>(value, INT16_MIN, INT16_MAX)); }

// The spell a creature casts this time: one of its spell bits, each as
// likely as the others. The creature has at least one.
int choose_spell(uint32_t spell_flags) {
  int spells[SPELL_BIT_COUNT];
  int16_t count = 0;
  for (int b = FIRST_SPELL_BIT; b < SPELL_BIT_COUNT; ++b) {
    if (spell_flags & (1u << b)) spells[count++] = b;
  }
  // The draw of 1 to count becomes an index from 0. monster_cast has already turned away creatures
  // with no spell, so count is at least 1.
  return spells[random_upto(count) - 1];
}

// Confusion, fear and slowness start at 4 to 8 turns; once in force they
// only grow a little.
void afflict(int16_t& counter) {
  if (counter < 1) {
    counter = static_cast<int16_t>(random_upto(5) + 3);
  } else {
    counter = add_to_count(counter, 2);
  }
}

void summon(int16_t index, bool undead) {
  int16_t row = player.row;
  int16_t col = player.col;
  if (undead) {
    summon_undead_near(row, col, index);
  } else {
    summon_near(row, col, false, index);
  }
  // Called for its side effect, a fresh visibility check of the monster in that cell; the answer
  // is not needed.
  monster_visible_at(row, col);
}

void drain_mana(int16_t index, const char* desc) {
  player_record_type& p = player.record;
  // With no mana to take nothing is shown and nobody is disturbed, but the monster has still used
  // its move.
  if (p.mana <= 0) return;
  monster_record& m = lists.monster_list[index];
  // monster_cast leaves this interruption out for mana drain, so that it happens only when there
  // is mana to lose.
  interrupt_activity(true, false);
  show_message_f("%sdraws psychic energy from you!", desc);
  if (m.visible) show_message_f("%sappears healthier.", desc);
  const int16_t level = creature_table[m.kind].level;
  // Half a draw up to the level, plus 1: level 20 takes 1 to 11, and a level 0 creature takes 1.
  int16_t drained = static_cast<int16_t>(random_upto(std::max<int16_t>(level, 1)) / 2 + 1);
  // Cut to what the player has, which also limits the healing: 5 points of mana give the monster
  // 30 hit points.
  if (drained > p.mana) {
    drained = p.mana;
    p.mana = 0;
    p.mana_fraction = 0;
  } else {
    p.mana = static_cast<int16_t>(p.mana - drained);
  }
  draw_mana();
  // The stolen power may pass the monster's maximum, but not the range of
  // its hit points.
  m.hit_points = saturate(int32_t{m.hit_points} + 6 * int32_t{drained});
}

void breathe(int16_t index, const char* desc, const char* cause, const char* what, int16_t element,
             int16_t divisor) {
  show_message_f("%sbreathes %s.", desc, what);
  // Breath weakens as the monster is hurt: 90 hit points breathe for 30 with divisor 3, or 22 with
  // the 4 used by lightning.
  const int16_t damage = static_cast<int16_t>(lists.monster_list[index].hit_points / divisor);
  breath_area(element, player.row, player.col, damage, cause, index);
}

// Applies one chosen spell. Where free action helps it is tested before the saving throw and
// blocks the spell outright; elsewhere a saving throw cancels the whole effect, damage included.
void cast_effect(int16_t index, int spell, const char* desc, const char* cause) {
  player_condition_type& p = player.condition;
  const monster_record& m = lists.monster_list[index];
  switch (spell) {
    case CAST_BLINK: teleport_monster(index, BLINK_DISTANCE); break;
    case CAST_TELEPORT: teleport_monster(index, TELEPORT_DISTANCE); break;
    case CAST_TELEPORT_TO: teleport_player_to(m.row, m.column); break;
    case CAST_CAUSE_LIGHT:
      if (saving_throw()) {
        show_message(RESIST_TEXT);
      } else {
        take_damage(roll_dice(3, 8), cause);
      }
      break;
    case CAST_CAUSE_SERIOUS:
      if (saving_throw()) {
        show_message(RESIST_TEXT);
      } else {
        take_damage(roll_dice(8, 8), cause);
      }
      break;
    case CAST_HOLD:
      if (p.free_action) {
        show_message("You are unaffected.");
      } else if (saving_throw()) {
        show_message(RESIST_TEXT);
      } else if (p.paralysis_count < 1) {
        // A fresh hold lasts 5 to 9; a repeat adds only 2.
        p.paralysis_count = static_cast<int16_t>(random_upto(5) + 4);
      } else {
        p.paralysis_count = add_to_count(p.paralysis_count, 2);
      }
      break;
    case CAST_BLIND:
      if (saving_throw()) {
        show_message(RESIST_TEXT);
      } else if (p.blind_count < 1) {
        // Starts at 13 to 15, and each later casting adds 6.
        p.blind_count = add_to_count(p.blind_count, 12 + random_upto(3));
      } else {
        p.blind_count = add_to_count(p.blind_count, 6);
      }
      break;
    case CAST_CONFUSE:
      if (saving_throw()) {
        show_message(RESIST_TEXT);
      } else {
        afflict(p.confusion_count);
      }
      break;
    case CAST_SCARE:
      if (saving_throw()) {
        show_message(RESIST_TEXT);
      } else {
        afflict(p.fear_count);
      }
      break;
    case CAST_SUMMON_MONSTER:
      show_message_f("%smagically summons a monster!", desc);
      summon(index, false);
      break;
    case CAST_SUMMON_UNDEAD:
      show_message_f("%smagically summons an undead!", desc);
      summon(index, true);
      break;
    case CAST_SLOW:
      if (p.free_action) {
        show_message("You are unaffected.");
      } else if (saving_throw()) {
        show_message(RESIST_TEXT);
      } else {
        afflict(p.slow_count);
      }
      break;
    case CAST_DRAIN_MANA: drain_mana(index, desc); break;
    case CAST_BREATH_LIGHTNING: breathe(index, desc, cause, "lightning", ELEMENT_LIGHTNING, 4); break;
    case CAST_BREATH_GAS: breathe(index, desc, cause, "gas", ELEMENT_POISON_GAS, 3); break;
    case CAST_BREATH_ACID: breathe(index, desc, cause, "acid", ELEMENT_ACID, 3); break;
    case CAST_BREATH_FROST: breathe(index, desc, cause, "frost", ELEMENT_FROST, 3); break;
    case CAST_BREATH_FIRE: breathe(index, desc, cause, "fire", ELEMENT_FIRE, 3); break;
    // Spell bits without a case of their own, such as 17 or 24, end here and still cost the move.
    default: show_message_f("%scast unknown spell.", desc); break;
  }
}

}  // namespace

// A true answer means the move is spent, even if the player resisted or nothing happened, and
// monster_act then skips walking.
bool monster_cast(int16_t index) {
  if (game.over) return false;
  monster_record& m = lists.monster_list[index];
  const creature_record& c = creature_table[m.kind];
  const int16_t frequency = static_cast<int16_t>(c.spell_flags & SPELL_FREQUENCY_MASK);
  // A creature without a frequency or a spell has nothing to try.
  if (frequency < 1 || (c.spell_flags & ~SPELL_FREQUENCY_MASK) == 0) return false;
  // One chance in frequency, so a higher number means fewer spells and 1 means a try on every
  // move.
  if (random_upto(frequency) != 1) return false;
  if (m.distance > SPELL_RANGE) return false;
  if (!line_of_sight(player.row, player.col, m.row, m.column)) return false;
  // Brought up to date before the wording is built, because the description depends on whether the
  // monster is seen.
  update_visibility(index);
  char desc[MONSTER_DESC_SIZE];
  char cause[MONSTER_DESC_SIZE];
  describe_attacker(index, desc, cause);
  const int spell = choose_spell(c.spell_flags);
  // A blink or teleport of the monster itself does not disturb the player; mana drain sees to its
  // own interruption.
  if (spell >= CAST_TELEPORT_TO && spell != CAST_DRAIN_MANA) interrupt_activity(true, false);
  // Summons, breaths and mana drain have their own messages, so only the remaining spells aimed at
  // the player get this one.
  if ((spell >= CAST_TELEPORT_TO && spell <= CAST_SCARE) || spell == CAST_SLOW) {
    show_message_f("%scasts a spell.", desc);
  }
  cast_effect(index, spell, desc, cause);
  // Sight is read after the effect has run, so a caster that is no longer visible teaches nothing.
  if (m.visible) {
    monster_memory_record& memory = recall.memory[m.kind];
    memory.seen_spells |= 1u << spell;
    // The count lives in the low four bits of the same word. Stopping at 15 keeps a further step
    // from carrying into bit 4, which stands for the blink spell.
    if ((memory.seen_spells & SPELL_FREQUENCY_MASK) < MEMORY_CAST_COUNT_MAX) ++memory.seen_spells;
    if (game.over) memory_count_up(memory.deaths);
  }
  return true;
}

void teleport_player_to(int16_t row, int16_t col) {
  int16_t distance = 1;
  int16_t tries = 0;
  int y;
  int x;
  for (;;) {
    // The draw of 1 to 2 * distance + 1 is shifted to run from -distance to +distance: at distance
    // 1 that is -1, 0 or 1.
    y = row + random_upto(static_cast<int16_t>(2 * distance + 1)) - distance - 1;
    x = col + random_upto(static_cast<int16_t>(2 * distance + 1)) - distance - 1;
    // Every tenth try widens the square by one cell on each side. Tries outside the map count too,
    // so a target by the edge still widens its search.
    if (++tries >= PULL_TRIES_PER_STEP) {
      tries = 0;
      distance = std::min<int16_t>(static_cast<int16_t>(distance + 1), PULL_DISTANCE_MAX);
    }
    // Must come before the grid is read, since wide offsets can leave the map.
    if (!cell_in_bounds(y, x)) continue;
    const cave_cell& cell = cave.grid[y][x];
    // The cell must be open floor without a monster. The player's own cell passes this test, so a
    // pull may leave the player in place.
    if (cell.feature <= FEAT_MAX_OPEN_FLOOR && cell.monster_slot <= PLAYER_SLOT) break;
  }
  move_player_to(y, x);
}
