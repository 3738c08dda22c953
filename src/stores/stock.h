// The six town stores: their owners, their stock kept in category order,
// what they charge, and the turnover that sells some stock off and buys new
// in as time passes.
#pragma once

#include <cstdint>

#include "data/store_owners.h"
#include "objects/item.h"

constexpr int STORE_SLOTS = 24;
constexpr int STORE_MIN_STOCK = 10;
constexpr int STORE_MAX_STOCK = 18;
constexpr int16_t STORE_TURNOVER = 9;
constexpr int16_t STORE_ITEM_LEVEL = 7;
// The bargaining record stops counting here.
constexpr uint16_t BARGAIN_RECORD_MAX = 32767;
// The largest price a store line can show in its nine columns; every price
// stops here rather than wrapping.
constexpr int32_t STORE_PRICE_MAX = 999999999;

// A negative price -p is a base price still to be haggled over; a positive
// one is fixed.
struct stock_entry {
  int32_t price;
  item_record item;
  bool operator==(const stock_entry&) const = default;
};

// Fields in this order; the save file writes them one by one in it.
struct store_record {
  int32_t closed_until;  // game turn until which the owner refuses entry; 0 open
  int16_t insult_count;
  uint8_t owner;         // row of owner_table
  uint8_t item_count;    // stock entries in use
  uint16_t good_buys;    // deals closed at the owner's final price
  uint16_t bad_buys;     // deals closed at any other price
  stock_entry stock[STORE_SLOTS];
  bool operator==(const store_record&) const = default;
};

struct stores_state {
  // Store 0 first: General Store, Armory, Weaponsmith, Temple, Alchemist,
  // Magic Shop.
  store_record list[STORE_COUNT] = {};
  // The step that a bare Return, or a signed number, adds to the last offer;
  // 0 when there is none.
  int16_t last_increment = 0;
  int16_t view_top = 0;  // the first entry listed: 0 or STORE_PAGE
  bool operator==(const stores_state&) const = default;
};
inline stores_state stores;

// Every store empty and open, each with its first owner.
void reset_stores_state();

// Empty stores, each kept by its first candidate owner.

// Draws the six owners and empties the stores; run at every start-up, also
// when a saved game will replace them.
void init_stores();

const owner_record& store_owner(int store);

// The store's base price of the item with the opening (max) and final (min)
// mark-ups; 0 when the store neither stocks nor buys it.
int32_t store_price(int store, const item_record& item, int32_t& max, int32_t& min);
// A price in percent, in 32 bits, never below 1 and never past what a store
// line can show.
int32_t scale_price(int32_t price, int32_t percent);

bool store_has_room(int store, const item_record& item);
// Puts the item into the stock, joining an entry it stacks with; position
// is the entry it went to, -1 when it was not taken.
void add_to_stock(int store, const item_record& item, int& position);
// Takes one item of an entry (one_only, for an item sold singly), or some
// or all of it.
void remove_stock(int store, int position, bool one_only);

// The turnover of every store: each sells off some of its stock and buys
// in new items. Runs when the town is made and every store-turnover
// period of game time.
void maintain_stores();

// Whether the owner, content with the player's record, offers the final
// price at once.
bool skip_haggling(int store, int32_t final_price);
// Counts a deal at the final price as a good one, any other as a bad one.
void record_bargain(int store, int32_t price, int32_t final_price);
