/*
 * Reads scrolls through the read command with scripted keys and checks the messages, the changed
 * world or equipment, the turn flag and the flavor marks. The table test rebuilds the hall, pack,
 * equipment and player condition for every row, since a scroll may move the player, add monsters
 * or objects, or change worn items. Scrolls that ask a question, need a target or can be refused
 * have tests of their own. Where a result hangs on dice, steer() first puts the generator in a
 * state whose next draws satisfy the given condition, and the command then makes those same draws.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "magic/devices_fixture.h"
#include "magic/scrolls.h"
#include "objects/naming.h"
#include "support/steer.h"
#include "world/floor_list.h"

namespace {

class Scrolls : public DevicesTest {
 protected:
  // The category check matters here: Light, for one, is the name of a scroll and also of a wand. A
  // missing name records a failure but does not stop the test, and KIND_NOTHING is returned.
  static uint16_t scroll(const char* name) {
    for (uint16_t k = 0; k < OBJECT_KIND_COUNT; ++k) {
      const object_kind& row = object_kind_table[k];
      if ((row.category == CAT_SCROLL1 || row.category == CAT_SCROLL2) && std::strcmp(row.name, name) == 0) return k;
    }
    ADD_FAILURE() << "no scroll " << name;
    return KIND_NOTHING;
  }
  // Returns the slot pack_add() chose. Tests that script a letter for the item depend on that
  // slot, so those with several items assert it before sending keys.
  static int carry_scroll(const char* name, int count = 1) {
    item_record item;
    make_item(item, scroll(name));
    item.count = static_cast<uint8_t>(count);
    return pack_add(item);
  }
  // Writes straight into the equipment slot, bypassing the wear command. The slot must be empty
  // beforehand, or equip_count would count the replaced piece as well. Bonuses are not applied to
  // the player; a test that needs them calls apply_item_bonuses() itself.
  static void wear(const char* name, uint8_t category, int slot) {
    item_record item;
    make_item(item, kind_named(name, category));
    pack.inventory[slot] = item;
    ++pack.equip_count;
  }
  // Equipment occupies the slots from PACK_SIZE up to INVENTORY_SIZE, behind the carried items.
  // The count is reset along with the slots so that the two agree. Bonuses already given to the
  // player are not taken back here.
  static void take_everything_off() {
    for (int slot = PACK_SIZE; slot < INVENTORY_SIZE; ++slot) blank_item(pack.inventory[slot]);
    pack.equip_count = 0;
  }
  static std::string bare_name(int slot) {
    char name[OBJDES_SIZE];
    objdes(name, pack.inventory[slot], 0);
    return name;
  }
};

// The message is a std::string because some rows build it from an item's name. Setup and effect
// are run later by the loop, setup before the scroll is carried and effect after it has been read.
struct scroll_case {
  const char* kind;
  std::function<void()> setup;
  std::string message;  // empty: none of its own to look for
  bool known;
  std::function<bool()> effect;
  std::string keys = "a";  // the scroll, then answers to its questions
};

TEST_F(Scrolls, EachKindDoesWhatItSays) {
  // Refers to the global condition, which the loop resets by assignment, so the reference held by
  // the lambdas stays good from row to row.
  player_condition_type& c = player.condition;
  // Filled in by kobold_near when a row's setup runs and read by that row's effect, which is why
  // both capture it by reference.
  int16_t target = 0;
  // Puts the kobold three columns to the right of the player. A monster_top of 2 stands for a list
  // without monsters in these rows: genocide has to bring it back to 2, and summoning has to push
  // it above 2.
  auto kobold_near = [&] { target = add_monster(START_ROW, START_COL + 3, kobold(), true); };
  auto dagger = [] { wear("& Dagger (Main Gauche)", CAT_SWORD, SLOT_WEAPON); };
  auto cloak = [] { wear("& Cloak", CAT_CLOAK, SLOT_CLOAK); };
  // Returns a copy of whatever is in the slot at the time of the call, so an effect that calls it
  // after the read sees the changed item.
  auto weapon = [] { return pack.inventory[SLOT_WEAPON]; };
  auto worn_cloak = [] { return pack.inventory[SLOT_CLOAK]; };
  const std::string dagger_name = "Dagger (Main Gauche)";
  const std::string cloak_name = "Cloak";
  // clang-format off
  const scroll_case cases[] = {
      {"Enchant Weapon To-Hit", dagger, "Your " + dagger_name + " glows faintly!", true,
       [&] { return weapon().to_hit == 1 && weapon().to_dam == 0; }},
      {"Enchant Weapon To-Hit", [] {}, "", false, [] { return true; }},
      {"Enchant Weapon To-Dam", dagger, "Your " + dagger_name + " glows faintly!", true,
       [&] { return weapon().to_dam == 1; }},
      {"Enchant Armor", [&] { cloak(); pack.inventory[SLOT_CLOAK].flags = PROP_CURSED; },
       "Your " + cloak_name + " glows faintly!", true,
       [&] { return worn_cloak().to_ac == 1 && (worn_cloak().flags & PROP_CURSED) == 0; }},
      {"Remove Curse", [&] { cloak(); pack.inventory[SLOT_CLOAK].flags = PROP_CURSED; },
       "You feel as if someone is watching over you.", true, [&] { return worn_cloak().flags == 0; }},
      {"Remove Curse", [] {}, "", false, [] { return true; }},
      {"Light", [] {}, "You are surrounded by a white light.", true, [] { return true; }},
      {"Summon Monster", [] {}, "", true, [] { return lists.monster_top > 2; }},
      {"Phase Door", [] {}, "", true, [] { return player.row != START_ROW || player.col != START_COL; }},
      {"Teleport", [] {}, "", true, [] { return player.row != START_ROW || player.col != START_COL; }},
      {"Teleport Level", [] { player.dungeon_level = 5; }, "", true,
       [] { return (player.dungeon_level == 4 || player.dungeon_level == 6) && turn.leave_level_flag != 0; }},
      // From the town the only way is down.
      {"Teleport Level", [] { player.dungeon_level = 0; }, "", true, [] { return player.dungeon_level == 1 && turn.leave_level_flag != 0; }},
      {"Monster Confusion", [] {}, "Your hands begin to glow.", true, [&] { return c.confusing_touch == 1; }},
      {"Monster Confusion", [&] { c.confusing_touch = 1; }, "", false, [&] { return c.confusing_touch == 1; }},
      {"Magic Mapping", [] {}, "", true, [] { return true; }},
      {"Rune of Protection", [] {}, "", true,
       [] { return lists.floor_item_list[cave.grid[START_ROW][START_COL].object_slot].kind_index == KIND_WARDING_RUNE; }},
      {"Treasure Detection", [] {}, "", false, [] { return true; }},
      {"Object Detection", [] {}, "", false, [] { return true; }},
      {"Trap Detection", [] {}, "", false, [] { return true; }},
      {"Door/Stair Location", [] {}, "", false, [] { return true; }},
      {"Mass Genocide", kobold_near, "This is a mass genocide scroll.", true, [] { return lists.monster_top == 2; }},
      {"Mass Genocide", [] {}, "This is a mass genocide scroll.", false, [] { return true; }},
      {"Detect Invisible", [] {}, "", false, [] { return true; }},
      {"Aggravate Monster", kobold_near, "There is a high pitched humming noise.", true,
       [&] { return lists.monster_list[target].speed == 1; }},
      // No monster can speed up: nothing shown, only tried.
      {"Aggravate Monster", [] {}, "", false, [] { return true; }},
      {"Trap Creation", [] {}, "", true,
       [] { return lists.floor_item_list[cave.grid[START_ROW][START_COL + 1].object_slot].category == CAT_HIDDEN_TRAP; }},
      {"Trap/Door Destruction", [] {}, "", false, [] { return true; }},
      {"Door Creation", [] {}, "", true,
       [] { return lists.floor_item_list[cave.grid[START_ROW][START_COL + 1].object_slot].category == CAT_CLOSED_DOOR; }},
      {"Genocide", kobold_near, "This is a genocide scroll.", true, [] { return lists.monster_top == 2; }, "a k"},
      {"Darkness",
       [] {
         // Turns the player's cell and its eight neighbours into corridor before the scroll is
         // read. The row then checks the permanent light on the player's own cell only.
         for (int y = START_ROW - 1; y <= START_ROW + 1; ++y)
           for (int x = START_COL - 1; x <= START_COL + 1; ++x) cave.grid[y][x].feature = FEAT_CORRIDOR;
       },
       "Darkness surrounds you.", true, [] { return (cave.grid[START_ROW][START_COL].flags & CELL_PERM_LIT) == 0; }},
      {"Protection from Evil", [] {}, "", true, [&] { return c.protect_evil_count > 0; }},
      {"Create Food", [] {}, "You feel something roll beneath your feet.", true,
       [] { return lists.floor_item_list[cave.grid[START_ROW][START_COL].object_slot].kind_index == KIND_MAGIC_FOOD; }},
      {"Dispel Undead", [] {}, "", false, [] { return true; }},
      {"*Enchant Weapon*", dagger, "Your " + dagger_name + " glows brightly!", true,
       [&] { return weapon().to_hit >= 1 && weapon().to_dam >= 1; }},
      {"Curse Weapon", [&] { dagger(); pack.inventory[SLOT_WEAPON].ego_index = 7; }, "Your " + dagger_name + " glows black, fades.",
       true,
       [&] {
         // The flags must equal PROP_CURSED exactly, so other properties have to be gone too. The
         // setup gives the dagger a nonzero ego_index, since otherwise the check for 0 would prove
         // nothing.
         return weapon().flags == PROP_CURSED && weapon().ego_index == 0 && weapon().to_hit <= -2 && weapon().to_dam <= -2;
       }},
      {"*Enchant Armor*", cloak, "Your " + cloak_name + " glows brightly!", true, [&] { return worn_cloak().to_ac >= 2; }},
      {"Curse Armor", cloak, "Your " + cloak_name + " glows black, fades.", true,
       [&] { return worn_cloak().flags == PROP_CURSED && worn_cloak().to_ac <= -2; }},
      {"Curse Armor", [] {}, "", false, [] { return true; }},
      {"Summon Undead", [] {}, "", true, [] { return lists.monster_top > 2; }},
      {"Blessing", [] {}, "", true, [&] { return c.blessed_count >= 7 && c.blessed_count <= 18; }},
      {"Holy Chant", [] {}, "", true, [&] { return c.blessed_count >= 13 && c.blessed_count <= 36; }},
      {"Holy Prayer", [] {}, "", true, [&] { return c.blessed_count >= 25 && c.blessed_count <= 72; }},
      {"Word-of-Recall", [] {}, "The air about you becomes charged.", true,
       [&] { return c.recall_count >= 26 && c.recall_count <= 55; }},
      // A recall already pending keeps its time.
      {"Word-of-Recall", [&] { c.recall_count = 10; }, "The air about you becomes charged.", true,
       [&] { return c.recall_count == 10; }},
      {"*Destruction*", [] {}, "There is a searing blast of light!", true, [&] { return c.blind_count >= 11; }},
  };
  // clang-format on
  for (const auto& row : cases) {
    SCOPED_TRACE(std::string(row.kind) + (row.known ? " noticed" : " unnoticed"));
    // The resets come before the row's setup, which may override them: the Teleport Level rows set
    // a level of 5 or 0 in place of the 1 given below.
    fresh_hall();
    player.dungeon_level = 1;
    // Cleared so that a flag left by one Teleport Level row cannot satisfy the check of the next.
    turn.leave_level_flag = 0;
    reset_flavors_state();
    empty_pack();
    take_everything_off();
    player.condition = player_condition_type{};
    // Runs before the scroll is added, so worn items, monsters and timers are in place when the
    // command starts.
    row.setup();
    // Two are carried so that one remains to show the flavor marks. It is the only item in the
    // pack, so the letter a picks it.
    const int slot = carry_scroll(row.kind, 2);
    // The default keys only choose the scroll. Genocide adds a blank and a k, to get past its
    // message and then to name what is to be wiped out.
    run(read_command, row.keys);
    EXPECT_EQ(turn.free_turn, 0);
    if (!row.message.empty()) {
      EXPECT_TRUE(shown(row.message)) << row.message;
    }
    // For rows whose effect just returns true, the real checks are the message, the turn and the
    // flavor marks.
    EXPECT_TRUE(row.effect());
    ASSERT_EQ(pack.count, 1);
    EXPECT_EQ(pack.inventory[slot].count, 1);
    EXPECT_EQ(flavor_known(pack.inventory[slot]) != 0, row.known);
    EXPECT_EQ(flavor_tried(pack.inventory[slot]), !row.known);
  }
}

TEST_F(Scrolls, RefusalsInOrderTakeNoTime) {
  // The early rows pile up several hindrances so that the message shows which one is checked
  // first. The blind reader is also in the dark and confused, and the one in the dark is also
  // confused; all three do carry a scroll.
  const struct {
    const char* what;
    int16_t blind;
    bool lit;
    int16_t confused;
    bool carrying;
    bool scroll;
    const char* message;
  } cases[] = {
      {"blind", 5, false, 5, true, true, "You can't see to read the scroll."},
      {"dark", 0, false, 5, true, true, "You have no light to read by."},
      {"confused", 0, true, 5, true, true, "You are too confused to read a scroll."},
      {"empty pack", 0, true, 0, false, false, "You are not carrying anything!"},
      {"no scroll", 0, true, 0, true, false, "You are not carrying any scrolls!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    empty_pack();
    if (c.carrying) {
      // The item that is not a scroll is a wand, also named Light, so the command has to tell them
      // apart by category.
      if (c.scroll)
        (void)carry_scroll("Light");
      else
        (void)carry_device("Light", CAT_WAND, 1);
    }
    player.condition.blind_count = c.blind;
    player.condition.confusion_count = c.confused;
    if (c.lit)
      cave.grid[player.row][player.col].flags |= CELL_PERM_LIT;
    else
      cave.grid[player.row][player.col].flags &= ~(CELL_PERM_LIT | CELL_TEMP_LIT);
    run(read_command, "a");
    EXPECT_EQ(last_message(), c.message);
    EXPECT_EQ(turn.free_turn, 1);
  }
  // Clears every hindrance so that the command gets as far as asking for a scroll; ESC there must
  // cost neither the turn nor the scroll.
  player.condition = player_condition_type{};
  cave.grid[player.row][player.col].flags |= CELL_PERM_LIT;
  empty_pack();
  (void)carry_scroll("Light");
  run(read_command, "\x1b");
  EXPECT_EQ(turn.free_turn, 1);
  EXPECT_EQ(pack.count, 1);
}

TEST_F(Scrolls, IdentifyAsksForTheItemAndIsKeptWhenDeclined) {
  // Potions sort before scrolls: the potion is a, the identify scroll b.
  // The blank answers the -more- after "This is an identify scroll.".
  item_record potion;
  make_item(potion, kind_named("Heroism", CAT_POTION2));
  (void)pack_add(potion);
  const int scroll_slot = carry_scroll("Identify", 2);
  // The scripted letters below rely on this order, so a different slot has to stop the test here.
  ASSERT_EQ(scroll_slot, 1);
  run(read_command, "b a");
  EXPECT_TRUE(shown("This is an identify scroll."));
  EXPECT_NE(flavor_known(pack.inventory[0]), 0);
  EXPECT_EQ(pack.inventory[1].count, 1);
  // Reading the scroll teaches its own flavor as well as that of the potion it was used on.
  EXPECT_NE(flavor_known(pack.inventory[1]), 0);
  // ESC at the item question: the turn is spent, the scroll stays.
  run(read_command, std::string("b ") + '\x1b');
  EXPECT_EQ(turn.free_turn, 0);
  EXPECT_EQ(pack.inventory[1].category, CAT_SCROLL1);
  // Still 1, the count left by the first reading; declining used up none.
  EXPECT_EQ(pack.inventory[1].count, 1);
}

TEST_F(Scrolls, AnUnknownIdentifyScrollThatIdentifiesItselfIsFoundAgainAndUsed) {
  // A known identify scroll from the store and one found in the dungeon do
  // not stack; identifying the found one joins it to the store's stack in
  // the lower slot, and the scroll used is taken from there.
  item_record bought;
  make_item(bought, scroll("Identify"));
  bought.count = 3;
  make_store_item(bought);
  (void)pack_add(bought);
  const int found = carry_scroll("Identify", 1);
  ASSERT_EQ(pack.count, 2);
  ASSERT_EQ(found, 1);
  // The first b chooses the found scroll to read and the second names that same scroll as the item
  // to identify.
  run(read_command, "b b");
  EXPECT_EQ(pack.count, 1);
  EXPECT_EQ(pack.inventory[0].category, CAT_SCROLL1);
  // The 3 bought and 1 found make a stack of 4, and the one just read leaves 3. Taking the used
  // scroll from its old slot would miss, since that slot is empty after the merge.
  EXPECT_EQ(pack.inventory[0].count, 3);
}

TEST_F(Scrolls, RechargingNeedsADeviceAndAddsCharges) {
  (void)carry_scroll("Recharging", 2);
  run(read_command, "a");
  EXPECT_TRUE(shown("This is a Recharge-Item scroll."));
  EXPECT_TRUE(shown("You have nothing to recharge."));
  EXPECT_EQ(turn.free_turn, 0);
  // With nothing to recharge the turn is spent and the flavor learned, but neither scroll is used
  // up.
  EXPECT_EQ(pack.inventory[0].count, 2);
  EXPECT_NE(flavor_known(pack.inventory[0]), 0);

  // A level-2 wand with no charges: 60 + 50 - 2 - 0 = 108 fails only on a
  // roll of 1 in 10; otherwise it gains 2 + 1d(60 / 4 + 1) charges.
  const int wand = carry_device("Magic Missile", CAT_WAND, 0);
  ASSERT_EQ(wand, 1);
  // Rules out the one roll that would fail, so the wand survives and its charges can be checked.
  ASSERT_TRUE(steer([] { return random_upto(10) != 1; }));
  run(read_command, "a b");
  EXPECT_EQ(pack.inventory[0].count, 1);
  ASSERT_EQ(pack.inventory[wand].category, CAT_WAND);
  // The gain is 2 + 1d16, since 60 / 4 + 1 is 16. Starting from no charges, that gives 3 to 18.
  EXPECT_GE(pack.inventory[wand].special, 3);
  EXPECT_LE(pack.inventory[wand].special, 18);
}

TEST_F(Scrolls, CreateFoodOnAnObjectTakesNoTimeAndMakesNothing) {
  place_object(START_ROW, START_COL, kind_named("& Ration~ of Food", CAT_FOOD));
  (void)carry_scroll("Create Food", 2);
  run(read_command, "a");
  EXPECT_TRUE(shown("There is already an object under you."));
  EXPECT_EQ(turn.free_turn, 1);
  // The ration placed above is still the last entry in the object list, so no food was added to
  // it.
  EXPECT_EQ(lists.object_top, 2);
}

TEST_F(Scrolls, ArmourChoiceForEnchantingAndCursing) {
  // A cursed cloak wins over an uncursed shield every time.
  wear("& Cloak", CAT_CLOAK, SLOT_CLOAK);
  pack.inventory[SLOT_CLOAK].flags = PROP_CURSED;
  wear("& Small Leather Shield", CAT_SHIELD, SLOT_ARM);
  // Repeated over twenty seeds, because a single draw could pick the cloak by luck.
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    rng_set_state(seed);
    EXPECT_EQ(choose_armour(), SLOT_CLOAK) << seed;
  }
  // The curse falls on a worn piece, and on the first worn when no draw wins.
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    rng_set_state(seed);
    const int slot = choose_armour_to_curse();
    EXPECT_TRUE(slot == SLOT_CLOAK || slot == SLOT_ARM) << seed;
  }
  // One draw for each of the two worn pieces, and neither a 1, so no draw wins and the choice
  // falls back to the first worn piece, here the shield.
  ASSERT_TRUE(steer([] { return random_upto(3) != 1 && random_upto(3) != 1; }));
  EXPECT_EQ(choose_armour_to_curse(), SLOT_ARM);
  take_everything_off();
  // With nothing worn both functions must report NO_SLOT, so a caller has to test for it before
  // using the result as an index.
  EXPECT_EQ(choose_armour(), NO_SLOT);
  EXPECT_EQ(choose_armour_to_curse(), NO_SLOT);
}

TEST_F(Scrolls, CursingBootsOfSpeedTakesTheSpeedAwayFirst) {
  wear("& Pair of Soft Leather Boots", CAT_BOOTS, SLOT_FEET);
  // A reference, not a copy, so the checks after the command see what the curse did to the worn
  // item.
  item_record& boots = pack.inventory[SLOT_FEET];
  boots.flags = PROP_SPEED;
  boots.special = 1;
  // wear() gives no bonuses, so the speed is added by hand. A speed of 1 lowers speed_adjust to
  // -1.
  apply_item_bonuses(boots, 1);
  ASSERT_EQ(player.condition.speed_adjust, -1);
  (void)carry_scroll("Curse Armor");
  run(read_command, "a");
  EXPECT_TRUE(shown("Your Pair of Soft Leather Boots glows black, fades."));
  EXPECT_EQ(boots.flags, PROP_CURSED);
  // Back at 0 only if the bonus was taken off while the item still had its speed property; wiping
  // the flags first would leave the player at -1.
  EXPECT_EQ(player.condition.speed_adjust, 0);
}

TEST_F(Scrolls, AnEffectWithoutAMeaningIsReported) {
  const int slot = carry_scroll("Blessing", 2);
  // Replaces the flags on the carried stack, so the blessing the kind normally gives must not
  // happen. The scroll is used up all the same and marked as tried.
  pack.inventory[slot].flags = 1u << 31;
  run(read_command, "a");
  EXPECT_TRUE(shown("Internal error in scroll()"));
  EXPECT_EQ(player.condition.blessed_count, 0);
  EXPECT_EQ(pack.inventory[slot].count, 1);
  EXPECT_TRUE(flavor_tried(pack.inventory[slot]));
}

}  // namespace
