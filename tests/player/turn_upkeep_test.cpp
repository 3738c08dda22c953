/*
 * Exercises the player's per-turn upkeep one function at a time: hunger and digestion,
 * regeneration, the light, pending redraws and the sensing of magic. Apart from the table of
 * sensed items, the tests set the shared globals (player, pack, turn, game, term), call the
 * function, then read its return value, the same globals, the message history or the screen rows.
 * New messages are counted from a history index taken before the call. Tables run all their rows
 * in one fixture, so a row has to reset whatever the row before it changed.
 */
#include "player/turn_upkeep.h"

#include <string>

#include "objects/inventory.h"
#include "player/turn.h"
#include "player/turn_fixture.h"
#include "world/random.h"

namespace {

class TurnUpkeepTest : public TurnLevelTest {};

// The limits are exclusive: 2000 is still fed and 1999 is hungry, 1000 is hungry and 999 is weak.
// Only weakness lowers the returned regeneration rate; hunger alone leaves it normal.
TEST_F(TurnUpkeepTest, HungerWarnsOnceAtEachThreshold) {
  const struct {
    int16_t food;
    uint32_t bits;
    const char* text;
    int32_t rate;
  } cases[] = {
      {2000, 0, nullptr, REGEN_NORMAL},
      {1999, STATUS_HUNGRY, "You are getting hungry.", REGEN_NORMAL},
      {1000, STATUS_HUNGRY, "You are getting hungry.", REGEN_NORMAL},
      {999, STATUS_WEAK, "You are getting weak from hunger.", REGEN_WEAK},
      {300, STATUS_WEAK, "You are getting weak from hunger.", REGEN_WEAK},
  };
  for (const auto& c : cases) {
    // The row number is a pointer difference, which works only because c is a reference into the
    // array; a copy would have an unrelated address.
    SCOPED_TRACE("row " + std::to_string(&c - &cases[0]));
    // Rows 1999 and 1000 expect the same warning, so the bit left by one must be gone before the
    // next.
    player.condition.status = 0;
    player.condition.food = c.food;
    const int16_t before = term.message_history_index;
    EXPECT_EQ(check_hunger(), c.rate) << c.food;
    EXPECT_EQ(player.condition.status & (STATUS_HUNGRY | STATUS_WEAK), c.bits) << c.food;
    EXPECT_EQ(messages_after(before), c.text ? 1 : 0) << c.food;
    if (c.text) {
      EXPECT_EQ(last_message(), c.text);
    }
    term.message_pending = 0;
    check_hunger();
    // Still counted from the index taken before the first call, so the total of both calls must
    // stay at one.
    EXPECT_EQ(messages_after(before), c.text ? 1 : 0) << "the warning repeats at " << c.food;
    term.message_pending = 0;
  }
}

// Fainting covers 299 down to 0 inclusive; only a negative food count drops the rate to 0.
TEST_F(TurnUpkeepTest, FaintingFoodAndStarvationRegenerateLess) {
  const struct {
    int16_t food;
    int32_t rate;
  } cases[] = {{299, REGEN_FAINT}, {0, REGEN_FAINT}, {-1, 0}};
  for (const auto& c : cases) {
    player.condition.food = c.food;
    EXPECT_EQ(check_hunger(), c.rate) << c.food;
    term.message_pending = 0;
  }
}

TEST_F(TurnUpkeepTest, FaintingParalysesForOneToFiveTurns) {
  player.condition.food = 100;
  int faints = 0;
  for (int i = 0; i < 200; ++i) {
    // Starting from zero makes the 1 to 5 range that of a single faint, not a sum over several.
    player.condition.paralysis_count = 0;
    term.message_pending = 0;
    const int16_t before = term.message_history_index;
    check_hunger();
    // The count is needed as well as the text, because after one faint the last message stays the
    // same through later turns that add none.
    const bool fainted = messages_after(before) > 0 && last_message() == "You faint from the lack of food.";
    if (fainted) {
      ++faints;
      EXPECT_GE(player.condition.paralysis_count, 1);
      EXPECT_LE(player.condition.paralysis_count, 5);
    } else {
      EXPECT_EQ(player.condition.paralysis_count, 0);
    }
  }
  // One chance in eight each turn.
  EXPECT_GT(faints, 5);
  // 200 calls at one in eight average 25 faints, so the accepted 6 to 59 leaves wide room for
  // chance.
  EXPECT_LT(faints, 60);
}

// Negative speed_adjust is haste. At -3 a turn costs the digestion rate of 2 plus 3 x 3, so 5000
// falls to 4989; at +1 the square is not charged and only the 2 is lost.
TEST_F(TurnUpkeepTest, HasteCostsTheSquareOfTheSpeedInFood) {
  const struct {
    int16_t speed_adjust;
    int16_t food_after;
  } cases[] = {{0, 4998}, {-1, 4997}, {-2, 4994}, {-3, 4989}, {1, 4998}};
  for (const auto& c : cases) {
    player.condition.food = 5000;
    player.condition.digestion_rate = 2;
    player.condition.speed_adjust = c.speed_adjust;
    digest_food();
    EXPECT_EQ(player.condition.food, c.food_after) << c.speed_adjust;
  }
}

TEST_F(TurnUpkeepTest, StarvationHurtsBySixteenthsOfTheDeficit) {
  player.condition.food = 5;
  player.condition.digestion_rate = 37;
  digest_food();
  EXPECT_EQ(player.condition.food, -32);
  // 5 - 37 leaves a deficit of 32, and 32 / 16 costs 2 points from the 20 the fixture starts with.
  EXPECT_EQ(player.record.hp, 18);
  EXPECT_EQ(game.over, 0);

  player.record.hp = 1;
  digest_food();
  // The second turn deepens the deficit to 32 + 37 = 69, and 69 / 16 truncates to 4. Hit points
  // end at -3: death does not clamp them to zero.
  EXPECT_EQ(player.record.hp, 1 - 69 / 16);
  EXPECT_EQ(game.over, 1);
  EXPECT_STREQ(game.death_cause, "starvation");
  EXPECT_EQ(turn.leave_level_flag, 1);
}

TEST_F(TurnUpkeepTest, HitPointsRegenerateInSixteenthsOfSixtyFourK) {
  player.record.max_hp = 100;
  player.record.hp = 50;
  player.record.hp_fraction = 0;
  // 100 x 197 + 1442 = 21142 a turn: the fourth turn carries.
  for (int turn = 1; turn <= 3; ++turn) {
    regenerate_hp(REGEN_NORMAL);
    EXPECT_EQ(player.record.hp, 50);
    EXPECT_EQ(player.record.hp_fraction, 21142 * turn);
  }
  regenerate_hp(REGEN_NORMAL);
  EXPECT_EQ(player.record.hp, 51);
  // 84568 - 65536 leaves 19032, so the part beyond the carried point is kept for later turns.
  EXPECT_EQ(player.record.hp_fraction, 4 * 21142 - 65536);
}

TEST_F(TurnUpkeepTest, RegenerationStopsAtTheMaximumAndNeverWraps) {
  player.record.max_hp = 100;
  player.record.hp = 99;
  player.record.hp_fraction = 60000;
  regenerate_hp(REGEN_NORMAL);
  // 60000 + 21142 passes 65536 and carries to 100. The remaining 15606 is dropped, since a player
  // at the maximum keeps no fraction.
  EXPECT_EQ(player.record.hp, 100);
  EXPECT_EQ(player.record.hp_fraction, 0);

  // 32767 x 394 + 1442 gives 197 whole points and a carry from 65000.
  player.record.max_hp = 32767;
  player.record.hp = 32700;
  player.record.hp_fraction = 65000;
  regenerate_hp(2 * REGEN_NORMAL);
  // 32700 + 197 + 1 would be 32898, more than a signed 16-bit value holds, so the sum has to be
  // limited before it is stored.
  EXPECT_EQ(player.record.hp, 32767);
  EXPECT_EQ(player.record.hp_fraction, 0);
}

// The ability multiplies the rate by 3/2, truncating 197 to 295, and searching or resting doubles
// it. With both the result is 590, which fixes the order: doubling first would give 591. Poison
// stops hit points but not mana, and a negative rest count rests like a positive one. Every row
// stays below 65536, so no carry hides the rate.
TEST_F(TurnUpkeepTest, RegenerationRateFollowsAbilitiesSearchRestAndPoison) {
  // Fractions after one turn from 50 of 100 hit points and 0 of 10 mana.
  const struct {
    bool regenerates;
    bool searching;
    int16_t rest;
    int16_t poison;
    uint16_t hp_fraction;
    uint16_t mana_fraction;
  } cases[] = {
      {false, false, 0, 0, 197 * 100 + 1442, 197 * 10 + 524},
      {true, false, 0, 0, 295 * 100 + 1442, 295 * 10 + 524},
      {false, true, 0, 0, 394 * 100 + 1442, 394 * 10 + 524},
      {false, false, 5, 0, 394 * 100 + 1442, 394 * 10 + 524},
      {false, false, -7, 0, 394 * 100 + 1442, 394 * 10 + 524},
      {true, true, 0, 0, 590 * 100 + 1442, 590 * 10 + 524},
      {false, false, 0, 3, 0, 197 * 10 + 524},
  };
  for (const auto& c : cases) {
    player.record.max_hp = 100;
    player.record.hp = 50;
    player.record.hp_fraction = 0;
    player.record.max_mana = 10;
    player.record.mana = 0;
    player.record.mana_fraction = 0;
    player.condition.regenerates = c.regenerates;
    player.condition.status = c.searching ? STATUS_SEARCHING : 0;
    player.condition.rest_count = c.rest;
    player.condition.poison_count = c.poison;
    regenerate_player(REGEN_NORMAL);
    EXPECT_EQ(player.record.hp_fraction, c.hp_fraction) << c.regenerates << c.searching << c.rest << c.poison;
    EXPECT_EQ(player.record.mana_fraction, c.mana_fraction) << c.regenerates << c.searching << c.rest;
  }
}

class TurnLightTest : public TurnUpkeepTest {
 protected:
  item_record& light() { return pack.inventory[SLOT_LIGHT]; }
  void SetUp() override {
    // Runs before the torch is made, so nothing the base sets up can replace it.
    TurnUpkeepTest::SetUp();
    make_item(light(), kind_named("& Wooden Torch~", CAT_LIGHT));
  }
};

// special counts the turns of light left. The call that uses the last one also clears the flag and
// gives the message, without waiting for another turn.
TEST_F(TurnLightTest, TheLastTurnOfLightPutsItOut) {
  turn.player_has_light = 1;
  light().special = 1;
  burn_light();
  EXPECT_EQ(light().special, 0);
  EXPECT_EQ(turn.player_has_light, 0);
  EXPECT_EQ(last_message(), "Your light has gone out!");
}

TEST_F(TurnLightTest, AnEmptyLightGoesOutQuietlyAndAFilledOneLights) {
  turn.player_has_light = 1;
  light().special = 0;
  const int16_t before = term.message_history_index;
  burn_light();
  EXPECT_EQ(turn.player_has_light, 0);
  EXPECT_EQ(messages_after(before), 0);

  light().special = 5;
  // Relighting uses up a turn at once: the 5 is already 4 after the call that sets the flag.
  burn_light();
  EXPECT_EQ(turn.player_has_light, 1);
  EXPECT_EQ(light().special, 4);
}

TEST_F(TurnLightTest, AFadingLightWarnsOnlyWhenThePlayerCanSee) {
  turn.player_has_light = 1;
  player.condition.blind_count = 10;
  light().special = 39;
  const int16_t before = term.message_history_index;
  for (int i = 0; i < 30; ++i) burn_light();
  EXPECT_EQ(messages_after(before), 0);

  player.condition.blind_count = 0;
  bool warned = false;
  // The 30 blind turns bring 39 down to 9, and at most 8 more leave 1. The light therefore cannot
  // go out here, and its message cannot be taken for the faint warning.
  for (int i = 0; i < 8 && !warned; ++i) {
    term.message_pending = 0;
    burn_light();
    warned = messages_after(before) > 0;
  }
  ASSERT_TRUE(warned);
  EXPECT_EQ(last_message(), "Your light is growing faint.");
}

// Row 16 shows the maximum and row 17 the current points; two different numbers keep a swap from
// passing.
TEST_F(TurnUpkeepTest, RedrawBitsAreServedAndCleared) {
  player.record.hp = 37;
  player.record.max_hp = 41;
  player.condition.status = STATUS_REDRAW_HP;
  do_pending_redraws();
  EXPECT_EQ(player.condition.status & STATUS_REDRAW_HP, 0u);
  EXPECT_NE(row(16).find("41"), std::string::npos);
  EXPECT_NE(row(17).find("37"), std::string::npos);
}

// Only the count is set here, with no redraw requested. The status bit follows the word on row 23,
// and both must go once the count reaches zero.
TEST_F(TurnUpkeepTest, ParalysisIsShownWhileItLastsAndClearedAfter) {
  player.condition.paralysis_count = 3;
  do_pending_redraws();
  EXPECT_NE(player.condition.status & STATUS_SHOWS_PARALYSIS, 0u);
  EXPECT_NE(row(23).find("Paralysed"), std::string::npos);

  player.condition.paralysis_count = 0;
  do_pending_redraws();
  EXPECT_EQ(player.condition.status & STATUS_SHOWS_PARALYSIS, 0u);
  EXPECT_EQ(row(23).find("Paralysed"), std::string::npos);
}

// A bonus counts on weapons, shots, lights and armour, but not on rings or junk. Cursed, known or
// already sensed items are passed over. Speed, infravision and searching need a positive special,
// so -1 and 0 fail, while stealth, fire resistance and feather count even at 0.
TEST_F(TurnUpkeepTest, MagicIsSensedInBonusesAndAbilitiesOfWearables) {
  const struct {
    uint8_t category;
    uint32_t flags;
    int16_t special;
    int16_t to_hit;
    int16_t to_ac;
    uint8_t ident;
    bool sensed;
  } cases[] = {
      {CAT_SWORD, 0, 0, 3, 0, 0, true},
      {CAT_SWORD, 0, 0, 0, 0, 0, false},
      {CAT_SWORD, PROP_CURSED, 0, 3, 0, 0, false},
      {CAT_SWORD, 0, 0, 3, 0, IDENT_KNOWN, false},
      {CAT_SWORD, 0, 0, 3, 0, IDENT_SENSED_MAGIC, false},
      {CAT_SHOT, 0, 0, 1, 0, 0, true},
      {CAT_LIGHT, 0, 0, 0, 1, 0, true},
      {CAT_SOFT_ARMOUR, 0, 0, 0, 2, 0, true},
      {CAT_RING, 0, 0, 3, 0, 0, false},
      {CAT_JUNK, 0, 0, 3, 0, 0, false},
      {CAT_BOOTS, PROP_SPEED, 2, 0, 0, 0, true},
      {CAT_BOOTS, PROP_SPEED, 0, 0, 0, 0, false},
      {CAT_HELM, PROP_INFRA, 1, 0, 0, 0, true},
      {CAT_HELM, PROP_SEARCH, -1, 0, 0, 0, false},
      {CAT_CLOAK, PROP_STEALTH, 0, 0, 0, 0, true},
      {CAT_CLOAK, PROP_RES_FIRE, 0, 0, 0, 0, true},
      {CAT_CLOAK, PROP_FEATHER, 0, 0, 0, 0, true},
      {CAT_CLOAK, PROP_BLIND, 0, 0, 0, 0, false},
      {CAT_CLOAK, PROP_TUNNEL, 0, 0, 0, 0, false},
      {CAT_CLOAK, PROP_AGGRAVATE, 0, 0, 0, 0, false},
  };
  for (const auto& c : cases) {
    item_record item;
    // Comes before the assignments because it fills the whole record, which is otherwise a bare
    // local.
    make_item(item, KIND_NOTHING);
    item.category = c.category;
    item.flags = c.flags;
    item.special = c.special;
    item.to_hit = c.to_hit;
    item.to_ac = c.to_ac;
    item.ident = c.ident;
    EXPECT_EQ(sense_magic_candidate(item), c.sensed)
        << int{c.category} << " flags " << c.flags << " special " << c.special;
  }
}

class TurnSensingTest : public TurnUpkeepTest {
 protected:
  void SetUp() override {
    TurnUpkeepTest::SetUp();
    // Sensing depends on chance, so a fixed state makes each run repeat. It is set after the base
    // setup, so draws made there cannot shift the sequence.
    rng_set_state(4242);
    magical_sword(pack.inventory[SLOT_WEAPON]);
  }
  static void magical_sword(item_record& item) {
    make_item(item, kind_named("& Dagger (Stiletto)", CAT_SWORD));
    // The bonus is what makes the dagger a candidate; see the sword rows of the table above.
    item.to_hit = 4;
  }
  // Runs the sensing of `turns` sixteenth turns.
  static void sense_for(int turns) {
    for (int i = 1; i <= turns; ++i) {
      // Counting from 1 gives turns 16, 32, 48 and so on, all multiples of 16, the turns on which
      // sensing can happen.
      game.turn = 16 * i;
      term.message_pending = 0;
      sense_magic();
    }
  }
};

TEST_F(TurnSensingTest, AWornMagicalItemIsSensedInTime) {
  // A pack slot past the used ones is never looked at.
  magical_sword(pack.inventory[3]);
  sense_for(20000);
  EXPECT_NE(pack.inventory[SLOT_WEAPON].ident & IDENT_SENSED_MAGIC, 0);
  EXPECT_EQ(pack.inventory[3].ident & IDENT_SENSED_MAGIC, 0);
  bool told = false;
  // The turn on which the sword is sensed is not known beforehand, so the whole history is
  // searched instead of the last message.
  for (const auto& text : term.message_history)
    told = told || std::string(text) == "There's something about what you are wielding...";
  EXPECT_TRUE(told);
}

TEST_F(TurnSensingTest, NothingIsSensedWhileConfusedOrBetweenSixteenthTurns) {
  player.condition.confusion_count = 5;
  // The same seed and number of turns sense this sword in the test above, so the confusion alone
  // accounts for the silence.
  sense_for(20000);
  EXPECT_EQ(pack.inventory[SLOT_WEAPON].ident & IDENT_SENSED_MAGIC, 0);

  player.condition.confusion_count = 0;
  for (int i = 1; i <= 20000; ++i) {
    // Always one past a multiple of 16, which is why sense_for cannot be used here.
    game.turn = 16 * i + 1;
    sense_magic();
  }
  EXPECT_EQ(pack.inventory[SLOT_WEAPON].ident & IDENT_SENSED_MAGIC, 0);
}

}  // namespace
