// The hit test, blows, critical hits and slays, each against the numbers of
// the combat rules worked out by hand.
#include "actions/combat.h"

#include <string>

#include "actions/combat_fixture.h"
#include "data/classes.h"

namespace {

// Class numbers as stored in player.record.class_index. The cases below count on 4 points a level
// for a warrior's fighting and shooting, 3 for his saves, and 2 for a mage's fighting.
constexpr uint8_t WARRIOR = 0;
constexpr uint8_t MAGE = 1;

class CombatRollToHit : public CombatFixture {};

// The arguments run base, level, plus, armour class, column. A chance of 0 still hits armour 255
// on a 20, and a base of 10000 still misses armour 0 on a 1.
TEST_F(CombatRollToHit, ANaturalTwentyAlwaysHitsAndANaturalOneAlwaysMisses) {
  // The lambda makes the draws expected of the tested call. The call then has to repeat them, so
  // nothing may draw between steer and the call.
  ASSERT_TRUE(steer([] { return random_upto(20) == 20; }));
  EXPECT_TRUE(roll_to_hit(0, 0, 0, 255, SKILL_FIGHT));
  ASSERT_TRUE(steer([] { return random_upto(20) == 20; }));
  EXPECT_TRUE(roll_to_hit(-500, 1, -50, 255, SKILL_FIGHT));
  ASSERT_TRUE(steer([] { return random_upto(20) == 1; }));
  EXPECT_FALSE(roll_to_hit(10000, 40, 1000, 0, SKILL_FIGHT));
}

TEST_F(CombatRollToHit, NoChanceMissesWithoutASecondDraw) {
  for (int16_t base : {int16_t{0}, int16_t{-10}}) {
    uint32_t s = 0;
    ASSERT_TRUE(steer([] {
      const int16_t d = random_upto(20);
      return d > 1 && d < 20;
    }, s));
    rng_set_state(s);
    // One rng_next from the same state gives the state expected after the single draw of 1..20. A
    // chance of 0 or -10 leaves no range to draw from, and a second draw would show as a different
    // state.
    rng_next();
    const uint32_t after_one_draw = rng_get_state();
    rng_set_state(s);
    // Level 0 adds nothing from the class: the chance is the base alone.
    EXPECT_FALSE(roll_to_hit(base, 0, 0, 0, SKILL_FIGHT)) << base;
    EXPECT_EQ(rng_get_state(), after_one_draw) << base;
  }
}

// chance = base + plus x 3 + level x the class's column; a hit needs a draw
// of 1..chance above the armour class.
TEST_F(CombatRollToHit, TheChanceIsBasePlusBonusAndLevelTimesTheClassColumn) {
  const struct {
    uint8_t class_index;
    int column;
    int16_t chance;
  } cases[] = {
      {WARRIOR, SKILL_FIGHT, 10 + 2 * 3 + 10 * 4},  // 56
      {WARRIOR, SKILL_SHOOT, 10 + 2 * 3 + 10 * 4},  // 56
      {WARRIOR, SKILL_SAVE, 10 + 2 * 3 + 10 * 3},   // 46
      {MAGE, SKILL_FIGHT, 10 + 2 * 3 + 10 * 2},     // 36
  };
  for (const auto& c : cases) {
    player.record.class_index = c.class_index;
    int16_t roll = 0;
    uint32_t s = 0;
    // The order matches roll_to_hit: first 1..20, kept off 1 and 20 so that it decides nothing,
    // then 1..chance. A roll above 1 keeps the first call's armour class at 1 or more.
    ASSERT_TRUE(steer([&] {
      const int16_t d = random_upto(20);
      roll = random_upto(c.chance);
      return d > 1 && d < 20 && roll > 1;
    }, s));
    // Both sides of the comparison are tried: a roll of 30 beats armour 29 but fails against 30.
    EXPECT_TRUE(roll_to_hit(10, 10, 2, static_cast<int16_t>(roll - 1), c.column)) << c.chance;
    rng_set_state(s);
    EXPECT_FALSE(roll_to_hit(10, 10, 2, roll, c.column)) << c.chance;
  }
}

TEST_F(CombatRollToHit, TheTestInterruptsWhatThePlayerWasDoing) {
  term.repeat_count = 9;
  ASSERT_TRUE(steer([] { return random_upto(20) == 20; }));
  EXPECT_TRUE(roll_to_hit(0, 0, 0, 0, SKILL_FIGHT));
  EXPECT_EQ(term.repeat_count, 0);
}

class CombatBlows : public CombatFixture {};

TEST_F(CombatBlows, BlowsFollowTheRatioOfStrengthToWeightAndTheDexterity) {
  const struct {
    int16_t weight;
    uint8_t strength;
    uint8_t dexterity;
    int blows;
  // clang-format off
  } cases[] = {
      // strength x 10 / weight = q, the row; dexterity gives the column
      {120, 18, 118, 1},  // q 1: row 0 whatever the dexterity
      {50, 10, 108, 2},   // q 2: row 1
      {51, 10, 118, 1},   // q 1: row 0
      {34, 10, 107, 1},   // q 2: row 1, dexterity 68-107
      {33, 10, 118, 3},   // q 3: row 2
      {25, 10, 19, 2},    // q 4: row 3, dexterity 19-67
      {25, 10, 18, 1},    // q 4: row 3, dexterity 10-18
      {20, 10, 10, 2},    // q 5: row 4
      {16, 10, 108, 3},   // q 6: row 4, dexterity 108-117
      {14, 10, 108, 4},   // q 7: row 5
      {12, 10, 9, 1},     // q 8: row 5, dexterity below 10
      {11, 10, 9, 2},     // q 9: row 6
      {30, 118, 9, 2},    // q 39: row 6, each dexterity column in turn
      {30, 118, 10, 2},
      {30, 118, 19, 3},
      {30, 118, 67, 3},
      {30, 118, 68, 3},
      {30, 118, 108, 4},
      {30, 118, 118, 4},
      {100, 50, 18, 2},   // q 5: row 4
      {100, 50, 67, 2},
      {100, 50, 107, 3},
      {100, 50, 117, 3},
      {100, 50, 118, 4},
      {300, 20, 118, 1},  // exactly liftable: q 0, row 0, no penalty
  };
  // clang-format on
  for (const auto& c : cases) {
    // c refers into cases, which makes the pointer difference the row number; a copy would have an
    // unrelated address.
    SCOPED_TRACE("row " + std::to_string(&c - &cases[0]));
    player.stat_use[STAT_STR] = c.strength;
    player.stat_use[STAT_DEX] = c.dexterity;
    // Starting from 99 shows that attack_blows writes the 0 itself instead of leaving change
    // alone.
    int16_t change = 99;
    EXPECT_EQ(attack_blows(c.weight, change), c.blows)
        << "weight " << c.weight << " str " << int{c.strength} << " dex " << int{c.dexterity};
    EXPECT_EQ(change, 0);
  }
}

// The limit is 15 for each point of strength: 17 x 15 = 255, and 255 - 300 = -45 is the penalty.
// Even dexterity 118 does not raise the single blow.
TEST_F(CombatBlows, AWeaponTooHeavyGivesOneBlowAndAPenalty) {
  player.stat_use[STAT_STR] = 17;  // lifts 255
  player.stat_use[STAT_DEX] = 118;
  int16_t change = 0;
  EXPECT_EQ(attack_blows(300, change), 1);
  EXPECT_EQ(change, -45);
}

// strength x 10 / weight has no value at weight 0, so this case cannot go through the division.
// Two blows is what row 6 gives at dexterity 10.
TEST_F(CombatBlows, AWeightlessWeaponIsTheLightestRow) {
  player.stat_use[STAT_STR] = 10;
  player.stat_use[STAT_DEX] = 10;
  int16_t change = 99;
  EXPECT_EQ(attack_blows(0, change), 2);
  EXPECT_EQ(change, 0);
}

class CombatCritical : public CombatFixture {};

// The rows sit on both sides of each limit: 399 and 400, 699 and 700, 899 and 900.
TEST_F(CombatCritical, TheGradeFollowsWeightPlusTheRoll) {
  const struct {
    int32_t sum;  // weight + roll of 1..650
    int16_t damage;
    const char* text;
  } cases[] = {
      {399, 10 * 2 + 5, "It was a good hit! (x2 damage)"},
      {400, 10 * 3 + 10, "It was an excellent hit! (x3 damage)"},
      {699, 10 * 3 + 10, "It was an excellent hit! (x3 damage)"},
      {700, 10 * 4 + 15, "It was a superb hit! (x4 damage)"},
      {899, 10 * 4 + 15, "It was a superb hit! (x4 damage)"},
      {900, 10 * 5 + 20, "It was a *GREAT* hit! (x5 damage)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("row " + std::to_string(&c - &cases[0]));
    int16_t roll = 0;
    // Any state will do, so the lambda just records the second draw. The weight is fitted to it:
    // for a sum of 400 and a roll of 150 it is 250, and a roll above the sum makes it negative.
    ASSERT_TRUE(steer([&] {
      random_upto(5000);
      roll = random_upto(650);
      return true;
    }));
    // A bonus of 2000 makes every draw of 1..5000 a critical.
    const int16_t weight = static_cast<int16_t>(c.sum - roll);
    const int16_t before = term.message_history_index;
    EXPECT_EQ(critical_hit(weight, 2000, 10, SKILL_FIGHT), c.damage) << c.sum;
    ASSERT_EQ(messages_after(before), 1);
    EXPECT_EQ(last_message(), c.text);
  }
}

TEST_F(CombatCritical, AMissedChanceLeavesTheDamageAndSaysNothing) {
  // Warrior of level 1, weight 0, no bonus: a critical needs a draw up to 4.
  uint32_t s = 0;
  // A missed critical may cost one draw; the roll of 1..650 belongs to the grade and must not be
  // made.
  ASSERT_TRUE(steer([] { return random_upto(5000) > 4; }, s));
  rng_set_state(s);
  rng_next();
  const uint32_t after_one_draw = rng_get_state();
  rng_set_state(s);
  const int16_t before = term.message_history_index;
  EXPECT_EQ(critical_hit(0, 0, 10, SKILL_FIGHT), 10);
  EXPECT_EQ(messages_after(before), 0);
  EXPECT_EQ(rng_get_state(), after_one_draw);

  // The edge of the chance: a draw equal to 4 still counts. Weight 0 plus a roll under 400 gives
  // the lowest grade, 10 x 2 + 5 = 25.
  ASSERT_TRUE(steer([] { return random_upto(5000) == 4 && random_upto(650) < 400; }));
  EXPECT_EQ(critical_hit(0, 0, 10, SKILL_FIGHT), 25) << "a draw of 4 is a critical";
}

class CombatSlay : public CombatFixture {
 protected:
  static item_record weapon(uint8_t category, uint32_t flags) {
    item_record item = sure_item("& Dagger (Stiletto)", CAT_SWORD);
    item.category = category;
    item.flags = flags;
    return item;
  }
};

TEST_F(CombatSlay, TheFirstMatchingSlayWinsAndIsLearned) {
  // The rows with several slays rest on these facts: a creature with one matching flag could not
  // show which slay is tried first.
  ASSERT_TRUE(creature_table[ANCIENT_RED_DRAGON].defense_flags & DEF_DRAGON);
  ASSERT_TRUE(creature_table[ANCIENT_RED_DRAGON].defense_flags & DEF_EVIL);
  ASSERT_TRUE(creature_table[EMPEROR_LICH].defense_flags & DEF_UNDEAD);
  ASSERT_TRUE(creature_table[EMPEROR_LICH].defense_flags & DEF_EVIL);
  ASSERT_TRUE(creature_table[WHITE_ICKY_THING].defense_flags & DEF_HURT_FIRE);
  // With 10 points of damage the results read as factors: dragon 4, undead 3, animal and evil 2,
  // brands one and a half. learned is the whole value of seen_defenses, so noting a second
  // matching flag would fail too.
  const struct {
    uint8_t category;
    uint32_t flags;
    uint16_t kind;
    int16_t damage;
    uint16_t learned;
  // clang-format off
  } cases[] = {
      {CAT_SWORD, PROP_SLAY_EVIL | PROP_SLAY_DRAGON | PROP_SLAY_UNDEAD, ANCIENT_RED_DRAGON, 40, DEF_DRAGON},
      {CAT_POLEARM, PROP_SLAY_EVIL | PROP_SLAY_UNDEAD, EMPEROR_LICH, 30, DEF_UNDEAD},
      {CAT_HAFTED, PROP_SLAY_EVIL, EMPEROR_LICH, 20, DEF_EVIL},
      {CAT_ARROW, PROP_SLAY_ANIMAL, WHITE_CENTIPEDE, 20, DEF_ANIMAL},
      {CAT_FLASK, PROP_FIRE_BRAND, WHITE_ICKY_THING, 15, DEF_HURT_FIRE},
      {CAT_SHOT, PROP_FROST_BRAND, STREET_URCHIN, 15, DEF_HURT_FROST},
      {CAT_BOLT, PROP_SLAY_DRAGON, EMPEROR_LICH, 10, 0},             // no match
      {CAT_DIGGER, PROP_SLAY_DRAGON, ANCIENT_RED_DRAGON, 10, 0},     // not a slaying kind
      {CAT_LAUNCHER, PROP_SLAY_EVIL, EMPEROR_LICH, 10, 0},
      {CAT_SWORD, PROP_RES_FIRE, WHITE_ICKY_THING, 10, 0},            // not a slay bit
  };
  // clang-format on
  for (const auto& c : cases) {
    // Some rows share a creature, so a flag learned in an earlier row has to be cleared first.
    recall.memory[c.kind].seen_defenses = 0;
    EXPECT_EQ(slay_damage(weapon(c.category, c.flags), 10, c.kind), c.damage) << c.kind;
    EXPECT_EQ(recall.memory[c.kind].seen_defenses, c.learned) << c.kind;
  }
}

// 7 x 3 / 2 is 10.5 and the half is dropped. Halving first would give 3 x 3 = 9.
TEST_F(CombatSlay, BrandsRoundDown) {
  EXPECT_EQ(slay_damage(weapon(CAT_FLASK, PROP_FIRE_BRAND), 7, WHITE_ICKY_THING), 10);
}

class CombatDice : public CombatFixture {};

TEST_F(CombatDice, DiceWithoutSidesRollNothingAndDrawNothing) {
  item_record item = sure_item("& Dagger (Stiletto)", CAT_SWORD);
  item.damage_dice[0] = 3;
  item.damage_dice[1] = 0;
  rng_set_state(77);
  const uint32_t before = rng_get_state();
  EXPECT_EQ(item_damage_roll(item), 0);
  EXPECT_EQ(rng_get_state(), before);
  // A die with one side can give just 1, so three dice make 3 whatever is drawn.
  item.damage_dice[1] = 1;
  EXPECT_EQ(item_damage_roll(item), 3);
}

}  // namespace
