/*
 * Puts traps, rubble, gold and objects into the grid, either scattered over cells of a wanted sort
 * or close to a given point. The two placers choose the cell and the put functions fill it, taking
 * a floor slot, pointing the cell at it and making the item; without a slot the cell stays as it
 * was. The put functions do not check for an object already there, so the caller must pick an
 * empty cell, or the old record is left with no cell.
 */
#include "world/floor_objects.h"

#include "frame/terminal.h"
#include "objects/enchant.h"
#include "objects/item.h"
#include "player/player.h"
#include "world/cave.h"
#include "world/floor_list.h"
#include "world/lists.h"
#include "world/random.h"

namespace {

constexpr int OBJECTS_NEAR_TRIES = 11;
constexpr int16_t LAST_TREASURE = TREASURE_KIND_COUNT - 1;

bool player_stands_at(int row, int col) { return row == player.row && col == player.col; }

void announce_if_underfoot(int row, int col) {
  if (player_stands_at(row, col)) show_message("You feel something roll beneath your feet.");
}

// A new floor record for (row, col), made of the given kind; none when the
// list has no room.
item_record* new_floor_item(int row, int col, uint16_t kind) {
  const int16_t slot = take_object_slot();
  if (slot == NO_OBJECT_SLOT) return nullptr;
  cave.grid[row][col].object_slot = static_cast<uint8_t>(slot);
  make_item(lists.floor_item_list[slot], kind);
  return &lists.floor_item_list[slot];
}

bool cell_accepts(floor_cells cells, uint8_t feature) {
  switch (cells) {
    case floor_cells::room_floor: return feature == FEAT_DARK_FLOOR || feature == FEAT_LIT_FLOOR;
    // Scattering still passes over a blocked cell that holds a door or rubble, because its
    // object_slot is taken.
    case floor_cells::corridor: return feature == FEAT_CORRIDOR || feature == FEAT_BLOCKED;
    default: return feature <= FEAT_MAX_FLOOR;
  }
}

}  // namespace

void put_trap(int row, int col, int16_t n) {
  if (n < 0 || n >= TRAP_KIND_COUNT) return;
  new_floor_item(row, col, static_cast<uint16_t>(KIND_FIRST_TRAP + n));
}

void put_rubble(int row, int col) {
  const int16_t slot = take_object_slot();
  // Leaving here keeps the cell from being blocked with no rubble in it.
  if (slot == NO_OBJECT_SLOT) return;
  cave.grid[row][col].object_slot = static_cast<uint8_t>(slot);
  cave.grid[row][col].feature = FEAT_BLOCKED;
  make_item(lists.floor_item_list[slot], KIND_RUBBLE);
}

void put_gold(int row, int col) {
  const int16_t slot = take_object_slot();
  if (slot == NO_OBJECT_SLOT) return;
  cave.grid[row][col].object_slot = static_cast<uint8_t>(slot);
  const int level = player.dungeon_level;
  // On level 10 the draw of 1..12 gives 0..6, and one time in twelve a further 1..11 is added
  // before the limit.
  int i = (random_upto(static_cast<int16_t>(level + 2)) + 2) / 2 - 1;
  if (random_upto(12) == 1) i += random_upto(static_cast<int16_t>(level + 1));
  if (i > LAST_TREASURE) i = LAST_TREASURE;
  item_record& gold = lists.floor_item_list[slot];
  make_item(gold, static_cast<uint16_t>(KIND_FIRST_TREASURE + i));
  // A base cost of 20 ends between 20 + 8 + 1 = 29 and 20 + 160 + 8 = 188.
  const int32_t heap = random_upto(static_cast<int16_t>(gold.cost));
  const int32_t odd = random_upto(8);
  gold.cost = gold.cost + 8 * heap + odd;
  announce_if_underfoot(row, col);
}

void put_object(int row, int col) {
  const int16_t slot = take_object_slot();
  if (slot == NO_OBJECT_SLOT) return;
  cave.grid[row][col].object_slot = static_cast<uint8_t>(slot);
  make_item(lists.floor_item_list[slot], static_cast<uint16_t>(level_index.objects_by_level[pick_object_kind(player.dungeon_level)]));
  enchant_item(slot, player.dungeon_level);
  announce_if_underfoot(row, col);
}

void scatter_objects(floor_cells cells, scatter_kind what, int count) {
  for (int i = 0; i < count; ++i) {
    int y = 0;
    int x = 0;
    // The search has no limit, so the level must still hold an empty cell of the wanted sort.
    for (;;) {
      y = random_upto(cave.level_rows) - 1;
      x = random_upto(cave.level_cols) - 1;
      const cave_cell& cell = cave.grid[y][x];
      if (cell_accepts(cells, cell.feature) && cell.object_slot == 0 && !player_stands_at(y, x)) break;
    }
    switch (what) {
      case scatter_kind::trap: put_trap(y, x, static_cast<int16_t>(random_upto(TRAP_KIND_COUNT) - 1)); break;
      case scatter_kind::rubble: put_rubble(y, x); break;
      case scatter_kind::gold: put_gold(y, x); break;
      case scatter_kind::object: put_object(y, x); break;
    }
  }
}

void objects_near(int row, int col, int count) {
  for (int i = 0; i < count; ++i) {
    // An object that finds no empty floor cell in these tries is skipped, so fewer than count may
    // appear.
    for (int tries = 0; tries < OBJECTS_NEAR_TRIES; ++tries) {
      // Reaches up to 2 rows and 3 columns either way. That may fall outside the level, so the
      // bounds test comes before the grid is read.
      const int y = row - 3 + random_upto(5);
      const int x = col - 4 + random_upto(7);
      if (!cell_in_bounds(y, x)) continue;
      const cave_cell& cell = cave.grid[y][x];
      if (cell.feature > FEAT_MAX_FLOOR || cell.object_slot != 0) continue;
      if (random_upto(100) < 75)
        put_object(y, x);
      else
        put_gold(y, x);
      break;
    }
  }
}
