/*
 * Keeps the disguises of unidentified item kinds and what the player has learned, in two layers:
 * the knowledge table holds bits for a whole kind, while ident bits belong to one item.
 * shuffle_flavors rebuilds names and titles from the seed and leaves the knowledge table alone, so
 * learned kinds stay learned. The knowledge routines reach the table through flavor_entry, which
 * turns category and sub_kind into a cell, or null for an item without a flavor.
 * identify_pack_item works on both layers and then merges pack stacks of the kind just learned.
 */
#include "objects/flavors.h"

#include <cstring>
#include <utility>

#include "frame/terminal.h"
#include "objects/inventory.h"
#include "world/random.h"

namespace {

// A title of three words of two syllables and two blanks fits easily.
constexpr int TITLE_DRAFT_SIZE = 32;
constexpr std::size_t TITLE_LENGTH = SCROLL_TITLE_SIZE - 1;

void restore_flavor_names() {
  for (int i = 0; i < FLAVOR_NAME_COUNT; ++i) flavors.names[i] = initial_flavor_names[i];
}

void shuffle_group(int first, int count) {
  for (int i = 0; i < count; ++i) {
    // random_upto counts from 1, so subtracting 1 gives an index from 0 to count - 1. The swap
    // stays inside the group and may pick the same place twice.
    const int other = random_upto(static_cast<int16_t>(count)) - 1;
    std::swap(flavors.names[first + i], flavors.names[first + other]);
  }
}

void append_text(char* draft, const char* text) {
  const std::size_t used = std::strlen(draft);
  // strncat writes its terminator beyond the given limit, hence the 1 held back: with 10
  // characters used, at most 21 more and the terminator fill the 32 bytes.
  std::strncat(draft, text, static_cast<std::size_t>(TITLE_DRAFT_SIZE) - 1 - used);
}

// Two or three words of one or two syllables each.
void make_scroll_title(char (&title)[SCROLL_TITLE_SIZE]) {
  char draft[TITLE_DRAFT_SIZE] = "";
  const int words = random_upto(2) + 1;
  for (int w = 0; w < words; ++w) {
    for (int s = random_upto(2); s > 0; --s) {
      append_text(draft, flavors.names[FLAVOR_SYLLABLE_FIRST + random_upto(FLAVOR_SYLLABLE_COUNT) - 1]);
    }
    if (w < words - 1) append_text(draft, " ");
  }
  cut_scroll_title(title, draft);
}

// Moves the pack up over a slot, as the rest of the pack is kept packed.
void close_pack_gap(int gap) {
  for (int i = gap; i < pack.count - 1; ++i) pack.inventory[i] = pack.inventory[i + 1];
  pack.count = static_cast<int16_t>(pack.count - 1);
  // carried_weight is not touched, because the merged items are still in the pack.
  blank_item(pack.inventory[pack.count]);
}

// Stacks that stayed apart while one was known by the shop and the other
// not become one, in the lower slot.
void merge_same_kind(int& slot) {
  for (int other = 0; other < pack.count; ++other) {
    const item_record& item = pack.inventory[slot];
    const item_record& candidate = pack.inventory[other];
    if (other == slot || candidate.category != item.category || candidate.sub_kind != item.sub_kind ||
        candidate.count + item.count > MAX_STACK_COUNT) {
      continue;
    }
    const int low = other < slot ? other : slot;
    const int high = other < slot ? slot : other;
    pack.inventory[low].count = static_cast<uint8_t>(pack.inventory[low].count + pack.inventory[high].count);
    close_pack_gap(high);
    slot = low;
    show_message("You combine similar objects from the shop and dungeon.");
    // The loop's increment brings this back to 0. Each merge takes one slot off pack.count, so the
    // restarts come to an end.
    other = -1;  // the pack has moved: look it over again
  }
}

// The mask keeps the index within a group's 64 entries. The result points into the shared table,
// so a write through it affects the whole kind even though the item is const.
uint8_t* flavor_entry(const item_record& item) {
  const int group = flavor_group(item);
  if (group == FLAVOR_GROUP_NONE) return nullptr;
  return &flavors.knowledge[group][item.sub_kind & SUB_KIND_FLAVOR_MASK];
}

}  // namespace

void reset_flavors_state() {
  // This also sets the name pointers to null, so the words must be put back before a title is
  // built from them.
  flavors = {};
  restore_flavor_names();
}

void shuffle_flavors() {
  // Start from the table's own order so that dealing twice in one run gives
  // the same flavors as dealing once.
  restore_flavor_names();
  // The draws up to fixed_seed_end form one sequence: adding, removing or reordering one would
  // change the later flavors and titles for the same seed.
  fixed_seed_begin(rng.flavor_seed);
  // The first three colors stay put: juice, apple juice and water always
  // look the same.
  for (int i = 3; i < FLAVOR_POTION_COUNT; ++i) {
    // The lowest partner is 1 + 2 = 3, which keeps the swap off the fixed colors 0 to 2.
    const int other = random_upto(46) + 2;
    std::swap(flavors.names[FLAVOR_POTION_FIRST + i], flavors.names[FLAVOR_POTION_FIRST + other]);
  }
  shuffle_group(FLAVOR_WOOD_FIRST, FLAVOR_WOOD_COUNT);
  shuffle_group(FLAVOR_METAL_FIRST, FLAVOR_METAL_COUNT);
  shuffle_group(FLAVOR_STONE_FIRST, FLAVOR_STONE_COUNT);
  shuffle_group(FLAVOR_AMULET_FIRST, FLAVOR_AMULET_COUNT);
  shuffle_group(FLAVOR_MUSHROOM_FIRST, FLAVOR_MUSHROOM_COUNT);
  for (auto& title : flavors.scroll_titles) make_scroll_title(title);
  fixed_seed_end();
}

void cut_scroll_title(char (&title)[SCROLL_TITLE_SIZE], const char* draft) {
  std::size_t keep = strnlen(draft, TITLE_LENGTH);
  // "abcd efg hi" has its ninth character blank and becomes "abcd efg"; "abc def ghi" keeps nine
  // and becomes "abc def g".
  if (keep == TITLE_LENGTH && draft[TITLE_LENGTH - 1] == ' ') keep = TITLE_LENGTH - 1;
  std::memcpy(title, draft, keep);
  title[keep] = '\0';
}

int flavor_group(const item_record& item) {
  switch (item.category) {
    case CAT_AMULET: return FLAVOR_GROUP_AMULET;
    case CAT_RING: return FLAVOR_GROUP_RING;
    case CAT_STAFF: return FLAVOR_GROUP_STAFF;
    case CAT_WAND: return FLAVOR_GROUP_WAND;
    case CAT_SCROLL1:
    case CAT_SCROLL2: return FLAVOR_GROUP_SCROLL;
    case CAT_POTION1:
    case CAT_POTION2: return FLAVOR_GROUP_POTION;
    case CAT_FOOD:
      // Food shares one category, so the masked sub_kind decides: values below the mushroom count
      // are flavored, and the rest is plain food.
      return (item.sub_kind & SUB_KIND_FLAVOR_MASK) < FLAVOR_MUSHROOM_COUNT ? FLAVOR_GROUP_MUSHROOM : FLAVOR_GROUP_NONE;
    default: return FLAVOR_GROUP_NONE;
  }
}

bool flavor_tried(const item_record& item) {
  const uint8_t* entry = flavor_entry(item);
  return entry != nullptr && (*entry & FLAVOR_TRIED) != 0;
}

int flavor_known(const item_record& item) {
  const uint8_t* entry = flavor_entry(item);
  // A store item answers as known without its kind being learned. pack_stacks_with compares these
  // answers, so a bought potion stays apart from a found one of a still unknown kind.
  if (entry == nullptr || is_store_item(item) || (*entry & FLAVOR_KNOWN) != 0) return FLAVOR_IS_KNOWN;
  return 0;
}

void learn_flavor(const item_record& item) {
  uint8_t* entry = flavor_entry(item);
  if (entry == nullptr) return;
  *entry = static_cast<uint8_t>((*entry | FLAVOR_KNOWN) & ~FLAVOR_TRIED);
}

void mark_tried(const item_record& item) {
  uint8_t* entry = flavor_entry(item);
  if (entry != nullptr) *entry = static_cast<uint8_t>(*entry | FLAVOR_TRIED);
}

void forget_sensing(item_record& item) {
  item.ident = static_cast<uint8_t>(item.ident & ~(IDENT_SENSED_MAGIC | IDENT_SENSED_EMPTY));
  // The ident bits above concern this item alone, but the mark cleared here is shared by its whole
  // kind.
  uint8_t* entry = flavor_entry(item);
  if (entry != nullptr) *entry = static_cast<uint8_t>(*entry & ~FLAVOR_TRIED);
}

void make_known(item_record& item) {
  forget_sensing(item);
  item.ident = static_cast<uint8_t>(item.ident | IDENT_KNOWN);
}

bool is_identified(const item_record& item) { return (item.ident & IDENT_KNOWN) != 0; }

void make_unidentified(item_record& item) {
  item.ident = static_cast<uint8_t>(item.ident & ~IDENT_KNOWN);
}

void clear_empty(item_record& item) {
  item.ident = static_cast<uint8_t>(item.ident & ~IDENT_SENSED_EMPTY);
}

void make_store_item(item_record& item) {
  item.ident = static_cast<uint8_t>(item.ident | IDENT_STORE);
  make_known(item);
}

bool is_store_item(const item_record& item) { return (item.ident & IDENT_STORE) != 0; }

void identify_pack_item(int& slot) {
  if (slot < 0 || slot >= INVENTORY_SIZE) return;
  item_record& item = pack.inventory[slot];
  // Done before the early return, so that a cursed item of an already known kind is marked too.
  if ((item.flags & PROP_CURSED) != 0) item.ident = static_cast<uint8_t>(item.ident | IDENT_SENSED_CURSED);
  if (flavor_known(item) != 0) return;
  learn_flavor(item);
  // Worn items stay where they are; only the pack combines.
  if (slot < pack.count && item.sub_kind >= SUB_KIND_FIRST_STACKING && item.sub_kind < SUB_KIND_FIRST_GROUP) {
    // Closing the gap can move other records into this place, so the item reference must not be
    // used after the call; slot is what stays correct.
    merge_same_kind(slot);
  }
}
