/*
 * Compares the grid, the player, the monster and object lists and the pack with one another, and
 * returns a text for the first disagreement it meets. The pass over the grid comes first and
 * checks the slot numbers; later passes follow them to the records or add up the pack. It changes
 * none of the state it reads.
 */
#include "support/world_check.h"

#include <cstring>

#include "data/creatures.h"
#include "frame/game.h"
#include "objects/inventory.h"
#include "player/player.h"
#include "world/cave.h"
#include "world/lists.h"

const char* world_fault() {
  int marks = 0;
  for (int y = 0; y < DUNGEON_ROWS; ++y)
    for (int x = 0; x < DUNGEON_COLS; ++x) {
      const cave_cell& c = cave.grid[y][x];
      if (c.monster_slot == PLAYER_SLOT) {
        ++marks;
        if (y != player.row || x != player.col) return "player mark away from the player";
      } else if (c.monster_slot >= lists.monster_top && c.monster_slot != 0) {
        return "monster slot beyond the list";
      }
      if (c.object_slot >= lists.object_top && c.object_slot != 0) return "object slot beyond the list";
      if (c.flags & 0xF0) return "unused cell flags set";
    }
  if (marks != 1) return "not exactly one player mark";
  if (player.row >= cave.level_rows || player.col >= cave.level_cols) return "player outside the level";

  // Every live monster stands where the grid says, and is the only one there.
  for (int16_t i = 2; i < lists.monster_top; ++i) {
    const monster_record& m = lists.monster_list[i];
    if (m.hit_points < 0) continue;  // killed this pass, dropped when reached
    if (m.kind >= CREATURE_KIND_COUNT) return "monster of no kind";
    if (cave.grid[m.row][m.column].monster_slot != i) return "monster away from its mark";
  }
  // No floor object lies in two cells.
  uint8_t seen[FLOOR_ITEM_SLOTS] = {};
  // The post-increment yields 0 the first time a slot turns up and nonzero the second time, which
  // is the fault. Slot 0 stands for no object and is left out.
  for (int y = 0; y < DUNGEON_ROWS; ++y)
    for (int x = 0; x < DUNGEON_COLS; ++x)
      if (uint8_t o = cave.grid[y][x].object_slot; o != 0 && seen[o]++) return "floor object in two cells";

  // The pack is packed from slot 0, and the weight is what it holds.
  if (pack.count < 0 || pack.count > PACK_SIZE) return "pack count out of range";
  int32_t weight = 0;
  for (int slot = 0; slot < INVENTORY_SIZE; ++slot) {
    const item_record& item = pack.inventory[slot];
    const bool used = item.category != CAT_NOTHING;
    // With a count of 3, slots 0 to 2 must be used and the others below PACK_SIZE empty. Slots
    // from PACK_SIZE on may be either, but still add to the weight.
    if (slot < PACK_SIZE && used != (slot < pack.count)) return "pack not packed";
    if (used) weight += static_cast<int32_t>(item.weight) * item.count;
  }
  if (weight != pack.carried_weight) return "carried weight differs from the pack";
  return nullptr;
}
