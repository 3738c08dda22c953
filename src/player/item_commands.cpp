/*
 * Carries out two commands that spend one item from the pack. Each starts as a free turn and
 * charges for it only once the action goes ahead, so most refusals cost nothing and leave the pack
 * unchanged.
 */
#include "player/item_commands.h"

#include <cstdio>

#include "data/creature_record.h"
#include "data/creatures.h"
#include "frame/terminal.h"
#include "objects/inventory.h"
#include "objects/naming.h"
#include "player/commands.h"
#include "player/player.h"
#include "player/turn.h"
#include "world/cave.h"
#include "world/generate.h"
#include "world/lists.h"

namespace {

constexpr int16_t LAMP_FULL = 15000;
constexpr int16_t LAMP_HALF = 7500;

// The first pack slot holding the category, or -1.
int find_in_pack(uint8_t category) {
  for (int slot = 0; slot < pack.count && slot < PACK_SIZE; ++slot)
    if (pack.inventory[slot].category == category) return slot;
  return -1;
}

// In a larger stack only the count and the weight of one spike go, and the status bit asks for the
// weight to be checked; the last spike is removed as an item.
void use_up_spike(int slot) {
  item_record& spikes = pack.inventory[slot];
  if (spikes.count > 1) {
    --spikes.count;
    pack.carried_weight -= spikes.weight;
    player.condition.status |= STATUS_CHECK_WEIGHT;
  } else {
    pack_remove_one(slot);
  }
}

}  // namespace

void spike_door_command() {
  turn.free_turn = 1;
  int direction;
  if (!ask_direction(nullptr, direction)) return;
  int16_t y = player.row, x = player.col;
  (void)step_in_direction(direction, y, x);
  const cave_cell& cell = cave.grid[y][x];
  // Object slot 0 means the cell holds no object.
  const uint8_t category = cell.object_slot ? lists.floor_item_list[cell.object_slot].category : CAT_NOTHING;
  if (category == CAT_OPEN_DOOR) {
    show_message("The door must be closed first.");
    return;
  }
  if (category != CAT_CLOSED_DOOR) {
    show_message("That isn't a door!");
    return;
  }
  // Bumping into a creature costs the turn. This is tested before the spikes are looked for, so it
  // does so even when the pack has none.
  if (cell.monster_slot > PLAYER_SLOT) {
    turn.free_turn = 0;
    const uint16_t kind = lists.monster_list[cell.monster_slot].kind;
    char text[96];
    std::snprintf(text, sizeof text, "The %s is in your way!",
                  kind < CREATURE_KIND_COUNT ? creature_table[kind].name : "monster");
    show_message(text);
    return;
  }
  const int slot = find_in_pack(CAT_SPIKE);
  if (slot < 0) {
    show_message("But you have no spikes.");
    return;
  }
  turn.free_turn = 0;
  show_message_keep_count("You jam the door with a spike.");
  item_record& door = lists.floor_item_list[cell.object_slot];
  // A jammed door is negative, and a locked one turns negative at the same strength. Each spike
  // adds less than the one before: 0 becomes -20, then -27. As lock is never positive here, the
  // divisor is at least 10.
  int32_t lock = door.special > 0 ? -door.special : door.special;
  lock -= 190 / (10 - lock) + 1;
  // A door jammed past the counter's range stays as stuck as it can be.
  door.special = static_cast<int16_t>(lock < INT16_MIN ? INT16_MIN : lock);
  use_up_spike(slot);
}

void fill_lamp_command() {
  turn.free_turn = 1;
  item_record& lamp = pack.inventory[SLOT_LIGHT];
  if (lamp.category != CAT_LIGHT || lamp.sub_kind != 0) {
    show_message("But you are not using a lamp.");
    return;
  }
  const int slot = find_in_pack(CAT_FLASK);
  if (slot < 0) {
    show_message("You have no oil.");
    return;
  }
  turn.free_turn = 0;
  // Added in 32 bits so that the sum can be compared before it is narrowed: 9000 and 7500 make
  // 16500, which is cut to 15000.
  int32_t turns = lamp.special + pack.inventory[slot].special;
  if (turns > LAMP_FULL) {
    lamp.special = LAMP_FULL;
    show_message("Your lamp overflows, spilling oil on the ground.");
    show_message("Your lamp is full.");
  } else {
    lamp.special = static_cast<int16_t>(turns);
    if (turns > LAMP_HALF)
      show_message("Your lamp is more than half full.");
    else if (turns == LAMP_HALF)
      show_message("Your lamp is half full.");
    else
      show_message("Your lamp is less than half full.");
  }
  // Comes before the removal, while the slot still holds the flask.
  describe_remaining(slot);
  pack_remove_one(slot);
}
