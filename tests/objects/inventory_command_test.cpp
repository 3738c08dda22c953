/*
 * Plays whole inventory commands from key strings and checks the questions, messages, pack, weight
 * and turn use that result. Each test prepares the pack or worn slots, runs command() one or more
 * times and reads the globals pack, player and turn. The recorded screens show what was asked
 * along the way, and row() what is left at the end. A command that uses the turn while a list is
 * open leaves a key in turn.inventory_command_pending, and passing that key to the next command
 * resumes the list.
 */
#include "objects/inventory_fixture.h"
#include "objects/inventory_screens.h"
#include "objects/starting_kit.h"
#include "player/turn.h"
#include "world/floor_list.h"

namespace {

using namespace inventory_kinds;

// Each command starts as the turn loop starts one: the last message seen.
class InventoryCommandTest : public InventoryFixture {
 protected:
  // The screens are cleared first, so screen_row(0, ...) is the first one recorded by this
  // command. All keys must be used up: a leftover means that a question the test expected was
  // never asked.
  static void command(uint8_t key, const char* keys) {
    term.message_pending = 0;
    screens.clear();
    headless_set_keys(keys);
    inventory_command(key);
    EXPECT_EQ(headless_keys_left(), 0u) << "keys left after " << key;
  }
};

TEST_F(InventoryCommandTest, WearingFromTheMapTakesATurn) {
  ASSERT_EQ(add(known(CLOAK)), 0);
  command('w', "a");
  EXPECT_EQ(screen_row(0, 0), "(a-a, * to list, space to break, ESC to exit) Wear/Wield which one?");
  EXPECT_EQ(pack.inventory[SLOT_CLOAK].kind_index, CLOAK);
  EXPECT_EQ(pack.count, 0);
  EXPECT_EQ(pack.equip_count, 1);
  // Wearing moves the cloak without changing the weight, because worn items count as carried.
  EXPECT_EQ(pack.carried_weight, 10);
  EXPECT_EQ(row(0), "You are wearing a Cloak [1,+0]. (a)");
  // Zero means the command used the turn; refused or abandoned commands leave 1.
  EXPECT_EQ(turn.free_turn, 0);
  EXPECT_EQ(turn.inventory_command_pending, 0);
  // The command ends by recomputing the armour.
  EXPECT_EQ(player.record.armour_class, 1);
}

// The space after the item letter answers the -more- between the two messages. Both pieces are
// still carried, so the weight remains 100, and the robe takes the pack slot that the new armour
// left.
TEST_F(InventoryCommandTest, WearingOverArmourPutsTheOldOneInThePack) {
  put_on(known(ROBE), SLOT_BODY);
  ASSERT_EQ(add(known(SOFT_LEATHER)), 0);
  command('w', "a ");
  EXPECT_EQ(pack.inventory[SLOT_BODY].kind_index, SOFT_LEATHER);
  ASSERT_EQ(pack.count, 1);
  EXPECT_EQ(pack.inventory[0].kind_index, ROBE);
  EXPECT_EQ(pack.carried_weight, 20 + 80);
  EXPECT_TRUE(history_has("Was wearing a Robe [2,+0]. (a)"));
  EXPECT_TRUE(history_has("You are wearing Soft Leather Armor [8,+0]. (a)"));
  EXPECT_EQ(player.record.armour_class, 8);
}

// The five torches weigh 150 together, and that total stays when one of them moves to the light
// slot and four remain. The 20 arrows go as a whole, which empties their slot and adds 40 to the
// weight.
TEST_F(InventoryCommandTest, OneTorchOfAStoreStackButAllTheArrows) {
  ASSERT_EQ(add(known(STORE_TORCHES)), 0);
  command('w', "a");
  EXPECT_EQ(pack.inventory[SLOT_LIGHT].count, 1);
  ASSERT_EQ(pack.count, 1);
  EXPECT_EQ(pack.inventory[0].count, 4);
  EXPECT_EQ(pack.carried_weight, 150);
  EXPECT_EQ(row(0), "Your light source is a Wooden Torch with 4000 turns of light. (a)");

  item_record arrows = known(ARROW);
  arrows.count = 20;
  ASSERT_EQ(add(arrows), 1);
  command('w', "b");
  EXPECT_EQ(pack.inventory[SLOT_WEAPON].count, 20);
  EXPECT_EQ(pack.count, 1);
  EXPECT_EQ(pack.carried_weight, 150 + 40);
}

TEST_F(InventoryCommandTest, RingsFillTheRightHandThenTheLeftThenAsk) {
  // The rings do not stack, so each gets a slot of its own and the next one to wear is always at
  // a.
  for (int i = 0; i < 3; ++i) {
    item_record ring = known(ADORNMENT_RING);
    ring.special = static_cast<int16_t>(i);  // tells them apart below
    ASSERT_NE(add(ring), NO_SLOT);
  }
  command('w', "a");
  EXPECT_EQ(pack.inventory[SLOT_RIGHT_HAND].special, 0);
  command('w', "a");
  EXPECT_EQ(pack.inventory[SLOT_LEFT_HAND].special, 1);
  // A key that names no hand is refused; r takes the right hand's place.
  command('w', "axr ");
  EXPECT_EQ(screen_row(1, 0), "Put ring on which hand (l/r/L/R)?");
  EXPECT_EQ(pack.inventory[SLOT_RIGHT_HAND].special, 2);
  ASSERT_EQ(pack.count, 1);
  EXPECT_EQ(pack.inventory[0].special, 0);
  EXPECT_EQ(pack.equip_count, 2);

  // R asks before replacing; a no keeps everything in place.
  command('w', "aRn");
  EXPECT_EQ(screen_row(2, 0), "Replace a Ring of Adornment (+2)? [y/n]");
  EXPECT_EQ(pack.inventory[SLOT_RIGHT_HAND].special, 2);
  EXPECT_EQ(turn.free_turn, 1);
}

// The curse is found out by wearing the ring, which marks it and sets its cost to -1. After that,
// taking it off, replacing a cursed weapon and exchanging weapons are all refused without using a
// turn.
TEST_F(InventoryCommandTest, CursedItemsStayOn) {
  ASSERT_EQ(add(make(TELEPORT_RING)), 0);
  command('w', "a ");
  EXPECT_TRUE(history_has("Oops! It feels deathly cold!"));
  EXPECT_NE(pack.inventory[SLOT_RIGHT_HAND].ident & IDENT_SENSED_CURSED, 0);
  EXPECT_EQ(pack.inventory[SLOT_RIGHT_HAND].cost, -1);
  EXPECT_EQ(player.condition.random_teleport, 1);

  command('t', "a");
  EXPECT_EQ(row(0), "Hmmm, it seems to be cursed.");
  EXPECT_EQ(pack.equip_count, 1);
  EXPECT_EQ(turn.free_turn, 1);

  item_record weapon = make(STILETTO);
  weapon.flags = PROP_CURSED;
  put_on(weapon, SLOT_WEAPON);
  ASSERT_EQ(add(known(MAIN_GAUCHE)), 0);
  command('w', "a");
  EXPECT_EQ(row(0), "The Dagger (Stiletto) you are wielding appears to be cursed.");
  EXPECT_EQ(pack.inventory[SLOT_WEAPON].kind_index, STILETTO);
  command('x', "");
  EXPECT_EQ(row(0), "The Dagger (Stiletto) you are wielding appears to be cursed.");
  EXPECT_EQ(turn.free_turn, 1);
}

TEST_F(InventoryCommandTest, TakingOffNeedsAFreePackSlot) {
  put_on(known(CLOAK), SLOT_CLOAK);
  command('t', "a");
  EXPECT_EQ(screen_row(0, 0), "(a-a, * to list, space to break, ESC to exit) Take off which one?");
  ASSERT_EQ(pack.count, 1);
  EXPECT_EQ(pack.inventory[0].kind_index, CLOAK);
  EXPECT_EQ(pack.equip_count, 0);
  EXPECT_EQ(pack.carried_weight, 10);
  EXPECT_EQ(row(0), "Was wearing a Cloak [1,+0]. (a)");
  EXPECT_EQ(turn.free_turn, 0);

  // Starts at 1 because the cloak just taken off already fills one slot; together they fill the
  // pack.
  for (int i = 1; i < PACK_SIZE; ++i) ASSERT_NE(add(make(STILETTO)), NO_SLOT);
  put_on(known(SOFT_CAP), SLOT_HEAD);
  // No keys are given, so the refusal has to come before any question is asked.
  command('t', "");
  EXPECT_EQ(row(0), "You will have to drop something first.");
  EXPECT_EQ(pack.equip_count, 1);
  EXPECT_EQ(turn.free_turn, 1);
}

TEST_F(InventoryCommandTest, DroppingOneOfAStackOrThrowingOffEquipment) {
  ASSERT_EQ(add(known(STORE_RATIONS)), 0);
  // The n declines dropping all five but does not cancel the command: a single ration is still
  // dropped.
  command('d', "an");
  EXPECT_EQ(screen_row(0, 0), "(a-a, * to list, space to break, ESC to exit) Drop which one?");
  EXPECT_EQ(screen_row(1, 0), "Drop all 5 Rations of Food? [y/n]");
  EXPECT_EQ(pack.inventory[0].count, 4);
  EXPECT_EQ(lists.floor_item_list[cave.grid[PLAYER_Y][PLAYER_X].object_slot].count, 1);
  EXPECT_EQ(row(0), "Dropped a Ration of Food.");
  EXPECT_EQ(turn.free_turn, 0);

  // Something lies here now.
  command('d', "");
  EXPECT_EQ(row(0), "There's no room to drop anything here.");
  EXPECT_EQ(turn.free_turn, 1);

  (void)delete_floor_object(PLAYER_Y, PLAYER_X);
  put_on(known(CLOAK), SLOT_CLOAK);
  // The slash switches the question from the pack to the worn items, and a then picks the cloak.
  command('d', "/a");
  EXPECT_EQ(screen_row(0, 0), "(a-a, * to list, / for Equip, space to break, ESC to exit) Drop which one?");
  EXPECT_EQ(screen_row(1, 0), "(a-a, * to list, / for Inven, space to break, ESC to exit) Throw off which one?");
  EXPECT_EQ(pack.equip_count, 0);
  EXPECT_EQ(lists.floor_item_list[cave.grid[PLAYER_Y][PLAYER_X].object_slot].kind_index, CLOAK);
  EXPECT_EQ(row(0), "Was wearing a Cloak [1,+0].");
  // Four rations at 10 each; the cloak's weight has gone with it.
  EXPECT_EQ(pack.carried_weight, 40);
}

TEST_F(InventoryCommandTest, DroppingTheLastThingZeroesTheWeight) {
  ASSERT_EQ(add(known(CLOAK)), 0);
  // The cloak weighs 10, so plain subtraction would leave 3. With nothing carried the weight must
  // be set to 0 outright.
  pack.carried_weight = 13;  // drifted by some earlier mistake
  command('d', "a");
  EXPECT_EQ(pack.count, 0);
  EXPECT_EQ(pack.carried_weight, 0);
}

// The strength bonus belongs to the wielded slot only: it falls to 0 when the sword becomes the
// spare and returns to 1 with the second exchange.
TEST_F(InventoryCommandTest, ExchangingWeaponsMovesTheirBonuses) {
  item_record sword = known(STILETTO);
  sword.flags = PROP_STR;
  sword.special = 1;
  put_on(sword, SLOT_WEAPON);
  ASSERT_EQ(player.stat_mod[STAT_STR], 1);
  command('x', "");
  EXPECT_EQ(pack.inventory[SLOT_SPARE_WEAPON].kind_index, STILETTO);
  EXPECT_EQ(pack.inventory[SLOT_WEAPON].category, CAT_NOTHING);
  EXPECT_EQ(player.stat_mod[STAT_STR], 0);
  EXPECT_EQ(row(0), "No primary weapon.");
  EXPECT_EQ(turn.free_turn, 0);
  command('x', "");
  EXPECT_EQ(player.stat_mod[STAT_STR], 1);
  EXPECT_EQ(row(0), "Primary weapon   : a Dagger (Stiletto) (1d4) (+1 to STR).");
}

TEST_F(InventoryCommandTest, ACommandTakingATurnUnderAListComesBack) {
  player.record.class_index = 0;
  give_starting_kit();
  // The pack list, then w; the wearables are b..e. Wearing the cloak takes
  // the turn, and its message is acknowledged before the list goes.
  command('i', "wc ");
  EXPECT_EQ(screen_row(1, 0), "(b-e, space to break, ESC to exit) Wear/Wield which one?");
  EXPECT_EQ(screen_row(2, 0), "You are wearing a Cloak [1,+0]. (a) -more-");
  EXPECT_EQ(pack.inventory[SLOT_CLOAK].kind_index, CLOAK);
  EXPECT_EQ(turn.inventory_command_pending, 'w');
  EXPECT_EQ(turn.free_turn, 0);
  EXPECT_EQ(row(1), "");

  // Next turn: the list is back, and so is the question.
  command(turn.inventory_command_pending, "\x1b\x1b");
  EXPECT_EQ(screen_row(0, 0), "(b-d, space to break, ESC to exit) Wear/Wield which one?");
  EXPECT_EQ(screen_row(0, 1), pad(32, "  a) 5 Rations of Food."));
  EXPECT_EQ(screen_row(0, 4), pad(32, "  d) 5 Wooden Torches with 4000 turns of light."));
  EXPECT_EQ(screen_row(1, 0), "You are carrying 30.2 pounds. In your pack there is -");
  EXPECT_EQ(turn.inventory_command_pending, 0);
  EXPECT_EQ(turn.free_turn, 1);

  // A drop ends the selection: what comes back is the list alone.
  command('i', "day ");
  EXPECT_EQ(turn.inventory_command_pending, ' ');
  command(turn.inventory_command_pending, "\x1b");
  // Five rations at 10 tenths of a pound each take 5.0 from the 30.2 shown before.
  EXPECT_EQ(screen_row(0, 0), "You are carrying 25.2 pounds. In your pack there is -");
  EXPECT_EQ(turn.inventory_command_pending, 0);
}

TEST_F(InventoryCommandTest, SpaceAtTheQuestionShowsTheMatchingList) {
  player.record.class_index = 0;
  give_starting_kit();
  // The space opens the list of items that fit the question, and ESC closes it without using a
  // turn. The question itself is screen 0, so the list is screen 1.
  command('w', " \x1b");
  // The wearables b..e of the kit, at column 32 as the torches need.
  EXPECT_EQ(screen_row(1, 0), "You could wield -");
  EXPECT_EQ(screen_row(1, 1), pad(32, "  b) Soft Leather Armor [8,+0]."));
  EXPECT_EQ(screen_row(1, 4), pad(32, "  e) 5 Wooden Torches with 4000 turns of light."));
  EXPECT_EQ(screen_row(1, 5), pad(60, "e/i/t/w/x/d/?/ESC:"));
  EXPECT_EQ(turn.free_turn, 1);
}

}  // namespace
