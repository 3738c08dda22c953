#include <string>

#include "objects/inventory_fixture.h"
#include "objects/inventory_lists.h"
#include "objects/inventory_screens.h"
#include "objects/starting_kit.h"
#include "player/options.h"
#include "player/turn.h"

namespace {

using namespace inventory_kinds;

// The warrior's kit, as it sorts, and the lengths of its list lines:
//   "  a) 5 Rations of Food."                           23
//   "  b) Soft Leather Armor [8,+0]."                   31
//   "  c) a Cloak [1,+0]."                              20
//   "  d) a Dagger (Stiletto) (1d4) (+0,+0)."           39
//   "  e) 5 Wooden Torches with 4000 turns of light."   47
// so the list stands at column 79 - 47 = 32, or 79 - 56 = 23 with weights.
class InventoryScreensTest : public InventoryFixture {
 protected:
  void SetUp() override {
    InventoryFixture::SetUp();
    player.record.class_index = 0;
    give_starting_kit();
  }
};

TEST_F(InventoryScreensTest, StartingKitIsSortedKnownAndWeighed) {
  ASSERT_EQ(pack.count, 5);
  const uint16_t kinds[] = {STORE_RATIONS, SOFT_LEATHER, CLOAK, STILETTO, STORE_TORCHES};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(pack.inventory[i].kind_index, kinds[i]) << i;
    EXPECT_NE(pack.inventory[i].ident & IDENT_STORE, 0) << i;
    EXPECT_NE(pack.inventory[i].ident & IDENT_KNOWN, 0) << i;
  }
  EXPECT_NE(pack.inventory[3].ident & IDENT_SHOW_HITDAM, 0);
  EXPECT_EQ(pack.inventory[0].ident & IDENT_SHOW_HITDAM, 0);
  EXPECT_EQ(pack.equip_count, 0);
  EXPECT_EQ(pack.carried_weight, 50 + 80 + 10 + 12 + 150);
  for (uint8_t spell : player.spell_order) EXPECT_EQ(spell, SPELL_ORDER_EMPTY);

  player.record.class_index = 1;  // a mage: the book sorts first
  give_starting_kit();
  EXPECT_EQ(pack.count, 5);
  EXPECT_EQ(pack.inventory[0].kind_index, MAGE_BOOK);
  EXPECT_EQ(pack.carried_weight, 30 + 50 + 10 + 12 + 150);
}

TEST_F(InventoryScreensTest, PackListLayout) {
  EXPECT_EQ(show_pack(0, pack.count - 1, false, 79, nullptr), 32);
  EXPECT_EQ(row(1), pad(32, "  a) 5 Rations of Food."));
  EXPECT_EQ(row(2), pad(32, "  b) Soft Leather Armor [8,+0]."));
  EXPECT_EQ(row(3), pad(32, "  c) a Cloak [1,+0]."));
  EXPECT_EQ(row(4), pad(32, "  d) a Dagger (Stiletto) (1d4) (+0,+0)."));
  EXPECT_EQ(row(5), pad(32, "  e) 5 Wooden Torches with 4000 turns of light."));
  EXPECT_EQ(row(6), "");

  // Never right of the column given; a mask leaves out what it does not mark.
  blank_screen();
  const bool mask[PACK_SIZE] = {false, true, false, true};
  EXPECT_EQ(show_pack(0, pack.count - 1, false, 10, mask), 10);
  EXPECT_EQ(row(1), pad(10, "  b) Soft Leather Armor [8,+0]."));
  EXPECT_EQ(row(2), pad(10, "  d) a Dagger (Stiletto) (1d4) (+0,+0)."));
  EXPECT_EQ(row(3), "");
}

TEST_F(InventoryScreensTest, PackListWithWeights) {
  EXPECT_EQ(show_pack(0, pack.count - 1, true, 79, nullptr), 23);
  EXPECT_EQ(row(1), pad(23, "  a) 5 Rations of Food.") + pad(71 - 23 - 23, "  5.0 lb"));
  EXPECT_EQ(row(3), pad(23, "  c) a Cloak [1,+0].") + pad(71 - 23 - 20, "  1.0 lb"));
  EXPECT_EQ(row(4), pad(23, "  d) a Dagger (Stiletto) (1d4) (+0,+0).") + pad(71 - 23 - 39, "  1.2 lb"));
  EXPECT_EQ(row(5), pad(23, "  e) 5 Wooden Torches with 4000 turns of light.") + pad(71 - 23 - 47, " 15.0 lb"));
}

TEST_F(InventoryScreensTest, ALongNameIsCutAndTheListMeetsTheLeftEdge) {
  // "a Two-Handed Sword (Zweihander) of Dragon Slaying (4d6) (+10,+10)
  // {damned abcdefghijkl}." is 88 characters; the list keeps 76.
  item_record sword = make(ZWEIHANDER);
  sword.ego_index = 45;
  sword.to_hit = 10;
  sword.to_dam = 10;
  sword.ident = IDENT_KNOWN | IDENT_SHOW_HITDAM | IDENT_SENSED_CURSED;
  std::strcpy(sword.inscription, "abcdefghijkl");
  reset_inventory_state();
  ASSERT_EQ(add(sword), 0);
  EXPECT_EQ(show_pack(0, 0, false, 79, nullptr), 0);
  EXPECT_EQ(row(1), "a) a Two-Handed Sword (Zweihander) of Dragon Slaying (4d6) (+10,+10) {damned ab");
}

TEST_F(InventoryScreensTest, EquipmentListLayout) {
  // "  a) Wielding      : " is 21 characters, the dagger 34: column 24.
  put_on(pack.inventory[3], SLOT_WEAPON);
  put_on(pack.inventory[2], SLOT_CLOAK);
  for (int r = 1; r <= 4; ++r) put_text("################################################", r, 30);
  EXPECT_EQ(show_equipment(false, 79), 24);
  EXPECT_EQ(row(1), pad(24, "  a) Wielding      : a Dagger (Stiletto) (1d4) (+0,+0)."));
  EXPECT_EQ(row(2), pad(24, "  b) About body    : a Cloak [1,+0]."));
  EXPECT_EQ(row(3), "");  // the line after the list is cleared
  EXPECT_EQ(row(4), pad(30, "################################################"));

  pack.heavy_weapon = 1;
  EXPECT_EQ(show_equipment(false, 79), 24);
  EXPECT_EQ(row(1), pad(24, "  a) Just lifting  : a Dagger (Stiletto) (1d4) (+0,+0)."));
}

TEST_F(InventoryScreensTest, InventoryListShowsItsHeaderAndWaitsForACommand) {
  headless_set_keys("\x1b");
  inventory_command('i');
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_EQ(screen_row(0, 0), "You are carrying 30.2 pounds. In your pack there is -");
  EXPECT_EQ(screen_row(0, 1), pad(32, "  a) 5 Rations of Food."));
  EXPECT_EQ(screen_row(0, 6), pad(60, "e/i/t/w/x/d/?/ESC:"));
  // Leaving puts back what the list covered, and listing took no time.
  EXPECT_EQ(row(1), "");
  EXPECT_EQ(turn.free_turn, 1);
  EXPECT_EQ(turn.inventory_command_pending, 0);

  opt.show_weights = 1;
  screens.clear();
  headless_set_keys("\x1b");
  inventory_command('i');
  // Strength 10 and 150 pounds of body: a capacity of 1450 tenths.
  EXPECT_EQ(screen_row(0, 0),
            "You are carrying 30.2 pounds. Your capacity is 145.0 pounds. In your pack is -");
}

TEST_F(InventoryScreensTest, HelpAndEquipmentListsFromTheCommandPrompt) {
  put_on(pack.inventory[2], SLOT_CLOAK);
  headless_set_keys("e?\x1b");
  inventory_command('i');
  ASSERT_EQ(screens.size(), 3u);
  EXPECT_EQ(screen_row(1, 0), "You are using -");
  // The equipment list keeps to the left of the pack list before it.
  EXPECT_EQ(screen_row(1, 1), pad(32, "  a) About body    : a Cloak [1,+0]."));
  EXPECT_EQ(screen_row(1, 2), pad(60, "e/i/t/w/x/d/?/ESC:"));
  EXPECT_EQ(screen_row(1, 3), "");  // the rest of the pack list is gone
  EXPECT_EQ(screen_row(2, 0), "Allowed commands:");
  EXPECT_EQ(screen_row(2, 1), pad(32, "  ESC: exit"));
  EXPECT_EQ(screen_row(2, 2), pad(32, "  w  : wear or wield object"));
  EXPECT_EQ(screen_row(2, 7), pad(32, "  e  : list used equipment"));
  EXPECT_EQ(screen_row(2, 8), pad(60, "e/i/t/w/x/d/?/ESC:"));
}

TEST_F(InventoryScreensTest, HelpStandsAtColumn52AtMost) {
  headless_set_keys("\x1b");
  inventory_command('?');
  EXPECT_EQ(screen_row(0, 1), pad(52, "  ESC: exit"));
  EXPECT_EQ(screen_row(0, 4), pad(52, "  d  : drop object"));
}

TEST_F(InventoryScreensTest, RefusalsTakeNoTime) {
  struct refusal {
    uint8_t key;
    const char* text;
  };
  // clang-format off
  const refusal cases[] = {
    {'e', "You are not using any equipment."},
    {'t', "You are not using any equipment."},
    {'x', "But you are wielding no weapons."},
  };
  // clang-format on
  for (const refusal& c : cases) {
    SCOPED_TRACE("row " + std::to_string(&c - &cases[0]));
    headless_set_keys("");
    term.message_pending = 0;
    inventory_command(c.key);
    EXPECT_EQ(row(0), c.text);
    EXPECT_EQ(turn.free_turn, 1);
  }
  reset_inventory_state();
  term.message_pending = 0;
  inventory_command('d');
  EXPECT_EQ(row(0), "But you're not carrying anything.");
  term.message_pending = 0;
  inventory_command('w');
  EXPECT_EQ(row(0), "You have nothing to wear or wield.");
}

}  // namespace
