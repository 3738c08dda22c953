// A short career with the things one finds: a wand tried on nothing, an
// unknown scroll that turns out to identify it, a recharge, and a meal too
// many.
#include <gtest/gtest.h>

#include <string>

#include "magic/devices_fixture.h"
#include "magic/food.h"
#include "magic/scrolls.h"
#include "magic/wands.h"
#include "objects/naming.h"
#include "support/steer.h"

namespace {

class ItemsScenario : public DevicesTest {
 protected:
  static std::string name_of(int slot) {
    char name[OBJDES_SIZE];
    objdes(name, pack.inventory[slot], 1);
    return name;
  }
  static int slot_of(uint8_t category) {
    for (int slot = 0; slot < pack.count; ++slot)
      if (pack.inventory[slot].category == category) return slot;
    return NO_SLOT;
  }
  static void find(const char* name, uint8_t category, int count = 1, int16_t special = -1) {
    item_record item;
    make_item(item, kind_named(name, category));
    item.count = static_cast<uint8_t>(count);
    if (special >= 0) item.special = special;
    ASSERT_NE(pack_add(item), NO_SLOT);
  }
};

TEST_F(ItemsScenario, FindTryIdentifyRechargeAndEatUntilFull) {
  // Found in the dungeon: a stone-to-mud wand with 2 charges, two unknown
  // scrolls of identify, a recharging scroll and rations.
  find("Stone-to-Mud", CAT_WAND, 1, 2);
  find("Identify", CAT_SCROLL1, 2);
  find("Recharging", CAT_SCROLL1);
  find("& Ration~ of Food", CAT_FOOD, 3);

  // Tried down the hall, where no wall is in reach: nothing to see.
  int wand = slot_of(CAT_WAND);
  run(aim_command, std::string(1, static_cast<char>('a' + wand)) + "6");
  wand = slot_of(CAT_WAND);
  EXPECT_EQ(pack.inventory[wand].special, 1);
  EXPECT_TRUE(flavor_tried(pack.inventory[wand]));
  EXPECT_NE(name_of(wand).find("{tried}"), std::string::npos) << name_of(wand);

  // The unknown scroll says what it is and asks; the wand is named whole.
  int identify = NO_SLOT;
  for (int slot = 0; slot < pack.count; ++slot)
    if (pack.inventory[slot].category == CAT_SCROLL1 && pack.inventory[slot].flags == (1u << 3)) identify = slot;
  ASSERT_NE(identify, NO_SLOT);
  run(read_command, std::string(1, static_cast<char>('a' + identify)) + " " + static_cast<char>('a' + wand));
  EXPECT_TRUE(shown("This is an identify scroll."));
  wand = slot_of(CAT_WAND);
  EXPECT_TRUE(is_identified(pack.inventory[wand]));
  EXPECT_NE(flavor_known(pack.inventory[wand]), 0);
  EXPECT_NE(name_of(wand).find("Stone-to-Mud (1 charges)"), std::string::npos) << name_of(wand);
  // The scroll is known now, and one of the two is left.
  for (int slot = 0; slot < pack.count; ++slot) {
    if (pack.inventory[slot].category == CAT_SCROLL1 && pack.inventory[slot].flags == (1u << 3)) {
      EXPECT_EQ(pack.inventory[slot].count, 1);
      EXPECT_NE(flavor_known(pack.inventory[slot]), 0);
    }
  }

  // Recharging: power 60 on a level-12 wand with 1 charge gives t = 97, a
  // failure only on a draw of 1 in 9; the charges become unknown again.
  int recharge = NO_SLOT;
  for (int slot = 0; slot < pack.count; ++slot)
    if (pack.inventory[slot].category == CAT_SCROLL1 && pack.inventory[slot].flags == (1u << 24)) recharge = slot;
  ASSERT_NE(recharge, NO_SLOT);
  ASSERT_TRUE(steer([] { return random_upto(9) != 1; }));
  run(read_command, std::string(1, static_cast<char>('a' + recharge)) + " " + static_cast<char>('a' + wand));
  EXPECT_TRUE(shown("This is a Recharge-Item scroll."));
  wand = slot_of(CAT_WAND);
  ASSERT_NE(wand, NO_SLOT);
  EXPECT_GT(pack.inventory[wand].special, 1);
  EXPECT_FALSE(is_identified(pack.inventory[wand]));

  // Rations of 5000 from 5000: 10000 is not yet full, 15000 is, and 20000
  // bloats.
  player.condition.food = 5000;
  const char* after[] = {nullptr, "You are full.", "You are bloated from overeating."};
  for (const char* message : after) {
    const int ration = slot_of(CAT_FOOD);
    ASSERT_NE(ration, NO_SLOT);
    run(eat_command, std::string(1, static_cast<char>('a' + ration)));
    EXPECT_EQ(turn.free_turn, 0);
    if (message != nullptr) {
      EXPECT_TRUE(shown(message)) << message;
    }
  }
  // 20000 is 5000 past the limit, the whole last meal: of it only a
  // fiftieth is kept.
  EXPECT_EQ(player.condition.food, 15000 + 100);
  EXPECT_EQ(player.condition.slow_count, 100);
  EXPECT_EQ(slot_of(CAT_FOOD), NO_SLOT);
}

}  // namespace
