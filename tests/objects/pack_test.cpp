/*
 * Checks how items enter, order, stack in, weigh down and leave the pack, and how worn items are
 * named and lettered. The cases work on shared game state: add, put_on, pack_remove_one and
 * drop_item change it, check_burden turns the carried weight into slowness and a weapon penalty,
 * and messages are read back from the history. Weights are in tenths of a pound, so a 1 lb ration
 * counts 10. Keys for -more- pauses and questions have to be queued before the call that reads
 * them.
 */
#include <string>
#include <vector>

#include "objects/inventory_fixture.h"
#include "objects/naming.h"

namespace {

using namespace inventory_kinds;

class PackTest : public InventoryFixture {};

TEST_F(PackTest, SortsByDescendingCategoryThenSubKindOrArrival) {
  // Arrival order on the left; the pack sorts as described on the right.
  const uint16_t arrivals[] = {STILETTO, CLW_POTION, RATION, CLOAK, ARROW, GAIN_STR_POTION, SOFT_LEATHER, LONG_BOW,
                               MAIN_GAUCHE};
  for (uint16_t kind : arrivals) ASSERT_NE(add(make(kind)), NO_SLOT);
  // Food 80; potions 75 in order of arrival (flavored); soft armour 36;
  // cloak 32; swords 23 by ascending sub_kind; launcher 20; arrow 12.
  const uint16_t expected[] = {RATION,      CLW_POTION, GAIN_STR_POTION, SOFT_LEATHER, CLOAK,
                               MAIN_GAUCHE, STILETTO,   LONG_BOW,        ARROW};
  ASSERT_EQ(pack.count, 9);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(pack.inventory[i].kind_index, expected[i]) << "slot " << i;
  EXPECT_EQ(pack.inventory[9].category, CAT_NOTHING);
}

struct stack_case {
  const char* what;
  item_record first;
  item_record second;
  bool stacks;
  int count;  // of slot 0 when they stack
};

// The item comes by value, so the caller's record is unchanged and one arrow can serve several
// rows. A special of 0 means keep the item's own, and a count above 255 would wrap in the cast.
item_record with(item_record item, int count, int16_t special = 0) {
  item.count = static_cast<uint8_t>(count);
  if (special) item.special = special;
  return item;
}

// Each row asks pack_stacks_with and then add, which must agree. A slot's count has eight bits:
// 200 + 55 = 255 still fits, while 200 + 56 = 256 would wrap to 0, so the second lot gets a slot
// of its own.
TEST_F(PackTest, StackingTable) {
  item_record arrow = InventoryFixture::make(ARROW);
  item_record store_potion = known(CLW_POTION);
  // clang-format off
  const stack_case cases[] = {
    {"store and dungeon rations", known(STORE_RATIONS), make(RATION), true, 6},
    {"two daggers, which never stack", make(STILETTO), make(STILETTO), false, 0},
    {"arrows of one batch", with(arrow, 20), with(arrow, 10), true, 30},
    {"arrows of two batches", with(arrow, 20, 1), with(arrow, 10, 2), false, 0},
    {"counts reaching 255", with(arrow, 200), with(arrow, 55), true, 255},
    {"counts passing 255", with(arrow, 200), with(arrow, 56), false, 0},
    {"a known and an unknown flavor", store_potion, make(CLW_POTION), false, 0},
    {"two unknown flavors", make(CLW_POTION), make(CLW_POTION), true, 2},
  };
  // clang-format on
  for (const stack_case& c : cases) {
    // Without a fresh pack the first item could join or sort behind what the last row left, and
    // not land in slot 0.
    reset_inventory_state();
    ASSERT_EQ(add(c.first), 0) << c.what;
    // Asked before the second add, which raises the count in slot 0: after 200 + 55 there would be
    // no room for another 55.
    EXPECT_EQ(pack_stacks_with(pack.inventory[0], c.second), c.stacks) << c.what;
    const int slot = add(c.second);
    EXPECT_EQ(pack.count, c.stacks ? 1 : 2) << c.what;
    if (c.stacks) {
      EXPECT_EQ(slot, 0) << c.what;
      EXPECT_EQ(pack.inventory[0].count, c.count) << c.what;
    }
  }
}

TEST_F(PackTest, LearningAFlavorLetsTheStacksMeet) {
  ASSERT_EQ(add(known(CLW_POTION)), 0);
  ASSERT_EQ(add(make(CLW_POTION)), 1);
  learn_flavor(pack.inventory[1]);
  // Both now give the same flavor knowledge, so a third potion joins the
  // first stack it meets.
  EXPECT_EQ(add(make(CLW_POTION)), 0);
  EXPECT_EQ(pack.inventory[0].count, 2);
  // Learning does not merge stacks that already lie apart: slot 0 grows to two and slot 1 keeps
  // its single potion.
  EXPECT_EQ(pack.count, 2);
}

TEST_F(PackTest, AFullPackTakesOnlyWhatStacksAndNeverSpillsIntoTheWeaponSlot) {
  // Daggers do not stack, so each takes a slot of its own, and the ration then fills the last free
  // one.
  for (int i = 0; i < PACK_SIZE - 1; ++i) ASSERT_NE(add(make(STILETTO)), NO_SLOT);
  ASSERT_NE(add(make(RATION)), NO_SLOT);
  ASSERT_EQ(pack.count, PACK_SIZE);
  const item_record weapon = make(ZWEIHANDER);
  put_on(weapon, SLOT_WEAPON);
  const int32_t weight = pack.carried_weight;

  EXPECT_FALSE(pack_room_for(make(STILETTO)));
  EXPECT_FALSE(pack_room_for(make(CLOAK)));
  EXPECT_TRUE(pack_room_for(make(RATION)));

  // The ration sorts first, the daggers after; a cloak would go before the
  // daggers and push the last one out.
  EXPECT_EQ(add(make(CLOAK)), NO_SLOT);
  EXPECT_EQ(pack.count, PACK_SIZE);
  EXPECT_EQ(pack.inventory[SLOT_WEAPON].kind_index, ZWEIHANDER);
  EXPECT_EQ(pack.inventory[PACK_SIZE - 1].kind_index, STILETTO);
  EXPECT_EQ(pack.carried_weight, weight);

  EXPECT_EQ(add(make(RATION)), 0);
  EXPECT_EQ(pack.inventory[0].count, 2);
  EXPECT_EQ(pack.carried_weight, weight + 10);
}

TEST_F(PackTest, RemovingOneTakesOneOrTheWholeSlot) {
  ASSERT_EQ(add(known(STORE_RATIONS)), 0);     // 5 x 1 lb, sub_kind 90
  ASSERT_EQ(add(known(STORE_TORCHES)), 1);     // 5 x 3 lb, sub_kind 192
  ASSERT_EQ(add(with(make(TORCH), 3)), 2);     // 3 x 3 lb, sub_kind 193
  // The cloak sorts ahead of the torches, so the store torches move from slot 1 to 2 and the
  // dungeon torches from 2 to 3; the slot numbers below rest on this.
  ASSERT_EQ(add(make(CLOAK)), 1);              // 1 lb
  ASSERT_EQ(pack.carried_weight, 50 + 150 + 90 + 10);
  // Cleared so that the weight bit found below must come from pack_remove_one and not from the
  // setup.
  player.condition.status = 0;

  pack_remove_one(0);
  EXPECT_EQ(pack.inventory[0].count, 4);
  EXPECT_EQ(pack.carried_weight, 290);
  EXPECT_NE(player.condition.status & STATUS_CHECK_WEIGHT, 0u);

  pack_remove_one(2);  // the store torches keep the rest
  EXPECT_EQ(pack.inventory[2].count, 4);
  EXPECT_EQ(pack.carried_weight, 260);

  pack_remove_one(3);  // dungeon torches go whole
  EXPECT_EQ(pack.count, 3);
  EXPECT_EQ(pack.carried_weight, 170);
  EXPECT_EQ(pack.inventory[3].kind_index, KIND_NOTHING);

  pack_remove_one(1);  // the cloak: later slots move down
  EXPECT_EQ(pack.count, 2);
  EXPECT_EQ(pack.inventory[1].kind_index, STORE_TORCHES);
  EXPECT_EQ(pack.inventory[2].category, CAT_NOTHING);
  EXPECT_EQ(pack.carried_weight, 160);
}

TEST_F(PackTest, WeightIsSummedPastSixteenBits) {
  item_record heavy = make(ZWEIHANDER);  // 28 lb each
  heavy.count = 200;
  ASSERT_EQ(add(heavy), 0);
  ASSERT_EQ(add(heavy), 1);
  // 112000 is past the 65535 of an unsigned 16-bit sum, though each slot's 56000 would fit.
  EXPECT_EQ(pack.carried_weight, 2 * 200 * 280);
  // Limit 10 x 130 + 150 = 1450: 112000 / 1451 = 77 steps of slowness.
  check_burden();
  EXPECT_EQ(pack.slowness, 77);
  EXPECT_EQ(player.condition.speed_adjust, 77);
}

struct limit_case {
  uint8_t strength;
  uint16_t body_weight;
  int32_t limit;
};

// Strength counts 130 a point and the body weight is added, up to a cap of 3000: the third row
// would otherwise give 3060 and the last 15590.
TEST_F(PackTest, WeightLimitTable) {
  // clang-format off
  const limit_case cases[] = {
    {3, 100, 490},     // 3 x 130 + 100
    {18, 180, 2520},   // 18 x 130 + 180
    {22, 200, 3000},   // 2860 + 200 reaches the cap
    {118, 250, 3000},
  };
  // clang-format on
  for (const limit_case& c : cases) {
    player.stat_use[STAT_STR] = c.strength;
    player.record.weight = c.body_weight;
    EXPECT_EQ(weight_limit(), c.limit) << int{c.strength};
  }
}

struct burden_case {
  int32_t carried;
  int16_t slowness;
};

TEST_F(PackTest, OverloadStepsByFullMultiplesOfTheLimitPlusOne) {
  player.stat_use[STAT_STR] = 3;
  player.record.weight = 100;  // limit 490
  // Slowness is the weight divided by 491, the limit plus one, rounded down: 490 gives 0, 981
  // gives 1 and 982 gives 2. The order of rows matters, because a message comes when slowness
  // changes: the second, fourth and last rows speak, the third is silent.
  const burden_case cases[] = {{490, 0}, {491, 1}, {981, 1}, {982, 2}, {0, 0}};
  headless_set_keys("  ");  // the -more- of the second and third message
  for (const burden_case& c : cases) {
    SCOPED_TRACE("row " + std::to_string(&c - &cases[0]));
    pack.carried_weight = c.carried;
    check_burden();
    EXPECT_EQ(pack.slowness, c.slowness) << c.carried;
    EXPECT_EQ(player.condition.speed_adjust, c.slowness) << c.carried;
    EXPECT_EQ(player.condition.status & STATUS_CHECK_WEIGHT, 0u);
  }
  EXPECT_TRUE(history_has("Your pack is so heavy that it slows you down."));
  EXPECT_TRUE(history_has("You move more easily under the weight of your pack."));
}

TEST_F(PackTest, AHeavyWeaponIsNoticedAndForgottenWithStrength) {
  // Strength 10 lifts 150 tenths; the two-handed sword weighs 280.
  put_on(make(ZWEIHANDER), SLOT_WEAPON);
  // The second check_burden brings a second message, and this space answers the -more- before it.
  headless_set_keys(" ");
  check_burden();
  EXPECT_EQ(pack.heavy_weapon, 1);
  EXPECT_TRUE(history_has("You have trouble wielding such a heavy weapon."));
  // Shown to-hit carries 10 x 15 - 280 = -130 on top of the adjustments.
  EXPECT_EQ(player.record.shown_to_hit, player.record.to_hit_bonus - 130);

  // 19 is the lowest strength that lifts 280 tenths: 18 x 15 = 270 falls short.
  player.stat_use[STAT_STR] = 19;  // 285 tenths
  check_burden();
  EXPECT_EQ(pack.heavy_weapon, 0);
  EXPECT_TRUE(history_has("You are strong enough to wield your weapon."));
  EXPECT_EQ(player.record.shown_to_hit, player.record.to_hit_bonus);
}

TEST_F(PackTest, DroppingPutsOneOrAllUnderThePlayer) {
  ASSERT_EQ(add(known(STORE_RATIONS)), 0);
  ASSERT_TRUE(drop_item(0, false));
  const uint8_t floor = cave.grid[PLAYER_Y][PLAYER_X].object_slot;
  // Index 0 in a cell means that no object lies there.
  ASSERT_NE(floor, 0);
  EXPECT_EQ(lists.floor_item_list[floor].kind_index, STORE_RATIONS);
  EXPECT_EQ(lists.floor_item_list[floor].count, 1);
  EXPECT_EQ(pack.inventory[0].count, 4);
  EXPECT_EQ(pack.carried_weight, 40);
  EXPECT_TRUE(history_has("Dropped a Ration of Food."));

  // The dropped ration is an ordinary object: dropping the rest replaces it.
  headless_set_keys(" ");
  ASSERT_TRUE(drop_item(0, true));
  const uint8_t again = cave.grid[PLAYER_Y][PLAYER_X].object_slot;
  EXPECT_EQ(lists.floor_item_list[again].count, 4);
  // object_top is the next free index, so 2 means one object, at index 1: the first ration's entry
  // was given back when the four replaced it.
  EXPECT_EQ(lists.object_top, 2);
  EXPECT_EQ(pack.count, 0);
  EXPECT_EQ(pack.carried_weight, 0);
  EXPECT_TRUE(history_has("Dropped 4 Rations of Food."));
}

TEST_F(PackTest, DroppingNeverDestroysAStaircase) {
  // A staircase is an object too: it takes the next free index, and the cell must be pointed at it
  // by hand.
  const int16_t stair = lists.object_top++;
  make_item(lists.floor_item_list[stair], UP_STAIR);
  cave.grid[PLAYER_Y][PLAYER_X].object_slot = static_cast<uint8_t>(stair);
  ASSERT_EQ(add(make(CLOAK)), 0);

  EXPECT_FALSE(drop_item(0, true));
  EXPECT_EQ(lists.floor_item_list[cave.grid[PLAYER_Y][PLAYER_X].object_slot].category, CAT_UP_STAIR);
  EXPECT_EQ(pack.count, 1);
  EXPECT_EQ(pack.carried_weight, 10);
  EXPECT_TRUE(history_has("There's no room to drop anything here."));
}

TEST_F(PackTest, DroppingEquipmentTellsWhatWasWorn) {
  put_on(known(CLOAK), SLOT_CLOAK);
  ASSERT_TRUE(drop_item(SLOT_CLOAK, true));
  EXPECT_EQ(pack.equip_count, 0);
  EXPECT_EQ(pack.carried_weight, 0);
  EXPECT_EQ(pack.inventory[SLOT_CLOAK].category, CAT_NOTHING);
  EXPECT_EQ(lists.floor_item_list[cave.grid[PLAYER_Y][PLAYER_X].object_slot].kind_index, CLOAK);
  EXPECT_TRUE(history_has("Was wearing a Cloak [1,+0]."));
}

TEST_F(PackTest, PlacesAndLetters) {
  EXPECT_STREQ(describe_place(3), "carrying in your pack");
  EXPECT_STREQ(describe_place(SLOT_WEAPON), "wielding");
  EXPECT_STREQ(describe_place(SLOT_NECK), "wearing around your neck");
  EXPECT_STREQ(describe_place(SLOT_LEFT_HAND), "wearing on your left hand");
  EXPECT_STREQ(describe_place(SLOT_CLOAK), "wearing about your body");
  EXPECT_STREQ(describe_place(SLOT_LIGHT), "using to light the way");
  EXPECT_STREQ(describe_place(SLOT_SPARE_WEAPON), "holding ready by your side");

  put_on(make(STILETTO), SLOT_WEAPON);
  put_on(make(CLOAK), SLOT_CLOAK);
  put_on(make(TORCH), SLOT_LIGHT);
  // Letters count the filled slots and skip empty ones, so three worn items get a, b and c.
  EXPECT_EQ(equipment_letter(SLOT_WEAPON), 'a');
  EXPECT_EQ(equipment_letter(SLOT_CLOAK), 'b');
  EXPECT_EQ(equipment_letter(SLOT_LIGHT), 'c');
  EXPECT_EQ(equipment_slot_at(1), SLOT_CLOAK);
  // Positions start at 0, so with three items worn 3 is one past the end.
  EXPECT_EQ(equipment_slot_at(3), NO_SLOT);

  EXPECT_EQ(wear_slot(CAT_ARROW), SLOT_WEAPON);
  EXPECT_EQ(wear_slot(CAT_DIGGER), SLOT_WEAPON);
  EXPECT_EQ(wear_slot(CAT_GLOVES), SLOT_HANDS);
  EXPECT_EQ(wear_slot(CAT_SOFT_ARMOUR), SLOT_BODY);
  EXPECT_EQ(wear_slot(CAT_AMULET), SLOT_NECK);
  EXPECT_EQ(wear_slot(CAT_POTION1), NO_SLOT);
}

TEST_F(PackTest, ConfirmAsksWithAQuestionMark) {
  ASSERT_EQ(add(known(STORE_RATIONS)), 0);
  headless_set_keys("y");
  EXPECT_TRUE(confirm_item("Drop", 0));
  // The caller gives only the verb; the item's name, the question mark and the choices are added
  // to it.
  EXPECT_EQ(screen_row(0, 0), "Drop 5 Rations of Food? [y/n]");
  headless_set_keys("n");
  EXPECT_FALSE(confirm_item("Drop", 0));
}

}  // namespace
