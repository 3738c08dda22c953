// Hand-to-hand fights in the hall: one monster east of the player, the
// generator set so that the blows land or miss as each scenario needs.
#include "actions/combat.h"

#include <string>

#include "actions/combat_fixture.h"
#include "actions/moving.h"
#include "world/monster_list.h"

namespace {

class CombatMelee : public CombatFixture {
 protected:
  static constexpr int MONSTER_COL = START_COL + 1;

  // Set by meet(); the index of the opponent in the monster list.
  int16_t slot = 0;

  void SetUp() override {
    CombatFixture::SetUp();
    // With dice of 1d1 this makes a plain hit worth exactly 5 points.
    player.record.to_damage_bonus = 4;
  }

  // The monster arrives with 10 hit points, which the scenarios count down from unless they set
  // their own.
  void meet(uint16_t kind, bool visible = true) { slot = place_monster(START_ROW, MONSTER_COL, kind, visible); }

  // A 28-pound sword with 1d1 dice: strength 10 lifts only 15 pounds, so
  // one blow at -130 to hit, which only a natural 20 lands, never a
  // critical, and 1 + 4 damage.
  static void wield_heavy_sword() {
    item_record sword = sure_item("& Two-Handed Sword (Zweihander)", CAT_SWORD);
    // Weights are in tenths of a pound. The 15 pounds that can be lifted are 150, and 150 - 280
    // gives the -130 to hit; another weight in the catalogue would upset the scenarios, so it is
    // checked here.
    ASSERT_EQ(sword.weight, 280);
    wield(sword);
  }
  // Assert these at the call, as steer.
  [[nodiscard]] static bool next_d20_is(int16_t want) {
    // The result is returned and not asserted here, because a failed ASSERT leaves only the
    // function it stands in and the test would go on with an unsuitable generator.
    return steer([&] { return random_upto(20) == want; });
  }
  // At -130 to hit, every draw from 1 to 19 is a miss.
  [[nodiscard]] static bool next_d20_below_20() {
    return steer([] { return random_upto(20) < 20; });
  }
};

TEST_F(CombatMelee, ABlowThatHitsWoundsAndWakesTheMonster) {
  wield_heavy_sword();
  meet(WHITE_CENTIPEDE);
  lists.monster_list[slot].sleep = 40;
  // This comes last before the attack: any draw in between, such as one made while placing the
  // monster, would use up the 20.
  ASSERT_TRUE(next_d20_is(20));
  const int16_t before = term.message_history_index;
  melee_attack(START_ROW, MONSTER_COL);
  // The whole list is compared, so a second blow or a critical message would fail the test.
  EXPECT_EQ(messages_since(before), std::vector<std::string>{"You hit the Giant White Centipede."});
  EXPECT_EQ(lists.monster_list[slot].hit_points, 10 - 5);
  EXPECT_EQ(lists.monster_list[slot].sleep, 0);
}

TEST_F(CombatMelee, ABlowThatMissesLeavesTheMonsterWhole) {
  wield_heavy_sword();
  meet(WHITE_CENTIPEDE);
  ASSERT_TRUE(next_d20_below_20());
  const int16_t before = term.message_history_index;
  melee_attack(START_ROW, MONSTER_COL);
  EXPECT_EQ(messages_since(before), std::vector<std::string>{"You miss the Giant White Centipede."});
  EXPECT_EQ(lists.monster_list[slot].hit_points, 10);
}

TEST_F(CombatMelee, AnUnseenMonsterIsIt) {
  wield_heavy_sword();
  meet(WHITE_CENTIPEDE, false);
  ASSERT_TRUE(next_d20_below_20());
  melee_attack(START_ROW, MONSTER_COL);
  EXPECT_EQ(last_message(), "You miss it.");
}

TEST_F(CombatMelee, BareHandsStrikeTwiceWhateverTheDexterity) {
  meet(WHITE_CENTIPEDE);
  // So poor a fighter that only natural 20s land: a miss is one draw.
  player.record.fight_skill = -1000;
  // One very low and one very high dexterity: the number of bare-handed blows must be 2 for both.
  for (uint8_t dexterity : {uint8_t{3}, uint8_t{118}}) {
    player.stat_use[STAT_DEX] = dexterity;
    // One draw for each blow, as a miss takes no more than its roll to hit.
    ASSERT_TRUE(steer([] { return random_upto(20) < 20 && random_upto(20) < 20; }));
    const int16_t before = term.message_history_index;
    melee_attack(START_ROW, MONSTER_COL);
    EXPECT_EQ(count_of(messages_since(before), "You miss the Giant White Centipede."), 2) << int{dexterity};
  }
}

TEST_F(CombatMelee, BareHandsDoOnePointPlusTheDamageBonus) {
  meet(WHITE_CENTIPEDE);
  player.record.fight_skill = -1000;
  player.record.to_damage_bonus = 0;
  // First blow: a natural 20, the 1d1 roll, no critical (a warrior of
  // level 1 needs 5 or less with a weight of 1); second blow misses.
  ASSERT_TRUE(steer([] {
    if (random_upto(20) != 20) return false;
    // The value is always 1, but the roll still takes a step of the generator, so it has to be
    // counted here.
    random_upto(1);
    return random_upto(5000) > 5 && random_upto(20) < 20;
  }));
  melee_attack(START_ROW, MONSTER_COL);
  // 10 less the single point of the die; the bonus is 0 and the second blow misses.
  EXPECT_EQ(lists.monster_list[slot].hit_points, 9);
}

TEST_F(CombatMelee, AKillGivesTheExperienceAndTheMonsterGoes) {
  wield_heavy_sword();
  meet(WHITE_CENTIPEDE);
  // Below the 5 points of a plain hit, so the one blow kills.
  lists.monster_list[slot].hit_points = 3;
  ASSERT_TRUE(next_d20_is(20));
  const int16_t before = term.message_history_index;
  melee_attack(START_ROW, MONSTER_COL);
  const std::vector<std::string> shown = messages_since(before);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1], "You have slain the Giant White Centipede.");
  // kill_exp 6 x creature level 1 / player level 1.
  EXPECT_EQ(player.record.experience, 6);
  EXPECT_EQ(player.record.max_experience, 6);
  // The list is empty again, and the cell no longer points into it.
  EXPECT_EQ(lists.monster_top, FIRST_MONSTER_SLOT);
  EXPECT_EQ(cave.grid[START_ROW][MONSTER_COL].monster_slot, 0);
  EXPECT_EQ(recall.memory[WHITE_CENTIPEDE].kills, 1);
}

TEST_F(CombatMelee, AWieldedMissileStrikesOnceAndIsSpentByAHit) {
  item_record arrows = sure_item("& Arrow~", CAT_ARROW);
  arrows.count = 2;
  wield(arrows);
  meet(WHITE_CENTIPEDE);
  lists.monster_list[slot].hit_points = 100;
  // Taken with both arrows in hand, so the later checks can count what each hit removed.
  const int32_t weight = pack.carried_weight;

  // Strength 10 and a 0.2-pound arrow would give two blows; a missile
  // always gives one.
  ASSERT_TRUE(next_d20_below_20());
  int16_t before = term.message_history_index;
  melee_attack(START_ROW, MONSTER_COL);
  EXPECT_EQ(messages_since(before), std::vector<std::string>{"You miss the Giant White Centipede."});
  // A miss does not use up the missile.
  EXPECT_EQ(pack.inventory[SLOT_WEAPON].count, 2);

  ASSERT_TRUE(next_d20_is(20));
  melee_attack(START_ROW, MONSTER_COL);
  EXPECT_EQ(pack.inventory[SLOT_WEAPON].count, 1);
  // One arrow weighs 2 tenths of a pound.
  EXPECT_EQ(pack.carried_weight, weight - 2);
  // The lighter load is only flagged here, for the weight to be worked out again later.
  EXPECT_TRUE(player.condition.status & STATUS_CHECK_WEIGHT);

  ASSERT_TRUE(next_d20_is(20));
  before = term.message_history_index;
  melee_attack(START_ROW, MONSTER_COL);
  // The text is counted instead of the whole list compared, so other messages may accompany the
  // last arrow.
  EXPECT_EQ(count_of(messages_since(before), "You hit the Giant White Centipede."), 1);
  // With the last arrow gone the slot becomes empty and the equipment count drops, not just the
  // number in the stack.
  EXPECT_EQ(pack.inventory[SLOT_WEAPON].category, CAT_NOTHING);
  EXPECT_EQ(pack.inventory[SLOT_WEAPON].kind_index, KIND_NOTHING);
  EXPECT_EQ(pack.equip_count, 0);
  EXPECT_EQ(pack.carried_weight, weight - 4);
}

TEST_F(CombatMelee, AGlowingTouchConfusesOnTheFirstHit) {
  wield_heavy_sword();
  meet(STREET_URCHIN);  // level 0: a draw of 1..40 is never below it
  lists.monster_list[slot].hit_points = 100;
  player.condition.confusing_touch = 1;
  ASSERT_TRUE(next_d20_is(20));
  const int16_t before = term.message_history_index;
  melee_attack(START_ROW, MONSTER_COL);
  const std::vector<std::string> shown = messages_since(before);
  // The order is fixed: the hit, then the glow ending, then the effect on the monster.
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[1], "Your hands stop glowing.");
  EXPECT_EQ(shown[2], "the Filthy Street Urchin appears confused.");
  EXPECT_EQ(lists.monster_list[slot].confused, 1);
  // The touch is spent by the hit.
  EXPECT_EQ(player.condition.confusing_touch, 0);
}

TEST_F(CombatMelee, AMonsterThatCannotBeSleptIsUnaffectedAndMayShowIt) {
  wield_heavy_sword();
  meet(GREY_MUSHROOM);
  lists.monster_list[slot].hit_points = 100;
  player.condition.confusing_touch = 1;
  // The hit, its 1d1, the critical chance, then 1 of 4: the player notices.
  ASSERT_TRUE(steer([] {
    if (random_upto(20) != 20) return false;
    random_upto(1);
    // The chance of a critical is drawn whatever its value, so it is stepped over to reach the
    // draw that decides what the player notices.
    random_upto(5000);
    return random_upto(4) == 1;
  }));
  melee_attack(START_ROW, MONSTER_COL);
  EXPECT_EQ(last_message(), "the Grey Mushroom patch is unaffected.");
  EXPECT_EQ(lists.monster_list[slot].confused, 0);
  // Exactly this one defence is learnt, and only because the 1 in 4 came up; the monster itself
  // stays unconfused.
  EXPECT_EQ(recall.memory[GREY_MUSHROOM].seen_defenses, DEF_NO_SLEEP);
}

TEST_F(CombatMelee, WalkingIntoAMonsterAttacksIt) {
  wield_heavy_sword();
  meet(WHITE_CENTIPEDE);
  ASSERT_TRUE(next_d20_is(20));
  move_player(EAST, true);
  EXPECT_EQ(last_message(), "You hit the Giant White Centipede.");
  EXPECT_EQ(lists.monster_list[slot].hit_points, 5);
  // The attack takes the place of the step.
  EXPECT_EQ(player.col, START_COL);
}

// These scenarios call monster_take_hit directly, so no blow has to be steered. Two cells of
// distance keep the monster from standing next to the player.
class CombatKill : public CombatFixture {
 protected:
  int16_t slot = 0;
  void meet(uint16_t kind) { slot = place_monster(START_ROW, START_COL + 2, kind, true); }
};

TEST_F(CombatKill, AWoundThatLeavesHitPointsIsSurvived) {
  meet(WHITE_CENTIPEDE);
  lists.monster_list[slot].sleep = 30;
  // 10 points of damage to 10 hit points leave 0, and that is still alive: death needs a value
  // below zero. Even a wound that is survived ends the sleep.
  EXPECT_EQ(monster_take_hit(slot, 10), MONSTER_LIVES);
  EXPECT_EQ(lists.monster_list[slot].hit_points, 0);
  EXPECT_EQ(lists.monster_list[slot].sleep, 0);
  EXPECT_EQ(lists.monster_top, slot + 1);
}

TEST_F(CombatKill, ExperienceKeepsItsFractionFromKillToKill) {
  // Two points at player level 3: 0 and 2/3, in 1/65536 truncated: 43690.
  player.record.level = 3;
  // Each kill adds 43690 to the fraction, and 65536 of it make a point. The second gives 87380, so
  // 1 point and 21844; the third 65534, just short; the fourth 109224, so 1 more and 43688.
  const struct {
    int32_t experience;
    uint16_t fraction;
  } after[] = {{0, 43690}, {1, 21844}, {1, 65534}, {2, 43688}};
  for (const auto& a : after) {
    SCOPED_TRACE("row " + std::to_string(&a - &after[0]));
    meet(YELLOW_CENTIPEDE);
    // A kill returns the creature's kind, where a survivor gives MONSTER_LIVES.
    EXPECT_EQ(monster_take_hit(slot, 20), YELLOW_CENTIPEDE);
    EXPECT_EQ(player.record.experience, a.experience);
    EXPECT_EQ(player.record.experience_fraction, a.fraction);
  }
}

TEST_F(CombatKill, ABlindKillTeachesNothingButStillCounts) {
  player.condition.blind_count = 5;
  meet(WHITE_CENTIPEDE);
  EXPECT_EQ(monster_take_hit(slot, 20), WHITE_CENTIPEDE);
  EXPECT_EQ(player.record.experience, 6);
  // The experience is the same as with open eyes; only the recall stays empty.
  EXPECT_EQ(recall.memory[WHITE_CENTIPEDE].kills, 0);
}

TEST_F(CombatKill, TheKillCountStopsAtItsCap) {
  // The largest signed 16-bit value: one more would wrap to a negative count.
  recall.memory[WHITE_CENTIPEDE].kills = 32767;
  meet(WHITE_CENTIPEDE);
  EXPECT_EQ(monster_take_hit(slot, 20), WHITE_CENTIPEDE);
  EXPECT_EQ(recall.memory[WHITE_CENTIPEDE].kills, 32767);
}

TEST_F(CombatKill, KillingTheWinningCreatureWinsAndIsRememberedEvenBlind) {
  player.condition.blind_count = 5;
  meet(BALROG);
  const int16_t before = term.message_history_index;
  EXPECT_EQ(monster_take_hit(slot, 20), BALROG);
  EXPECT_EQ(game.winner_flag, 1);
  const std::vector<std::string> shown = messages_since(before);
  EXPECT_EQ(count_of(shown, "*** CONGRATULATIONS *** You have won the game."), 1);
  EXPECT_EQ(count_of(shown, "You cannot save this game, but you may retire when ready."), 1);
  // The ordinary blind kill leaves this at 0; the winning creature is the exception.
  EXPECT_EQ(recall.memory[BALROG].kills, 1);
  // 55000 x level 100 at player level 1.
  EXPECT_EQ(player.record.experience, 5500000);
}

TEST_F(CombatKill, AMonsterNotYetReachedByThePassIsOnlyMarkedDead) {
  meet(WHITE_CENTIPEDE);
  // The third argument is the slot the monsters' pass has come to. Removing a record at that point
  // would disturb the pass, so the list keeps its length and the negative hit points mark the
  // dead, while the cell is freed at once.
  EXPECT_EQ(monster_take_hit(slot, 20, slot), WHITE_CENTIPEDE);
  EXPECT_EQ(lists.monster_top, slot + 1);
  EXPECT_EQ(lists.monster_list[slot].hit_points, -1);
  EXPECT_EQ(cave.grid[START_ROW][START_COL + 2].monster_slot, 0);

  // The mover below the slot: the pass has been there.
  meet(WHITE_CENTIPEDE);
  EXPECT_EQ(monster_take_hit(slot, 20, 0), WHITE_CENTIPEDE);
  // Here the record is taken out at once, and the top falls back to the slot it had.
  EXPECT_EQ(lists.monster_top, slot);
}

TEST_F(CombatKill, TheRecallKeepsTheLargestDropSeenAndEveryCarryBit) {
  light_hall();
  constexpr uint16_t DEATH_QUASIT = 274;  // objects and gold, 60%, 90%, 2d2
  ASSERT_EQ(creature_table[DEATH_QUASIT].move_flags & CARRY_AMOUNT_MASK, CARRY_60 | CARRY_90 | CARRY_2D2);
  // Five bits for the count, so 31 is the most the recall can hold.
  constexpr uint32_t COUNT_MASK = 31u << 26;
  // 0 is below any drop here and 31 above it, since 2d2 and two single chances give at most 6. One
  // round must raise the stored count and the other must keep it.
  for (uint32_t old_count : {0u, 31u}) {
    clear_level_lists();
    for (int y = HALL_TOP; y <= HALL_BOTTOM; ++y)
      for (int x = HALL_LEFT; x <= HALL_RIGHT; ++x) cave.grid[y][x].object_slot = 0;
    recall.memory[DEATH_QUASIT].seen_moves = MOVE_NORMAL | (old_count << 26);
    meet(DEATH_QUASIT);
    EXPECT_EQ(monster_take_hit(slot, 1000), DEATH_QUASIT);
    const int placed = lists.object_top - FIRST_OBJECT_SLOT;
    // The two dice of 2d2 give at least 2, even when both chances fail.
    ASSERT_GE(placed, 2);
    const uint32_t moves = recall.memory[DEATH_QUASIT].seen_moves;
    const uint32_t expected_count = old_count > static_cast<uint32_t>(placed) ? old_count : placed;
    EXPECT_EQ((moves & COUNT_MASK) >> 26, expected_count);
    // What was known of its movement before the kill must survive the merging of the drop.
    EXPECT_TRUE(moves & MOVE_NORMAL);
    EXPECT_EQ((moves & CARRY_OBJECTS) != 0, floor_count(CAT_GOLD) < placed);
    EXPECT_EQ((moves & CARRY_GOLD) != 0, floor_count(CAT_GOLD) > 0);
    EXPECT_FALSE(moves & WINS_GAME);
  }
}

}  // namespace
