// The player's possessions: the pack, kept packed and sorted, and the
// twelve places where equipment is worn; stacking, weight and burden, and
// the bonuses that worn items give.
#pragma once

#include <cstdint>

#include "data/inventory_slots.h"
#include "objects/item.h"
#include "platform/console.h"

// What the inventory command has on screen.
constexpr int16_t LIST_NONE = 0;
constexpr int16_t LIST_EQUIPMENT = 1;
constexpr int16_t LIST_PACK = 2;
constexpr int16_t LIST_WEARABLE = 3;
constexpr int16_t LIST_HELP = 4;

// What slot-returning routines give when there is no slot.
constexpr int NO_SLOT = -1;

// A strength of s lifts a weapon of s x 15 tenths of a pound.
constexpr int32_t WIELD_WEIGHT_PER_STRENGTH = 15;
constexpr int32_t CARRY_WEIGHT_PER_STRENGTH = 130;
constexpr int32_t WEIGHT_LIMIT_MAX = 3000;

struct inventory_state {
  item_record inventory[INVENTORY_SIZE] = {};
  int16_t count = 0;        // used pack slots, packed from slot 0
  int16_t equip_count = 0;  // used equipment slots
  // Pack and equipment together, tenths of a pound. Summed in 32 bits: a few
  // heavy stacks of 255 pass the range of 16.
  int32_t carried_weight = 0;
  int16_t slowness = 0;      // speed steps taken for an overloaded pack
  bool heavy_weapon = false;  // the wielded weapon is too heavy to use well
  // The list the last inventory command showed and its column, so that a
  // command continued on the next turn shows it again where it was.
  int16_t list_mode = LIST_NONE;
  int16_t list_column = SCREEN_COLS - 1;
  bool operator==(const inventory_state&) const = default;
};
inline inventory_state pack;

// The empty pack and equipment: every slot holds the empty object.
void reset_inventory_state();

// Whether a pack slot's stack and the item may become one stack: the same
// kind of a stacking class, room in the stack, and the same flavor
// knowledge.
bool pack_stacks_with(const item_record& slot_item, const item_record& item);
// A free pack slot, or a stack the item joins.
bool pack_room_for(const item_record& item);
// Stacks or inserts the item in sorted place and returns its slot; NO_SLOT
// when the pack is full and nothing stacks.
[[nodiscard]] int pack_add(const item_record& item);
// Destroys one item of a pack slot, or the whole slot when it holds one
// item or a group that goes whole.
void pack_remove_one(int slot);
// Puts a pack or equipment slot's item, or one of a pack stack, on the
// floor under the player. False, with nothing dropped, when a trap, door,
// stair or other fixture is there.
[[nodiscard]] bool drop_item(int slot, bool drop_all);
// Empties an equipment slot whose item has been moved to pack_slot (or
// NO_SLOT when it left the pack and equipment), telling the player.
void remove_equipment(int slot, int pack_slot);
// Adds (factor 1) or takes away (-1) what the item does to statistics,
// searching, stealth, speed and infravision.
void apply_item_bonuses(const item_record& item, int factor);
// Recomputes the fighting values, armour and abilities from the equipment.
void compute_bonuses();
// Tenths of a pound the player can carry without slowing down.
int32_t weight_limit();
// Brings the heavy-weapon state and the pack's slowness up to date.
void check_burden();

// Where an inventory slot's item is: "wielding", "carrying in your pack"...
const char* describe_place(int slot);
// The equipment slot where an item of the category is worn; the right hand
// for rings, NO_SLOT for what cannot be worn.
int wear_slot(uint8_t category);
// Letters of equipment run over the used slots only, in slot order.
char equipment_letter(int slot);
// The slot of the index-th used equipment place, NO_SLOT past the last.
int equipment_slot_at(int index);
// Nothing at all is carried or worn.
bool inventory_empty();

// The item's description with article, its final full stop made a
// question mark; out needs room for a description.
void describe_as_question(char* out, const item_record& item);
// Asks "<verb> <description>?" with yes or no.
bool confirm_item(const char* verb, int slot);
