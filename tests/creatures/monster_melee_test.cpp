/*
 * Plays single rounds of monster_melee and checks what the player reads, what is lost, and what
 * the recall memory learns. The usual path is to place a named creature beside the player, steer
 * the generator, mark the messages, run the attack and compare. The function given to steer makes
 * the same draws as the attack, in the same order, and returns true for the wanted outcome; values
 * it captures on the way, such as damage, then serve as the expected numbers. A change in the
 * order or number of draws inside the attack therefore means changing these functions too.
 */
#include "creatures/monster_melee.h"

#include <cstring>
#include <string>
#include <vector>

#include "creatures/monster_attack_fixture.h"
#include "support/steer.h"

namespace {

using messages = std::vector<std::string>;

// The helpers creature, memory, the and roll_attack all speak of the creature that attacker placed
// last. A monster put down directly with add_monster does not change that.
class MonsterMelee : public MonsterAttackTest {
 protected:
  static constexpr int BESIDE_ROW = START_ROW;
  static constexpr int BESIDE_COL = START_COL + 1;

  static uint16_t creature_named(const char* name) {
    // The whole name must match, including upper and lower case, as in "Yellow Mushroom patch".
    return creature_where([name](const creature_record& c) { return std::strcmp(c.name, name) == 0; });
  }
  // The named creature, seen, beside the player; returns its slot.
  int16_t attacker(const char* name, bool visible = true, int16_t hp = 100) {
    kind_ = creature_named(name);
    return add_monster(BESIDE_ROW, BESIDE_COL, kind_, visible, hp);
  }
  const creature_record& creature() const { return creature_table[kind_]; }
  monster_memory_record& memory() const { return recall.memory[kind_]; }
  // The dice of the creature's attack in this slot.
  int16_t roll_attack(int slot) const {
    // Inside a steer function this has to stand where the attack rolls its damage. Even when the
    // result is not needed, the call keeps the later draws in step.
    const monster_attack_record& a = monster_attack_table[creature().attacks[slot]];
    return roll_dice(a.dice_count, a.dice_sides);
  }
  std::string the(const char* words) const { return std::string("The ") + creature().name + " " + words; }

  // Returns what pack_add returns; the tests that start with an empty pack expect slot 0. The
  // count is narrowed to eight bits, so it must stay at 255 or less.
  int carry(const char* name, uint8_t category, int count = 1) {
    item_record item;
    make_item(item, kind_named(name, category));
    item.count = static_cast<uint8_t>(count);
    return pack_add(item);
  }

  // A natural 20 on the hit die lands whatever the armour.
  static bool natural_hit() { return random_upto(20) == 20; }
  // Takes one draw, just as natural_hit does. Tests use it to silence a later blow, so that the
  // damage and messages they measure come from the first one alone.
  static bool natural_miss() { return random_upto(20) == 1; }

  // Index into both creature_table and recall.memory. It stays 0 until attacker is called, so the
  // helpers that read it must not be used before that.
  uint16_t kind_ = 0;
};

TEST_F(MonsterMelee, ParalysingGazeAndItsDefences) {
  struct paralysis_case {
    const char* what;
    uint8_t free_action;
    // -1000 and 1000 lie so far out that the saving throw goes the same way whatever is rolled, so
    // only the hit die needs steering.
    int16_t save_skill;
    int16_t paralysed_before;
    messages after_gaze;
    int16_t paralysed_after;
    // The expected attack_counts[0]: 1 where the gaze teaches something about the attack, which
    // includes being resisted or having no effect.
    uint8_t learned;
  };
  // clang-format off
  const paralysis_case cases[] = {
    // A level-1 creature holds for random_upto (1) + 3 = 4 turns.
    {"held", 0, -1000, 0, {"You are paralyzed."}, 4, 1},
    {"free action", 1, -1000, 0, {"You are unaffected."}, 0, 1},
    {"saved", 0, 1000, 0, {"You resist the effects!"}, 0, 1},
    // Already held: nothing more, and nothing is learned from it.
    {"already held", 0, -1000, 2, {}, 2, 0},
  };
  // clang-format on
  for (const paralysis_case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this the counts would add up over the cases, and the second would find 2 instead of
    // 1.
    recall = {};
    const int16_t m = attacker("Floating Eye");
    player.condition.free_action = c.free_action;
    player.record.save_skill = c.save_skill;
    player.condition.paralysis_count = c.paralysed_before;
    ASSERT_TRUE(steer(natural_hit));
    mark_messages();
    monster_melee(m);
    messages expected{the("gazes at you.")};
    expected.insert(expected.end(), c.after_gaze.begin(), c.after_gaze.end());
    EXPECT_EQ(messages_since(), expected);
    EXPECT_EQ(player.condition.paralysis_count, c.paralysed_after);
    EXPECT_EQ(memory().attack_counts[0], c.learned);
    // The next case puts its own eye on the same cell, so this one has to go first.
    remove_monster(m);
  }
}

TEST_F(MonsterMelee, ThiefLightensThePurseAndMayVanish) {
  const int16_t m = attacker("Greedy Little Gnome");
  player.stat_use[STAT_DEX] = 10;
  player.record.gold = 1000;
  int16_t extra = 0;
  // The draws follow the theft in order: hit die, guard roll against dexterity 10, amount, escape,
  // then the hit die of the second blow.
  ASSERT_TRUE(steer([&] {
    if (!natural_hit()) return false;       // touch to steal
    if (random_upto(124) < 10) return false;  // the pouch is not guarded in time
    // Steering may try many states. Each try overwrites extra, so the value left is the one from
    // the accepted run, which the attack will draw again.
    extra = random_upto(25);
    if (random_upto(2) != 2) return false;  // no puff of smoke
    return natural_miss();                  // the second blow, a hit, misses
  }));
  mark_messages();
  monster_melee(m);
  // The thief takes a tenth of the gold plus 1 to 25, so between 101 and 125 of the 1000.
  EXPECT_EQ(player.record.gold, 1000 - (100 + extra));
  EXPECT_EQ(messages_since(), (messages{the("touches you."), "Your purse feels lighter.", the("misses you.")}));
  EXPECT_EQ(memory().attack_counts[0], 1);
  // The second blow missed, and a miss teaches nothing.
  EXPECT_EQ(memory().attack_counts[1], 0);
  // The new sum must also have been drawn on the screen, not just stored in the record.
  EXPECT_NE(row(20).find(std::to_string(player.record.gold)), std::string::npos);
}

TEST_F(MonsterMelee, ThiefEscapesInAPuffOfSmoke) {
  const int16_t m = attacker("Greedy Little Gnome");
  player.record.gold = 5;
  player.condition.paralysis_count = 3;  // a held player cannot guard the pouch
  ASSERT_TRUE(steer([&] {
    if (!natural_hit()) return false;
    // A paralysed player gets no guard roll, so the amount comes straight after the hit die. The
    // last draw has to be 1, where the thief above stayed on a 2.
    return random_upto(25) > 5 && random_upto(2) == 1;
  }));
  mark_messages();
  monster_melee(m);
  const messages shown = messages_since();
  // Makes sure that three messages exist before the range below is copied. Anything shown after
  // them is left open.
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(messages(shown.begin(), shown.begin() + 3),
            (messages{the("touches you."), "Your purse feels lighter.", "There is a puff of smoke!"}));
  // 5 / 10 + 6 or more is more than the purse held.
  EXPECT_EQ(player.record.gold, 0);
  const monster_record& gnome = lists.monster_list[m];
  EXPECT_FALSE(gnome.row == BESIDE_ROW && gnome.column == BESIDE_COL);
  // Both ends of the move are checked: the old cell must be empty and the new one must name this
  // monster's slot.
  EXPECT_EQ(cave.grid[BESIDE_ROW][BESIDE_COL].monster_slot, 0);
  EXPECT_EQ(cave.grid[gnome.row][gnome.column].monster_slot, m);
}

TEST_F(MonsterMelee, ThievesNeverTouchAnEmptyPurseOrPack) {
  const int16_t gnome = attacker("Greedy Little Gnome");
  player.record.gold = 0;
  // The touch uses up its hit die even though nothing is stolen, so the second blow takes the draw
  // after it.
  ASSERT_TRUE(steer([] { return natural_hit() && natural_miss(); }));
  mark_messages();
  monster_melee(gnome);
  // The touch never lands; only the blow that follows is heard.
  EXPECT_EQ(messages_since(), messages{the("misses you.")});
  EXPECT_EQ(memory().attack_counts[0], 0);
  remove_monster(gnome);

  const int16_t hobbit = attacker("Scruffy-Looking Hobbit");
  ASSERT_TRUE(steer(natural_hit));
  mark_messages();
  monster_melee(hobbit);
  EXPECT_TRUE(messages_since().empty());
  // With nothing to take, the thief does not vanish either and is still in its cell.
  EXPECT_EQ(cave.grid[BESIDE_ROW][BESIDE_COL].monster_slot, hobbit);
}

TEST_F(MonsterMelee, ThiefTakesOneItemOfAStackOrIsHeldOff) {
  const int16_t m = attacker("Scruffy-Looking Hobbit");
  ASSERT_EQ(carry("& Ration~ of Food", CAT_FOOD, 3), 0);
  player.stat_use[STAT_DEX] = 10;
  ASSERT_TRUE(steer([] {
    if (!natural_hit() || random_upto(124) < 10) return false;
    random_upto(1);  // the slot, of one
    return random_upto(2) == 2;
  }));
  mark_messages();
  monster_melee(m);
  EXPECT_EQ(messages_since(), (messages{the("touches you."), "Your backpack feels lighter."}));
  EXPECT_EQ(pack.inventory[0].count, 2);

  player.stat_use[STAT_DEX] = 118;
  // At dexterity 118 a guard roll below 118 holds the pack. No slot is drawn this time, but the
  // escape die is still thrown after the grab, and a 2 keeps the thief here.
  ASSERT_TRUE(steer([] { return natural_hit() && random_upto(124) < 118 && random_upto(2) == 2; }));
  mark_messages();
  monster_melee(m);
  EXPECT_EQ(messages_since(), (messages{the("touches you."), "You grab hold of your backpack!"}));
  EXPECT_EQ(pack.inventory[0].count, 2);
}

TEST_F(MonsterMelee, DrainingTouchLowersExperienceAndLevel) {
  const int16_t m = attacker("Grape Jelly");
  // 860 points is level 13 (850 passes level 12); the touch takes the dice
  // and 2 for every full hundred.
  player.record.level = 13;
  // Full hundreds in 860 are 8, so 16 points go on top of the dice. At most 844 are left, which is
  // below 850, and so the level falls to 12 however the dice land.
  player.record.experience = 860;
  player.record.max_experience = 860;
  int16_t damage = 0;
  ASSERT_TRUE(steer([&] {
    if (!natural_hit()) return false;
    damage = roll_attack(0);
    return true;
  }));
  mark_messages();
  monster_melee(m);
  EXPECT_EQ(messages_since(), (messages{the("touches you."), "You feel your life draining away!"}));
  EXPECT_EQ(player.record.experience, 860 - 16 - damage);
  EXPECT_EQ(player.record.level, 12);
  // The highest experience ever reached is kept, and only the current figure falls.
  EXPECT_EQ(player.record.max_experience, 860);
}

TEST_F(MonsterMelee, ExperienceNeverFallsBelowNothing) {
  const int16_t m = attacker("Grape Jelly");
  player.record.level = 2;
  player.record.experience = 1;
  // The damage is not captured, since any loss from a single point must end at exactly 0.
  ASSERT_TRUE(steer(natural_hit));
  monster_melee(m);
  EXPECT_EQ(player.record.experience, 0);
  EXPECT_EQ(player.record.level, 1);
}

TEST_F(MonsterMelee, StatDrainIsStoppedBySustain) {
  for (uint8_t sustained : {0, 1}) {
    SCOPED_TRACE(sustained ? "sustained" : "drained");
    const int16_t m = attacker("Quasit");
    // Current and usable value are set together, so that they agree before the bite and the drop
    // of one point can be checked.
    player.stat_cur[STAT_DEX] = player.stat_use[STAT_DEX] = 10;
    player.condition.sustain_dex = sustained;
    int16_t damage = 0;
    ASSERT_TRUE(steer([&] {
      if (!natural_hit()) return false;
      damage = roll_attack(0);
      // With both claws missing, the hit points lost are those of the bite alone. Sustain saves
      // the stat but not the hit points.
      return natural_miss() && natural_miss();  // the two claws
    }));
    // The second pass would otherwise start from what the first bite left, and the sum below would
    // not hold.
    player.record.hp = 500;
    mark_messages();
    monster_melee(m);
    const char* felt = sustained ? "You feel clumsy for a moment, but it passes." : "You feel more clumsy.";
    EXPECT_EQ(messages_since(), (messages{the("bites you."), felt, the("misses you."), the("misses you.")}));
    EXPECT_EQ(player.stat_cur[STAT_DEX], sustained ? 10 : 9);
    EXPECT_EQ(player.record.hp, 500 - damage);
    remove_monster(m);
  }
}

TEST_F(MonsterMelee, TerrifyingSporesFrightenOnceThenOnlyProlong) {
  const int16_t m = attacker("Yellow Mushroom patch");
  int16_t longer = 0;
  ASSERT_TRUE(steer([&] {
    if (!natural_hit()) return false;
    // The value is dropped, but the dice must be thrown here because the attack rolls damage
    // before the saving throw.
    roll_attack(0);
    skip_draw();  // the saving throw, which fails
    longer = random_upto(creature().level);
    return true;
  }));
  mark_messages();
  monster_melee(m);
  EXPECT_EQ(messages_since(), (messages{the("releases a cloud of spores."), "You are suddenly afraid!"}));
  EXPECT_EQ(player.condition.fear_count, 3 + longer);
  EXPECT_EQ(memory().attack_counts[0], 1);

  const int16_t before = player.condition.fear_count;
  ASSERT_TRUE(steer(natural_hit));
  mark_messages();
  monster_melee(m);
  EXPECT_EQ(messages_since(), messages{the("releases a cloud of spores.")});
  // A player who is already afraid gets a flat 3 more turns, with no new random part and no second
  // "You are suddenly afraid!".
  EXPECT_EQ(player.condition.fear_count, before + 3);
  // Already known, so it is counted even though nothing new showed.
  EXPECT_EQ(memory().attack_counts[0], 2);
}

TEST_F(MonsterMelee, ConfusingSporesWorkHalfTheTime) {
  const int16_t m = attacker("White Mushroom patch");
  int16_t longer = 0;
  ASSERT_TRUE(steer([&] {
    if (!natural_hit()) return false;
    roll_attack(0);
    // A 1 confuses and a 2 does not. The length is drawn only after a 1, so the second function
    // below ends at this die.
    if (random_upto(2) != 1) return false;
    longer = random_upto(creature().level);
    return true;
  }));
  mark_messages();
  monster_melee(m);
  EXPECT_EQ(messages_since(), (messages{the("releases a cloud of spores."), "You feel confused."}));
  EXPECT_EQ(player.condition.confusion_count, longer + 3);

  player.condition.confusion_count = 0;
  // A known attack is counted even when it shows nothing, so the memory from the first half has to
  // be wiped for the count to stay 0.
  recall = {};
  ASSERT_TRUE(steer([&] {
    if (!natural_hit()) return false;
    roll_attack(0);
    return random_upto(2) == 2;
  }));
  monster_melee(m);
  EXPECT_EQ(player.condition.confusion_count, 0);
  EXPECT_EQ(memory().attack_counts[0], 0);
}

TEST_F(MonsterMelee, ProtectionFromEvilRepelsOnlyLesserEvil) {
  player.condition.protect_evil_count = 10;
  player.record.level = 1;
  // A level-1 evil creature is below level 1 + 1: every blow is repelled.
  const int16_t kobold = attacker("Kobold");
  mark_messages();
  monster_melee(kobold);
  EXPECT_EQ(messages_since(), messages{the("is repelled.")});
  EXPECT_EQ(player.record.hp, 500);
  // The repelling itself reveals that the creature is evil, although no blow landed and none is
  // counted.
  EXPECT_NE(memory().seen_defenses & DEF_EVIL, 0);
  EXPECT_EQ(memory().attack_counts[0], 0);
  remove_monster(kobold);

  // Level 2 is not below 1 + 1: it strikes as usual.
  const int16_t warrior = attacker("Novice Warrior");
  ASSERT_EQ(creature().level, 2);
  // The comma throws a die of 7 and drops its value, to stay in step with the damage roll, and
  // then goes on to the second hit die.
  ASSERT_TRUE(steer([] { return natural_hit() && (random_upto(7), natural_miss()); }));
  mark_messages();
  monster_melee(warrior);
  EXPECT_EQ(messages_since(), (messages{the("hits you."), the("misses you.")}));
  EXPECT_EQ(memory().seen_defenses & DEF_EVIL, 0);
}

TEST_F(MonsterMelee, AnUnseenAttackerIsItAndTaughtOnlyWhatWasKnown) {
  const int16_t m = attacker("Kobold", false);
  ASSERT_TRUE(steer(natural_hit));
  mark_messages();
  monster_melee(m);
  EXPECT_EQ(messages_since(), messages{"It hits you."});
  EXPECT_EQ(memory().attack_counts[0], 0);

  // Once the attack is known, even an unseen attacker adds to the count, here from 3 to 4.
  memory().attack_counts[0] = 3;
  ASSERT_TRUE(steer(natural_hit));
  monster_melee(m);
  EXPECT_EQ(memory().attack_counts[0], 4);
}

TEST_F(MonsterMelee, ArmourSoftensABlowButNeverHeals) {
  struct armour_case {
    int16_t armour;
    // A plain function pointer, so the lambdas in the table must capture nothing and can use only
    // the damage they are given.
    int16_t (*expected)(int16_t damage);
  };
  // clang-format off
  const armour_case cases[] = {
    {0, [](int16_t d) { return d; }},
    {100, [](int16_t d) { return static_cast<int16_t>(d - d / 2); }},
    {150, [](int16_t d) { return static_cast<int16_t>(d - 150 * d / 200); }},
    {400, [](int16_t) { return int16_t{0}; }},
  };
  // clang-format on
  const int16_t m = attacker("Kobold");
  for (const armour_case& c : cases) {
    SCOPED_TRACE(c.armour);
    player.record.armour_class = c.armour;
    player.record.hp = 500;
    int16_t damage = 0;
    ASSERT_TRUE(steer([&] {
      if (!natural_hit()) return false;
      damage = roll_attack(0);
      return true;
    }));
    monster_melee(m);
    EXPECT_EQ(player.record.hp, 500 - c.expected(damage));
  }
}

TEST_F(MonsterMelee, AbsorbedChargesFeedTheMonsterUpToItsRange) {
  const int16_t m = attacker("Silver Jelly", true, 100);
  ASSERT_EQ(carry("Magic Missile", CAT_WAND), 0);
  pack.inventory[0].special = 10;
  // The second draw picks the item to drain. With one item in the pack it can only be 1, but it
  // still uses up a draw.
  ASSERT_TRUE(steer([] { return natural_hit() && random_upto(1) == 1; }));
  mark_messages();
  monster_melee(m);
  EXPECT_EQ(messages_since(), (messages{the("touches you."), "Energy drains from your pack!"}));
  EXPECT_EQ(lists.monster_list[m].hit_points, 100 + creature().level * 10);
  EXPECT_EQ(pack.inventory[0].special, 0);
  EXPECT_NE(pack.inventory[0].ident & IDENT_SENSED_EMPTY, 0);

  // 32000 plus 200 times the creature's level would pass 32767, the most an int16_t can hold. The
  // sum must stop there and not wrap to a negative number.
  lists.monster_list[m].hit_points = 32000;
  pack.inventory[0].special = 200;
  ASSERT_TRUE(steer([] { return natural_hit() && random_upto(1) == 1; }));
  monster_melee(m);
  EXPECT_EQ(lists.monster_list[m].hit_points, 32767);

  // An empty wand gives nothing, and teaches nothing.
  recall = {};
  ASSERT_TRUE(steer([] { return natural_hit() && random_upto(1) == 1; }));
  mark_messages();
  monster_melee(m);
  EXPECT_EQ(messages_since(), messages{the("touches you.")});
  EXPECT_EQ(memory().attack_counts[0], 0);
}

TEST_F(MonsterMelee, HungryAndLightEatingTouches) {
  const int16_t ghost = attacker("Green Glutton Ghost");
  carry("& Ration~ of Food", CAT_FOOD, 2);
  ASSERT_TRUE(steer(natural_hit));
  mark_messages();
  monster_melee(ghost);
  EXPECT_EQ(messages_since(), (messages{the("touches you."), "It got at your rations!"}));
  EXPECT_EQ(pack.inventory[0].count, 1);
  remove_monster(ghost);

  const int16_t mouse = attacker("Silver Mouse");
  make_item(pack.inventory[SLOT_LIGHT], kind_named("& Wooden Torch~", CAT_LIGHT));
  pack.inventory[SLOT_LIGHT].special = 4000;
  int16_t eaten = 0;
  ASSERT_TRUE(steer([&] {
    if (!natural_hit()) return false;
    roll_attack(0);
    // The light loses 250 and 1 to 250 more, so a torch of 4000 ends between 3500 and 3749.
    eaten = random_upto(250);
    return true;
  }));
  mark_messages();
  monster_melee(mouse);
  EXPECT_EQ(messages_since(), (messages{the("bites you."), "Your light dims."}));
  EXPECT_EQ(pack.inventory[SLOT_LIGHT].special, 4000 - 250 - eaten);

  // A nearly spent light keeps one turn.
  pack.inventory[SLOT_LIGHT].special = 100;
  ASSERT_TRUE(steer(natural_hit));
  monster_melee(mouse);
  EXPECT_EQ(pack.inventory[SLOT_LIGHT].special, 1);
}

TEST_F(MonsterMelee, DisenchantmentWearsDownPositiveBonuses) {
  const int16_t m = attacker("Disenchanter Eye");
  item_record& weapon = pack.inventory[SLOT_WEAPON];
  make_item(weapon, kind_named("& Dagger (Main Gauche)", CAT_SWORD));
  weapon.to_hit = 3;
  weapon.to_dam = 1;
  // Already below 0, so it must stay as it is. The function below throws only two loss dice, one
  // for each bonus above 0.
  weapon.to_ac = -2;
  ASSERT_TRUE(steer([] {
    // The weapon's place; to-hit loses 2, to-damage 2 but not below 0.
    return natural_hit() && random_upto(7) == 1 && random_upto(2) == 2 && random_upto(2) == 2;
  }));
  mark_messages();
  monster_melee(m);
  EXPECT_EQ(messages_since(), (messages{the("gazes at you."), "There is a static feeling in the air."}));
  EXPECT_EQ(weapon.to_hit, 1);
  EXPECT_EQ(weapon.to_dam, 0);
  EXPECT_EQ(weapon.to_ac, -2);

  // Nothing above 0 in the place it reached: nothing felt, nothing learned.
  recall = {};
  ASSERT_TRUE(steer([] { return natural_hit() && random_upto(7) == 2; }));
  mark_messages();
  monster_melee(m);
  EXPECT_EQ(messages_since(), messages{the("gazes at you.")});
  EXPECT_EQ(memory().attack_counts[0], 0);
}

TEST_F(MonsterMelee, APlayerKilledByTheFirstBlowTakesNoMore) {
  const int16_t m = attacker("Novice Warrior");
  // At 0 hit points a single point of damage is enough to kill, so the size of the first blow does
  // not matter.
  player.record.hp = 0;
  ASSERT_TRUE(steer(natural_hit));
  mark_messages();
  monster_melee(m);
  EXPECT_EQ(game.over, 1);
  EXPECT_EQ(messages_since(), messages{the("hits you.")});
  EXPECT_STREQ(game.death_cause, "a Novice Warrior");
  EXPECT_EQ(memory().deaths, 1);
  EXPECT_EQ(memory().attack_counts[0], 1);

  // A second call after the death must show nothing, since game.over is now set.
  mark_messages();
  monster_melee(m);
  EXPECT_TRUE(messages_since().empty());
}

TEST_F(MonsterMelee, ConfusingTouchSpendsItselfOnTheFirstBlow) {
  const int16_t m = attacker("Kobold");
  player.condition.confusing_touch = 1;
  // Any d40 is at least the kobold's level 1.
  ASSERT_TRUE(steer(natural_hit));
  mark_messages();
  monster_melee(m);
  EXPECT_EQ(messages_since(), (messages{the("hits you."), "Your hands stop glowing.", the("appears confused.")}));
  EXPECT_EQ(lists.monster_list[m].confused, 1);
  EXPECT_EQ(player.condition.confusing_touch, 0);
  remove_monster(m);

  // A creature that never sleeps is unaffected, and may show it.
  const int16_t patch = attacker("Grey Mushroom patch");
  // The second half rests on this flag, so a change in the creature table is reported here and not
  // as a puzzling message further down.
  ASSERT_NE(creature().defense_flags & DEF_NO_SLEEP, 0);
  player.condition.confusing_touch = 1;
  // The touch answers only after the blow has fully landed: hit die, damage, the spores' own die,
  // then the d40, and last a d4 that shows the immunity on a 1.
  ASSERT_TRUE(steer([&] {
    if (!natural_hit()) return false;
    roll_attack(0);
    // The blow confuses the player on 1 of 2; this one does not.
    if (random_upto(2) != 2) return false;
    random_upto(40);
    return random_upto(4) == 1 && natural_miss();
  }));
  mark_messages();
  monster_melee(patch);
  const messages shown = messages_since();
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown[1], "Your hands stop glowing.");
  EXPECT_EQ(shown[2], the("is unaffected."));
  EXPECT_EQ(lists.monster_list[patch].confused, 0);
  EXPECT_NE(memory().seen_defenses & DEF_NO_SLEEP, 0);
}

TEST_F(MonsterMelee, DescriptionsAndCausesOfDeath) {
  char desc[MONSTER_DESC_SIZE];
  char cause[MONSTER_DESC_SIZE];
  const int16_t kobold = attacker("Kobold");
  describe_attacker(kobold, desc, cause);
  // The description ends in a space, ready for the verb to follow. The cause of death has none.
  EXPECT_STREQ(desc, "The Kobold ");
  EXPECT_STREQ(cause, "a Kobold");
  lists.monster_list[kobold].visible = 0;
  describe_attacker(kobold, desc, cause);
  EXPECT_STREQ(desc, "It ");
  // The cause still names the creature when it is unseen; only the description turns into "It".
  EXPECT_STREQ(cause, "a Kobold");
  remove_monster(kobold);

  const int16_t orc = add_monster(BESIDE_ROW, BESIDE_COL, creature_named("Orc Shaman"), true);
  describe_attacker(orc, desc, cause);
  // The article follows the first letter of the name, "an" before the O here and "a" before
  // Kobold.
  EXPECT_STREQ(cause, "an Orc Shaman");
  remove_monster(orc);

  const int16_t balrog = add_monster(BESIDE_ROW, BESIDE_COL, creature_named("Balrog"), true);
  describe_attacker(balrog, desc, cause);
  EXPECT_STREQ(desc, "The Balrog ");
  // This creature takes "The" in the cause of death as well, where the others get "a" or "an".
  EXPECT_STREQ(cause, "The Balrog");
}

}  // namespace
