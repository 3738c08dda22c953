/*
 * Carries out the open and close commands on a neighbouring cell and supplies the lock-picking
 * skill that disarming also uses. Both commands get the cell from ask_target and the object from
 * object_at, then act by the object's category. A door lives in two places, its item record and
 * the feature of its cell, and the two must change together. A chest goes through unlocking, its
 * trap and its drop in that order.
 */
#include "actions/doors.h"

#include "actions/combat.h"
#include "data/classes.h"
#include "data/creatures.h"
#include "frame/terminal.h"
#include "objects/flavors.h"
#include "player/commands.h"
#include "actions/traps.h"
#include "player/player.h"
#include "player/stats.h"
#include "player/turn.h"
#include "world/cave.h"
#include "world/generate.h"
#include "world/lists.h"
#include "world/random.h"
#include "world/view.h"

namespace {

constexpr uint8_t EGO_EMPTY = 46;            // "(Empty)"
constexpr uint32_t CHEST_WINS_GAME = 1u << 31;  // a drop bit no chest may keep

// The cell one step from the player in the direction the player names;
// false when the question was cancelled.
bool ask_target(int16_t& y, int16_t& x) {
  // Also false when step_in_direction cannot make the step. After a cancelled question y and x are
  // left unset, so callers must return at once.
  int direction;
  if (!ask_direction("Which direction?", direction)) return false;
  y = player.row;
  x = player.col;
  return step_in_direction(direction, y, x);
}

// Slot 0 means no object. The pointer leads into the shared floor list and goes stale once records
// there are moved or removed.
item_record* object_at(int y, int x) {
  const uint8_t slot = cave.grid[y][x].object_slot;
  return slot == 0 ? nullptr : &lists.floor_item_list[slot];
}

void gain_experience(int32_t amount) {
  player.record.experience += amount;
  check_experience();
}

void open_door(int y, int x, item_record& door) {
  // special holds the door's state: above zero the strength of the lock, below zero stuck, zero
  // free to open.
  if (door.special > 0) {
    if (player.condition.confusion_count >= 1) {
      show_message("You are too confused to pick the lock.");
    } else if (random_upto(100) < lock_picking_skill() - door.special) {
      show_message("You have picked the lock.");
      gain_experience(1);
      // Zero lets the test below pass, so a picked door opens in the same turn.
      door.special = 0;
    } else {
      show_message_keep_count("You failed to pick the lock.");
    }
  } else if (door.special < 0) {
    show_message("It appears to be stuck.");
  }
  if (door.special != 0) return;
  make_item(door, KIND_OPEN_DOOR);
  // The cell has to become passable along with the record; close_command sets FEAT_BLOCKED for the
  // reverse.
  cave.grid[y][x].feature = FEAT_CORRIDOR;
  draw_cell(y, x);
  // The door is open, so a repeated command has nothing left to do.
  term.repeat_count = 0;
}

void open_chest(int y, int x, item_record& chest) {
  if (chest.flags & CHEST_LOCKED) {
    if (player.condition.confusion_count >= 1) {
      show_message("You are too confused to pick the lock.");
      return;
    }
    // The chest's level serves as the strength of its lock, and as the experience for picking it.
    if (random_upto(100) >= lock_picking_skill() - chest.level) {
      show_message_keep_count("You failed to pick the lock.");
      return;
    }
    show_message("You have picked the lock.");
    gain_experience(chest.level);
  }
  chest.flags &= ~CHEST_LOCKED;
  chest.ego_index = EGO_EMPTY;
  make_known(chest);
  chest.cost = 0;
  // The trap goes off before the contents drop, so a chest that is blown up yields nothing.
  spring_chest_trap(y, x);
  // An explosion may have destroyed the chest, and the drop may move the
  // floor records about: look the chest up again each time.
  item_record* left = object_at(y, x);
  if (left == nullptr || left->category != CAT_CHEST) return;
  left->flags &= ~CHEST_WINS_GAME;
  static_cast<void>(monster_drop(y, x, left->flags));
  left = object_at(y, x);
  // Cleared so that opening the chest again cannot pass the same drop bits to monster_drop.
  if (left != nullptr && left->category == CAT_CHEST) left->flags = 0;
}

}  // namespace

void in_your_way(uint8_t monster_slot) {
  const monster_record& monster = lists.monster_list[monster_slot];
  if (monster.visible)
    show_message_f("The %s is in your way!", creature_table[monster.kind].name);
  else
    show_message("Something is in your way!");
}

int32_t lock_picking_skill() {
  // The product is made before the division by 3: a class value of 1 at level 5 adds 1, where
  // dividing first would add 0.
  const uint32_t by_level =
      static_cast<uint32_t>(class_level_table[player.record.class_index].disarm) *
      player.record.level;
  return 2 * disarm_adjust() + player.record.disarm_skill + spell_stat_adjust(STAT_INT) +
         static_cast<int32_t>(by_level / 3);
}

void open_command() {
  int16_t y, x;
  if (!ask_target(y, x)) return;
  const cave_cell& cell = cave.grid[y][x];
  item_record* item = object_at(y, x);
  // An empty cell counts as CAT_NOTHING, so item is not null in the door and chest branches.
  const uint8_t category = item == nullptr ? CAT_NOTHING : item->category;
  const bool openable = category == CAT_CLOSED_DOOR || category == CAT_CHEST;
  if (openable && cell.monster_slot >= FIRST_MONSTER_SLOT) {
    in_your_way(cell.monster_slot);
  } else if (category == CAT_CLOSED_DOOR) {
    open_door(y, x, *item);
  } else if (category == CAT_CHEST) {
    open_chest(y, x, *item);
  } else {
    show_message("I do not see anything you can open there.");
    turn.free_turn = 1;
  }
}

void close_command() {
  int16_t y, x;
  if (!ask_target(y, x)) return;
  cave_cell& cell = cave.grid[y][x];
  item_record* item = object_at(y, x);
  if (item == nullptr || item->category != CAT_OPEN_DOOR) {
    show_message("I do not see anything you can close there.");
    turn.free_turn = 1;
  } else if (cell.monster_slot != 0) {
    in_your_way(cell.monster_slot);
  } else if (item->special != 0) {
    // unused
    show_message("The door appears to be broken.");
  } else {
    make_item(*item, KIND_CLOSED_DOOR);
    cell.feature = FEAT_BLOCKED;
    draw_cell(y, x);
  }
}
