/*
 * Digs into the cell next to the player. tunnel_command rules out cells that cannot be dug,
 * monsters in the way and bare hands, then weighs the tool's power against a random difficulty.
 * Rock goes through dig_rock to dig_through, which turns the cell into floor, while rubble is an
 * object and is deleted from the floor list instead. A failed try changes nothing in the cell, so
 * digging is a matter of repeating the command.
 */
#include "actions/tunnel.h"

#include <algorithm>

#include "actions/combat.h"
#include "actions/doors.h"
#include "actions/search.h"
#include "data/rock_digging.h"
#include "frame/terminal.h"
#include "objects/inventory.h"
#include "objects/item.h"
#include "player/player.h"
#include "player/turn.h"
#include "world/cave.h"
#include "world/floor_list.h"
#include "world/floor_objects.h"
#include "world/generate.h"
#include "world/lists.h"
#include "world/random.h"
#include "world/view.h"

namespace {

constexpr int16_t CONFUSED_DIG_CHANCE = 4;  // 3 tries in 4 go astray
constexpr int32_t TOOL_POWER_PER_SPECIAL = 50;
constexpr int32_t TOOL_POWER_BASE = 25;
constexpr int16_t RUBBLE_DIE = 180;
constexpr int16_t RUBBLE_FIND_DIE = 10;

// The power of the wielded weapon or digging tool, in 32 bits and then
// held to the 16 bits the trials compare in. A weapon too heavy to wield
// well digs nothing.
int16_t digging_power() {
  if (pack.heavy_weapon) return 0;
  const item_record& weapon = pack.inventory[SLOT_WEAPON];
  const int32_t strength = player.stat_use[STAT_STR];
  int32_t power;
  if (weapon.flags & PROP_TUNNEL) {
    // With strength 18 and special 2 this gives 18 + 100 + 25 = 143.
    power = strength + TOOL_POWER_PER_SPECIAL * weapon.special + TOOL_POWER_BASE;
  } else {
    // Other weapons count half: strength 18, dice 2 and 6, to_hit 3 and to_dam 5 give 38 >> 1 =
    // 19.
    power = (strength + int32_t{weapon.damage_dice[0]} * weapon.damage_dice[1] + weapon.to_hit + weapon.to_dam) >> 1;
  }
  return static_cast<int16_t>(std::clamp<int32_t>(power, INT16_MIN, INT16_MAX));
}

void dig_rock(int y, int x, int16_t power, const rock_digging_record& rock) {
  const int16_t difficulty = static_cast<int16_t>(rock.least + random_upto(rock.die));
  if (dig_through(y, x, power, difficulty))
    show_message("You have finished the tunnel.");
  else
    show_message_keep_count(rock.failure);
}

void dig_rubble(int y, int x, int16_t power) {
  // The roll has to stay below the power: 91 succeeds on 1 to 90, half of the 180 results, and
  // anything above 180 succeeds outright. Zero or less cannot succeed.
  if (random_upto(RUBBLE_DIE) >= power) {
    show_message_keep_count("You dig in the rubble.");
    return;
  }
  static_cast<void>(delete_floor_object(y, x));
  show_message("You have removed the rubble.");
  if (random_upto(RUBBLE_FIND_DIE) == 1) {
    // The rubble's slot was freed above, so the find can take its place.
    put_object(y, x);
    if (cell_is_visible(y, x)) show_message("You have found something!");
  }
  draw_cell(y, x);
}

}  // namespace

bool dig_through(int row, int col, int16_t power, int16_t difficulty) {
  // Equal values fail, so a power of 0 cannot get through a difficulty of 0 or more.
  if (power <= difficulty) return false;
  cave_cell& cell = cave.grid[row][col];
  // Used outside rooms, and in a room when no neighbouring floor is found.
  uint8_t feature = FEAT_CORRIDOR;
  uint8_t lit = 0;
  if (cell.flags & CELL_ROOM) {
    // Row by row, the first room floor of each row; a later row wins.
    for (int y = row - 1; y <= row + 1; ++y) {
      if (y < 0 || y >= cave.level_rows) continue;
      for (int x = col - 1; x <= col + 1; ++x) {
        if (x < 0 || x >= cave.level_cols) continue;
        if (cave.grid[y][x].feature <= FEAT_LIT_FLOOR) {
          feature = cave.grid[y][x].feature;
          lit = cave.grid[y][x].flags & CELL_PERM_LIT;
          break;
        }
      }
    }
  }
  cell.feature = feature;
  // The old light and memory are cleared, and the light of the floor that was copied is taken
  // over, so the dug cell matches the room beside it.
  cell.flags = static_cast<uint8_t>((cell.flags & ~(CELL_PERM_LIT | CELL_REMEMBERED)) | lit);
  if (cell_on_view(row, col) && (cell.flags & (CELL_TEMP_LIT | CELL_PERM_LIT)) && cell.object_slot != 0)
    show_message("You have found something!");
  draw_cell(row, col);
  return true;
}

void tunnel_command(int direction) {
  // A stray direction may turn out to be the one intended. The draw is made only for a confused
  // player.
  if (player.condition.confusion_count > 0 && random_upto(CONFUSED_DIG_CHANCE) > 1) direction = random_upto(9);
  int16_t y = player.row;
  int16_t x = player.col;
  // Beyond the level's edge there is only the rock that bounds it.
  if (!step_in_direction(direction, y, x)) {
    show_message("This seems to be permanent rock.");
    return;
  }
  const cave_cell& cell = cave.grid[y][x];
  const uint8_t category = cell.object_slot == 0 ? CAT_NOTHING : lists.floor_item_list[cell.object_slot].category;
  // A secret door is let through with the rock, since refusing it would give it away. Refused
  // cells cost no turn.
  if (cell.feature < FEAT_GRANITE && category != CAT_RUBBLE && category != CAT_SECRET_DOOR) {
    show_message(category == CAT_NOTHING ? "Tunnel through what?  Empty air?!?" : "You can't tunnel through that.");
    turn.free_turn = 1;
    return;
  }
  // Comes after the test for something to dig, so only a monster inside rock, rubble or a secret
  // door is met here. The turn is spent even when fear prevents the attack.
  if (cell.monster_slot >= FIRST_MONSTER_SLOT) {
    in_your_way(cell.monster_slot);
    if (player.condition.fear_count > 0)
      show_message("You are too afraid!");
    else
      melee_attack(y, x);
    return;
  }
  if (pack.inventory[SLOT_WEAPON].category == CAT_NOTHING) {
    show_message("You dig with your hands, making no progress.");
    return;
  }
  const int16_t power = digging_power();
  if (cell.feature == FEAT_PERMANENT) {
    show_message("This seems to be permanent rock.");
    return;
  }
  // The feature picks the row with the range of difficulty and the failure message. Rubble and
  // secret doors are objects and are dealt with after the loop.
  for (const rock_digging_record& rock : rock_digging_table) {
    if (cell.feature == rock.feature) {
      dig_rock(y, x, power, rock);
      return;
    }
  }
  if (category == CAT_RUBBLE) {
    dig_rubble(y, x, power);
  } else {
    // A secret door digs like the granite it looks like, and the digging
    // may find it.
    show_message_keep_count("You tunnel into the granite wall.");
    search_around(player.row, player.col, player.record.search_skill);
  }
}
