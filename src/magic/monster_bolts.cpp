/*
 * Carries out the bolts a caster sends along a line. Each bolt asks first_monster_in_line for a
 * slot and gives false at once when that is 0, before a message is shown or a saving throw drawn.
 * With a slot in hand it works on that monster's record in lists, lets it save where the effect
 * allows, and reports the result by name. Where a blow may kill, the name is copied out
 * beforehand, since the record may not outlast the hit.
 */
#include "magic/monster_bolts.h"

#include "actions/combat.h"
#include "creatures/memory.h"
#include "creatures/monster_turns.h"
#include "data/creatures.h"
#include "frame/terminal.h"
#include "magic/bolts.h"
#include "magic/monster_effects.h"
#include "world/cave.h"
#include "world/floor_list.h"
#include "world/lists.h"
#include "world/monster_list.h"
#include "world/random.h"

namespace {

constexpr int16_t DRAIN_LIFE_DAMAGE = 75;
constexpr int16_t TELEPORT_AWAY_DISTANCE = 20;

}  // namespace

// The step comes before the first look, so the search begins one step away from the starting cell.
// In each cell the wall test precedes the monster test, so a monster inside a sight-blocking cell
// is not found. Slots below FIRST_MONSTER_SLOT let the bolt pass. The grid is indexed without a
// bounds test, so the line must meet a blocking cell before it leaves the map.
int16_t first_monster_in_line(int direction, int16_t row, int16_t col) {
  int16_t y = row;
  int16_t x = col;
  for (int16_t d = 0; d < BOLT_RANGE; ++d) {
    bolt_step(direction, y, x);
    const cave_cell& cell = cave.grid[y][x];
    if (cell.feature >= FEAT_MIN_SIGHT_BLOCK) return 0;
    if (cell.monster_slot >= FIRST_MONSTER_SLOT) return cell.monster_slot;
  }
  return 0;
}

bool damage_bolt(int direction, int16_t row, int16_t col, int16_t damage) {
  const int16_t index = first_monster_in_line(direction, row, col);
  if (index == 0) return false;
  const monster_name_text name = monster_name_start(index);
  if (monster_take_hit(index, damage) != MONSTER_LIVES) {
    announce_kill(name, " dies in a fit of agony.");
  } else if (damage > 0) {
    show_message_f("%s screams in agony.", name.text);
  }
  return true;
}

bool drain_life_bolt(int direction, int16_t row, int16_t col) {
  const int16_t index = first_monster_in_line(direction, row, col);
  if (index == 0) return false;
  const uint16_t kind = lists.monster_list[index].kind;
  // The undead are turned away before any blow lands; the kind's memory still gains the trait.
  if (creature_table[kind].defense_flags & DEF_UNDEAD) {
    recall.memory[kind].seen_defenses |= DEF_UNDEAD;
    return false;
  }
  const monster_name_text name = monster_name_start(index);
  if (monster_take_hit(index, DRAIN_LIFE_DAMAGE) != MONSTER_LIVES) {
    announce_kill(name, " dies in a fit of agony.");
  } else {
    show_message_f("%s screams in agony.", name.text);
  }
  return true;
}

bool speed_bolt(int direction, int16_t row, int16_t col, int16_t change) {
  const int16_t index = first_monster_in_line(direction, row, col);
  if (index == 0) return false;
  monster_record& m = lists.monster_list[index];
  const monster_name_text name = monster_name_start(index);
  if (change > 0) {
    change_monster_speed(index, change);
    m.sleep = 0;
    show_message_f("%s starts moving faster.", name.text);
    return true;
  }
  // The monster wakes before its saving throw, so one that resists the slowing is awake afterwards
  // too. A change of 0 also takes this path.
  m.sleep = 0;
  if (monster_resists_slow(index)) {
    show_message_f("%s is unaffected.", name.text);
    return false;
  }
  change_monster_speed(index, change);
  show_message_f("%s starts moving slower.", name.text);
  return true;
}

bool confuse_bolt(int direction, int16_t row, int16_t col) {
  const int16_t index = first_monster_in_line(direction, row, col);
  if (index == 0) return false;
  monster_record& m = lists.monster_list[index];
  const monster_name_text name = monster_name_start(index);
  if (!monster_resists_sleep(index)) {
    m.confused = 1;
    m.sleep = 0;
    show_message_f("%s appears confused.", name.text);
    return true;
  }
  learn_no_sleep(index);
  // A resisting monster still wakes, unless its kind never sleeps; then the counter is left as it
  // was.
  if (!(creature_table[m.kind].defense_flags & DEF_NO_SLEEP)) m.sleep = 0;
  show_message_f("%s is unaffected.", name.text);
  return false;
}

bool sleep_bolt(int direction, int16_t row, int16_t col) {
  const int16_t index = first_monster_in_line(direction, row, col);
  if (index == 0) return false;
  monster_record& m = lists.monster_list[index];
  const monster_name_text name = monster_name_start(index);
  if (!monster_resists_sleep(index)) {
    m.sleep = MAGIC_SLEEP_TURNS;
    show_message_f("%s falls asleep.", name.text);
    return true;
  }
  learn_no_sleep(index);
  show_message_f("%s is unaffected.", name.text);
  return false;
}

bool polymorph_monster(int16_t index) {
  // Row and column are copied because the slot is given up before the new creature is placed. The
  // old one has to go first to free the cell, and it stays gone even if put_monster fails.
  const int row = lists.monster_list[index].row;
  const int col = lists.monster_list[index].column;
  const int16_t first = level_index.creatures[0];
  const int16_t count = static_cast<int16_t>(level_index.creatures[CREATURE_LEVEL_MAX] - first);
  remove_monster(index);
  // The draw is 1..count, so the kinds run from first to first + count - 1: with first 10 and
  // count 5, kinds 10..14.
  const int16_t kind = static_cast<int16_t>(random_upto(count) - 1 + first);
  return put_monster(row, col, static_cast<uint16_t>(kind), false);
}

bool polymorph_bolt(int direction, int16_t row, int16_t col) {
  const int16_t index = first_monster_in_line(direction, row, col);
  if (index == 0) return false;
  if (!monster_resists_slow(index)) return polymorph_monster(index);
  show_message_f("%s is unaffected.", monster_name_start(index).text);
  return false;
}

bool clone_bolt(int direction, int16_t row, int16_t col) {
  const int16_t index = first_monster_in_line(direction, row, col);
  if (index == 0) return false;
  monster_record& m = lists.monster_list[index];
  m.sleep = 0;
  return breed_monster(m.row, m.column, m.kind, 0);
}

bool teleport_away_bolt(int direction, int16_t row, int16_t col) {
  const int16_t index = first_monster_in_line(direction, row, col);
  if (index == 0) return false;
  lists.monster_list[index].sleep = 0;
  teleport_monster(index, TELEPORT_AWAY_DISTANCE);
  return true;
}
