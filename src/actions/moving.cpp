/*
 * Carries out one step of the player. move_player settles the direction, then passes an open cell
 * to step_onto, a blocked one to bump_into and a monster to melee_attack. step_onto puts the
 * player in the new cell before it searches, lights the room and handles the object there through
 * carry_here, since the search tests the light at the player's own position. The object's category
 * is read afresh after carry_here, because a trap may have replaced it. A run in progress is known
 * by turn.running and is ended through run_stop.
 */
#include "actions/moving.h"

#include <cstdio>
#include <cstring>

#include "actions/combat.h"
#include "actions/running.h"
#include "actions/search.h"
#include "actions/traps.h"
#include "frame/terminal.h"
#include "objects/inventory.h"
#include "objects/naming.h"
#include "player/options.h"
#include "player/player.h"
#include "player/status.h"
#include "player/turn.h"
#include "world/cave.h"
#include "world/floor_list.h"
#include "world/generate.h"
#include "world/lists.h"
#include "world/random.h"
#include "world/view.h"

namespace {

constexpr int STAY_IN_PLACE = 5;
constexpr int16_t CONFUSED_STEP_CHANCE = 4;   // 3 steps in 4 go astray
constexpr int QUESTION_SIZE = 256;

bool searching() { return (player.condition.status & STATUS_SEARCHING) != 0; }

uint8_t object_category(int y, int x) {
  const uint8_t slot = cave.grid[y][x].object_slot;
  // Slot 0 means that no object lies here, so its record is not read.
  return slot == 0 ? CAT_NOTHING : lists.floor_item_list[slot].category;
}

bool unlit_room_floor(const cave_cell& cell) {
  return cell.feature == FEAT_LIT_FLOOR && !(cell.flags & CELL_PERM_LIT);
}

// Stepping onto the floor of a lit room lights it; stepping into a doorway
// lights the room floor next to it.
void light_room_entered(int y, int x) {
  const cave_cell& cell = cave.grid[y][x];
  if (unlit_room_floor(cell) && player.condition.blind_count == 0) {
    illuminate_room(y, x);
  } else if ((cell.flags & CELL_ROOM) && player.condition.blind_count < 1) {
    for (int ry = y - 1; ry <= y + 1; ++ry)
      for (int rx = x - 1; rx <= x + 1; ++rx)
        if (unlit_room_floor(cave.grid[ry][rx])) illuminate_room(ry, rx);
  }
}

// Moves the player's mark and position; a step in place keeps both.
void put_player_at(int from_y, int from_x, int to_y, int to_x) {
  if (from_y != to_y || from_x != to_x) move_monster_mark(from_y, from_x, to_y, to_x);
  player.row = static_cast<int16_t>(to_y);
  player.col = static_cast<int16_t>(to_x);
}

// Store entrances are grouped with traps because spring_trap handles both.
bool springs_on_entry(uint8_t category) {
  return category == CAT_HIDDEN_TRAP || category == CAT_VISIBLE_TRAP ||
         category == CAT_STORE_DOOR;
}

void step_onto(int y, int x, bool pickup) {
  const int old_y = player.row;
  const int old_x = player.col;
  put_player_at(old_y, old_x, y, x);
  if (scroll_map_to(y, x, false)) draw_map();
  // run_look may end the run, and run_stop redraws the light at the player's position, so the new
  // position has to be set by now.
  if (turn.running != 0) run_look(y, x);
  const int16_t frequency = player.record.search_frequency;
  // A frequency below 2 searches on each step without a draw. With 5, one step in five searches,
  // unless the searching status is set, which makes each step search.
  if (frequency < 2 || random_upto(frequency) == 1 || searching())
    search_around(y, x, player.record.search_skill);
  light_room_entered(y, x);
  shift_player_light(old_y, old_x, y, x);
  if (cave.grid[y][x].object_slot == 0) return;
  carry_here(y, x, pickup);
  // A falling-rock trap has just buried the cell: the player stays out.
  if (object_category(y, x) != CAT_RUBBLE) return;
  if (y != old_y || x != old_x) move_monster_mark(y, x, old_y, old_x);
  shift_player_light(y, x, old_y, old_x);
  player.row = static_cast<int16_t>(old_y);
  player.col = static_cast<int16_t>(old_x);
  // Being pushed back counts as entering the old cell, so a trap or store entrance there goes off
  // too.
  if (springs_on_entry(object_category(old_y, old_x))) spring_trap(old_y, old_x);
}

// A run ends without a message. Otherwise only rubble and closed doors are named, so a secret door
// is not given away. Both ways leave the turn free.
void bump_into(int y, int x) {
  if (turn.running != 0) {
    run_stop();
  } else {
    const uint8_t category = object_category(y, x);
    if (category == CAT_RUBBLE) show_message("There is rubble blocking your way.");
    if (category == CAT_CLOSED_DOOR) show_message("There is a closed door blocking your way.");
  }
  turn.free_turn = 1;
}

// The item's description as a question: its final stop becomes "?".
void item_question(char (&out)[QUESTION_SIZE], const char* prefix, const char* description) {
  std::snprintf(out, sizeof out, "%s%s", prefix, description);
  const std::size_t length = std::strlen(out);
  if (length > 0 && out[length - 1] == '.') out[length - 1] = '?';
}

// The speed penalty the pack would give with the item in it.
int32_t overload_with(const item_record& item) {
  const int32_t weight = pack.carried_weight + stack_weight(item);
  const int32_t limit = weight_limit();
  // Dividing by limit + 1 starts the penalty just above the limit: with a limit of 100, a weight
  // of 100 gives 0, 101 gives 1 and 202 gives 2.
  return weight > limit ? weight / (limit + 1) : 0;
}

void pick_up(int y, int x, const item_record& item, const char* description) {
  char question[QUESTION_SIZE];
  if (opt.prompt_pickup) {
    item_question(question, "Pick up ", description);
    if (!ask_yes_no(question)) return;
  }
  // Asked only when the penalty would change, so a player who is already slowed is not asked about
  // an item that makes no difference.
  if (overload_with(item) != pack.slowness) {
    item_question(question, "Exceed your weight limit to pick up ", description);
    if (!ask_yes_no(question)) return;
  }
  const int slot = pack_add(item);
  // Without a slot the object stays on the floor; it is deleted below only once the pack holds it.
  if (slot == NO_SLOT) return;
  char held[OBJDES_SIZE];
  objdes(held, pack.inventory[slot], 1);
  show_message_f("You have %s (%c)", held, 'a' + slot);
  static_cast<void>(delete_floor_object(y, x));
}

}  // namespace

void move_player(int direction, bool pickup) {
  // The direction is tested last, so a confused player who stays in place still uses up a draw.
  if (player.condition.confusion_count > 0 && random_upto(CONFUSED_STEP_CHANCE) > 1 &&
      direction != STAY_IN_PLACE) {
    // The draw may also give 5, a step in place, or the direction first chosen.
    direction = random_upto(9);
    run_stop();
  }
  int16_t y = player.row;
  int16_t x = player.col;
  if (!step_in_direction(direction, y, x)) return;
  const cave_cell& target = cave.grid[y][x];
  if (target.monster_slot >= FIRST_MONSTER_SLOT) {
    const bool seen = lists.monster_list[target.monster_slot].visible != 0;
    // An unseen monster inside a wall is not found by walking into it.
    if (seen || target.feature < FEAT_BLOCKED) {
      // Read before run_stop clears it: a run that meets a visible monster ends at no cost instead
      // of turning into an attack.
      const bool was_running = turn.running != 0;
      run_stop();
      if (seen && was_running) {
        turn.free_turn = 1;
      } else if (player.condition.fear_count > 0) {
        show_message("You are too afraid!");
      } else {
        melee_attack(y, x);
      }
      return;
    }
  }
  if (target.feature < FEAT_BLOCKED) {
    step_onto(y, x, pickup);
  } else {
    bump_into(y, x);
  }
}

void carry_here(int y, int x, bool pickup) {
  // A copy, because the floor record is deleted when the object is taken.
  const item_record item = lists.floor_item_list[cave.grid[y][x].object_slot];
  char description[OBJDES_SIZE];
  if (item.category == CAT_GOLD) {
    run_stop();
    player.record.gold = static_cast<int32_t>(static_cast<int64_t>(player.record.gold) + item.cost);
    objdes(description, item, 1);
    show_message_f("You have found %ld gold pieces worth of %s", static_cast<long>(item.cost),
                   description);
    draw_gold();
    static_cast<void>(delete_floor_object(y, x));
  } else if (item.category <= CAT_LAST_PORTABLE) {
    run_stop();
    objdes(description, item, 1);
    // A lack of room is reported even when pickup is false.
    if (!pack_room_for(item)) {
      show_message_f("You can't carry %s", description);
    } else if (pickup) {
      pick_up(y, x, item, description);
    }
  } else if (springs_on_entry(item.category)) {
    spring_trap(y, x);
  }
}
