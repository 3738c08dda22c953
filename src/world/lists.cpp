/*
 * Holds the level's monster and floor object arrays, and empties them by blanking every slot and
 * moving each top back to its first usable slot.
 */
#include "world/lists.h"

#include <cstring>

monster_record monster_list[MONSTER_SLOTS];
int16_t monster_top = FIRST_MONSTER_SLOT;
item_record floor_item_list[FLOOR_ITEM_SLOTS];
int16_t object_top = FIRST_OBJECT_SLOT;

void clear_level_lists() {
  std::memset(monster_list, 0, sizeof monster_list);
  monster_top = FIRST_MONSTER_SLOT;
  for (item_record& item : floor_item_list) blank_item(item);
  object_top = FIRST_OBJECT_SLOT;
}

void reset_lists_state() { clear_level_lists(); }
