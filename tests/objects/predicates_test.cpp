/*
 * Checks the yes-or-no tests on items, categories and floor features against tables written out by
 * hand. The element and purchase tests run over all 256 category codes, so a category missing from
 * a table is checked to be refused. element_cases pins what each damage predicate accepts, and the
 * test of element_traits_table leans on it by comparing floor codes with those predicates. The
 * store part checks what each shop buys, then that the goods it stocks pass its own test and price
 * limit.
 */
#include "objects/predicates.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "data/element_traits.h"
#include "data/object_kinds.h"
#include "world/cave.h"

namespace {

// Everything but the category, the flags and a count of one is zero, so a result can depend on
// nothing else in the item.
item_record of_category(uint8_t category, uint32_t flags = 0) {
  item_record item{};
  item.category = category;
  item.flags = flags;
  item.count = 1;
  return item;
}

// Categories that a predicate accepts with no resistance on the item, and
// those among them that the resistance saves.
struct element_case {
  const char* name;
  item_predicate test;
  std::set<uint8_t> harmed;
  // 0 where no flag protects from the element; the third check is then skipped.
  uint32_t resistance;
  std::set<uint8_t> saved;
};

std::vector<element_case> element_cases() {
  const std::set<uint8_t> burnable = {CAT_ARROW, CAT_LAUNCHER, CAT_HAFTED, CAT_POLEARM,
                                      CAT_BOOTS, CAT_GLOVES,   CAT_CLOAK,  CAT_SOFT_ARMOUR};
  std::set<uint8_t> dissolving = burnable;
  dissolving.insert(CAT_BOLT);
  std::set<uint8_t> floor_acid = {CAT_ARROW, CAT_LAUNCHER, CAT_HAFTED, CAT_POLEARM};
  for (uint8_t c = 30; c <= 36; ++c) floor_acid.insert(c);
  // Joins two sets on a copy of the first, so burnable itself stays as it is and can be named
  // again as the saved column. What is passed as always is harmed even with the flag: a staff is
  // in the fire row's harmed set but not in its saved set.
  auto with = [](std::set<uint8_t> base, std::set<uint8_t> always) {
    base.insert(always.begin(), always.end());
    return base;
  };
  const std::set<uint8_t> doors = {CAT_OPEN_DOOR, CAT_CLOSED_DOOR};
  return {
      {"corrosion", harmed_by_corrosion,
       {CAT_SWORD, CAT_HELM, CAT_SHIELD, CAT_HARD_ARMOUR, CAT_WAND}, 0, {}},
      {"fire", harmed_by_fire, with(burnable, {CAT_STAFF, CAT_SCROLL1, CAT_SCROLL2}),
       PROP_RES_FIRE, burnable},
      {"cold", harmed_by_cold, {CAT_POTION1, CAT_POTION2, CAT_FLASK}, 0, {}},
      {"acid", harmed_by_acid, with(dissolving, {CAT_JUNK, CAT_CHEST}), PROP_RES_ACID,
       dissolving},
      {"lightning", harmed_by_lightning, {CAT_RING, CAT_WAND, CAT_SPIKE}, 0, {}},
      {"nothing", harmed_by_nothing, {}, 0, {}},
      {"floor acid", floor_destroyed_by_acid,
       with(with(floor_acid, {CAT_STAFF, CAT_SCROLL1, CAT_SCROLL2, CAT_FOOD}), doors),
       PROP_RES_ACID, floor_acid},
      {"floor fire", floor_destroyed_by_fire,
       with(with(burnable, {CAT_STAFF, CAT_SCROLL1, CAT_SCROLL2, CAT_POTION1, CAT_POTION2,
                            CAT_FLASK, CAT_FOOD}),
            doors),
       PROP_RES_FIRE, burnable},
  };
}

TEST(PredicatesElements, EachElementHarmsItsCategories) {
  for (const auto& c : element_cases()) {
    // Counted in an int, because a uint8_t would wrap from 255 to 0 and the loop would not end.
    for (int cat = 0; cat < 256; ++cat) {
      const auto code = static_cast<uint8_t>(cat);
      const bool harmed = c.harmed.count(code) > 0;
      EXPECT_EQ(c.test(of_category(code)), harmed) << c.name << " " << cat;
      // Resistances other than the element's own change nothing.
      const uint32_t others = (PROP_RES_FIRE | PROP_RES_ACID | PROP_RES_COLD | PROP_RES_LIGHT) &
                              ~c.resistance;
      EXPECT_EQ(c.test(of_category(code, others)), harmed) << c.name << " " << cat;
      if (c.resistance) {
        // For fire, a cloak is harmed and saved, so false; a staff is harmed and not saved, so
        // true; a sword is not harmed, so false either way.
        const bool still = harmed && c.saved.count(code) == 0;
        EXPECT_EQ(c.test(of_category(code, c.resistance)), still) << c.name << " " << cat;
      }
    }
  }
}

// Each element's floor code takes what its element destroys on the floor:
// lightning and frost what they break in the pack, acid and fire their own
// floor tests, the others nothing.
TEST(PredicatesElements, EachElementDestroysItsFloorObjects) {
  const struct {
    int16_t element;
    item_predicate expected;
  // clang-format off
  } rows[] = {
      {ELEMENT_MAGIC_MISSILE, harmed_by_nothing}, {ELEMENT_LIGHTNING, harmed_by_lightning},
      {ELEMENT_POISON_GAS, harmed_by_nothing},    {ELEMENT_ACID, floor_destroyed_by_acid},
      {ELEMENT_FROST, harmed_by_cold},            {ELEMENT_FIRE, floor_destroyed_by_fire},
      {ELEMENT_HOLY, harmed_by_nothing},
  };
  // clang-format on
  for (const auto& row : rows) {
    // The table gives a code and floor_harmed turns it into a decision, so a wrong code and a
    // wrong reading of it both show up here.
    const uint8_t harm = element_traits_table[row.element].floor_harm;
    for (int cat = 0; cat < 256; ++cat) {
      // All four resistances together are enough here: which flag saves from which element is
      // settled by the test of element_cases.
      for (uint32_t flags : {0u, PROP_RES_FIRE | PROP_RES_ACID | PROP_RES_COLD | PROP_RES_LIGHT}) {
        const item_record item = of_category(static_cast<uint8_t>(cat), flags);
        EXPECT_EQ(floor_harmed(harm, item), row.expected(item))
            << "element " << row.element << " category " << cat << " flags " << flags;
      }
    }
  }
}

TEST(PredicatesElements, ResistantCloakSurvivesFireButStaffNever) {
  const item_record cloak = of_category(CAT_CLOAK, PROP_RES_FIRE);
  EXPECT_FALSE(harmed_by_fire(cloak));
  EXPECT_FALSE(floor_destroyed_by_fire(cloak));
  const item_record staff = of_category(CAT_STAFF, PROP_RES_FIRE);
  EXPECT_TRUE(harmed_by_fire(staff));
  EXPECT_TRUE(floor_destroyed_by_fire(staff));
  // A chest's lock bits share the word with the resistances of wear; a
  // chest dissolves in acid whatever its flags.
  EXPECT_TRUE(harmed_by_acid(of_category(CAT_CHEST, PROP_RES_ACID)));
}

TEST(PredicatesElements, PotionsFearOnlyColdInThePackAndFireOnTheFloor) {
  for (uint8_t cat : {CAT_POTION1, CAT_POTION2}) {
    const item_record potion = of_category(cat);
    EXPECT_TRUE(harmed_by_cold(potion));
    EXPECT_FALSE(harmed_by_fire(potion));
    EXPECT_FALSE(harmed_by_acid(potion));
    EXPECT_FALSE(harmed_by_corrosion(potion));
    EXPECT_FALSE(harmed_by_lightning(potion));
    EXPECT_TRUE(floor_destroyed_by_fire(potion));
    EXPECT_FALSE(floor_destroyed_by_acid(potion));
  }
}

// A store's number is its index in both buys and store_buys, so the two must stay in the same
// order.
TEST(PredicatesStores, EachStoreBuysItsCategories) {
  // clang-format off
  const std::set<uint8_t> buys[6] = {
      {CAT_SPIKE, CAT_LIGHT, CAT_DIGGER, CAT_BOOTS, CAT_CLOAK, CAT_FLASK, CAT_FOOD},
      {CAT_BOOTS, CAT_GLOVES, CAT_HELM, CAT_SHIELD, CAT_HARD_ARMOUR, CAT_SOFT_ARMOUR},
      {CAT_SHOT, CAT_BOLT, CAT_ARROW, CAT_LAUNCHER, CAT_HAFTED, CAT_POLEARM, CAT_SWORD},
      {CAT_HAFTED, CAT_SCROLL1, CAT_SCROLL2, CAT_POTION1, CAT_POTION2, CAT_PRAYER_BOOK},
      {CAT_SCROLL1, CAT_SCROLL2, CAT_POTION1, CAT_POTION2},
      {CAT_AMULET, CAT_RING, CAT_STAFF, CAT_WAND, CAT_SCROLL1, CAT_SCROLL2, CAT_POTION1,
       CAT_POTION2, CAT_MAGIC_BOOK},
  };
  // clang-format on
  for (int s = 0; s < 6; ++s)
    for (int cat = 0; cat < 256; ++cat)
      EXPECT_EQ(store_buys[s](static_cast<uint8_t>(cat)), buys[s].count(cat) > 0)
          << "store " << s << " category " << cat;
  // The easy mix-ups once more through the named functions: a cloak goes to the general store and
  // not to the armory, and the temple's taste for hafted weapons does not stretch to swords or
  // polearms.
  EXPECT_FALSE(armory_buys(CAT_CLOAK));
  EXPECT_TRUE(general_store_buys(CAT_CLOAK));
  EXPECT_FALSE(temple_buys(CAT_SWORD));
  EXPECT_FALSE(temple_buys(CAT_POLEARM));
}

// Every kind a store stocks must pass its own purchase test and be cheap
// enough for the stingiest of its three owners to take into stock.
TEST(PredicatesStores, EveryStockedKindCanBeStockedAndSoldBack) {
  // clang-format off
  const std::vector<int> stock[6] = {
      {366, 365, 364, 84, 123, 350, 349, 348, 347, 346, 345, 344},
      {94, 95, 96, 109, 103, 104, 105, 106, 110, 111, 112, 114, 116, 124, 125, 126, 127, 129,
       91, 92},
      {29, 30, 34, 37, 45, 49, 57, 58, 59, 65, 67, 68, 73, 74, 75, 77, 79, 80, 81, 83},
      {322, 323, 324, 325, 180, 233, 237, 240, 241, 361, 362, 57, 58, 59, 260, 358, 359, 265},
      {173, 174, 175, 351, 352, 353, 354, 355, 356, 357, 206, 227, 230, 236, 252, 253, 359, 363},
      {318, 141, 142, 153, 164, 167, 168, 140, 319, 320, 321, 269, 270, 282, 286, 287, 292, 293,
       294, 295, 308, 290},
  };
  // clang-format on
  const int32_t least_max_cost[6] = {200, 3000, 3000, 3500, 10000, 20000};
  // One number picks the store's row in stock, its test in store_buys and its price limit
  // together.
  for (int s = 0; s < 6; ++s) {
    for (int kind : stock[s]) {
      const object_kind& k = object_kind_table[kind];
      EXPECT_TRUE(store_buys[s](k.category)) << "store " << s << " kind " << kind;
      EXPECT_GT(k.cost, 0) << "store " << s << " kind " << kind;
      // The limit itself is too much: in store 0 a kind of cost 199 passes and one of 200 does
      // not.
      EXPECT_LT(k.cost, least_max_cost[s]) << "store " << s << " kind " << kind;
    }
  }
}

TEST(PredicatesCells, FloorsByFeature) {
  for (int f = 0; f <= FEAT_PERMANENT; ++f) {
    const auto feature = static_cast<uint8_t>(f);
    // Feature 0 is a floor that belongs to neither a room nor a corridor, so any_floor is more
    // than the two other tests joined.
    EXPECT_EQ(room_floor(feature), f == 1 || f == 2) << f;
    EXPECT_EQ(corridor_floor(feature), f == 3 || f == 4) << f;
    EXPECT_EQ(any_floor(feature), f <= 4) << f;
  }
  // The highest value a feature byte can hold is no floor either.
  EXPECT_FALSE(any_floor(255));
}

}  // namespace
