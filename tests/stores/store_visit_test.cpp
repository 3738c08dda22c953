#include "stores/store_screen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "data/object_kinds.h"
#include "frame/game.h"
#include "frame/terminal.h"
#include "objects/flavors.h"
#include "objects/inventory.h"
#include "objects/item.h"
#include "player/player.h"
#include "stores/stock.h"
#include "support/game_test.h"
#include "world/cave.h"
#include "world/lists.h"
#include "world/random.h"

namespace {

// The screen as it stood when the last queued key was asked for.
std::string screen_at_last_key;
void keep_screen() {
  if (headless_keys_left() > 0) screen_at_last_key = headless_screen_text();
}

// Row r of that screen, trailing blanks removed.
std::string kept_row(int r) {
  std::string line = screen_at_last_key.substr(static_cast<std::size_t>(r) * 81, 80);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

constexpr uint16_t STORE_RATIONS = 344;  // five, 3 gold each, food
constexpr uint16_t STORE_FLASKS = 366;   // five, 3 gold each, flasks

// A human of charisma 18 with 100 gold and an empty pack in the town, at
// Erick's General Store: a 3 gold item is asked at 3 x 175% = 5, its floor
// 3 x 25% is at least 1; the owner buys it at 3 x 25% = 1 at first.
class StoreVisitTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    game.character_ready = 1;
    game.turn = 1000;
    player.record.race_index = 0;
    for (int s = 0; s < STAT_COUNT; ++s) player.stat_use[s] = player.stat_cur[s] = player.stat_max[s] = 18;
    player.record.gold = 100;
    player.record.weight = 150;
    cave.level_rows = TOWN_ROWS;
    cave.level_cols = TOWN_COLS;
    for (int k = 0; k < INVENTORY_SIZE; ++k) blank_item(pack.inventory[k]);
    stores.list[0].owner = 0;
    stock(STORE_RATIONS);
    stock(STORE_FLASKS);
  }

  static void stock(uint16_t kind) {
    item_record item;
    make_item(item, kind);
    make_store_item(item);
    int position = -1;
    add_to_stock(0, item, position);
    ASSERT_GE(position, 0);
  }

  static int32_t gold() { return player.record.gold; }
};

TEST_F(StoreVisitTest, BuySellThrownOutClosedAndOpenAgain) {
  ASSERT_EQ(stores.list[0].item_count, 2);
  ASSERT_EQ(stores.list[0].stock[0].item.kind_index, STORE_RATIONS);  // food sorts before flasks
  ASSERT_EQ(stores.list[0].stock[1].item.kind_index, STORE_FLASKS);

  // Buy one flask at the asking price; browse, which has nothing more. A
  // flask is listed one at a time.
  headless_set_keys("pb5\r b");
  headless_set_key_hook(keep_screen);
  visit_store(0);
  EXPECT_EQ(gold(), 95);
  EXPECT_EQ(pack.count, 1);
  EXPECT_EQ(pack.inventory[0].kind_index, STORE_FLASKS);
  EXPECT_EQ(pack.inventory[0].count, 1);
  EXPECT_EQ(stores.list[0].stock[1].item.count, 4);
  EXPECT_EQ(stores.list[0].stock[1].price, 5);  // fixed at the price paid
  EXPECT_EQ(kept_row(6), std::string("b) a Flask of oil.").append(41, ' ').append("        5 [Fixed]"));
  EXPECT_EQ(kept_row(3), "         Erick the Honest       (Human)      General Store");
  EXPECT_EQ(kept_row(4), std::string("   Item").append(53, ' ').append("Asking Price"));
  EXPECT_EQ(kept_row(18), "                 Gold Remaining : 95");
  EXPECT_EQ(kept_row(20), "You may:");

  // Sell it back at the owner's first offer: it joins its old stack.
  headless_set_keys("sa 1\r ");
  visit_store(0);
  EXPECT_EQ(gold(), 96);
  EXPECT_EQ(pack.count, 0);
  EXPECT_EQ(stores.list[0].stock[1].item.count, 5);
  EXPECT_EQ(stores.list[0].item_count, 2);

  // One insult too many: thrown out and locked out for 2501..5000 turns.
  stores.list[0].insult_count = 12;
  headless_set_keys("pa1\r   ");
  visit_store(0);
  EXPECT_EQ(gold(), 96);
  EXPECT_EQ(pack.count, 0);
  EXPECT_EQ(stores.list[0].insult_count, 0);
  EXPECT_GE(stores.list[0].closed_until, 1000 + 2501);
  EXPECT_LE(stores.list[0].closed_until, 1000 + 5000);

  game.turn = stores.list[0].closed_until;
  headless_set_keys("");
  visit_store(0);
  EXPECT_STREQ(term.message_history[term.message_history_index], "The doors are locked.");

  // The turn after, the doors are open again.
  game.turn = stores.list[0].closed_until + 1;
  const int16_t messages_before = term.message_history_index;
  headless_set_keys("\x1b");
  visit_store(0);
  EXPECT_EQ(term.message_history_index, messages_before);
  EXPECT_EQ(kept_row(3), "         Erick the Honest       (Human)      General Store");
  EXPECT_EQ(headless_keys_left(), 0u);
}

TEST_F(StoreVisitTest, ALongStockIsShownInTwoHalves) {
  // Thirteen more single items of descending category: fifteen entries.
  const uint16_t kinds[] = {91, 123, 349, 350, 364, 84, 365, 348, 347, 346, 345, 94, 95};
  for (uint16_t k : kinds) stock(k);
  const int count = stores.list[0].item_count;
  ASSERT_GT(count, STORE_PAGE);
  // b shows the second half; buying offers only its letters.
  headless_set_keys("bp\x1b");
  headless_set_key_hook(keep_screen);
  visit_store(0);
  EXPECT_EQ(kept_row(17).substr(60), "- cont. -");
  char range[64];
  std::snprintf(range, sizeof range, "(Items a-%c, ESC to exit) Which item are you interested in?",
                'a' + count - 13);
  EXPECT_EQ(kept_row(0), range);
  EXPECT_EQ(kept_row(5).substr(0, 3), "a) ");
  EXPECT_EQ(kept_row(5 + count - STORE_PAGE), "");
  EXPECT_EQ(stores.view_top, STORE_PAGE);
}

TEST_F(StoreVisitTest, ListedPricesFollowCharisma) {
  // Rations cost 3: charisma 3 shows 3 x 130% = 3, and a base price of 100
  // shows 130; 18/100 shows 90.
  stores.list[0].stock[0].price = -100;
  player.stat_use[STAT_CHR] = 3;
  headless_set_keys("\x1b");
  headless_set_key_hook(keep_screen);
  visit_store(0);
  EXPECT_EQ(kept_row(5).substr(59), "      130");
  player.stat_use[STAT_CHR] = 118;
  headless_set_keys("\x1b");
  visit_store(0);
  EXPECT_EQ(kept_row(5).substr(59), "       90");
}

TEST_F(StoreVisitTest, ANewGameOpensEveryStore) {
  // closed_until is 0 at the start: the store is open at turn 0.
  game.turn = 0;
  headless_set_keys("\x1b");
  visit_store(0);
  EXPECT_EQ(term.message_history_index, 0);
}

TEST_F(StoreVisitTest, NotEnoughGoldIsAnInsult) {
  player.record.gold = 2;
  headless_set_keys("pa5\r   ");
  visit_store(0);
  EXPECT_EQ(gold(), 2);
  EXPECT_EQ(pack.count, 0);
  EXPECT_EQ(stores.list[0].insult_count, 1);
  EXPECT_STREQ(term.message_history[term.message_history_index], "Liar!  You have not the gold!");
}

TEST_F(StoreVisitTest, AKnownCursedItemIsRefusedWithAnInsult) {
  item_record boots;
  make_item(boots, 91);  // soft leather shoes: the general store buys boots
  boots.ident |= IDENT_SENSED_CURSED;
  ASSERT_NE(pack_add(boots), NO_SLOT);
  headless_set_keys("sa   ");
  visit_store(0);
  EXPECT_EQ(stores.list[0].insult_count, 1);
  EXPECT_EQ(pack.count, 1);
  bool dared = false;
  for (int i = 1; i <= term.message_history_index; ++i) dared = dared || std::string(term.message_history[i]) == "How dare you!";
  EXPECT_TRUE(dared);
  EXPECT_STREQ(term.message_history[term.message_history_index], "I will not buy that!");
}

TEST_F(StoreVisitTest, TurnoverRestocksInCategoryOrder) {
  rng_set_state(77);
  stores.list[3].insult_count = 4;
  maintain_stores();
  for (int s = 0; s < STORE_COUNT; ++s) {
    SCOPED_TRACE(s);
    const store_record& st = stores.list[s];
    EXPECT_EQ(st.insult_count, 0);
    EXPECT_GE(st.item_count, 1);
    EXPECT_LE(st.item_count, STORE_SLOTS);
    for (int i = 0; i < st.item_count; ++i) {
      const item_record& item = st.stock[i].item;
      if (i > 0) {
        EXPECT_LE(item.category, st.stock[i - 1].item.category) << "entry " << i;
      }
      EXPECT_TRUE(is_store_item(item));
      EXPECT_LT(st.stock[i].price, 0);
      EXPECT_LT(item.cost, store_owner(s).max_cost);
      int32_t max = 0;
      int32_t min = 0;
      if (item.sub_kind <= SUB_KIND_FIRST_GROUP) {
        EXPECT_EQ(-st.stock[i].price, store_price(s, item, max, min));
      }
    }
    for (int i = st.item_count; i < STORE_SLOTS; ++i) EXPECT_EQ(st.stock[i].item.kind_index, KIND_NOTHING);
  }
  EXPECT_EQ(lists.object_top, FIRST_OBJECT_SLOT);  // the scratch slots were given back
}

TEST_F(StoreVisitTest, StacksNeverWrapAndAFullStoreTakesOnlyWhatStacks) {
  reset_stores_state();
  item_record arrows;
  make_item(arrows, 80);
  arrows.special = 9;
  arrows.count = 200;
  make_store_item(arrows);
  int position = -1;
  add_to_stock(0, arrows, position);
  ASSERT_EQ(position, 0);
  add_to_stock(0, arrows, position);  // 400 would wrap: a second entry
  EXPECT_EQ(position, 1);
  EXPECT_EQ(stores.list[0].stock[0].item.count, 200);
  EXPECT_EQ(stores.list[0].item_count, 2);

  item_record few = arrows;
  few.count = 55;
  add_to_stock(0, few, position);  // 255 fits in the first
  EXPECT_EQ(position, 0);
  EXPECT_EQ(stores.list[0].stock[0].item.count, 255);
  int32_t max = 0;
  int32_t min = 0;
  EXPECT_EQ(stores.list[0].stock[0].price, -store_price(0, stores.list[0].stock[0].item, max, min));

  while (stores.list[0].item_count < STORE_SLOTS) add_to_stock(0, arrows, position);
  EXPECT_FALSE(store_has_room(0, arrows));
  add_to_stock(0, arrows, position);
  EXPECT_EQ(position, -1);
  EXPECT_EQ(stores.list[0].item_count, STORE_SLOTS);
  few.count = 1;
  few.special = 9;
  stores.list[0].stock[5].item.count = 100;
  EXPECT_TRUE(store_has_room(0, few));

  // An entry whose count was damaged to 0 still goes whole.
  stores.list[0].stock[0].item.count = 0;
  remove_stock(0, 0, false);
  EXPECT_EQ(stores.list[0].item_count, STORE_SLOTS - 1);
}

TEST_F(StoreVisitTest, PricesStopAtWhatALineCanShow) {
  item_record crown;
  make_item(crown, 146);
  make_store_item(crown);
  crown.cost = 2000000000;
  int32_t max = 0;
  int32_t min = 0;
  EXPECT_EQ(store_price(0, crown, max, min), STORE_PRICE_MAX);
  EXPECT_EQ(max, STORE_PRICE_MAX);
  EXPECT_EQ(min, STORE_PRICE_MAX);
  player.stat_use[STAT_CHR] = 3;  // 130%
  EXPECT_EQ(scale_price(max, 130), STORE_PRICE_MAX);
  EXPECT_EQ(scale_price(100, 130), 130);
}

}  // namespace
