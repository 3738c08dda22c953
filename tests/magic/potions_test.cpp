/*
 * Feeds scripted keys to the quaff command and checks what a table of potions does to the player,
 * the pack and the flavor marks. The tests work on shared global state (player, pack, turn and the
 * flavor tables), so fresh() has to run before a potion is carried and before a case alters the
 * player. A potion is looked up by name in the kind table, put in the pack unidentified and chosen
 * by its slot letter. Further tests cover the order of effect and nourishment, the refusals that
 * leave the turn free, and effect bits that mean nothing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "magic/items_fixture.h"
#include "magic/potions.h"
#include "player/stats.h"

namespace {

class Potions : public ItemsFixture {
 protected:
  // Searches both potion categories and checks the category as well as the name, since an item of
  // another sort may share the name. A name that is not found records a failure without stopping
  // the test, and the caller goes on with KIND_NOTHING.
  static uint16_t potion(const char* name) {
    for (uint16_t k = 0; k < OBJECT_KIND_COUNT; ++k) {
      const object_kind& row = object_kind_table[k];
      if ((row.category == CAT_POTION1 || row.category == CAT_POTION2) && std::strcmp(row.name, name) == 0) return k;
    }
    ADD_FAILURE() << "no potion " << name;
    return KIND_NOTHING;
  }
  // Fresh condition, statistics of 10, 20 of 20 hit points, food 5000, a
  // thirtieth-level character with no experience.
  static void fresh() {
    reset_flavors_state();
    empty_pack();
    // Assigning over the struct in place drops the counts left by an earlier case while references
    // to it, such as c in the table test, stay valid.
    player.condition = player_condition_type{};
    player.condition.food = 5000;
    // With maximum, current and used values equal there is nothing to restore, so a restore potion
    // does nothing unless drain() has run. A gain then shows as 11 and a loss as 9.
    for (int s = 0; s < STAT_COUNT; ++s) player.stat_max[s] = player.stat_cur[s] = player.stat_use[s] = 10;
    player.record.hp = player.record.max_hp = 20;
    player.record.mana = player.record.max_mana = 0;
    // High enough that learning a flavor gives a point or two and no level.
    player.record.level = 30;
    player.record.experience = player.record.max_experience = 0;
  }
};

// One row of the table. Setup and effect are functions because they must run at their own moments,
// after fresh() and after the quaff; plain values would be worked out while the table is being
// built.
struct potion_case {
  const char* kind;
  std::function<void()> setup;
  const char* message;  // nullptr: no message of its own to look for
  bool known;           // flavor learned, else only tried
  std::function<bool()> effect;
};

// Leaves the current value 3 below the maximum, so a restore has to lift it from 12 to 15. Without
// that gap the potion goes unnoticed, as the second Restore Intelligence row expects.
void drain(int s) {
  player.stat_max[s] = 15;
  player.stat_cur[s] = player.stat_use[s] = 12;
}

TEST_F(Potions, EachKindDoesWhatItSays) {
  // The lambdas in the rows capture these references to the global player. Many effects are
  // checked as ranges because the dice are not fixed here: Haste Self adds 16 to 40, so a count of
  // 10 beforehand has to end between 26 and 50.
  player_condition_type& c = player.condition;
  player_record_type& p = player.record;
  // clang-format off
  const potion_case cases[] = {
      {"Gain Strength", [] {}, "Wow!  What bulging muscles!", true, [] { return player.stat_cur[STAT_STR] == 11; }},
      {"Gain Strength", [] { player.stat_max[STAT_STR] = player.stat_cur[STAT_STR] = STAT_MAX_VALUE; }, nullptr, false,
       [] { return player.stat_cur[STAT_STR] == STAT_MAX_VALUE; }},
      {"Restore Intelligence", [] { drain(STAT_INT); }, "You have have a warm feeling.", true,
       [] { return player.stat_cur[STAT_INT] == 15; }},
      {"Restore Intelligence", [] {}, nullptr, false, [] { return player.stat_cur[STAT_INT] == 10; }},
      {"Gain Wisdom", [] {}, "You suddenly have a profound thought!", true, [] { return player.stat_cur[STAT_WIS] == 11; }},
      {"Charisma", [] {}, "Gee, ain't you cute!", true, [] { return player.stat_cur[STAT_CHR] == 11; }},
      {"Gain Constitution", [] {}, "You feel tingly for a moment.", true, [] { return player.stat_cur[STAT_CON] == 11; }},
      {"Gain Dexterity", [] {}, "You feel more limber!", true, [] { return player.stat_cur[STAT_DEX] == 11; }},
      {"Restore Dexterity", [] { drain(STAT_DEX); }, "You feel less clumsy.", true,
       [] { return player.stat_cur[STAT_DEX] == 15; }},
      {"Restore Constitution", [] { drain(STAT_CON); }, "You feel your health returning!", true,
       [] { return player.stat_cur[STAT_CON] == 15; }},
      {"Weakness", [] {}, "You feel very sick.", true, [] { return player.stat_cur[STAT_STR] == 9; }},
      {"Ugliness", [] {}, "Your skin starts to itch.", true, [] { return player.stat_cur[STAT_CHR] == 9; }},
      {"Cure Light Wounds", [&] { p.hp = 5; }, nullptr, true, [&] { return p.hp >= 7 && p.hp <= 19; }},
      // Wounded or blind makes it noticed; whole and seeing, it is only tried.
      {"Cure Light Wounds", [] {}, nullptr, false, [&] { return p.hp == 20; }},
      {"Cure Light Wounds", [&] { c.blind_count = 30; }, nullptr, true, [&] { return c.blind_count == 1; }},
      {"Healing", [&] { p.hp = 1; }, "You feel very good.", true, [&] { return p.hp == 20; }},
      {"Gain Experience", [&] { p.experience = p.max_experience = 100; }, "You feel more experienced.", true,
       [&] { return p.experience >= 160; }},
      {"Sleep", [] {}, "You fall asleep.", true, [&] { return c.paralysis_count >= 5 && c.paralysis_count <= 8; }},
      {"Sleep", [&] { c.free_action = 1; }, nullptr, false, [&] { return c.paralysis_count == 0; }},
      {"Blindness", [] {}, "You are covered by a veil of darkness.", true,
       [&] { return c.blind_count >= 101 && c.blind_count <= 200; }},
      {"Blindness", [&] { c.blind_count = 50; }, nullptr, false,
       [&] { return c.blind_count >= 151 && c.blind_count <= 250; }},
      {"Confusion", [] {}, "Hey!  This is good stuff!  * Hick! *", true,
       [&] { return c.confusion_count >= 13 && c.confusion_count <= 32; }},
      {"Poison", [] {}, "You feel very sick.", true, [&] { return c.poison_count >= 11 && c.poison_count <= 25; }},
      {"Haste Self", [] {}, nullptr, true, [&] { return c.haste_count >= 16 && c.haste_count <= 40; }},
      {"Haste Self", [&] { c.haste_count = 10; }, nullptr, false,
       [&] { return c.haste_count >= 26 && c.haste_count <= 50; }},
      {"Slowness", [] {}, nullptr, true, [&] { return c.slow_count >= 16 && c.slow_count <= 40; }},
      {"Lose Experience", [&] { p.experience = p.max_experience = 1000; }, "You feel your memories fade.", true,
       [&] { return p.experience >= 600 && p.experience <= 810; }},  // and the learning
      {"Lose Experience", [] {}, nullptr, false, [&] { return p.experience == 0; }},
      {"Salt Water", [&] { c.poison_count = 9; }, "The potion makes you vomit!", true,
       [&] { return c.food == 150 && c.paralysis_count == 4 && c.poison_count == 1; }},
      {"Invulnerability", [] {}, nullptr, true,
       [&] { return c.invulnerable_count >= 11 && c.invulnerable_count <= 20; }},
      {"Heroism", [] {}, nullptr, true, [&] { return c.hero_count >= 26 && c.hero_count <= 50; }},
      {"Super Heroism", [&] { c.super_hero_count = 3; }, nullptr, false, [&] { return c.super_hero_count >= 29; }},
      {"Boldness", [&] { c.fear_count = 8; }, nullptr, true, [&] { return c.fear_count == 1; }},
      {"Restore Life Levels", [&] { p.max_experience = 50; p.experience = 20; }, "You feel your life energies returning.",
       true, [&] { return p.experience >= 50; }},
      {"Resist Heat", [] {}, nullptr, true, [&] { return c.heat_resist_count >= 11 && c.heat_resist_count <= 20; }},
      {"Resist Cold", [] {}, nullptr, true, [&] { return c.cold_resist_count >= 11 && c.cold_resist_count <= 20; }},
      {"Detect Invisible", [] {}, nullptr, true,
       [&] { return c.detect_invisible_count >= 13 && c.detect_invisible_count <= 24; }},
      {"Slow Poison", [&] { c.poison_count = 10; }, "The effect of the poison has been reduced.", true,
       [&] { return c.poison_count == 5; }},
      {"Neutralize Poison", [&] { c.poison_count = 10; }, nullptr, true, [&] { return c.poison_count == 1; }},
      {"Restore Mana", [&] { p.max_mana = 10; }, "Your feel your head clear.", true, [&] { return p.mana == 10; }},
      {"Restore Mana", [] {}, nullptr, false, [&] { return p.mana == 0; }},
      {"Infra-Vision", [] {}, "Your eyes begin to tingle.", true,
       [&] { return c.infravision_count >= 101 && c.infravision_count <= 200; }},
      {"Water", [] {}, "You feel less thirsty.", true, [&] { return c.food == 5200; }},
      {"Apple Juice", [] {}, "You feel less thirsty.", true, [&] { return c.food == 5250; }},
  };
  // clang-format on
  for (const auto& row : cases) {
    // Some kinds appear twice, once noticed and once not, so the trace needs both the name and the
    // expected outcome to tell the rows apart.
    SCOPED_TRACE(std::string(row.kind) + (row.known ? " noticed" : " unnoticed"));
    fresh();
    const uint16_t kind = potion(row.kind);
    // Two are carried so that one is left after the quaff; its flavor marks are what the checks
    // below read.
    carry_unknown(kind, 2);
    // Has to follow fresh(), which would wipe out the wounds, timers or drained statistics set
    // here.
    row.setup();
    run(quaff_command, "a");
    EXPECT_EQ(turn.free_turn, 0);
    if (row.message != nullptr) {
      EXPECT_TRUE(history_has(row.message)) << row.message;
    }
    EXPECT_TRUE(row.effect());
    // Stops the test if the stack is gone or split, because the checks below read slot 0.
    ASSERT_EQ(pack.count, 1);
    EXPECT_EQ(pack.inventory[0].count, 1);
    EXPECT_EQ(flavor_known(pack.inventory[0]) != 0, row.known);
    // The two marks exclude each other: a learned flavor must not also be marked as tried.
    EXPECT_EQ(flavor_tried(pack.inventory[0]), !row.known);
  }
}

TEST_F(Potions, NourishmentIsAddedAfterTheEffect) {
  // Salt Water empties the stomach to 150; its own value comes after.
  fresh();
  const int slot = carry_unknown(potion("Salt Water"));
  // Gives this one potion a food value of its own so that the order shows. Effect first gives 150
  // + 70 = 220; food first would be lost when the effect sets the stomach to 150.
  pack.inventory[slot].special = 70;
  run(quaff_command, "a");
  EXPECT_EQ(player.condition.food, 220);
  fresh();
  carry_unknown(potion("Cure Light Wounds"));
  run(quaff_command, "a");
  // The ordinary case, with the kind's own food value: 5000 + 50.
  EXPECT_EQ(player.condition.food, 5050);
}

TEST_F(Potions, RefusalsTakeNoTime) {
  fresh();
  run(quaff_command, "a");
  EXPECT_STREQ(latest_message(), "But you are not carrying anything.");
  EXPECT_EQ(turn.free_turn, 1);
  // A ration gets past the check for an empty pack, so the next refusal is the one about potions.
  carry(inventory_kinds::RATION);
  run(quaff_command, "a");
  EXPECT_STREQ(latest_message(), "You are not carrying any potions.");
  EXPECT_EQ(turn.free_turn, 1);
  carry_unknown(potion("Water"));
  // Now there is a potion to choose, so the command does ask, and ESC at that question must leave
  // both the turn and the pack untouched.
  run(quaff_command, "\x1b");
  EXPECT_EQ(turn.free_turn, 1);
  EXPECT_EQ(pack.count, 2);
}

TEST_F(Potions, EffectsWithoutAMeaningAreReported) {
  // Bit 24 of the first category is effect 25, bit 0 of the second effect
  // 33: neither means anything.
  const struct {
    // The kind decides which category the bits are read under, so the same bit number stands for
    // different effects in the two categories. In the last row, bit 31 of the second category is
    // effect 33 + 31 = 64.
    const char* kind;
    uint32_t flags;
  } cases[] = {{"Water", 1u << 24}, {"Heroism", 1u << 0}, {"Heroism", 1u << 31}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.kind);
    fresh();
    const int slot = carry_unknown(potion(row.kind), 2);
    // Replaces the flags on the carried item and leaves the kind table alone, so later lookups by
    // name are not affected.
    pack.inventory[slot].flags = row.flags;
    run(quaff_command, "a");
    EXPECT_TRUE(history_has("Internal error in potion()"));
    // Heroism's usual effect must not appear, which shows that the command goes by the item's
    // flags and not by its kind.
    EXPECT_EQ(player.condition.hero_count, 0);
    EXPECT_EQ(turn.free_turn, 0);
    ASSERT_EQ(pack.count, 1);
    // The potion is still drunk and the turn spent, although the effect was only reported as an
    // error.
    EXPECT_EQ(pack.inventory[0].count, 1);
    EXPECT_TRUE(flavor_tried(pack.inventory[0]));
  }
}

}  // namespace
