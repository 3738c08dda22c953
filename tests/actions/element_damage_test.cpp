/*
 * Strikes a test player with fire, cold, lightning, acid, poison and gas, and checks the hit
 * points lost, the armour and pack items harmed, and the messages shown. Items go straight into
 * the worn slots or through the pack, and compute_bonuses turns worn flags into resistances where
 * a test needs them. Chance is fixed by steer, which leaves the generator at a state whose next
 * draws satisfy the given condition, so it has to come right before the call under test. The
 * player starts with 500 hit points, and tests that strike more than once set them back in
 * between.
 */
#include "actions/element_damage.h"

#include <string>
#include <vector>

#include "creatures/monster_attack_fixture.h"
#include "objects/naming.h"
#include "support/steer.h"

namespace {

class ElementDamage : public MonsterAttackTest {
 protected:
  // An item of the kind worn in the slot; returns it.
  item_record& wear(int slot, const char* name, uint8_t category) {
    // Writes the slot directly, past the game's own wielding code, so the count of worn items must
    // be raised by hand. Resistances do not follow until compute_bonuses runs.
    make_item(pack.inventory[slot], kind_named(name, category));
    ++pack.equip_count;
    return pack.inventory[slot];
  }
  // Returns the pack slot the item went to. The count is narrowed to a byte, so it must stay below
  // 256.
  int carry(const char* name, uint8_t category, int count = 1) {
    item_record item;
    make_item(item, kind_named(name, category));
    item.count = static_cast<uint8_t>(count);
    return pack_add(item);
  }
};

struct reduction_case {
  const char* what;
  void (*strike)(int16_t, const char*);
  // Pointers to members let a row name the field to switch on, so one loop can serve permanent and
  // timed resistances alike.
  uint8_t player_condition_type::*resist;  // null for none
  int16_t player_condition_type::*timed;   // null for none
  int16_t damage;
  int16_t expected;
};

// Two resistances divide twice: 100 / 3 = 33, then 33 / 3 = 11. A potion alone on 50 gives 16, the
// fraction dropped.
TEST_F(ElementDamage, ResistancesDivideByThreeEachTruncating) {
  // clang-format off
  const reduction_case cases[] = {
    {"fire unresisted", fire_damage, nullptr, nullptr, 100, 100},
    {"fire resisted", fire_damage, &player_condition_type::resist_fire, nullptr, 100, 33},
    {"fire by item and by heat resistance", fire_damage, &player_condition_type::resist_fire,
     &player_condition_type::heat_resist_count, 100, 11},
    {"frost by item and by cold resistance", cold_damage, &player_condition_type::resist_cold,
     &player_condition_type::cold_resist_count, 100, 11},
    {"frost by a potion alone", cold_damage, nullptr, &player_condition_type::cold_resist_count, 50, 16},
    {"lightning resisted", lightning_damage, &player_condition_type::resist_lightning, nullptr, 100, 33},
  };
  // clang-format on
  for (const reduction_case& c : cases) {
    SCOPED_TRACE(c.what);
    // Condition and hit points start afresh for each row; otherwise a resistance set by one row
    // would weaken the next blow.
    player.condition = player_condition_type{};
    player.record.hp = 500;
    if (c.resist) player.condition.*c.resist = 1;
    if (c.timed) player.condition.*c.timed = 5;
    c.strike(c.damage, "a test");
    EXPECT_EQ(player.record.hp, 500 - c.expected);
  }
}

// The divisor starts at 1, and armour hit and resistance add to it: 40 / (1 + 1 + 2) = 10, hence
// 490.
TEST_F(ElementDamage, AcidIsSoftenedByTheArmourItHitsAndByResistance) {
  // Nothing worn, nothing resisted: the whole of it.
  acid_damage(40, "acid");
  EXPECT_EQ(player.record.hp, 460);

  // The one piece worn takes the blow (n = 1), an amulet's resistance adds
  // 2: a quarter.
  item_record& armour = wear(SLOT_BODY, "Soft Leather Armor", CAT_SOFT_ARMOUR);
  wear(SLOT_NECK, "Resist Acid", CAT_AMULET);
  // The amulet counts for nothing until the bonuses are worked out from what is worn; the
  // assertion below proves the set-up before acid is tried.
  compute_bonuses();
  ASSERT_EQ(player.condition.resist_acid, 1);
  player.record.hp = 500;
  mark_messages();
  acid_damage(40, "acid");
  EXPECT_EQ(player.record.hp, 490);
  EXPECT_EQ(armour.to_ac, -1);
  EXPECT_EQ(messages_since(), std::vector<std::string>{"Your Soft Leather Armor is damaged!"});

  // A piece that resists acid takes the blow unharmed, and being worn it
  // gives the resistance too: a quarter again.
  blank_item(pack.inventory[SLOT_NECK]);
  armour.flags |= PROP_RES_ACID;
  compute_bonuses();
  player.record.hp = 500;
  mark_messages();
  acid_damage(40, "acid");
  EXPECT_EQ(player.record.hp, 490);
  // Still the -1 of the earlier blow: the resisting piece lost nothing this time.
  EXPECT_EQ(armour.to_ac, -1);
  EXPECT_EQ(messages_since(), std::vector<std::string>{"Your Soft Leather Armor resists damage!"});
}

TEST_F(ElementDamage, ArmourWithNothingLeftToLoseDoesNotAbsorb) {
  item_record& armour = wear(SLOT_BODY, "Soft Leather Armor", CAT_SOFT_ARMOUR);
  // A penalty equal to the base armour leaves a total of zero, the point at which a piece stops
  // being a candidate. The full 40 then gets through, and no message is shown.
  armour.to_ac = static_cast<int16_t>(-armour.base_ac);
  mark_messages();
  acid_damage(40, "acid");
  EXPECT_EQ(player.record.hp, 460);
  EXPECT_EQ(armour.to_ac, -armour.base_ac);
  EXPECT_TRUE(messages_since().empty());
}

// The cloak is put on first to show that the candidates are ordered by slot and not by when they
// were worn.
TEST_F(ElementDamage, TheBlowFallsOnOneWornPieceInSlotOrder) {
  wear(SLOT_CLOAK, "& Cloak", CAT_CLOAK);
  wear(SLOT_BODY, "Soft Leather Armor", CAT_SOFT_ARMOUR);
  // The candidates are body armour, then the cloak: the second is the cloak.
  ASSERT_TRUE(steer([] { return random_upto(2) == 2; }));
  mark_messages();
  EXPECT_TRUE(damage_armour(PROP_RES_ACID));
  EXPECT_EQ(messages_since(), std::vector<std::string>{"Your Cloak is damaged!"});
  EXPECT_EQ(pack.inventory[SLOT_CLOAK].to_ac, -1);
  EXPECT_EQ(pack.inventory[SLOT_BODY].to_ac, 0);

  // With every worn slot blank there is no candidate, and the false result tells the caller that
  // nothing absorbed the blow.
  for (int slot = SLOT_WEAPON; slot < INVENTORY_SIZE; ++slot) blank_item(pack.inventory[slot]);
  EXPECT_FALSE(damage_armour(PROP_RES_ACID));
}

TEST_F(ElementDamage, PackLossesTakeOneOfAStackAndSkipTheItemThatMovesUp) {
  ASSERT_EQ(carry("Cure Light Wounds", CAT_POTION1, 5), 0);
  // Every harmed item is tried once; a die of 100 is the only escape.
  ASSERT_TRUE(steer([] { return random_upto(100) < 100; }));
  // The result counts what was destroyed: one potion of the five, so four remain in the same slot.
  EXPECT_EQ(damage_pack(harmed_by_cold, 100), 1);
  ASSERT_EQ(pack.count, 1);
  EXPECT_EQ(pack.inventory[0].count, 4);

  // Two single potions: the first is destroyed, the second slides into its
  // slot and is not tried in this pass.
  while (pack.count > 0) pack_remove_one(0);
  carry("Cure Light Wounds", CAT_POTION1);
  carry("Cure Serious Wounds", CAT_POTION1);
  ASSERT_EQ(pack.count, 2);
  // Steered again, since the first pass has used up draws and moved the generator on.
  ASSERT_TRUE(steer([] { return random_upto(100) < 100; }));
  EXPECT_EQ(damage_pack(harmed_by_cold, 100), 1);
  EXPECT_EQ(pack.count, 1);
}

TEST_F(ElementDamage, PackMessagesFollowOnlyWhenSomethingWasDestroyed) {
  carry("Cure Light Wounds", CAT_POTION1, 3);
  // Frost destroys a potion on a draw below 5 out of 100; the second half steers to 5 or more,
  // where the stack stays at 2.
  ASSERT_TRUE(steer([] { return random_upto(100) < 5; }));
  mark_messages();
  cold_damage(10, "frost");
  EXPECT_EQ(messages_since(), std::vector<std::string>{"Something shatters inside your pack!"});
  EXPECT_EQ(pack.inventory[0].count, 2);

  ASSERT_TRUE(steer([] { return random_upto(100) >= 5; }));
  mark_messages();
  cold_damage(10, "frost");
  EXPECT_TRUE(messages_since().empty());
  EXPECT_EQ(pack.inventory[0].count, 2);
}

TEST_F(ElementDamage, PoisonLastsTwelveTurnsAndUpToTheDamageMore) {
  int16_t extra = 0;
  // The lambda stores its draw as it tests it, so when steer succeeds, extra holds the accepted
  // value, 7, and the poison should last 12 + 7 = 19 turns.
  ASSERT_TRUE(steer([&] {
    extra = random_upto(10);
    return extra == 7;
  }));
  poison_damage(10, "poison");
  EXPECT_EQ(player.record.hp, 490);
  EXPECT_EQ(player.condition.poison_count, 19);

  // A harmless dose still poisons, for the base time and one turn.
  player.condition.poison_count = 0;
  poison_damage(0, "poison");
  EXPECT_EQ(player.record.hp, 490);
  EXPECT_EQ(player.condition.poison_count, 13);
}

TEST_F(ElementDamage, CorrodingGasHurtsUnlessArmourTakesIt) {
  int16_t hurt = 0;
  // Any draw is accepted here. The point is to learn the value that corrosion will draw next, so
  // the loss can be checked exactly.
  ASSERT_TRUE(steer([&] {
    hurt = random_upto(8);
    return true;
  }));
  corrosion("gas");
  EXPECT_EQ(player.record.hp, 500 - hurt);
  EXPECT_GE(hurt, 1);

  item_record& armour = wear(SLOT_BODY, "Soft Leather Armor", CAT_SOFT_ARMOUR);
  armour.flags |= PROP_RES_ACID;
  player.record.hp = 500;
  mark_messages();
  corrosion("gas");
  // Armour that takes the gas spares the player entirely, unlike acid_damage, where it only
  // divides the damage.
  EXPECT_EQ(player.record.hp, 500);
  EXPECT_EQ(messages_since(), std::vector<std::string>{"Your Soft Leather Armor resists damage!"});
}

// 30 damage against 5 hit points ends the game, and the text passed with the blow becomes the
// cause of death.
TEST_F(ElementDamage, DeathByAnElementKeepsItsCause) {
  player.record.hp = 5;
  fire_damage(30, "a fire trap");
  EXPECT_EQ(game.over, 1);
  EXPECT_STREQ(game.death_cause, "a fire trap");
}

}  // namespace
