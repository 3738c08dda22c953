#include "actions/traps.h"

#include "objects/item.h"
#include "stores/store_screen.h"
#include "world/cave.h"
#include "world/lists.h"
#include "world/view.h"

void spring_trap(int y, int x) {
  const item_record& item = floor_item_list[cave_grid[y][x].object_slot];
  // A store entrance opens its store.
  if (item.category == CAT_STORE_DOOR) {
    visit_store(item.sub_kind - SUB_KIND_FIRST_STORE_DOOR);
    return;
  }
}

void spring_chest_trap(int, int) {}

void reveal_trap(int row, int col) {
  const uint8_t slot = cave_grid[row][col].object_slot;
  if (slot == 0) return;
  item_record& item = floor_item_list[slot];
  if (item.category == CAT_HIDDEN_TRAP) {
    item.category = CAT_VISIBLE_TRAP;
  } else if (item.category == CAT_SECRET_DOOR) {
    item_record door;
    make_item(door, KIND_CLOSED_DOOR);
    item.kind_index = door.kind_index;
    item.category = door.category;
    item.symbol = door.symbol;
  } else {
    return;
  }
  draw_cell(row, col);
}
