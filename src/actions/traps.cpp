#include "actions/traps.h"

#include "objects/item.h"
#include "stores/store_screen.h"
#include "world/cave.h"
#include "world/lists.h"

void spring_trap(int y, int x) {
  const item_record& item = floor_item_list[cave_grid[y][x].object_slot];
  // A store entrance opens its store.
  if (item.category == CAT_STORE_DOOR) {
    visit_store(item.sub_kind - SUB_KIND_FIRST_STORE_DOOR);
    return;
  }
}

void spring_chest_trap(int, int) {}
