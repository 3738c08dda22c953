/*
 * Each store's stock in the global stores is a packed list: the first item_count entries are in
 * use, sorted by falling category. maintain_stores drives the turnover, first removing stock, then
 * having stock_new_item roll items that go through add_to_stock. That call prices an item with
 * store_price, which builds on item_worth, and refuses one priced 0. Two counters per store record
 * how deals ended, and skip_haggling reads them.
 */
#include "stores/stock.h"

#include <algorithm>

#include "data/store_choices.h"
#include "objects/enchant.h"
#include "objects/flavors.h"
#include "player/player.h"
#include "stores/item_worth.h"
#include "world/floor_list.h"
#include "world/lists.h"
#include "world/random.h"

namespace {

constexpr int NEW_STOCK_TRIES = 4;
// Bargains count only for deals in this range of final prices.
constexpr int32_t BARGAIN_LOW = 10;
constexpr int32_t BARGAIN_HIGH = 999;
constexpr int32_t SKIP_HAGGLING_BELOW = 1000;

void empty_entry(stock_entry& entry) {
  entry.price = 0;
  blank_item(entry.item);
}

void empty_store(store_record& s) {
  s.closed_until = 0;
  s.insult_count = 0;
  s.item_count = 0;
  s.good_buys = 0;
  s.bad_buys = 0;
  for (stock_entry& entry : s.stock) empty_entry(entry);
}

// Entries of this item stack in one store line.
bool joins(const item_record& entry, const item_record& item) {
  if (entry.category != item.category || entry.sub_kind != item.sub_kind) return false;
  if (item.sub_kind < SUB_KIND_FIRST_STACKING) return false;
  if (int{entry.count} + item.count > MAX_STACK_COUNT) return false;
  return item.sub_kind < SUB_KIND_FIRST_GROUP || entry.special == item.special;
}

int32_t clamp_price(int64_t p) { return static_cast<int32_t>(std::clamp<int64_t>(p, 1, STORE_PRICE_MAX)); }

// Shifts from the end down so that no entry is overwritten before it is copied. The caller must
// have checked that item_count is below STORE_SLOTS.
void insert_stock(store_record& s, int position, int32_t price, const item_record& item) {
  for (int i = s.item_count; i > position; --i) s.stock[i] = s.stock[i - 1];
  s.stock[position].price = price;
  s.stock[position].item = item;
  ++s.item_count;
}

void stock_new_item(int store) {
  // The item is built in a borrowed floor-list slot, as enchant_item takes a slot number. The
  // stock gets its own copy, so the slot is given back whether or not a try succeeded.
  const int16_t slot = take_object_slot();
  if (slot == NO_OBJECT_SLOT) return;
  item_record& item = lists.floor_item_list[slot];
  const owner_record& owner = store_owner(store);
  for (int tries = 0; tries < NEW_STOCK_TRIES; ++tries) {
    const uint16_t kind = store_choice_table[store][random_upto(STORE_CHOICES) - 1];
    make_item(item, kind);
    enchant_item(slot, STORE_ITEM_LEVEL);
    if (store_has_room(store, item) && item.cost > 0 && item.cost < owner.max_cost) {
      make_store_item(item);
      int position = -1;
      add_to_stock(store, item, position);
      break;
    }
  }
  release_object_slot(slot);
}

}  // namespace

void init_stores() {
  for (int s = 0; s < STORE_COUNT; ++s) {
    stores.list[s].owner = static_cast<uint8_t>(STORE_COUNT * (random_upto(3) - 1) + s);
    empty_store(stores.list[s]);
  }
}

const owner_record& store_owner(int store) {
  const uint8_t row = stores.list[store].owner;
  // A save file could name any row; the store's first owner stands in.
  return owner_table[row < OWNER_COUNT ? row : store];
}

// The product is taken in 64 bits and the division drops the fraction: 15 at 110 percent gives 16,
// and 1 at 50 percent gives 0, raised to 1.
int32_t scale_price(int32_t price, int32_t percent) { return clamp_price(int64_t{price} * percent / 100); }

int32_t store_price(int store, const item_record& item, int32_t& max, int32_t& min) {
  max = 0;
  min = 0;
  const int32_t worth = item_worth(item);
  if (item.cost <= 0 || worth <= 0) return 0;
  const owner_record& owner = store_owner(store);
  const int race = player.record.race_index < RACE_COUNT ? player.record.race_index : 0;
  // Both mark-ups start from the race-adjusted price: worth 100 at 110 percent gives 110, and
  // inflations of 200 and 120 then give max 220 and min 132.
  const int32_t p = scale_price(worth, race_price_table[owner.owner_race][race]);
  max = scale_price(p, owner.max_inflate);
  min = scale_price(p, owner.min_inflate);
  return p;
}

bool store_has_room(int store, const item_record& item) {
  const store_record& s = stores.list[store];
  if (s.item_count < STORE_SLOTS) return true;
  for (int i = 0; i < s.item_count; ++i)
    if (joins(s.stock[i].item, item)) return true;
  return false;
}

void add_to_stock(int store, const item_record& item, int& position) {
  position = -1;
  int32_t max = 0;
  int32_t min = 0;
  const int32_t price = store_price(store, item, max, min);
  if (price == 0) return;
  store_record& s = stores.list[store];
  int at = 0;
  // The search ends at the first lower category, so a new entry goes behind its equals: with
  // categories 80, 75, 75, 70 in stock, a new 75 goes in at index 3.
  for (; at < s.item_count; ++at) {
    stock_entry& entry = s.stock[at];
    if (entry.item.category == item.category && joins(entry.item, item)) {
      const int sum = entry.item.count + item.count;
      if (item.sub_kind > SUB_KIND_FIRST_GROUP) {
        entry.item.count = static_cast<uint8_t>(sum);
        // A group's worth can cover its whole count, so the joined entry is priced anew; this also
        // replaces a fixed price.
        entry.price = -store_price(store, entry.item, max, min);
      } else {
        entry.item.count = static_cast<uint8_t>(std::min(sum, STORE_SLOTS));
      }
      position = at;
      return;
    }
    if (entry.item.category < item.category) break;
  }
  // Tested after the search, since a full store can still take an item that joins an entry.
  if (s.item_count >= STORE_SLOTS) return;
  insert_stock(s, at, -price, item);
  position = at;
}

void remove_stock(int store, int position, bool one_only) {
  store_record& s = stores.list[store];
  if (position < 0 || position >= s.item_count) return;
  item_record& item = s.stock[position].item;
  const int16_t count = std::max<int16_t>(1, item.count);
  int16_t n = count;
  if (item.sub_kind >= SUB_KIND_FIRST_STACKING && item.sub_kind <= SUB_KIND_FIRST_GROUP)
    n = one_only ? 1 : random_upto(count);
  if (n < count) {
    item.count = static_cast<uint8_t>(count - n);
    return;
  }
  for (int i = position; i < s.item_count - 1; ++i) s.stock[i] = s.stock[i + 1];
  --s.item_count;
  empty_entry(s.stock[s.item_count]);
}

void maintain_stores() {
  for (int store = 0; store < STORE_COUNT; ++store) {
    store_record& s = stores.list[store];
    s.insult_count = 0;
    if (s.item_count >= STORE_MIN_STOCK) {
      int n = random_upto(STORE_TURNOVER);
      // With 20 entries this adds 3 to the roll. A removal may take only part of a stack, so n
      // removals need not free n entries.
      if (s.item_count >= STORE_MAX_STOCK) n += s.item_count - (STORE_MAX_STOCK - 1);
      for (int i = 0; i < n && s.item_count > 0; ++i) remove_stock(store, random_upto(s.item_count) - 1, false);
    }
    // Tested on the count left after the sales. With 6 entries the roll gains 4, but a round adds
    // nothing when its tries all fail.
    if (s.item_count <= STORE_MAX_STOCK) {
      int n = random_upto(STORE_TURNOVER);
      if (s.item_count < STORE_MIN_STOCK) n += STORE_MIN_STOCK - s.item_count;
      for (int i = 0; i < n; ++i) stock_new_item(store);
    }
  }
}

bool skip_haggling(int store, int32_t final_price) {
  const store_record& s = stores.list[store];
  if (s.good_buys == BARGAIN_RECORD_MAX) return true;
  // The record is compared in 16 unsigned bits, as it is kept.
  const uint16_t bar = static_cast<uint16_t>(3u * s.bad_buys + 20u);
  // After 10 bad deals the bar is 50, so it takes 51 good ones to pass, and then only for a final
  // price below 1000.
  return s.good_buys > bar && final_price < SKIP_HAGGLING_BELOW;
}

void record_bargain(int store, int32_t price, int32_t final_price) {
  if (final_price < BARGAIN_LOW || final_price > BARGAIN_HIGH) return;
  store_record& s = stores.list[store];
  uint16_t& record = price == final_price ? s.good_buys : s.bad_buys;
  if (record < BARGAIN_RECORD_MAX) ++record;
}

void reset_stores_state() {
  stores = {};
  for (int s = 0; s < STORE_COUNT; ++s) {
    empty_store(stores.list[s]);
    stores.list[s].owner = static_cast<uint8_t>(s);
  }
}
