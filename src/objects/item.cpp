#include "objects/item.h"

#include "data/object_kinds.h"
#include "frame/config.h"

void make_item(item_record& item, uint16_t kind) {
  // A kind from outside the table (a damaged save, a bad wizard entry)
  // must not read beyond it; the empty object is the safe stand-in.
  if (kind >= OBJECT_KIND_COUNT) kind = KIND_NOTHING;
  const object_kind& row = object_kind_table[kind];
  item = item_record{};
  item.kind_index = kind;
  item.flags = row.flags;
  item.category = row.category;
  // Secret doors must look like the walls around them, whatever character
  // the configuration chose for walls.
  item.symbol = kind == KIND_SECRET_DOOR ? config.wall_char : row.symbol;
  item.special = row.special;
  item.cost = row.cost;
  item.sub_kind = row.sub_kind;
  item.count = row.count;
  item.weight = row.weight;
  item.to_hit = row.to_hit;
  item.to_dam = row.to_dam;
  item.base_ac = row.base_ac;
  item.to_ac = row.to_ac;
  item.damage_dice[0] = row.damage_dice[0];
  item.damage_dice[1] = row.damage_dice[1];
  item.level = row.level;
}

void blank_item(item_record& item) { make_item(item, KIND_NOTHING); }

bool item_in_use(const item_record& item) { return item.category != CAT_NOTHING; }

int32_t stack_weight(const item_record& item) {
  return static_cast<int32_t>(item.weight) * item.count;
}

bool can_stack(const item_record& a, const item_record& b) {
  if (a.category != b.category || a.sub_kind != b.sub_kind) return false;
  if (a.sub_kind < SUB_KIND_FIRST_STACKING) return false;
  if (a.count + b.count > MAX_STACK_COUNT) return false;
  return a.sub_kind < SUB_KIND_FIRST_GROUP || a.special == b.special;
}

bool takes_one_at_a_time(uint8_t sub_kind) { return sub_kind <= SUB_KIND_FIRST_GROUP; }

const char* kind_name(uint16_t kind) {
  return kind < OBJECT_KIND_COUNT ? object_kind_table[kind].name : "";
}

uint8_t kind_level(uint16_t kind) {
  return kind < OBJECT_KIND_COUNT ? object_kind_table[kind].level : 0;
}

const char* special_name(uint8_t ego_index) {
  return ego_index < SPECIAL_NAME_COUNT ? special_name_list[ego_index] : "";
}
