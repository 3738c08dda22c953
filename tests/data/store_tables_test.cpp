/*
 * Checks the store tables against each other: owner rows against the store order, stock choices
 * against the object kinds they index, plus a few pinned cells that would show shifted rows. The
 * tables are only read, so the tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/object_kinds.h"
#include "data/store_choices.h"
#include "data/store_owners.h"
#include "objects/item.h"

namespace {

// The order matters: owner row n is compared with entry n % STORE_COUNT, so with six stores row 14
// must name a "Weaponsmith".
const char* const store_kinds[STORE_COUNT] = {"General Store", "Armory", "Weaponsmith",
                                              "Temple", "Alchemist", "Magic Shop"};

TEST(StoreTables, EachStoreHasThreeOwnersOfItsKind) {
  for (int row = 0; row < OWNER_COUNT; ++row) {
    SCOPED_TRACE(row);
    const owner_record& o = owner_table[row];
    const std::string title = o.title;
    // Name and race fill 36 columns; the kind of store follows.
    EXPECT_EQ(title.substr(36), store_kinds[row % STORE_COUNT]);
    EXPECT_LT(o.owner_race, RACE_COUNT);
    EXPECT_GT(o.max_inflate, o.min_inflate);
    EXPECT_GT(o.min_inflate, 100);
  }
  EXPECT_EQ(owner_table[1].max_cost, 32000);
  EXPECT_EQ(owner_table[14].insult_max, 8);
  EXPECT_EQ(race_price_table[5][7], 135);
  EXPECT_EQ(race_price_table[3][3], 95);
}

TEST(StoreTables, StoresStockWhatIsForSaleAtAPrice) {
  // Every choice is a real, portable object with a price.
  for (int s = 0; s < STORE_COUNT; ++s)
    for (int i = 0; i < STORE_CHOICES; ++i) {
      SCOPED_TRACE(std::to_string(s) + "/" + std::to_string(i));
      const uint16_t kind = store_choice_table[s][i];
      // ASSERT rather than EXPECT, because kind is used as an index on the next lines.
      ASSERT_LT(kind, OBJECT_KIND_COUNT);
      EXPECT_GT(object_kind_table[kind].cost, 0);
      EXPECT_LE(object_kind_table[kind].category, CAT_LAST_PORTABLE);
    }
  EXPECT_NE(std::strstr(object_kind_table[store_choice_table[0][0]].name, "Flask"), nullptr);
  EXPECT_NE(std::strstr(object_kind_table[store_choice_table[3][0]].name, "Beginners Handbook"), nullptr);
  // Pinned cells deep in a row catch an entry dropped or added earlier in it.
  EXPECT_EQ(object_kind_table[store_choice_table[2][17]].category, CAT_ARROW);
  EXPECT_EQ(object_kind_table[store_choice_table[5][12]].category, CAT_WAND);
}

}  // namespace
