/*
 * Keeps the floor list dense: records in use lie from FIRST_OBJECT_SLOT up to object_top - 1,
 * taking a slot extends the top and releasing one fills the hole with the last record. A full list
 * is compacted by random removals, starting far from the player. Indices and references held
 * across a take or a release can therefore go stale. The level index must be built before
 * pick_object_kind is used.
 */
#include "world/floor_list.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "objects/item.h"
#include "player/player.h"
#include "world/cave.h"
#include "world/level_output.h"
#include "world/monster_list.h"
#include "world/random.h"

namespace {


int kind_level_of(int kind) { return object_kind_table[kind].level; }

// Percent chance that compaction removes an object of the category; the
// stairs and the store entrances always stay.
int16_t compaction_chance(uint8_t category) {
  switch (category) {
    case CAT_VISIBLE_TRAP: return 15;
    case CAT_HIDDEN_TRAP:
    case CAT_RUBBLE:
    case CAT_OPEN_DOOR:
    case CAT_CLOSED_DOOR: return 5;
    case CAT_SECRET_DOOR: return 3;
    case CAT_UP_STAIR:
    case CAT_DOWN_STAIR:
    case CAT_STORE_DOOR: return 0;
    default: return 10;
  }
}

bool anything_removable() {
  for (int y = 0; y < cave.level_rows; ++y)
    for (int x = 0; x < cave.level_cols; ++x) {
      const uint8_t slot = cave.grid[y][x].object_slot;
      if (slot != 0 && compaction_chance(lists.floor_item_list[slot].category) > 0) return true;
    }
  return false;
}

}  // namespace

// A counting sort: objects[L] becomes the running count, then each kind goes just before the end
// of its level's run. Kinds 0, 1 and 2 with levels 0, 0 and 1 give counts 2 and 3 and the order 1,
// 0, 2. The counts are built by adding, so a rebuild has to clear them first.
void build_object_level_index() {
  std::memset(level_index.objects, 0, sizeof level_index.objects);
  for (int kind = 0; kind < DUNGEON_KIND_COUNT; ++kind)
    for (int level = kind_level_of(kind); level <= OBJECT_LEVEL_MAX; ++level) ++level_index.objects[level];
  int16_t seen[OBJECT_LEVEL_INDEX_SIZE] = {};
  for (int kind = 0; kind < DUNGEON_KIND_COUNT; ++kind) {
    const int level = kind_level_of(kind);
    ++seen[level];
    level_index.objects_by_level[level_index.objects[level] - seen[level]] = static_cast<int16_t>(kind);
  }
}

int16_t take_object_slot() {
  assert(lists.object_top >= FIRST_OBJECT_SLOT && lists.object_top <= FLOOR_ITEM_SLOTS && "floor list top out of range");
  if (lists.object_top == FLOOR_ITEM_SLOTS && !compact_floor_items()) return NO_OBJECT_SLOT;
  return lists.object_top++;
}

void release_object_slot(int16_t index) {
  assert(index >= FIRST_OBJECT_SLOT && index < lists.object_top && "releasing a floor slot that holds no object");
  if (index < FIRST_OBJECT_SLOT || index >= lists.object_top) return;
  const int16_t last = static_cast<int16_t>(lists.object_top - 1);
  // With object_top at 10, releasing 4 copies record 9 into 4 and points the cell that held 9 at
  // 4. The released record's own cell is left for the caller to clear.
  if (index != last) {
    lists.floor_item_list[index] = lists.floor_item_list[last];
    bool repointed = false;
    for (int y = 0; y < cave.level_rows && !repointed; ++y)
      for (int x = 0; x < cave.level_cols && !repointed; ++x)
        if (cave.grid[y][x].object_slot == last) {
          cave.grid[y][x].object_slot = static_cast<uint8_t>(index);
          repointed = true;
        }
  }
  lists.object_top = last;
  blank_item(lists.floor_item_list[last]);
}

bool delete_floor_object(int row, int col) {
  cave_cell& cell = cave.grid[row][col];
  if (cell.feature == FEAT_BLOCKED) cell.feature = FEAT_CORRIDOR;
  if (cell.object_slot != 0) release_object_slot(cell.object_slot);
  cell.object_slot = 0;
  // Cleared before the visibility test, so a cell that was merely remembered no longer counts as
  // seen.
  cell.flags &= static_cast<uint8_t>(~CELL_REMEMBERED);
  level_output.redraw_cell(row, col);
  return cell_is_visible(row, col);
}

bool compact_floor_items() {
  level_output.message("Compacting objects...");
  // Stairs and entrances never go: with nothing else on the level the
  // search would never end.
  if (!anything_removable()) return false;
  int16_t d = COMPACT_START_DISTANCE;
  int removed = 0;
  for (;;) {
    for (int y = 0; y < cave.level_rows; ++y)
      for (int x = 0; x < cave.level_cols; ++x) {
        // Read afresh for each cell, since a deletion may have renumbered a record further on.
        const uint8_t slot = cave.grid[y][x].object_slot;
        if (slot == 0 || grid_distance(y, x, player.row, player.col) <= d) continue;
        if (random_upto(100) <= compaction_chance(lists.floor_item_list[slot].category)) {
          delete_floor_object(y, x);
          ++removed;
        }
      }
    if (removed > 0) break;
    // Below zero every object is a candidate; going lower changes nothing.
    if (d >= 0) d = static_cast<int16_t>(d - COMPACT_DISTANCE_STEP);
  }
  if (d < COMPACT_START_DISTANCE) level_output.redraw_map();
  return true;
}

int16_t pick_object_kind(int16_t level) {
  if (level <= 0) return static_cast<int16_t>(random_upto(level_index.objects[0]) - 1);
  // The rare deeper find raises lv: level 10 with a draw of 25 gives 10 * 50 / 25 + 1 = 21,
  // limited to OBJECT_LEVEL_MAX.
  int lv = level;
  if (lv >= OBJECT_LEVEL_MAX) {
    lv = OBJECT_LEVEL_MAX;
  } else if (random_upto(12) == 1) {
    // Now and then a find from far deeper.
    lv = lv * 50 / random_upto(50) + 1;
    if (lv > OBJECT_LEVEL_MAX) lv = OBJECT_LEVEL_MAX;
  }
  if (random_upto(2) == 1) return static_cast<int16_t>(random_upto(level_index.objects[lv]) - 1);
  // The best of three draws names a level; the kind is uniform within it.
  int best = 0;
  // Positions run in order of level, so the highest of three leans towards deeper kinds.
  for (int i = 0; i < 3; ++i) best = std::max(best, random_upto(level_index.objects[lv]) - 1);
  const int found = kind_level_of(level_index.objects_by_level[best]);
  if (found == 0) return static_cast<int16_t>(random_upto(level_index.objects[0]) - 1);
  // The level's run begins at the count of the level before: with counts 30 and 36, a draw of 1..6
  // gives positions 30..35. Level 0 has no entry before it, hence the separate return above.
  const int16_t first = level_index.objects[found - 1];
  return static_cast<int16_t>(random_upto(static_cast<int16_t>(level_index.objects[found] - first)) - 1 + first);
}
