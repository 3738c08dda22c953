/*
 * Turns a bash into rolls that set the player's weight, strength and dexterity against whatever
 * stands in the chosen cell. bash_command finds the cell and hands it on; a monster there is dealt
 * with before an object. Results go straight into the shared player, cave and lists state. A bash
 * at a monster borrows the hit test, critical hits and death handling of actions/combat, so its
 * slot in the monster list must not be used again after a killing blow.
 */
#include "actions/bash.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "actions/combat.h"
#include "actions/moving.h"
#include "data/creature_record.h"
#include "data/creatures.h"
#include "frame/terminal.h"
#include "objects/inventory.h"
#include "objects/item.h"
#include "player/commands.h"
#include "player/player.h"
#include "player/stats.h"
#include "player/turn.h"
#include "world/cave.h"
#include "world/generate.h"
#include "world/lists.h"
#include "world/random.h"
#include "world/view.h"

namespace {

constexpr int MONSTER_NAME_SIZE = 64;
constexpr int16_t BALANCE_DIE = 150;  // above dexterity: the basher stumbles
constexpr int16_t CHEST_BREAK_DIE = 10;
constexpr int16_t STUN_DIE = 400;
constexpr int32_t STUN_RESISTANCE = 100;
constexpr int STUN_MOST = 24;

// Clamps rather than wraps, so a huge sum stays huge with the right sign when passed to the 16-bit
// parameters of the combat functions.
int16_t to16(int32_t value) { return static_cast<int16_t>(std::clamp<int32_t>(value, INT16_MIN, INT16_MAX)); }

void nothing_to_bash() {
  show_message("I do not see anything you can bash there.");
  turn.free_turn = 1;
}

// The roll is 1 to 150, so a dexterity of 18 loses balance 132 times in 150, and one of 150 or
// more never does.
bool loses_balance() { return random_upto(BALANCE_DIE) > player.stat_use[STAT_DEX]; }

void stumble(const char* text) {
  show_message(text);
  player.condition.paralysis_count = static_cast<int16_t>(1 + random_upto(2));
}

// With weight 150, strength 16 and a lock of 10, bulk is 75 + 16 = 91; the roll is out of 91 * 30
// = 2730 and must be below 10 * 81 = 810, about 30%. A lock at least as great as bulk leaves
// nothing to roll under, so the door holds.
void bash_door(int direction, int y, int x, item_record& door) {
  show_message_keep_count("You smash into the door!");
  const int32_t bulk = player.record.weight / 2 + int32_t{player.stat_use[STAT_STR]};
  const int32_t lock = std::abs(int32_t{door.special});
  // Heavy characters against strong doors pass 16 bits.
  const int64_t range = int64_t{bulk} * (lock + 20);
  if (random_upto_wide(static_cast<int32_t>(std::min<int64_t>(range, INT32_MAX))) < 10 * (bulk - lock)) {
    show_message("The door crashes open!");
    make_item(door, KIND_OPEN_DOOR);
    door.special = static_cast<int16_t>(1 - random_upto(2));
    cave.grid[y][x].feature = FEAT_CORRIDOR;
    // A confused player does not follow through into the doorway, so the changed cell has to be
    // redrawn here.
    if (player.condition.confusion_count != 0)
      draw_cell(y, x);
    else
      move_player(direction, false);
  } else if (loses_balance()) {
    stumble("You are off-balance.");
  } else if (term.repeat_count == 0) {
    // Kept quiet while repeats remain, so that a repeated bash reports the failure once at its
    // end.
    show_message("The door holds firm.");
  }
}

void bash_chest(item_record& chest) {
  if (random_upto(CHEST_BREAK_DIE) == 1) {
    show_message("You have destroyed the chest.");
    show_message("and its contents!");
    chest.kind_index = KIND_RUINED_CHEST;
    chest.flags = 0;
  } else if ((chest.flags & CHEST_LOCKED) && random_upto(CHEST_BREAK_DIE) == 1) {
    show_message("The lock breaks open!");
    chest.flags &= ~CHEST_LOCKED;
  } else {
    show_message_keep_count("The chest holds firm.");
  }
}

// The hit dice of a creature as hit points: the full roll for those that
// always have it, else the average.
int32_t typical_hit_points(const creature_record& c) {
  const int32_t count = c.hit_dice[0];
  const int32_t sides = c.hit_dice[1];
  if (c.defense_flags & DEF_MAX_HP) return count * sides;
  return count * (sides + 1) / 2;
}

// Compares present plus typical hit points with 100 plus two rolls of 1 to 400. A total of 26 is
// always stunned, since the least sum is 102; a total of 900 never is. The name is capitalised in
// the caller's buffer because it opens the sentence here.
void stun_or_not(monster_record& m, char (&name)[MONSTER_NAME_SIZE]) {
  name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  const int32_t toughness = int32_t{m.hit_points} + typical_hit_points(creature_table[m.kind]);
  const int32_t first = random_upto(STUN_DIE);
  const int32_t second = random_upto(STUN_DIE);
  if (toughness < STUN_RESISTANCE + first + second) {
    // Each success adds 2 to 4 to the stun already there, up to the cap of 24.
    m.stunned = static_cast<uint8_t>(std::min(STUN_MOST, m.stunned + 1 + random_upto(3)));
    show_message_f("%s appears stunned!", name);
  } else {
    show_message_f("%s ignores your bash!", name);
  }
}

}  // namespace

void bash_monster(int row, int col) {
  const int16_t index = cave.grid[row][col].monster_slot;
  monster_record& m = lists.monster_list[index];
  const creature_record& c = creature_table[m.kind];
  // The monster wakes even if the bash misses.
  m.sleep = 0;
  char name[MONSTER_NAME_SIZE];
  if (m.visible)
    std::snprintf(name, sizeof name, "the %s", c.name);
  else
    std::snprintf(name, sizeof name, "it");

  const item_record& shield = pack.inventory[SLOT_ARM];
  const int32_t strength = player.stat_use[STAT_STR];
  const int32_t dexterity = player.stat_use[STAT_DEX];
  // A shield of weight 60, strength 16 and body weight 150 give 30 + 16 + 15 = 61. Dexterity is
  // passed to roll_to_hit as the bonus, where it counts three times.
  int32_t base = shield.weight / 2 + strength + player.record.weight / 10;
  if (!m.visible) {
    // The product is halved as the unsigned number it was made as.
    const uint32_t skill = static_cast<uint32_t>(player.record.level) * static_cast<uint32_t>(class_skill_per_level(SKILL_FIGHT));
    base = base / 2 - 2 * dexterity - static_cast<int32_t>(skill / 2);
  }
  const int16_t level = to16(player.record.level);
  if (!roll_to_hit(to16(base), level, to16(dexterity), c.armor_class, SKILL_FIGHT)) {
    show_message_f("You miss %s.", name);
  } else {
    show_message_f("You hit %s.", name);
    int32_t damage = critical_hit(to16(shield.weight / 4 + strength), 0, item_damage_roll(shield), SKILL_FIGHT);
    damage += player.record.weight / 60 + 3;
    if (monster_take_hit(index, to16(damage)) != MONSTER_LIVES) {
      show_message_f("You have slain %s.", name);
      check_experience();
    } else {
      stun_or_not(m, name);
    }
  }
  // Rolled after a miss, a hit or a kill alike.
  if (loses_balance()) stumble("You are off balance.");
}

void bash_command() {
  int direction;
  if (!ask_direction(nullptr, direction)) return;
  int16_t y = player.row;
  int16_t x = player.col;
  if (!step_in_direction(direction, y, x)) {
    nothing_to_bash();
    return;
  }
  const cave_cell& cell = cave.grid[y][x];
  if (cell.monster_slot >= FIRST_MONSTER_SLOT) {
    if (player.condition.fear_count >= 1)
      show_message("You are afraid!");
    else
      bash_monster(y, x);
    return;
  }
  // Slot 0 means no object, so it must be ruled out before the floor list is indexed.
  if (cell.object_slot == 0) {
    nothing_to_bash();
    return;
  }
  item_record& item = lists.floor_item_list[cell.object_slot];
  if (item.category == CAT_CLOSED_DOOR)
    bash_door(direction, y, x, item);
  else if (item.category == CAT_CHEST)
    bash_chest(item);
  else
    nothing_to_bash();
}
