/*
 * Sets off what lies in a cell and applies its effects to the player. spring_trap ends a run,
 * uncovers the trap, takes a copy of its record and then branches on the sub_kind, which also
 * leads to the stores. Leaving the level and teleporting are only requested here through fields of
 * turn, while damage, stat loss and the timed counters take effect at once. Chests go through
 * spring_chest_trap instead, where several traps can go off in a row.
 */
#include "actions/traps.h"

#include <algorithm>
#include <cstdint>

#include "actions/combat.h"
#include "actions/element_damage.h"
#include "actions/running.h"
#include "frame/terminal.h"
#include "objects/item.h"
#include "objects/naming.h"
#include "player/player.h"
#include "player/stats.h"
#include "player/turn.h"
#include "stores/store_screen.h"
#include "world/cave.h"
#include "world/floor_list.h"
#include "world/floor_objects.h"
#include "world/lists.h"
#include "world/monster_list.h"
#include "world/random.h"
#include "world/view.h"

namespace {

// A trap's number is its sub_kind.
enum trap_number : uint8_t {
  TRAP_OPEN_PIT = 1,
  TRAP_ARROW = 2,
  TRAP_COVERED_PIT = 3,
  TRAP_DOOR = 4,
  TRAP_SLEEP_GAS = 5,
  TRAP_LOOSE_ROCK = 6,
  TRAP_STRENGTH_DART = 7,
  TRAP_TELEPORT_RUNE = 8,
  TRAP_FALLING_ROCK = 9,
  TRAP_CORROSION_GAS = 10,
  TRAP_SUMMON_RUNE = 11,
  TRAP_FIRE = 12,
  TRAP_ACID = 13,
  TRAP_POISON_GAS = 14,
  TRAP_BLINDNESS_GAS = 15,
  TRAP_CONFUSION_GAS = 16,
  TRAP_SLOWING_DART = 17,
  TRAP_CONSTITUTION_DART = 18,
  TRAP_INERT = 19,
};

constexpr int16_t OPEN_PIT_PLACEMENT = TRAP_OPEN_PIT - 1;  // put_trap counts from 0
constexpr int16_t DART_HIT_BASE = 125;
constexpr int CHEST_SUMMONS = 3;

// A timed counter grows without passing the top of its range.
int16_t add_to_count(int16_t count, int32_t amount) {
  // The sum is made in 32 bits before it is clamped: 32760 + 20 gives 32767 instead of wrapping to
  // a negative count.
  return static_cast<int16_t>(std::clamp<int32_t>(int32_t{count} + amount, INT16_MIN, INT16_MAX));
}

// Darts and arrows aim at the player's whole armour class.
bool trap_hits() {
  // Base armour and bonus are added in 32 bits and clamped, so that extreme values keep their sign
  // when narrowed.
  const int32_t ac = int32_t{player.record.armour_class} + player.record.to_ac_bonus;
  return roll_to_hit(DART_HIT_BASE, 0, 0, static_cast<int16_t>(std::clamp<int32_t>(ac, INT16_MIN, INT16_MAX)),
                     SKILL_SAVE);
}

// Feather fall cancels the damage altogether, but not the fall: a trap door has already asked for
// the new level by the time this is called.
void fall_in(int16_t damage, const char* cause) {
  if (player.condition.feather_fall)
    show_message("You gently float down.");
  else
    take_damage(damage, cause);
}

void summon_from(int y, int x) {
  // Fresh copies on each call, so repeated summonings all start from the given cell.
  int16_t row = static_cast<int16_t>(y);
  int16_t col = static_cast<int16_t>(x);
  static_cast<void>(summon_near(row, col, false));
}

}  // namespace

void reveal_trap(int y, int x) {
  const uint8_t slot = cave.grid[y][x].object_slot;
  if (slot == 0) return;
  item_record& item = lists.floor_item_list[slot];
  if (item.category == CAT_HIDDEN_TRAP) {
    item.category = CAT_VISIBLE_TRAP;
  } else if (item.category == CAT_SECRET_DOOR) {
    item_record door;
    make_item(door, KIND_CLOSED_DOOR);
    // Only these three fields are taken from the new door. Assigning the whole record would
    // overwrite the rest of the old one, its lock included.
    item.kind_index = door.kind_index;
    item.category = door.category;
    item.symbol = door.symbol;
  } else {
    return;
  }
  draw_cell(y, x);
}

void spring_trap(int y, int x) {
  run_stop();
  // Uncovered before the copy is made, so that the description and the cause of damage name a
  // visible trap.
  reveal_trap(y, x);
  const uint8_t slot = cave.grid[y][x].object_slot;
  if (slot == 0) return;
  // A copy: several traps take their own record off the floor.
  const item_record trap = lists.floor_item_list[slot];
  // Rolled whatever the cell holds, even for a dart that misses or a store entrance, so the number
  // of draws made here does not depend on the outcome.
  const int16_t damage = item_damage_roll(trap);
  char cause[OBJDES_SIZE];
  objdes(cause, trap, 1);
  player_condition_type& p = player.condition;

  switch (trap.sub_kind) {
    case TRAP_OPEN_PIT:
      show_message("You fell into a pit!");
      fall_in(damage, cause);
      break;
    case TRAP_ARROW:
      if (!trap_hits()) {
        show_message("An arrow barely misses you.");
      } else {
        take_damage(damage, cause);
        show_message("An arrow hits you.");
      }
      break;
    case TRAP_COVERED_PIT:
      show_message("You fell into a covered pit.");
      fall_in(damage, cause);
      // The cell has a single object slot, so the covered pit is removed before the open one is
      // placed. The next visit then finds TRAP_OPEN_PIT.
      static_cast<void>(delete_floor_object(y, x));
      put_trap(y, x, OPEN_PIT_PLACEMENT);
      break;
    case TRAP_DOOR:
      show_message("You fell through a trap door!");
      // Depth is 16 bits: the last level of its range has nothing below.
      if (player.dungeon_level < INT16_MAX) {
        // Only the request and the new depth are set here; the code goes on to the fall damage
        // while the player is still in this cell.
        turn.leave_level_flag = 1;
        player.dungeon_level = static_cast<int16_t>(player.dungeon_level + 1);
      }
      fall_in(damage, cause);
      show_message(nullptr);
      break;
    case TRAP_SLEEP_GAS:
      // A player who is already paralysed is passed over, so the gas cannot lengthen the sleep.
      // Otherwise it adds 5 to 14.
      if (p.paralysis_count != 0) break;
      show_message("A strange white mist surrounds you!");
      if (p.free_action) {
        show_message("You are unaffected.");
      } else {
        show_message("You fall asleep.");
        p.paralysis_count = add_to_count(p.paralysis_count, random_upto(10) + 4);
      }
      break;
    case TRAP_LOOSE_ROCK:
      // The rock goes first to free the cell's object slot for what lay under it.
      static_cast<void>(delete_floor_object(y, x));
      put_object(y, x);
      show_message("Hmmm, there was something under this rock.");
      break;
    case TRAP_STRENGTH_DART:
      if (!trap_hits()) {
        show_message("A small dart barely misses you.");
      } else if (p.sustain_str) {
        show_message("A small dart hits you.");
      } else {
        static_cast<void>(lower_stat(STAT_STR));
        take_damage(damage, cause);
        show_message("A small dart weakens you!");
      }
      break;
    case TRAP_TELEPORT_RUNE:
      // The player is not moved here, so the light is redrawn around the same cell.
      turn.teleport_pending = 1;
      show_message("You hit a teleport trap!");
      shift_player_light(y, x, y, x);
      break;
    case TRAP_FALLING_ROCK:
      take_damage(damage, "a falling rock");
      static_cast<void>(delete_floor_object(y, x));
      // The rubble now fills the player's own cell. step_onto looks for it after the trap and puts
      // the player back where the step began.
      put_rubble(y, x);
      show_message("You are hit by falling rock.");
      break;
    case TRAP_CORROSION_GAS:
      show_message("A strange red gas surrounds you.");
      corrosion("corrosion gas");
      break;
    case TRAP_SUMMON_RUNE: {
      // The rune is removed before anything appears, so it works only once. It then makes 3 to 5
      // summoning attempts.
      static_cast<void>(delete_floor_object(y, x));
      const int summons = random_upto(3) + 2;
      for (int i = 0; i < summons; ++i) summon_from(y, x);
      break;
    }
    case TRAP_FIRE:
      show_message("You are enveloped in flames!");
      fire_damage(damage, "a fire trap");
      break;
    case TRAP_ACID:
      show_message("You are splashed with acid!");
      acid_damage(damage, "an acid trap");
      break;
    case TRAP_POISON_GAS:
      show_message("A pungent green gas surrounds you!");
      poison_damage(damage, "a poison gas trap");
      break;
    case TRAP_BLINDNESS_GAS:
      show_message("A black gas surrounds you!");
      // Adds 51 to 100 to any blindness already running.
      p.blind_count = add_to_count(p.blind_count, random_upto(50) + 50);
      break;
    case TRAP_CONFUSION_GAS:
      show_message("A gas of scintillating colors surrounds you!");
      p.confusion_count = add_to_count(p.confusion_count, random_upto(15) + 15);
      break;
    case TRAP_SLOWING_DART:
      if (!trap_hits()) {
        show_message("A small dart barely misses you.");
        break;
      }
      take_damage(damage, cause);
      show_message("A small dart hits you!");
      // Free action prevents the slowing only; the damage has been dealt by now.
      if (p.free_action)
        show_message("You are unaffected.");
      else
        p.slow_count = add_to_count(p.slow_count, random_upto(20) + 10);
      break;
    case TRAP_CONSTITUTION_DART:
      if (!trap_hits()) {
        show_message("A small dart barely misses you.");
      } else if (p.sustain_con) {
        show_message("A small dart hits you.");
      } else {
        static_cast<void>(lower_stat(STAT_CON));
        take_damage(damage, cause);
        show_message("A small dart saps your health!");
      }
      break;
    case TRAP_INERT:
    case SUB_KIND_WARDING_RUNE:
      break;
    default:
      // The sub_kind has to lie in the range of store doors, which keeps the store index between 0
      // and STORE_COUNT - 1. The third door, for example, gives index 2.
      if (trap.category == CAT_STORE_DOOR && trap.sub_kind >= SUB_KIND_FIRST_STORE_DOOR &&
          trap.sub_kind < SUB_KIND_FIRST_STORE_DOOR + STORE_COUNT) {
        visit_store(trap.sub_kind - SUB_KIND_FIRST_STORE_DOOR);
      } else {
        show_message("Unknown trap value.");
      }
      break;
  }
}

void spring_chest_trap(int y, int x) {
  const uint8_t slot = cave.grid[y][x].object_slot;
  if (slot == 0 || lists.floor_item_list[slot].category != CAT_CHEST) return;
  // The flags are copied out because the explosion deletes the chest's record. Each is tested on
  // its own, so one chest can set off several traps.
  const uint32_t flags = lists.floor_item_list[slot].flags;
  player_condition_type& p = player.condition;
  if (flags & CHEST_NEEDLE_STR) {
    show_message("A small needle has pricked you!");
    // As with the strength dart, a sustained strength avoids both the loss and the damage.
    if (p.sustain_str) {
      show_message("You are unaffected.");
    } else {
      static_cast<void>(lower_stat(STAT_STR));
      take_damage(roll_dice(1, 4), "a poison needle");
      show_message("You feel weakened!");
    }
  }
  if (flags & CHEST_NEEDLE_POISON) {
    show_message("A small needle has pricked you!");
    take_damage(roll_dice(1, 6), "a poison needle");
    p.poison_count = add_to_count(p.poison_count, random_upto(20) + 10);
  }
  if (flags & CHEST_GAS) {
    show_message("A puff of yellow gas surrounds you!");
    if (p.free_action) {
      show_message("You are unaffected.");
    } else {
      show_message("You choke and pass out.");
      // Sets the count to between 11 and 30, replacing the old value, where the poison above adds
      // to it.
      p.paralysis_count = static_cast<int16_t>(random_upto(20) + 10);
    }
  }
  if (flags & CHEST_SUMMON) {
    for (int i = 0; i < CHEST_SUMMONS; ++i) summon_from(y, x);
  }
  if (flags & CHEST_EXPLODE) {
    show_message("There is a sudden explosion!");
    static_cast<void>(delete_floor_object(y, x));
    take_damage(roll_dice(5, 8), "an exploding chest");
  }
}
