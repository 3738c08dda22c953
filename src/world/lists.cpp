/*
 * Empties both level lists and resets their tops; bred_count is left to the caller.
 */
#include "world/lists.h"

#include <cstring>

void clear_level_lists() {
  std::memset(lists.monster_list, 0, sizeof lists.monster_list);
  lists.monster_top = FIRST_MONSTER_SLOT;
  for (item_record& item : lists.floor_item_list) blank_item(item);
  lists.object_top = FIRST_OBJECT_SLOT;
}
