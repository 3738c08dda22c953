/*
 * Keeps the monster list and the grid's monster slots in step as monsters come and go. An arrival
 * takes the slot at the list's top, after compacting a full list, and is then written to its
 * record and its cell. A departure clears the cell and lets the last record fill the hole, so live
 * entries stay packed but a monster's slot number can change. While a monster is acting, some
 * removals only mark the record, which is dropped later. Kinds are chosen through level_index, so
 * build_creature_level_index must run first.
 */
#include "world/monster_list.h"

#include <cassert>
#include <cstdlib>
#include <cstring>

#include "data/creature_record.h"
#include "data/creatures.h"
#include "frame/game.h"
#include "player/player.h"
#include "world/cave.h"
#include "world/floor_list.h"
#include "world/level_output.h"
#include "world/random.h"

namespace {

// The final creatures keep out of the player's sight when they arrive.
constexpr int16_t SIGHT_LIMIT = 20;
constexpr int SUMMON_TRIES = 10;
constexpr int UNDEAD_SCAN_ROWS = 20;

const creature_record& creature_of(const monster_record& m) {
  assert(m.kind < CREATURE_KIND_COUNT && "monster kind outside the creature table");
  return creature_table[m.kind];
}

// Everything of a new monster but its sleep, and its mark on the grid.
void init_monster(int16_t slot, int row, int col, uint16_t kind) {
  // confused is not written here, so it relies on the zero that clear_level_lists and close_gap
  // leave in a free slot.
  monster_record& m = lists.monster_list[slot];
  const creature_record& c = creature_table[kind];
  m.row = static_cast<uint8_t>(row);
  m.column = static_cast<uint8_t>(col);
  m.kind = kind;
  m.hit_points = (c.defense_flags & DEF_MAX_HP) ? max_dice(c.hit_dice) : roll_dice_pair(c.hit_dice);
  // speed_value is stored 10 too high: 11 with no adjustment gives a speed of 1.
  m.speed = static_cast<int16_t>(c.speed_value - 10 + player.condition.speed_adjust);
  m.stunned = 0;
  m.distance = static_cast<uint8_t>(grid_distance(row, col, player.row, player.col));
  m.visible = 0;
  cave.grid[row][col].monster_slot = static_cast<uint8_t>(slot);
}

// Up to ten tries in the 3 x 3 block around (row, col).
bool place_near(int16_t& row, int16_t& col, uint16_t kind, bool asleep, int16_t mover) {
  for (int tries = 0; tries < SUMMON_TRIES; ++tries) {
    // random_upto(3) gives 1 to 3, so the offsets are -1 to 1 and the centre itself may be drawn.
    const int y = row - 2 + random_upto(3);
    const int x = col - 2 + random_upto(3);
    if (!cell_in_bounds(y, x)) continue;
    const cave_cell& cell = cave.grid[y][x];
    if (cell.feature > FEAT_MAX_OPEN_FLOOR || cell.monster_slot != 0) continue;
    // Failure here concerns the list and not the cell, so no other cell is tried.
    if (!put_monster(y, x, kind, asleep, mover)) return false;
    row = static_cast<int16_t>(y);
    col = static_cast<int16_t>(x);
    return true;
  }
  return false;
}

// Moves the last monster's record into the hole at index and empties the
// last slot.
void close_gap(int16_t index) {
  const int16_t last = static_cast<int16_t>(lists.monster_top - 1);
  if (index != last) {
    lists.monster_list[index] = lists.monster_list[last];
    cave_cell& cell = cave.grid[lists.monster_list[index].row][lists.monster_list[index].column];
    // A last monster already marked dead has left its cell, which must then not be pointed at the
    // record. Otherwise, with monster_top 10 and index 4, record 9 moves to slot 4, its cell
    // changes from 9 to 4 and the top drops to 9.
    if (cell.monster_slot == last) cell.monster_slot = static_cast<uint8_t>(index);
  }
  std::memset(&lists.monster_list[last], 0, sizeof lists.monster_list[last]);
  lists.monster_top = last;
}

// Takes a monster off its cell. Only the first time counts: a monster
// already marked dead has left its cell, which may hold another by now.
void clear_monster_mark(int16_t index) {
  const monster_record& m = lists.monster_list[index];
  cave_cell& cell = cave.grid[m.row][m.column];
  if (cell.monster_slot != index) return;
  cell.monster_slot = 0;
  if (m.visible) level_output.redraw_cell(m.row, m.column);
  if (lists.bred_count > 0) --lists.bred_count;
}

// A monster marked dead still passes this test until its record is dropped.
bool live_index(int16_t index) { return index >= FIRST_MONSTER_SLOT && index < lists.monster_top; }

}  // namespace

// Each entry counts the non-final kinds of that level or lower. The table must be sorted by level
// for entries lv - 1 and lv to bound the rows of level lv: kinds of levels 0, 0, 1 and 3 give
// counts 2, 3, 3, 4, so level 3 is row 3.
void build_creature_level_index() {
  std::memset(level_index.creatures, 0, sizeof level_index.creatures);
  for (int row = 0; row < FIRST_FINAL_CREATURE; ++row)
    for (int level = creature_table[row].level; level <= CREATURE_LEVEL_MAX; ++level) ++level_index.creatures[level];
}

int16_t take_monster_slot(int16_t mover) {
  assert(lists.monster_top >= FIRST_MONSTER_SLOT && lists.monster_top <= MONSTER_SLOTS && "monster list top out of range");
  if (lists.monster_top == MONSTER_SLOTS && !compact_monster_list(mover)) return NO_MONSTER_SLOT;
  // The slot counts as live from here on, so the caller must fill it at once.
  return lists.monster_top++;
}

bool put_monster(int row, int col, uint16_t kind, bool asleep, int16_t mover) {
  const int16_t slot = take_monster_slot(mover);
  if (slot == NO_MONSTER_SLOT) return false;
  init_monster(slot, row, col, kind);
  const int16_t s = creature_table[kind].sleep_value;
  // A sleep_value of 10 gives 21 to 120. A kind with 0 is placed awake even when asleep is asked
  // for.
  lists.monster_list[slot].sleep = (asleep && s != 0) ? static_cast<int16_t>(2 * s + random_upto(static_cast<int16_t>(10 * s))) : 0;
  return true;
}

void place_final_monster() {
  if (game.winner_flag) return;
  // A list that cannot be compacted means no final creature on this level;
  // the next deep level tries again.
  const int16_t slot = take_monster_slot();
  if (slot == NO_MONSTER_SLOT) return;
  int y = 0;
  int x = 0;
  for (;;) {
    y = random_upto(static_cast<int16_t>(cave.level_rows - 2));
    x = random_upto(static_cast<int16_t>(cave.level_cols - 2));
    const cave_cell& cell = cave.grid[y][x];
    if (cell.feature <= FEAT_MAX_OPEN_FLOOR && cell.monster_slot == 0 && cell.object_slot == 0 &&
        grid_distance(y, x, player.row, player.col) > SIGHT_LIMIT)
      break;
  }
  // The last index entry counts the kinds below the final ones, so it is also the first row after
  // them; the draw adds 0 or 1.
  const uint16_t kind = static_cast<uint16_t>(level_index.creatures[CREATURE_LEVEL_MAX] + random_upto(2) - 1);
  init_monster(slot, y, x, kind);
  lists.monster_list[slot].sleep = 0;
}

int16_t pick_creature_kind(int16_t level) {
  if (level <= 0) return static_cast<int16_t>(random_upto(level_index.creatures[0]) - 1);
  int lv = level > CREATURE_LEVEL_MAX ? CREATURE_LEVEL_MAX : level;
  if (random_upto(50) == 1) {
    // Now and then a creature from deeper down.
    lv = lv + std::abs(static_cast<int>(random_normal(0, 4))) + 1;
    if (lv > CREATURE_LEVEL_MAX) lv = CREATURE_LEVEL_MAX;
  } else {
    // The better of two draws leans toward the deepest kinds allowed.
    const int16_t n = static_cast<int16_t>(level_index.creatures[lv] - level_index.creatures[0]);
    const int i = random_upto(n) - 1;
    const int j = random_upto(n) - 1;
    // Only the level of the better draw is kept; the kind is then drawn afresh among that level's
    // rows. Adding creatures[0] skips the town's kinds.
    lv = creature_table[(i > j ? i : j) + level_index.creatures[0]].level;
  }
  // lv is at least 1 here, so lv - 1 is a valid entry. If no kind has level lv, random_upto(0)
  // returns 1 and the result is first, the row just past the shallower kinds.
  const int16_t first = level_index.creatures[lv - 1];
  return static_cast<int16_t>(random_upto(static_cast<int16_t>(level_index.creatures[lv] - first)) - 1 + first);
}

// The distance must exceed min_distance, not just reach it. An object does not rule a cell out
// here, unlike in place_final_monster.
void scatter_monsters(int count, int min_distance, bool asleep) {
  for (int i = 0; i < count; ++i) {
    int y = 0;
    int x = 0;
    for (;;) {
      y = random_upto(static_cast<int16_t>(cave.level_rows - 2));
      x = random_upto(static_cast<int16_t>(cave.level_cols - 2));
      const cave_cell& cell = cave.grid[y][x];
      if (cell.feature <= FEAT_MAX_OPEN_FLOOR && cell.monster_slot == 0 &&
          grid_distance(y, x, player.row, player.col) > min_distance)
        break;
    }
    const int16_t kind = pick_creature_kind(player.dungeon_level);
    // Dragons are found asleep, and so is everything placed after one.
    const char symbol = creature_table[kind].symbol;
    if (symbol == 'd' || symbol == 'D') asleep = true;
    put_monster(y, x, static_cast<uint16_t>(kind), asleep);
  }
}

bool summon_near(int16_t& row, int16_t& col, bool asleep, int16_t mover) {
  const int16_t kind = pick_creature_kind(static_cast<int16_t>(player.dungeon_level + 2));
  return place_near(row, col, static_cast<uint16_t>(kind), asleep, mover);
}

// Looks at up to 20 rows from a random start, 100 to 119 for a start of 100, and draws a new start
// if none is undead. The loop therefore needs an undead kind among the non-final rows to end.
bool summon_undead_near(int16_t& row, int16_t& col, int16_t mover) {
  const int end = level_index.creatures[CREATURE_LEVEL_MAX];
  int kind = -1;
  while (kind < 0) {
    const int start = random_upto(static_cast<int16_t>(end)) - 1;
    for (int i = start; i < end && i < start + UNDEAD_SCAN_ROWS; ++i) {
      if (creature_table[i].defense_flags & DEF_UNDEAD) {
        kind = i;
        break;
      }
    }
  }
  return place_near(row, col, static_cast<uint16_t>(kind), false, mover);
}

void remove_monster(int16_t index) {
  assert(live_index(index) && "removing a monster slot that holds no monster");
  if (!live_index(index)) return;
  // The mark goes first, because it finds the cell through the record that close_gap overwrites.
  // Afterwards index holds what was the last monster, unless the removed one was last itself.
  clear_monster_mark(index);
  close_gap(index);
}

// The record stays in its slot, so no other monster changes its number.
void mark_monster_dead(int16_t index) {
  assert(live_index(index) && "killing a monster slot that holds no monster");
  if (!live_index(index)) return;
  lists.monster_list[index].hit_points = -1;
  clear_monster_mark(index);
}

// The monster's own cell is not touched, since mark_monster_dead has already cleared it.
void drop_dead_monster(int16_t index) {
  if (!live_index(index)) return;
  close_gap(index);
}

// The limit falls by 6 a pass, from 66 to 0, and the first pass that frees a slot ends the search.
// A monster beyond the limit goes one time in three.
bool compact_monster_list(int16_t mover) {
  level_output.message("Compacting monsters...");
  int16_t d = COMPACT_START_DISTANCE;
  for (;;) {
    bool freed = false;
    // Runs downwards because remove_monster moves the last record into slot i: that one has
    // already been looked at, while an upward loop would skip it.
    for (int16_t i = static_cast<int16_t>(lists.monster_top - 1); i >= FIRST_MONSTER_SLOT; --i) {
      const monster_record& m = lists.monster_list[i];
      if (m.distance > d && random_upto(3) == 1 && !(creature_of(m).move_flags & WINS_GAME)) {
        // With mover 40, slot 90 is removed at once but slot 12 is only marked, so the mover keeps
        // its number. A marked record still fills its slot and does not count as freed.
        if (i > mover) {
          remove_monster(i);
          freed = true;
        } else {
          mark_monster_dead(i);
        }
      }
    }
    if (freed) return true;
    d = static_cast<int16_t>(d - COMPACT_DISTANCE_STEP);
    if (d < 0) return false;
  }
}
