// The object templates every item is made from, and the special names that
// treasure enchantment and chests give their items.
#pragma once

#include <cstdint>

constexpr int OBJECT_KIND_COUNT = 420;
// Kinds 0..343 are what the dungeon generator picks by level.
constexpr int DUNGEON_KIND_COUNT = 344;
// Native levels of the dungeon kinds run 0..50.
constexpr int OBJECT_LEVEL_MAX = 50;
constexpr int SPECIAL_NAME_COUNT = 56;

// One row: the fields an item copies, with the widths of item_record.
struct object_kind {
  const char* name;          // "&" and "~" mark the article and the plural
  uint32_t flags;
  uint8_t category;
  uint8_t symbol;
  int16_t special;
  int32_t cost;
  uint8_t sub_kind;
  uint8_t count;
  int16_t weight;
  int16_t to_hit;
  int16_t to_dam;
  int16_t base_ac;
  int16_t to_ac;
  uint8_t damage_dice[2];
  uint8_t level;
};

// Both tables are defined with their rows counted, so a missing row fails
// the build.
extern const object_kind object_kind_table[];

// Indexed by ego_index; entry 0 is empty. 1..45 and 55 name weapons,
// armour and missiles, 46..54 are the states of a chest.
extern const char* const special_name_list[];
