// Identifying, recharging, enchanting and lifting curses, on a character
// with a small pack and a few worn items.
#include "magic/item_effects.h"

#include <cstring>
#include <string>

#include "objects/flavors.h"
#include "objects/inventory_fixture.h"
#include "objects/naming.h"
#include "support/lookups.h"
#include "support/steer.h"
#include "world/random.h"

namespace {

using namespace inventory_kinds;

constexpr uint16_t FIRE_BOLT_WAND = 272;  // level 30
constexpr uint16_t LIGHT_STAFF = 293;     // level 5

class ItemEffectsTest : public PlayingInventoryTest {
 protected:
  // Returns the slot where the pack put the device; callers add it to 'a' to get the letter to
  // press.
  static int carry_device(uint16_t kind, int16_t charges, bool identified) {
    item_record item = make(kind);
    item.special = charges;
    if (identified) make_known(item);
    return add(item);
  }
};

TEST_F(ItemEffectsTest, EnchantThresholdsFollowTheBonus) {
  struct row {
    int16_t bonus, threshold;
  };
  // Bonuses of 0 and below give 0, and from 10 up the threshold stays at 995, so a bonus as large
  // as 32767 is held to the same value.
  const row rows[] = {{-20, 0}, {0, 0},    {1, 32},   {2, 100}, {3, 200},  {4, 400},  {5, 600},
                      {6, 700}, {7, 800},  {8, 900},  {9, 950}, {10, 995}, {11, 995}, {32767, 995}};
  for (const row& r : rows) EXPECT_EQ(enchant_threshold(r.bonus), r.threshold) << r.bonus;
}

TEST_F(ItemEffectsTest, EnchantingRaisesTheBonusWhenTheRollBeatsTheThreshold) {
  struct row {
    int16_t bonus;
    int16_t roll;
    int16_t after;
  };
  // clang-format off
  const row rows[] = {
      {9, 950, 9}, {9, 951, 10},  // a +9 weapon needs more than 950
      {-5, 1, -4}, {0, 1, 1},     // 0 or less is always raised
      {1, 32, 1},  {1, 33, 2},    {15, 995, 15}, {15, 996, 16},
      {32767, 1000, 32767},       // the top of the field is not passed
  };
  // clang-format on
  for (const row& r : rows) {
    SCOPED_TRACE(std::to_string(r.bonus) + " roll " + std::to_string(r.roll));
    // The generator is set so that the roll enchant makes next is the one in the row. The roll
    // must be above the threshold, not equal to it: at +9, 950 leaves the bonus alone and 951
    // gives 10. From +10 up just 996 to 1000 succeed, and at 32767 even 1000 changes nothing,
    // because one more would overflow an int16_t.
    ASSERT_TRUE(steer([&] { return random_upto(1000) == r.roll; }));
    int16_t bonus = r.bonus;
    EXPECT_EQ(enchant(bonus), r.after != r.bonus);
    EXPECT_EQ(bonus, r.after);
  }
}

TEST_F(ItemEffectsTest, RemovingCursesFreesTheFightingPlacesOnly) {
  struct place {
    int slot;
    uint16_t kind;
    bool freed;
  };
  const place places[] = {{SLOT_WEAPON, MAIN_GAUCHE, true},
                          {SLOT_CLOAK, CLOAK, true},
                          {SLOT_LIGHT, TORCH, false},
                          {SLOT_SPARE_WEAPON, STILETTO, false}};
  for (const place& p : places) {
    item_record item = make(p.kind);
    item.flags |= PROP_CURSED;
    put_on(item, p.slot);
  }
  EXPECT_TRUE(remove_curse());
  for (const place& p : places) EXPECT_EQ((pack.inventory[p.slot].flags & PROP_CURSED) == 0, p.freed) << p.slot;
  // The light and the spare weapon are still cursed at this point, yet the call returns false: it
  // reports only curses it has lifted.
  EXPECT_FALSE(remove_curse());
}

TEST_F(ItemEffectsTest, IdentifyingAPackItemNamesItByItsLetter) {
  add(make(RATION));
  const int slot = add(make(CLW_POTION));
  ASSERT_EQ(slot, 1);
  ASSERT_EQ(flavor_known(pack.inventory[slot]), 0);
  headless_set_keys("b");
  EXPECT_TRUE(identify_item());
  EXPECT_TRUE(is_identified(pack.inventory[slot]));
  EXPECT_EQ(flavor_known(pack.inventory[slot]), FLAVOR_IS_KNOWN);
  EXPECT_EQ(last_message(), "b a Potion of Cure Light Wounds.");
}

TEST_F(ItemEffectsTest, IdentifyingFollowsTheItemWhenItJoinsAStack) {
  // A bought potion and one found: different knowledge keeps them apart
  // until the found one is identified.
  add(known(CLW_POTION, 2));
  add(make(CLW_POTION));
  add(make(RATION));
  ASSERT_EQ(pack.count, 3);
  int found = NO_SLOT;
  for (int s = 0; s < pack.count; ++s)
    if (pack.inventory[s].category == CAT_POTION1 && !is_store_item(pack.inventory[s])) found = s;
  ASSERT_NE(found, NO_SLOT);
  headless_set_keys(std::string(1, static_cast<char>('a' + found)));
  EXPECT_TRUE(identify_item());
  ASSERT_EQ(pack.count, 2);
  // The found potion has joined the two bought ones, so the slot it was picked from may now hold
  // something else. The stack is searched for again, and the message must give its letter, not
  // simply the one pressed.
  int potions = NO_SLOT;
  for (int s = 0; s < pack.count; ++s)
    if (pack.inventory[s].category == CAT_POTION1) potions = s;
  ASSERT_NE(potions, NO_SLOT);
  EXPECT_EQ(pack.inventory[potions].count, 3);
  const std::string expected = std::string(1, static_cast<char>('a' + potions)) + " 3 Potions of Cure Light Wounds.";
  EXPECT_EQ(last_message(), expected);
}

TEST_F(ItemEffectsTest, IdentifyingAWornItemNamesItsPlace) {
  put_on(make(SOFT_CAP), SLOT_HEAD);
  add(make(RATION));
  headless_set_keys("/a");  // from the pack over to the equipment
  EXPECT_TRUE(identify_item());
  EXPECT_TRUE(is_identified(pack.inventory[SLOT_HEAD]));
  // rfind with position 0 can match only at the start, so this is a prefix test; the item's own
  // name after it is left open.
  EXPECT_EQ(last_message().rfind("wearing on your head: ", 0), 0u) << last_message();
}

TEST_F(ItemEffectsTest, DecliningToIdentifyIsNotNoticed) {
  add(make(CLW_POTION));
  headless_set_keys("\x1b");
  EXPECT_FALSE(identify_item());
  EXPECT_FALSE(is_identified(pack.inventory[0]));
}

TEST_F(ItemEffectsTest, WithNothingToRechargeNothingIsAsked) {
  add(make(RATION));
  EXPECT_FALSE(recharge_item(60));
  EXPECT_EQ(last_message(), "You have nothing to recharge.");
}

TEST_F(ItemEffectsTest, RechargingAddsChargesOrDestroysTheWand) {
  // Level 30, 10 charges, power 60: t = 70, lost when random_upto(7) is 1;
  // otherwise 2 + random_upto(60 / 32 + 1) charges are added.
  struct row {
    bool lost;
    int16_t added_roll;
  };
  const row rows[] = {{true, 0}, {false, 1}, {false, 2}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.lost ? "lost" : std::to_string(r.added_roll));
    SetUp();
    add(make(RATION));
    const int slot = carry_device(FIRE_BOLT_WAND, 10, true);
    // The condition makes the same draws as recharge_item, in the same order: first random_upto(7)
    // for the loss, then, if the wand survives, random_upto(2) for the charges. 60 / 32 is 1 in
    // whole numbers, hence the 2, so 10 charges become 13 or 14.
    ASSERT_TRUE(steer([&] {
      if (r.lost) return random_upto(7) == 1;
      return random_upto(7) != 1 && random_upto(2) == r.added_roll;
    }));
    headless_set_keys(std::string(1, static_cast<char>('a' + slot)));
    EXPECT_TRUE(recharge_item(60));
    if (r.lost) {
      EXPECT_EQ(last_message(), "There is a bright flash of light.");
      EXPECT_EQ(pack.count, 1);
      EXPECT_EQ(pack.inventory[0].category, CAT_FOOD);
    } else {
      EXPECT_EQ(pack.count, 2);
      EXPECT_EQ(pack.inventory[slot].special, 10 + 2 + r.added_roll);
      EXPECT_FALSE(is_identified(pack.inventory[slot]));  // the count is unknown again
    }
    TearDown();
  }
}

TEST_F(ItemEffectsTest, AWeakRechargeOfAFullWandAlwaysDestroysJustThatWand) {
  // Power 10, level 30, 20 charges: t = 10, below 19, without a draw.
  add(make(RATION));
  // A second device in the pack lets the test tell losing the chosen wand from losing whatever can
  // be recharged.
  carry_device(LIGHT_STAFF, 3, false);
  const int wand = carry_device(FIRE_BOLT_WAND, 20, false);
  ASSERT_EQ(pack.count, 3);
  // Comparing the generator's state before and after shows that the wand was lost without a draw,
  // not by an unlucky one.
  const uint32_t state = rng.state;
  headless_set_keys(std::string(1, static_cast<char>('a' + wand)));
  EXPECT_TRUE(recharge_item(10));
  EXPECT_EQ(rng.state, state);
  EXPECT_EQ(last_message(), "There is a bright flash of light.");
  ASSERT_EQ(pack.count, 2);
  // Losing the wand can move the other items, so the staff is looked for by kind and charges in
  // every slot.
  bool staff_left = false;
  for (int s = 0; s < pack.count; ++s) {
    EXPECT_NE(pack.inventory[s].category, CAT_WAND);
    staff_left |= pack.inventory[s].kind_index == LIGHT_STAFF && pack.inventory[s].special == 3;
  }
  EXPECT_TRUE(staff_left);
}

TEST_F(ItemEffectsTest, DecliningToRechargeIsNotNoticed) {
  carry_device(FIRE_BOLT_WAND, 5, false);
  // Escape at the prompt ends the call before the wand is touched: the 5 charges stay and the call
  // returns false.
  headless_set_keys("\x1b");
  EXPECT_FALSE(recharge_item(60));
  EXPECT_EQ(pack.inventory[0].special, 5);
}

}  // namespace
