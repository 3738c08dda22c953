#include "stores/haggle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/game.h"
#include "frame/terminal.h"
#include "objects/flavors.h"
#include "objects/item.h"
#include "player/player.h"
#include "stores/stock.h"
#include "support/game_test.h"
#include "world/random.h"

namespace {

constexpr uint16_t FLASK = 366;  // worth its cost, whatever is known of it

// A human of charisma 18 (no price change either way) at Erick's General
// Store: opening mark-up 175%, final 108%, least concession 4%, 12 insults
// borne, 250 gold at most for one item.
class HaggleTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    prepare();
  }

  static void prepare() {
    game.character_ready = 1;
    game.turn = 100;
    player.record.race_index = 0;
    player.stat_use[STAT_CHR] = 18;
    player.record.gold = 5000;
    stores.list[0].owner = 0;
  }

  static item_record flask_costing(int32_t cost) {
    item_record item;
    make_item(item, FLASK);
    make_store_item(item);
    item.cost = cost;
    return item;
  }

  // Each offer is typed after enough blanks to pass any "-more-" first; a
  // blank that meets the offer field is skipped as a leading blank.
  static std::string keys_for(const std::vector<std::string>& offers) {
    std::string keys;
    for (const std::string& o : offers) keys += "   " + o + "\r";
    return keys + "   \x1b";
  }

  static std::vector<std::string> messages() {
    std::vector<std::string> out;
    for (int i = 1; i <= term.message_history_index; ++i) out.emplace_back(term.message_history[i]);
    return out;
  }

  static bool said(const std::string& text) {
    for (const std::string& m : messages())
      if (m == text) return true;
    return false;
  }
};

struct exchange_row {
  const char* label;
  bool selling;
  int32_t cost;
  uint32_t state;                  // generator state before the haggle
  int16_t insults_before;
  std::vector<std::string> offers;
  int result;
  int32_t price;                   // on a deal
  const char* figure_line;         // row 1 at the end, up to the last offer
  const char* last_message;
  int16_t insults_after;
};

// clang-format off
// Buying a flask of 1000 gold: asking 1750, final 1080, the player's floor
// 250; from generator state 1 the draws of random_upto(5) come out 4, 4, 2
// and the remarks as noted. Selling one worth 200: the owner opens at 50,
// goes to 184 at most, and takes demands up to 350; worth 2000 is beyond the
// owner's 250 gold, which is then the final offer.
const exchange_row exchange_rows[] = {
  // label, selling, cost, state, insults, offers, result, price, row 1, last message, insults after
  {"a fair first offer", false, 1000, 1, 0, {"500"}, HAGGLE_GAVE_UP, 0, "Asking :  1574",
   "500?!?  You would rob my poor starving children?", 0},
  // c = 10 * 100 / 1500 = 0, an insult; c' = 0 + 4 - 3 = 1, drop = 1490 / 100 + 1 = 15.
  {"too small a step insults", false, 1000, 1, 0, {"260"}, HAGGLE_GAVE_UP, 0, "Asking :  1735",
   "Why, I'll take no less than 1735 gold pieces.", 1},
  {"the asking price is a deal", false, 1000, 1, 0, {"1750"}, HAGGLE_DEAL, 1750, "Asking :  1750", nullptr, 0},
  {"above the asking price puzzles", false, 1000, 1, 0, {"2000"}, HAGGLE_GAVE_UP, 0, "Asking :  1750",
   "Sorry, what was that again?", 0},
  {"below the floor goes backwards", false, 1000, 1, 0, {"100"}, HAGGLE_GAVE_UP, 0, "Asking :  1750",
   "Ridiculous!", 1},
  {"a second offer", false, 1000, 1, 0, {"500", "1000"}, HAGGLE_GAVE_UP, 0, "Asking :  1367",
   "Ha!  No less than 1367 gold pieces.", 0},
  {"a step before any offer", false, 1000, 1, 0, {"+500"}, HAGGLE_GAVE_UP, 0, "Asking :  1750",
   "You haven't even made your first offer yet!", 0},
  {"a step of nothing before any offer", false, 1000, 1, 0, {"+0"}, HAGGLE_GAVE_UP, 0, "Asking :  1750",
   "You haven't even made your first offer yet!", 0},
  {"a step back of nothing before any offer", false, 1000, 1, 0, {"-0"}, HAGGLE_GAVE_UP, 0, "Asking :  1750",
   "You haven't even made your first offer yet!", 0},
  // Stepping back to nothing or below is going backwards like any other
  // step: an insult, and the tenth rebuke drawn.
  {"a step back to nothing", false, 1000, 1, 0, {"500", "-500"}, HAGGLE_GAVE_UP, 0, "Asking :  1574",
   "Hmmm, nice weather we're having.", 1},
  {"a step back below nothing", false, 1000, 1, 0, {"500", "-600"}, HAGGLE_GAVE_UP, 0, "Asking :  1574",
   "Hmmm, nice weather we're having.", 1},
  {"a plus step", false, 1000, 1, 0, {"500", "+250"}, HAGGLE_GAVE_UP, 0, "Asking :  1417",
   "Ha!  No less than 1417 gold pieces.", 0},
  {"Return repeats the step", false, 1000, 1, 0, {"500", "+100", ""}, HAGGLE_GAVE_UP, 0, "Asking :  1374",
   "700 for such a fine item?  HA!  No less than 1374.", 0},
  {"an overflowing offer is refused", false, 1000, 1, 0, {"99999999999"}, HAGGLE_GAVE_UP, 0, "Asking :  1750",
   nullptr, 0},
  {"the first offer", true, 200, 5, 0, {"300"}, HAGGLE_GAVE_UP, 0, "Offer :  81",
   "I wouldn't pay 300 for your children, try 81.", 0},
  {"the owner's offer is a deal", true, 200, 5, 0, {"50"}, HAGGLE_DEAL, 50, "Offer :  50", nullptr, 0},
  {"below the owner's offer puzzles", true, 200, 5, 0, {"40"}, HAGGLE_GAVE_UP, 0, "Offer :  50",
   "I'm sorry, say that again.", 0},
  {"above the ceiling goes backwards", true, 200, 5, 0, {"400"}, HAGGLE_GAVE_UP, 0, "Offer :  50",
   "Do you wish to do business or not?", 1},
  // Asking nothing, or less, is below the owner's offer: the first puzzled
  // remark drawn, and never a price.
  {"a step down to nothing", true, 200, 5, 0, {"300", "-300"}, HAGGLE_GAVE_UP, 0, "Offer :  81",
   "I must have heard you wrong.", 0},
  {"a step down below nothing", true, 200, 5, 0, {"300", "-400"}, HAGGLE_GAVE_UP, 0, "Offer :  81",
   "I must have heard you wrong.", 0},
  {"more than the owner has", true, 2000, 5, 0, {"300"}, HAGGLE_GAVE_UP, 0, "Final Offer :  250",
   "I'll pay no more than 250; take it or leave it.", 0},
  // The third final offer in a row ends the haggle: two rebukes and the last
  // insult.
  {"the owner ends it", true, 2000, 5, 0, {"300", "300", "300"}, HAGGLE_GAVE_UP, 0, "Final Offer :  250",
   "You've got to be kidding!", 3},
};
// clang-format on

TEST_F(HaggleTest, ExchangesFollowTheOwnersRules) {
  for (const exchange_row& r : exchange_rows) {
    SCOPED_TRACE(r.label);
    reset_game_state();
    prepare();
    stores.list[0].insult_count = r.insults_before;
    headless_set_keys(keys_for(r.offers));
    rng_set_state(r.state);
    int32_t price = 0;
    const item_record item = flask_costing(r.cost);
    const int result = r.selling ? haggle_to_sell(0, item, price) : haggle_to_buy(0, item, price);
    EXPECT_EQ(result, r.result);
    if (r.result == HAGGLE_DEAL) {
      EXPECT_EQ(price, r.price);
    }
    EXPECT_EQ(row(1).substr(0, std::string(r.figure_line).size()), r.figure_line);
    if (r.last_message) {
      ASSERT_FALSE(messages().empty());
      EXPECT_EQ(messages().back(), r.last_message);
    }
    EXPECT_EQ(stores.list[0].insult_count, r.insults_after);
  }
}

TEST_F(HaggleTest, TheLastOfferIsShownBesideTheAskingPrice) {
  headless_set_keys(keys_for({"500", "1000"}));
  rng_set_state(1);
  int32_t price = 0;
  haggle_to_buy(0, flask_costing(1000), price);
  EXPECT_EQ(row(1), "Asking :  1367                         Your last offer : 1000");
  EXPECT_TRUE(said("500?!?  You would rob my poor starving children?"));
}

TEST_F(HaggleTest, OneInsultTooManyThrowsThePlayerOutAndClosesTheStore) {
  stores.list[0].insult_count = 12;
  stores.list[0].good_buys = 7;
  stores.list[0].bad_buys = 3;
  headless_set_keys(keys_for({"260"}));
  rng_set_state(1);
  int32_t price = 0;
  EXPECT_EQ(haggle_to_buy(0, flask_costing(1000), price), HAGGLE_THROWN_OUT);
  // From state 1 the pair drawn is the fifth and the closing time 2500 + 499.
  EXPECT_TRUE(said("Begone!  I have had enough abuse for one day."));
  EXPECT_TRUE(said("Come back when thou art richer."));
  EXPECT_EQ(stores.list[0].closed_until, 100 + 2500 + 499);
  EXPECT_EQ(stores.list[0].insult_count, 0);
  EXPECT_EQ(stores.list[0].good_buys, 0);
  EXPECT_EQ(stores.list[0].bad_buys, 0);
}

TEST_F(HaggleTest, AGoodRecordGoesStraightToTheFinalPrice) {
  // 30 good deals beat 3 x 0 + 20: a 100 gold flask costs its final 108 at
  // once, and a bare Return takes it.
  stores.list[0].good_buys = 30;
  headless_set_keys(keys_for({""}));
  int32_t price = 0;
  EXPECT_EQ(haggle_to_buy(0, flask_costing(100), price), HAGGLE_DEAL);
  EXPECT_EQ(price, 108);
  EXPECT_TRUE(said("After a long bargaining session, you agree upon the price."));
  EXPECT_EQ(row(1).substr(0, 18), "Final offer :  108");
  EXPECT_EQ(stores.list[0].good_buys, 31);
}

TEST_F(HaggleTest, BargainsCountOnlyBetweenTenAndNineHundredNinetyNine) {
  struct row {
    int32_t price, final_price;
    uint16_t good, bad;
  };
  const row rows[] = {{9, 9, 0, 0}, {10, 10, 1, 0}, {999, 999, 1, 0}, {1000, 1000, 0, 0}, {500, 400, 0, 1}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.price);
    stores.list[0].good_buys = stores.list[0].bad_buys = 0;
    record_bargain(0, r.price, r.final_price);
    EXPECT_EQ(stores.list[0].good_buys, r.good);
    EXPECT_EQ(stores.list[0].bad_buys, r.bad);
  }
  stores.list[0].good_buys = 32767;
  record_bargain(0, 50, 50);
  EXPECT_EQ(stores.list[0].good_buys, 32767);
  EXPECT_TRUE(skip_haggling(0, 5000));
  // The bar 3 x bad + 20 is kept in 16 unsigned bits: 3 x 21840 + 20 wraps
  // to 4.
  stores.list[0].good_buys = 5;
  stores.list[0].bad_buys = 21840;
  EXPECT_TRUE(skip_haggling(0, 999));
  EXPECT_FALSE(skip_haggling(0, 1000));
}

TEST_F(HaggleTest, RemarksReplaceTheFirstTokenOfEachKindOnly) {
  char text[MESSAGE_TEXT_SIZE];
  fill_remark(text, "%A1 and %A1 for %A2, %d%s", 12, 345);
  EXPECT_STREQ(text, "12 and %A1 for 345, %d%s");
}

TEST_F(HaggleTest, AStepBeyondSixteenBitsDoesNotTurnNegative) {
  headless_set_keys(keys_for({"30000", "+40000"}));
  rng_set_state(1);
  int32_t price = 0;
  haggle_to_buy(0, flask_costing(100000), price);
  EXPECT_EQ(stores.last_increment, 32767);
  EXPECT_EQ(row(1).substr(39), "Your last offer : 70000");
}

}  // namespace
