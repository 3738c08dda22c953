/*
 * Exercises the functions that fill an item record from the kind table, empty it, weigh a stack
 * and decide whether two records may share a slot. Kinds are given mostly as bare row numbers, so
 * the expected values have to change together with the table. Records are built by make_item and
 * then altered one field at a time, which isolates the rule under test.
 */
#include "objects/item.h"

#include <gtest/gtest.h>

#include <cstring>

#include "data/object_kinds.h"
#include "frame/config.h"
#include "support/game_test.h"

namespace {

class ItemTest : public GameTest {};

// A record full of leftovers from whatever the slot held before.
item_record dirty_record() {
  item_record item;
  // No byte is zero, so a field that make_item skips cannot pass for a cleared one, and the
  // inscription holds no terminator.
  std::memset(&item, 0x5A, sizeof item);
  return item;
}

TEST_F(ItemTest, MakeItemCopiesTheRowAndClearsTheRest) {
  item_record item = dirty_record();
  make_item(item, 149);  // the ring of woe
  EXPECT_EQ(item.kind_index, 149);
  EXPECT_EQ(item.ego_index, 0);
  EXPECT_STREQ(item.inscription, "");
  EXPECT_EQ(item.flags, PROP_WIS | PROP_SEARCH | PROP_AGGRAVATE | PROP_TELEPORT | PROP_CURSED);
  EXPECT_EQ(item.category, CAT_RING);
  EXPECT_EQ(item.symbol, '=');
  EXPECT_EQ(item.special, -5);
  EXPECT_EQ(item.cost, 0);
  EXPECT_EQ(item.sub_kind, 17);
  EXPECT_EQ(item.count, 1);
  EXPECT_EQ(item.weight, 2);
  EXPECT_EQ(item.to_hit, 0);
  EXPECT_EQ(item.to_dam, 0);
  EXPECT_EQ(item.base_ac, 0);
  EXPECT_EQ(item.to_ac, -3);
  EXPECT_EQ(item.damage_dice[0], 0);
  EXPECT_EQ(item.damage_dice[1], 0);
  EXPECT_EQ(item.level, 50);
  EXPECT_EQ(item.ident, 0);

  // The record still holds the ring, so a second make_item has to replace every old value: to_ac
  // goes from -3 to -8 and the ring's flags drop to 0.
  make_item(item, 113);  // rusty chain mail: the armour fields and dice
  EXPECT_EQ(item.to_hit, -5);
  EXPECT_EQ(item.base_ac, 14);
  EXPECT_EQ(item.to_ac, -8);
  EXPECT_EQ(item.damage_dice[0], 1);
  EXPECT_EQ(item.damage_dice[1], 4);
  EXPECT_EQ(item.level, 26);
  EXPECT_EQ(item.flags, 0u);
}

TEST_F(ItemTest, BlankingLeavesAnEmptySlot) {
  item_record item = dirty_record();
  make_item(item, 365);
  ASSERT_TRUE(item_in_use(item));
  blank_item(item);
  EXPECT_EQ(item.kind_index, KIND_NOTHING);
  EXPECT_EQ(item.category, CAT_NOTHING);
  EXPECT_EQ(item.count, 0);
  // An empty slot is not all zeroes, so it cannot be recognised by comparing it with cleared
  // memory.
  EXPECT_EQ(item.sub_kind, 64);
  EXPECT_FALSE(item_in_use(item));
  EXPECT_STREQ(kind_name(item.kind_index), "nothing");
}

TEST_F(ItemTest, KindOutsideTheTableMakesTheEmptyObject) {
  for (uint16_t kind : {uint16_t{420}, uint16_t{999}, uint16_t{65535}}) {
    item_record item = dirty_record();
    make_item(item, kind);
    EXPECT_EQ(item.kind_index, KIND_NOTHING) << kind;
    EXPECT_FALSE(item_in_use(item)) << kind;
    // The raw number gives an empty name here, while the record made from it holds KIND_NOTHING,
    // whose name is "nothing".
    EXPECT_STREQ(kind_name(kind), "") << kind;
    EXPECT_EQ(kind_level(kind), 0) << kind;
  }
}

TEST_F(ItemTest, SecretDoorLooksLikeTheConfiguredWall) {
  item_record door;
  make_item(door, KIND_SECRET_DOOR);
  EXPECT_EQ(door.symbol, '#');
  EXPECT_EQ(door.category, CAT_SECRET_DOOR);
  // The symbol is fetched when the item is made, so the door is made again to pick up the change.
  config.wall_char = 219;  // a solid block, as a GRAPHICS line may choose
  make_item(door, KIND_SECRET_DOOR);
  EXPECT_EQ(door.symbol, 219);
  // Nothing else takes the wall's looks.
  item_record other;
  make_item(other, KIND_CLOSED_DOOR);
  EXPECT_EQ(other.symbol, '+');
}

TEST_F(ItemTest, MissilesAmongRingsAndAmuletsAreAmmunition) {
  item_record arrow, bolt;
  make_item(arrow, 144);
  make_item(bolt, 170);
  EXPECT_EQ(arrow.category, CAT_ARROW);
  EXPECT_EQ(bolt.category, CAT_BOLT);
  // Same kind of missile as the ordinary rows: they would stack if made
  // with the same serial number.
  item_record plain_arrow;
  make_item(plain_arrow, 80);
  EXPECT_TRUE(can_stack(arrow, plain_arrow));
}

TEST_F(ItemTest, StackWeightIsPerItemTimesCount) {
  item_record rations;
  make_item(rations, 344);
  EXPECT_EQ(rations.weight, 10);
  EXPECT_EQ(stack_weight(rations), 50);
  rations.count = 255;
  rations.weight = 30000;  // no overflow of the 16-bit field's product
  // 255 * 30000 = 7,650,000, so the result needs more than 16 bits as well as the product.
  EXPECT_EQ(stack_weight(rations), 7650000);
}

TEST_F(ItemTest, StackingFollowsTheSubKindClasses) {
  item_record potion, other_potion;
  make_item(potion, 237);
  make_item(other_potion, 360);  // the store's, of the same kind
  EXPECT_TRUE(can_stack(potion, other_potion));
  other_potion.count = 254;  // 255 in all is still one stack
  EXPECT_TRUE(can_stack(potion, other_potion));
  // One potion and 255 more make 256, which a one-byte count cannot hold.
  other_potion.count = 255;
  EXPECT_FALSE(can_stack(potion, other_potion));

  item_record sword, same_sword;
  make_item(sword, 45);
  make_item(same_sword, 45);
  EXPECT_FALSE(can_stack(sword, same_sword));  // below 64 never stacks

  item_record arrows, more_arrows;
  make_item(arrows, 80);
  make_item(more_arrows, 80);
  // Ammunition needs equal special values as well as an equal sub_kind: 7 and 8 stay apart, 7 and
  // 7 join.
  arrows.special = 7;
  more_arrows.special = 8;
  EXPECT_FALSE(can_stack(arrows, more_arrows));  // separate generated stacks
  more_arrows.special = 7;
  EXPECT_TRUE(can_stack(arrows, more_arrows));

  item_record bolts;
  make_item(bolts, 81);
  bolts.special = 7;
  EXPECT_FALSE(can_stack(arrows, bolts));  // same sub_kind, other category

  item_record torches, torch;
  make_item(torches, 365);
  make_item(torch, 365);
  EXPECT_TRUE(can_stack(torches, torch));
  // For torches special is the turns of light left, and one slot has a single value for the whole
  // stack.
  torch.special = 100;  // a partly burnt torch
  EXPECT_FALSE(can_stack(torches, torch));
}

// Stacking and handing out follow different limits: torches at 192 do stack but still leave the
// stack singly, and 193 is the first value that goes whole.
TEST_F(ItemTest, OnlyGroupItemsBeyondTheTorchGoWhole) {
  EXPECT_TRUE(takes_one_at_a_time(0));
  EXPECT_TRUE(takes_one_at_a_time(64));
  EXPECT_TRUE(takes_one_at_a_time(192));   // torches
  EXPECT_FALSE(takes_one_at_a_time(193));  // arrows, bolts, spikes
  EXPECT_FALSE(takes_one_at_a_time(255));
}

TEST_F(ItemTest, SpecialNamesAndKindLookups) {
  EXPECT_STREQ(special_name(0), "");
  EXPECT_STREQ(special_name(29), "of the Magi");
  EXPECT_STREQ(special_name(47), "(Locked)");
  // An index past the table reads the same as index 0, so the text alone does not tell a bad index
  // from no special name.
  EXPECT_STREQ(special_name(SPECIAL_NAME_COUNT), "");
  EXPECT_STREQ(special_name(255), "");
  EXPECT_STREQ(kind_name(KIND_UP_STAIR), "an up staircase ");
  EXPECT_EQ(kind_level(381), 75);
}

}  // namespace
