/*
 * Feeds the character mushrooms, rations and waybread through the eat command and checks what
 * changes: condition counters, stats, hit points, the message, the state of the flavor and the
 * stack in the pack. The keys for the command are passed to run, and turn.free_turn then tells
 * whether the meal took game time: 0 if it did, 1 if it was refused. Tests with tables share one
 * fixture across their rows, so the loops themselves reset what a row could leave behind.
 * Nourishment and overeating are tested by calling add_food directly, with no item involved.
 */
#include <gtest/gtest.h>

#include <functional>

#include "magic/food.h"
#include "magic/items_fixture.h"
#include "player/stats.h"
#include "world/random.h"

namespace {

class Food : public ItemsFixture {};

using Setup = std::function<void()>;
using Check = std::function<bool()>;

// A row is used in three steps: the loop resets the player, setup then adds the ailment or loss
// the food should act on, and effect is called after the meal. Both are callables because they
// must work on the live player, not on values copied when the table was built.
struct food_case {
  const char* kind;
  uint8_t sub_kind;       // tells apart kinds of one name
  Setup setup;
  const char* message;    // nullptr: the effect has no message of its own
  bool known;             // flavor learned, else only tried
  Check effect;
};

uint16_t food_kind(const char* name, uint8_t sub_kind) {
  for (uint16_t k = 0; k < OBJECT_KIND_COUNT; ++k) {
    const object_kind& row = object_kind_table[k];
    if (row.category == CAT_FOOD && row.sub_kind == sub_kind && std::strcmp(row.name, name) == 0) return k;
  }
  ADD_FAILURE() << "no food " << name;
  return KIND_NOTHING;
}

void drain(int s) {
  player.stat_max[s] = 15;
  player.stat_cur[s] = player.stat_use[s] = 12;
}

TEST_F(Food, EachKindDoesWhatItSays) {
  // Effects of random size are checked by range. First-Aid from 5 hit points must end at 6 to 11,
  // so it heals 1 to 6; Cure Serious Wounds from 1 must end at 4 to 20, where 20 is the maximum
  // the loop sets. A cure leaves its counter at 1 and not 0, and with nothing to cure, or a
  // counter already at 1, the flavor is only tried.
  player_condition_type& c = player.condition;
  // clang-format off
  const food_case cases[] = {
      {"Poison", 64, [] {}, nullptr, true, [&] { return c.poison_count >= 8 && c.poison_count <= 17; }},
      {"Blindness", 65, [] {}, "A veil of darkness surrounds you.", true,
       [&] { return c.blind_count >= 161 && c.blind_count <= 410; }},
      {"Paranoia", 66, [] {}, "You feel terrified!", true, [&] { return c.fear_count >= 6 && c.fear_count <= 15; }},
      {"Confusion", 67, [] {}, "You feel drugged.", true,
       [&] { return c.confusion_count >= 5 && c.confusion_count <= 14; }},
      {"Hallucination", 68, [] {}, "You feel drugged.", true,
       [&] { return c.hallucination_count >= 501 && c.hallucination_count <= 700; }},
      {"Cure Poison", 69, [&] { c.poison_count = 12; }, nullptr, true, [&] { return c.poison_count == 1; }},
      {"Cure Poison", 69, [] {}, nullptr, false, [&] { return c.poison_count == 0; }},
      {"Cure Blindness", 70, [&] { c.blind_count = 40; }, nullptr, true, [&] { return c.blind_count == 1; }},
      {"Cure Confusion", 72, [&] { c.confusion_count = 7; }, nullptr, true, [&] { return c.confusion_count == 1; }},
      // Weakness is noticed even when sustained; the poison hurts 1 to 18.
      {"Weakness", 73, [&] { c.sustain_str = 1; }, "You feel sick for a moment,  it passes.", true,
       [&] { return player.stat_cur[STAT_STR] == 10 && player.record.hp >= 2 && player.record.hp <= 19; }},
      {"Unhealth", 74, [] {}, "You feel very sick.", true, [] { return player.stat_cur[STAT_CON] == 9; }},
      {"First-Aid", 76, [&] { player.record.hp = 5; }, nullptr, true,
       [&] { return player.record.hp >= 6 && player.record.hp <= 11; }},
      {"First-Aid", 76, [] {}, nullptr, false, [&] { return player.record.hp == 20; }},
      {"Minor Cures", 77, [&] { player.record.hp = 1; }, nullptr, true,
       [&] { return player.record.hp >= 2 && player.record.hp <= 13; }},
      {"Light Cures", 78, [&] { player.record.hp = 1; }, nullptr, true,
       [&] { return player.record.hp >= 2 && player.record.hp <= 19; }},
      {"Cure Serious Wounds", 84, [&] { player.record.hp = 1; }, nullptr, true,
       [&] { return player.record.hp >= 4 && player.record.hp <= 20; }},
      // Waybread has no flavor to learn.
      {"& Piece~ of Elvish Waybread", 92, [&] { player.record.hp = 1; c.poison_count = 10; }, nullptr, true,
       [&] { return c.poison_count == 1 && player.record.hp >= 4; }},
      {"Cure Paranoia", 71, [&] { c.fear_count = 9; }, nullptr, true, [&] { return c.fear_count == 1; }},
      {"Cure Poison", 69, [&] { c.poison_count = 12; }, nullptr, true, [&] { return c.poison_count == 1; }},
      {"Cure Poison", 69, [] {}, nullptr, false, [&] { return c.poison_count == 0; }},
      {"Cure Blindness", 70, [&] { c.blind_count = 40; }, nullptr, true, [&] { return c.blind_count == 1; }},
      {"Cure Confusion", 72, [&] { c.confusion_count = 7; }, nullptr, true, [&] { return c.confusion_count == 1; }},
      // Weakness is noticed even when sustained; the poison hurts 1 to 18.
      {"Weakness", 73, [&] { c.sustain_str = 1; }, "You feel sick for a moment,  it passes.", true,
       [&] { return player.stat_cur[STAT_STR] == 10 && player.record.hp >= 2 && player.record.hp <= 19; }},
      {"Unhealth", 74, [] {}, "You feel very sick.", true, [] { return player.stat_cur[STAT_CON] == 9; }},
      {"First-Aid", 76, [&] { player.record.hp = 5; }, nullptr, true,
       [&] { return player.record.hp >= 6 && player.record.hp <= 11; }},
      {"First-Aid", 76, [] {}, nullptr, false, [&] { return player.record.hp == 20; }},
      {"Minor Cures", 77, [&] { player.record.hp = 1; }, nullptr, true,
       [&] { return player.record.hp >= 2 && player.record.hp <= 13; }},
      {"Light Cures", 78, [&] { player.record.hp = 1; }, nullptr, true,
       [&] { return player.record.hp >= 2 && player.record.hp <= 19; }},
      {"Cure Serious Wounds", 84, [&] { player.record.hp = 1; }, nullptr, true,
       [&] { return player.record.hp >= 4 && player.record.hp <= 20; }},
      {"Cure Paranoia", 71, [&] { c.fear_count = 1; }, nullptr, false, [&] { return c.fear_count == 1; }},
      {"Restore Constitution", 75, [] { drain(STAT_CON); }, "You feel your health returning.", true,
       [] { return player.stat_cur[STAT_CON] == 15; }},
      {"Restore Constitution", 75, [] {}, nullptr, false, [] { return player.stat_cur[STAT_CON] == 10; }},
      {"Restoring", 79, [] { drain(STAT_STR); drain(STAT_CHR); }, "You feel your strength returning.", true,
       [] { return player.stat_cur[STAT_STR] == 15 && player.stat_cur[STAT_CHR] == 15; }},
  };
  // clang-format on
  for (const auto& row : cases) {
    SCOPED_TRACE(std::string(row.kind) + " " + std::to_string(row.sub_kind) + (row.known ? " noticed" : " unnoticed"));
    // Cure Poison comes up both with and without poison to cure. If the flavor learned in one row
    // were kept, the next could no longer end as merely tried.
    reset_flavors_state();
    empty_pack();
    c = player_condition_type{};
    c.food = 5000;
    for (int s = 0; s < STAT_COUNT; ++s) player.stat_max[s] = player.stat_cur[s] = player.stat_use[s] = 10;
    // The poison hurt can reach 18, so 20 hit points leave at least 2 and the character lives
    // through the row.
    player.record.hp = player.record.max_hp = 20;
    const uint16_t kind = food_kind(row.kind, row.sub_kind);
    // Two are carried because one is eaten: the one left over shows what was learned of the
    // flavor.
    carry_unknown(kind, 2);
    row.setup();
    run(eat_command, "a");
    EXPECT_EQ(turn.free_turn, 0);
    if (row.message != nullptr) {
      EXPECT_TRUE(history_has(row.message)) << row.message;
    }
    EXPECT_TRUE(row.effect());
    ASSERT_EQ(pack.count, 1);
    EXPECT_EQ(pack.inventory[0].count, 1);
    EXPECT_EQ(flavor_known(pack.inventory[0]) != 0, row.known);
    EXPECT_EQ(flavor_tried(pack.inventory[0]), !row.known);
    EXPECT_EQ(c.food, 5000 + object_kind_table[kind].special);
  }
}

// The three refusals come in turn: an empty pack, a pack without food, and Escape at the prompt.
// The pack fills up along the way, so the potion of the second step is still there in the third
// and the final count is 2.
TEST_F(Food, RefusalsTakeNoTime) {
  run(eat_command, "a");
  EXPECT_STREQ(latest_message(), "But you are not carrying anything.");
  EXPECT_EQ(turn.free_turn, 1);

  carry(inventory_kinds::CLW_POTION);
  run(eat_command, "a");
  EXPECT_STREQ(latest_message(), "You are not carrying any food.");
  EXPECT_EQ(turn.free_turn, 1);

  carry(inventory_kinds::RATION);
  run(eat_command, "\x1b");
  EXPECT_EQ(turn.free_turn, 1);
  EXPECT_EQ(pack.count, 2);
  EXPECT_EQ(player.condition.food, 5000);
}

TEST_F(Food, NourishmentAndFullness) {
  // Food past 15000 is excess, and a fiftieth of it is both kept and added as slowness: 14000 +
  // 5000 is 4000 over, and 4000 / 50 = 80. From 15200 only the meal counts as excess, 5000 / 50 =
  // 100, not the 200 already over. With 15000 + 30000 the sum is 45000, above the 32767 an int16_t
  // can hold, so it cannot be kept in that type. A negative counter is taken as 0 before the meal.
  const struct {
    int16_t before;
    int16_t value;
    int16_t after;
    int16_t slowed;
    const char* message;  // nullptr: neither full nor bloated
  } cases[] = {
      {4000, 5000, 9000, 0, nullptr},
      {5000, 5000, 10000, 0, nullptr},
      {6000, 5000, 11000, 0, "You are full."},
      {-300, 5000, 5000, 0, nullptr},
      // 19000 is 4000 past the limit: a fiftieth of it is kept, and slows.
      {14000, 5000, 15080, 80, "You are bloated from overeating."},
      // The whole meal is excess: the stomach keeps a fiftieth of it.
      {15200, 5000, 15300, 100, "You are bloated from overeating."},
      // A meal past the counter's range still leaves a fiftieth of its excess.
      {15000, 30000, 15600, 600, "You are bloated from overeating."},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(std::to_string(row.before) + " + " + std::to_string(row.value));
    player.condition.food = row.before;
    player.condition.slow_count = 0;
    // The newest message is blanked first. A row that expects none would otherwise read the one
    // left by the row before.
    term.message_history[term.message_history_index][0] = '\0';
    add_food(row.value);
    EXPECT_EQ(player.condition.food, row.after);
    EXPECT_EQ(player.condition.slow_count, row.slowed);
    EXPECT_STREQ(latest_message(), row.message ? row.message : "");
  }
}

TEST_F(Food, ARationEndsHungerAndLeavesTheRestOfTheStack) {
  const int slot = carry(inventory_kinds::RATION);
  pack.inventory[slot].count = 3;
  player.condition.food = 500;
  player.condition.status |= STATUS_HUNGRY | STATUS_WEAK;
  run(eat_command, "a");
  EXPECT_EQ(turn.free_turn, 0);
  EXPECT_EQ(player.condition.food, 5500);
  EXPECT_EQ(player.condition.status & (STATUS_HUNGRY | STATUS_WEAK), 0u);
  EXPECT_EQ(pack.inventory[slot].count, 2);
  EXPECT_STREQ(latest_message(), "You have 2 Rations of Food.");
}

TEST_F(Food, LearningAFlavorGivesExperienceByLevel) {
  // Hallucination mushroom: level 12. At level 1 it gives 12 / 1; at level 5
  // (12 + 2) / 5 = 2.
  const uint16_t kind = food_kind("Hallucination", 68);
  const struct {
    uint16_t level;
    int32_t gain;
  } cases[] = {{1, 12}, {5, 2}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.level);
    // Experience is given for learning, so the second row needs the flavor unknown again or there
    // would be nothing to gain.
    reset_flavors_state();
    empty_pack();
    player.record.level = row.level;
    player.record.experience = player.record.max_experience = 0;
    carry_unknown(kind);
    run(eat_command, "a");
    EXPECT_EQ(player.record.experience, row.gain);
  }
}

TEST_F(Food, AnEffectWithoutAMeaningIsReported) {
  const int slot = carry_unknown(food_kind("Poison", 64));
  // The flags are replaced, not added to, so the poison effect is gone and just a bit with no food
  // effect remains. The error is reported, yet the meal still takes a turn and uses up the only
  // item.
  pack.inventory[slot].flags = 1u << 11;
  run(eat_command, "a");
  EXPECT_TRUE(history_has("Internal error in eat()"));
  EXPECT_EQ(turn.free_turn, 0);
  EXPECT_EQ(player.condition.poison_count, 0);
  EXPECT_EQ(pack.count, 0);
}

}  // namespace
