// One object of any kind — carried, worn, on the floor, in a store, or a
// fixed dungeon feature such as a door, a stair, a trap or a heap of gold.
// Its fields are written in the codes of data/item_codes.h. Behaviour
// always follows an item's category, never the row of the object table it
// was made from.
#pragma once

#include <cstdint>

#include "data/item_codes.h"

constexpr int INSCRIPTION_SIZE = 13;   // 12 characters and the terminator

// Fields in this order; the save file writes them one by one in it.
struct item_record {
  uint16_t kind_index;       // row of object_kind_table it was made from
  uint8_t ego_index;         // special name, 0 for none
  char inscription[INSCRIPTION_SIZE];
  uint32_t flags;            // PROP_ bits, CHEST_ bits or effect bits, by category
  uint8_t category;          // CAT_ code; 0 marks an empty slot
  uint8_t symbol;            // map character
  int16_t special;           // charges, light turns, bonus size, food value...
  int32_t cost;              // gold pieces; -1 once known to be cursed
  uint8_t sub_kind;          // kind within the category; flavor and stacking
  uint8_t count;             // items in the stack
  int16_t weight;            // of one item, tenths of a pound
  int16_t to_hit;
  int16_t to_dam;
  int16_t base_ac;
  int16_t to_ac;
  uint8_t damage_dice[2];    // count, then sides
  uint8_t level;             // native level; for traps the disarming difficulty
  uint8_t ident;             // IDENT_ bits
  bool operator==(const item_record&) const = default;
};

// Fills the record from row kind of the object table: no special name, no
// inscription, nothing identified. A secret door takes the configured wall
// character as its symbol. A kind outside the table makes the empty object.
void make_item(item_record& item, uint16_t kind);
// Makes the empty object in a slot.
void blank_item(item_record& item);

// Every test of whether a slot is in use looks at the category.
bool item_in_use(const item_record& item);
// Weight of the whole stack, tenths of a pound.
int32_t stack_weight(const item_record& item);

// Same category and sub_kind of a stacking class, counts that stay within
// one stack, and equal special for group items. Whether the two look the
// same to the player (flavor knowledge) is the caller's further test.
bool can_stack(const item_record& a, const item_record& b);
// Taking one item off a stack (wielding, throwing, destroying one) leaves
// the rest only up to the first group code; beyond it the stack goes whole.
bool takes_one_at_a_time(uint8_t sub_kind);

// Name of a kind for naming, "" outside the table.
const char* kind_name(uint16_t kind);
// Native level of a kind, 0 outside the table.
uint8_t kind_level(uint16_t kind);
// Text of a special name, "" for none or outside the list.
const char* special_name(uint8_t ego_index);
