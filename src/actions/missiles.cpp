/*
 * Throws or fires one item from the pack and follows it until it hits, lands or vanishes.
 * throw_command asks for item and direction, take_one splits a single item off the stack, and
 * values_of works out damage, skill, bonus and reach. fly then moves the missile cell by cell and
 * ends in strike_monster or drop_missile. From take_one on, the missile exists just as a copy, so
 * each ending must either place it on the floor or let it be used up.
 */
#include "actions/missiles.h"

#include "actions/combat.h"
#include "data/creatures.h"
#include "data/launchers.h"
#include "frame/terminal.h"
#include "objects/inventory.h"
#include "objects/inventory_screens.h"
#include "objects/naming.h"
#include "player/commands.h"
#include "player/player.h"
#include "player/stats.h"
#include "player/turn.h"
#include "world/cave.h"
#include "world/floor_list.h"
#include "world/generate.h"
#include "world/lists.h"
#include "world/random.h"
#include "world/view.h"

namespace {

constexpr int STAY_IN_PLACE = 5;
constexpr int16_t CONFUSED_DIRECTION_DIE = 9;
constexpr int16_t THROW_RANGE_MAX = 10;
constexpr int32_t THROW_RANGE_BASE = 200;
constexpr int32_t THROWN_SKILL_PERCENT = 75;
constexpr int16_t BREAK_DIE = 10;
constexpr int LANDING_TRIES = 10;
constexpr int16_t LANDING_DIE = 3;   // offsets -1..1 around the cell
constexpr int16_t LANDING_OFFSET = 2;

int16_t to16(int32_t value) { return static_cast<int16_t>(value); }

// What a missile brings to its flight: damage, skill, bonus to hit and reach.
struct missile_values {
  int16_t damage;
  int16_t base;
  int16_t plus;
  int16_t range;
};

const launcher_record* launcher_for(const item_record& launcher, const item_record& missile) {
  if (launcher.category != CAT_LAUNCHER) return nullptr;
  // The first row for this launcher decides: the wrong ammunition gives null, and the missile is
  // then thrown by hand.
  for (const launcher_record& row : launcher_table)
    if (row.special == launcher.special) return row.ammunition == missile.category ? &row : nullptr;
  return nullptr;
}

missile_values values_of(const item_record& missile) {
  const item_record& launcher = pack.inventory[SLOT_WEAPON];
  const bool wielding = item_in_use(launcher);
  missile_values v;
  v.damage = to16(item_damage_roll(missile) + missile.to_dam);
  // Throwing by hand uses three quarters of the shooting skill: 60 becomes 45.
  v.base = to16(player.record.shoot_skill * THROWN_SKILL_PERCENT / 100);
  // The to_hit of the wielded item is taken out, as it does not help a throw by hand. With missile
  // +1, player bonus 5 and weapon +3 the result is 3.
  v.plus = to16(missile.to_hit + player.record.to_hit_bonus - (wielding ? launcher.to_hit : 0));
  // A weightless missile flies as far as the lightest.
  const int32_t weight = missile.weight < 1 ? 1 : missile.weight;
  // Strength 16 gives 360 to divide: weight 60 flies 6 cells, weight 30 is cut from 12 to 10, and
  // weight 400 gets 0 and lands at the player's feet.
  const int32_t range = (player.stat_use[STAT_STR] * 10 + THROW_RANGE_BASE) / weight;
  v.range = range > THROW_RANGE_MAX ? THROW_RANGE_MAX : to16(range);
  if (const launcher_record* fired = launcher_for(launcher, missile)) {
    v.base = player.record.shoot_skill;
    // Twice, because one share was taken out above: a launcher of +3 turns 3 into 9.
    v.plus = to16(v.plus + 2 * launcher.to_hit);
    // The launcher's bonus is multiplied too: 5 damage, +2 and a multiplier of 3 make 21.
    v.damage = to16((v.damage + launcher.to_dam) * fired->multiplier);
    v.range = fired->range;
  }
  return v;
}

// One item off the pack stack in the slot.
item_record take_one(int slot) {
  item_record& stack = pack.inventory[slot];
  item_record one = stack;
  one.count = 1;
  if (stack.count <= 1) {
    pack_remove_one(slot);
  } else {
    --stack.count;
    // pack_remove_one is not called for a larger stack, so the carried weight is lowered here and
    // marked for checking.
    pack.carried_weight -= stack.weight;
    player.condition.status |= STATUS_CHECK_WEIGHT;
  }
  return one;
}

// The missile reaches a monster: it hits and is used up, or falls short of
// it at (from_y, from_x).
void strike_monster(int16_t index, int distance, const item_record& missile, missile_values v,
                    int from_y, int from_x) {
  const monster_record& m = lists.monster_list[index];
  // Sight and kind are copied out before the blow, because the messages after monster_take_hit
  // still need them and a kill may free the record.
  const bool visible = m.visible != 0;
  const uint16_t kind = m.kind;
  const creature_record& c = creature_table[kind];
  const int16_t level = static_cast<int16_t>(player.record.level);
  v.base = to16(v.base - distance);
  if (!visible) {
    const uint16_t skill = static_cast<uint16_t>(player.record.level * class_skill_per_level(SKILL_SHOOT));
    // An unseen target is much harder to hit. Base 60 at distance 4 gives 56 / 6 = 9; a skill of
    // 10 takes 5 more and a bonus of 2 takes 4, leaving 0.
    v.base = to16(v.base / (distance + 2) - skill / 2 - v.plus * 2);
  }
  if (!roll_to_hit(v.base, level, v.plus, c.armor_class, SKILL_SHOOT)) {
    drop_missile(from_y, from_x, missile);
    return;
  }
  char name[OBJDES_SIZE];
  objdes(name, missile, 0);
  if (visible)
    show_message_f("The %s hits the %s.", name, c.name);
  else
    show_message_f("You hear a cry as the %s finds a mark.", name);
  // The slaying bonus goes in first, so the critical hit builds on the raised damage.
  int16_t damage = slay_damage(missile, v.damage, kind);
  damage = critical_hit(missile.weight, v.plus, damage, SKILL_SHOOT);
  // A badly cursed missile does no harm, but it never heals.
  if (damage < 0) damage = 0;
  if (monster_take_hit(index, damage) == MONSTER_LIVES) return;
  if (visible)
    show_message_f("You have killed the %s.", c.name);
  else
    show_message("You have killed something!");
  check_experience();
}

void fly(const item_record& missile, int direction, const missile_values& v) {
  int16_t y = player.row;
  int16_t x = player.col;
  for (int distance = 1;; ++distance) {
    const int16_t from_y = y;
    const int16_t from_x = x;
    const bool moved = step_in_direction(direction, y, x);
    // Redrawing the cell just left wipes the missile's symbol from it.
    draw_cell(from_y, from_x);
    const cave_cell& cell = cave.grid[y][x];
    // Tested before the monster, so a creature inside a sight-blocking cell or one step past the
    // range is not hit. The missile lands in the last cell it crossed.
    if (!moved || cell.feature >= FEAT_MIN_SIGHT_BLOCK || distance > v.range) {
      drop_missile(from_y, from_x, missile);
      return;
    }
    if (cell.monster_slot >= FIRST_MONSTER_SLOT) {
      strike_monster(cell.monster_slot, distance, missile, v, from_y, from_x);
      return;
    }
    if (cell_on_view(y, x) && player.condition.blind_count < 1 &&
        (cell.flags & (CELL_PERM_LIT | CELL_TEMP_LIT))) {
      put_map_char(missile.symbol, y, x);
      refresh_screen();
    }
  }
}

}  // namespace

void throw_command() {
  if (pack.count == 0) {
    show_message("But you are not carrying anything.");
    turn.free_turn = 1;
    return;
  }
  int slot;
  if (!choose_item(slot, "Fire/Throw which one?", 0, pack.count - 1, nullptr)) {
    turn.free_turn = 1;
    return;
  }
  int direction;
  if (!ask_direction(nullptr, direction)) {
    turn.free_turn = 1;
    return;
  }
  describe_remaining(slot);
  if (player.condition.confusion_count > 0) {
    show_message("You are confused.");
    // Confusion replaces the chosen direction with one of the eight others on the keypad around 5,
    // equally likely.
    do {
      direction = random_upto(CONFUSED_DIRECTION_DIE);
    } while (direction == STAY_IN_PLACE);
  }
  const item_record missile = take_one(slot);
  fly(missile, direction, values_of(missile));
}

void drop_missile(int row, int col, const item_record& item) {
  bool landed = false;
  // One missile in ten breaks, whatever the ground is like.
  if (random_upto(BREAK_DIE) != 1) {
    for (int tries = 0; tries < LANDING_TRIES && !landed; ++tries) {
      int y = row;
      int x = col;
      // The first try is the cell itself; later ones pick from the 3 by 3 block around it, which
      // can include that cell again.
      if (tries > 0) {
        y = row + random_upto(LANDING_DIE) - LANDING_OFFSET;
        x = col + random_upto(LANDING_DIE) - LANDING_OFFSET;
      }
      if (!cell_in_bounds(y, x)) continue;
      cave_cell& cell = cave.grid[y][x];
      if (cell.feature > FEAT_MAX_OPEN_FLOOR || cell.object_slot != 0) continue;
      // A slot is taken after the cell has passed its tests, so a failed try uses none up. With no
      // slot free, more tries would not help.
      const int16_t floor_slot = take_object_slot();
      if (floor_slot == NO_OBJECT_SLOT) break;
      lists.floor_item_list[floor_slot] = item;
      cell.object_slot = static_cast<uint8_t>(floor_slot);
      draw_cell(y, x);
      landed = true;
    }
  }
  // Reached by a broken missile, by ten failed tries and by a full floor list, all with the same
  // message.
  if (!landed) {
    char name[OBJDES_SIZE];
    objdes(name, item, 0);
    show_message_f("The %s disappears.", name);
  }
}
