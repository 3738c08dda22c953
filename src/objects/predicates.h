// The sets of objects and cells that the game's general routines are given
// to work on: what each element destroys in the pack or on the floor, what
// each town store buys, and where level generation may put things.
#pragma once

#include <cstdint>

#include "objects/item.h"

using item_predicate = bool (*)(const item_record& item);
using category_predicate = bool (*)(uint8_t category);
using feature_predicate = bool (*)(uint8_t feature);

// Carried items each element can destroy. A resistance spares the weapons
// and wear that carry it; staffs and scrolls burn regardless, and junk and
// chests always dissolve.
bool harmed_by_corrosion(const item_record& item);
bool harmed_by_fire(const item_record& item);
bool harmed_by_cold(const item_record& item);
bool harmed_by_acid(const item_record& item);
bool harmed_by_lightning(const item_record& item);
bool harmed_by_nothing(const item_record& item);

// Floor objects that an acid or fire ball or breath destroys; doors too.
bool floor_destroyed_by_acid(const item_record& item);
bool floor_destroyed_by_fire(const item_record& item);

// A floor object that an element of floor_harm code harm destroys: the
// lightning and cold codes take what they destroy in the pack, the acid and
// fire codes what their floor tests above take.
bool floor_harmed(uint8_t harm, const item_record& item);

// What each store will buy, by category.
bool general_store_buys(uint8_t category);
bool armory_buys(uint8_t category);
bool weaponsmith_buys(uint8_t category);
bool temple_buys(uint8_t category);
bool alchemist_buys(uint8_t category);
bool magic_shop_buys(uint8_t category);

// clang-format off
// Indexed by store number, in the order of the entrances.
inline constexpr category_predicate store_buys[] = {
  general_store_buys, armory_buys, weaponsmith_buys,
  temple_buys, alchemist_buys, magic_shop_buys,
};
// clang-format on
static_assert(sizeof store_buys / sizeof store_buys[0] == 6);

// Cells by their feature: room floor, corridor floor, any floor.
bool room_floor(uint8_t feature);
bool corridor_floor(uint8_t feature);
bool any_floor(uint8_t feature);
