// Flavors: the per-game disguise of unidentified potions, scrolls, rings,
// amulets, wands, staffs and mushrooms, what the player has learned of each
// kind, and the identification bits of single items.
#pragma once

#include <cstdint>

#include "data/flavors.h"
#include "objects/item.h"

constexpr int FLAVOR_GROUP_COUNT = 7;
constexpr int FLAVOR_GROUP_SIZE = 64;   // one entry per sub_kind & 63
constexpr int FLAVOR_GROUP_NONE = -1;
constexpr int FLAVOR_GROUP_AMULET = 0;
constexpr int FLAVOR_GROUP_RING = 1;
constexpr int FLAVOR_GROUP_STAFF = 2;
constexpr int FLAVOR_GROUP_WAND = 3;
constexpr int FLAVOR_GROUP_SCROLL = 4;
constexpr int FLAVOR_GROUP_POTION = 5;
constexpr int FLAVOR_GROUP_MUSHROOM = 6;

// Bits of a flavors.knowledge entry.
constexpr uint8_t FLAVOR_TRIED = 0x01;   // used while the kind was unknown
constexpr uint8_t FLAVOR_KNOWN = 0x02;   // identified for every item of the kind

constexpr int SCROLL_TITLE_COUNT = 45;
constexpr int SCROLL_TITLE_SIZE = 10;    // nine characters and the terminator

// What flavor_known gives for every item whose flavor is known; callers
// compare the values of two items.
constexpr int FLAVOR_IS_KNOWN = 2;

struct flavors_state {
  // The flavor words of this game, shuffled from initial_flavor_names.
  const char* names[FLAVOR_NAME_COUNT] = {};
  char scroll_titles[SCROLL_TITLE_COUNT][SCROLL_TITLE_SIZE] = {};
  uint8_t knowledge[FLAVOR_GROUP_COUNT][FLAVOR_GROUP_SIZE] = {};  // saved whole with the game
  bool operator==(const flavors_state&) const = default;
};
inline flavors_state flavors;

// Nothing known, no titles, the flavor words in the table's order.
void reset_flavors_state();

// Deals this game's flavors and scroll titles from rng.flavor_seed. The result
// depends on the seed alone, so a restored character sees the same flavors.
void shuffle_flavors();

// Keeps the first nine characters of a drafted title, or eight when the
// ninth is a blank, so that no title ends in a blank.
void cut_scroll_title(char (&title)[SCROLL_TITLE_SIZE], const char* draft);

// The flavor group of an item by its category, FLAVOR_GROUP_NONE without one.
int flavor_group(const item_record& item);
// Whether the item's kind carries the "tried" mark.
bool flavor_tried(const item_record& item);

// FLAVOR_IS_KNOWN when the item has no flavor, was bought in a store, or its
// kind is known; 0 otherwise.
int flavor_known(const item_record& item);
// The kind becomes known for every item of it; it is no longer "tried".
void learn_flavor(const item_record& item);
void mark_tried(const item_record& item);
// Drops what was sensed of the item and the "tried" mark of its kind.
void forget_sensing(item_record& item);
// Full identification: bonuses, charges and special name become visible.
void make_known(item_record& item);
bool is_identified(const item_record& item);
void make_unidentified(item_record& item);
void clear_empty(item_record& item);
// A store sells its wares identified, flavor included for this item alone.
void make_store_item(item_record& item);
bool is_store_item(const item_record& item);

// The identification step of identify, use and sale: a cursed item shows
// as damned, and an unknown kind becomes known, which lets stacks of it from
// the shop and the dungeon combine in the pack. On return slot names where
// the item now lies; a merge may move it to a lower slot.
void identify_pack_item(int& slot);
