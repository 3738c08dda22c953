/*
 * Resets each saved store to default values, with its own index as the owner and every stock item
 * blanked by blank_item.
 */
#include "savefile/store_section.h"

#include "objects/item.h"

void capture_stores(saved_store (&stores)[SAVE_STORE_COUNT]) {
  for (int s = 0; s < SAVE_STORE_COUNT; ++s) {
    saved_store& store = stores[s];
    store = saved_store{};
    store.owner = static_cast<uint8_t>(s);
    for (item_record& item : store.stock) blank_item(item);
  }
}

void apply_stores(const saved_store (&)[SAVE_STORE_COUNT]) {}

int16_t saved_missile_serial() { return 0; }

void apply_missile_serial(int16_t) {}
