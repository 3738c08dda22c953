/*
 * Each scenario sets a door, chest or monster one cell east of the player, runs the bash command
 * with an east key, and checks the messages, the record in that cell and the state of the player.
 * For doors and chests the expected result is worked out first by drawing from the generator in
 * the order of the rule. The generator is then put back to the same state, so the command must
 * take the same draws in the same order. Most scenarios rebuild the level for many seeds and count
 * the branches they reach, so that a branch no seed came to fails the test.
 */
#include "actions/bash.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "data/creatures.h"
#include "objects/inventory.h"
#include "player/commands.h"
#include "player/turn.h"
#include "player/turn_fixture.h"
#include "world/random.h"

namespace {

class BashTest : public SturdyLevelTest {
 protected:
  static constexpr int TARGET_COL = START_COL + 1;

  // Tears the level down and builds it anew, so one test body can play many separate games. The
  // seed is set last, so that no draw made while building can shift the sequence; whatever a test
  // changes on the player must be set after this call.
  void fresh(uint32_t seed) {
    TearDown();
    SetUp();
    rng_set_state(seed - 1);
  }
  // The lock is signed: 0 is a free door, above 0 a locked one and below 0 a spiked one. The cell
  // is made FEAT_BLOCKED as well, which the bash must turn into FEAT_CORRIDOR when the door opens.
  static item_record& door_east(int16_t lock) {
    item_record& door = place_object(START_ROW, TARGET_COL, KIND_CLOSED_DOOR);
    door.special = lock;
    cave.grid[START_ROW][TARGET_COL].feature = FEAT_BLOCKED;
    return door;
  }
  // Goes through the grid at each call, so it shows the record the cell refers to now, not one
  // remembered from before the bash.
  static const item_record& east_object() {
    return lists.floor_item_list[cave.grid[START_ROW][TARGET_COL].object_slot];
  }
  // free_turn is cleared first, so a 1 found afterwards was set by this very command. The pending
  // message is cleared so that none left from the setup stands between the command and its key.
  static void bash_east() {
    headless_set_keys("6");
    turn.free_turn = 0;
    term.message_pending = 0;
    bash_command();
  }
  // The history is a ring and `from` is the index of the newest message before the command. The
  // first new one is at from + 1, and from the last index of the ring this wraps to 0. The result
  // is oldest first.
  static std::vector<std::string> messages_since(int16_t from) {
    std::vector<std::string> shown;
    for (int i = 1; i <= messages_after(from); ++i)
      shown.emplace_back(term.message_history[(from + i) % MESSAGE_HISTORY_SIZE]);
    return shown;
  }
  // The draw random_upto(n) gives from the generator's next step, by the
  // rule: the remainder plus one, over 32 bits.
  static int32_t next_draw(int64_t n) { return static_cast<int32_t>(rng_next() % static_cast<uint64_t>(n)) + 1; }
};

// What a door bash must come to, replayed from the generator by the rule:
// a draw of 1..B(s + 20) below 10(B - s) opens the door (a draw of 1..2
// breaks it or not), else a draw of 1..150 above dexterity stumbles the
// player (for 1 + 1..2 turns).
struct door_outcome {
  bool opens;
  // 0 or -1 once the door opens: 1 less a draw of 1..2. It means nothing while the door holds.
  int16_t special;
  bool stumbles;
  // 2 or 3 after a stumble, else 0, so it can be compared whether or not the player stumbled.
  int16_t paralysis;
};
// `lock` must be given without its sign. This leaves the generator moved on, so the caller has to
// set the state again before the real bash.
door_outcome replay_door(uint32_t seed, int64_t bulk, int64_t lock, int dexterity) {
  rng_set_state(seed - 1);
  door_outcome o{};
  const int64_t range = bulk * (lock + 20);
  // With B 90 and s 0 the range is 1800 and the bound 900, so draws 1 to 899 open the door. A lock
  // as great as the bulk makes the bound 0 or less, which no draw is below.
  if (static_cast<int64_t>(rng_next() % static_cast<uint64_t>(range)) + 1 < 10 * (bulk - lock)) {
    o.opens = true;
    o.special = static_cast<int16_t>(1 - static_cast<int>(rng_next() % 2 + 1));
  } else if (static_cast<int>(rng_next() % 150 + 1) > dexterity) {
    o.stumbles = true;
    o.paralysis = static_cast<int16_t>(1 + static_cast<int>(rng_next() % 2 + 1));
  }
  return o;
}

TEST_F(BashTest, ADoorCrashesOpenByWeightStrengthAndLockInThirtyTwoBits) {
  // B = weight / 2 + strength; s = |lock|.
  const struct {
    const char* what;
    uint16_t weight;
    uint8_t strength;
    int16_t lock;
  // clang-format off
  } cases[] = {
      {"an unlocked door, a middling character", 160, 10, 0},     // B 90, range 1800
      {"a locked door", 160, 10, 15},                              // B 90, range 3150
      {"a spiked door, a strong heavy one", 300, 118, -40},         // B 268, range 16080
      // B 512 and s + 20 = 128: the range is 65536, nothing in 16 bits.
      {"a range of exactly 2 to the 16th", 988, 18, 108},
      // B 32785, s 30000: near a thousand million.
      {"a giant against a door spiked shut", 65535, 18, -30000},
  };
  // clang-format on
  for (const auto& c : cases) {
    int opened = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      SCOPED_TRACE(std::string(c.what) + ", seed " + std::to_string(seed));
      fresh(seed * 3571);
      player.record.weight = c.weight;
      player.stat_use[STAT_STR] = c.strength;
      player.stat_use[STAT_DEX] = 60;
      door_east(c.lock);
      // Halving drops the remainder: 65535 / 2 is 32767, and with strength 18 the bulk is 32785.
      const int64_t bulk = c.weight / 2 + c.strength;
      const door_outcome want = replay_door(seed * 3571, bulk, c.lock < 0 ? -c.lock : c.lock, 60);
      // Back to where the replay began: both the door's placing and the replay may have moved the
      // generator.
      rng_set_state(seed * 3571 - 1);
      const int16_t before = term.message_history_index;
      bash_east();
      const std::vector<std::string> shown = messages_since(before);
      ASSERT_FALSE(shown.empty());
      EXPECT_EQ(shown[0], "You smash into the door!");
      EXPECT_EQ(turn.free_turn, 0);
      if (want.opens) {
        ++opened;
        EXPECT_EQ(shown.size() >= 2 ? shown[1] : "", "The door crashes open!");
        EXPECT_EQ(east_object().category, CAT_OPEN_DOOR);
        EXPECT_EQ(east_object().special, want.special);
        EXPECT_EQ(cave.grid[START_ROW][TARGET_COL].feature, FEAT_CORRIDOR);
        EXPECT_EQ(player.col, TARGET_COL);  // into the doorway
      } else {
        EXPECT_EQ(east_object().category, CAT_CLOSED_DOOR);
        EXPECT_EQ(east_object().special, c.lock);
        EXPECT_EQ(player.col, START_COL);
        EXPECT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown.back(), want.stumbles ? "You are off-balance." : "The door holds firm.");
        // This holds for both endings: the replay leaves 0 when the door merely holds firm.
        EXPECT_EQ(player.condition.paralysis_count, want.paralysis);
      }
    }
    SCOPED_TRACE(c.what);
    // At least one seed must leave the door shut. No lower bound is set, because the giant opens
    // his door on only 27849 draws in 984205700.
    EXPECT_LT(opened, 40);
  }
}

TEST_F(BashTest, AConfusedBasherStaysOutOfTheDoorwayItOpened) {
  // Weight 300 and strength 118 against a free door: the draw of
  // 1..5360 is below 2680 about half the time.
  int opened = 0;
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    fresh(seed * 17);
    player.record.weight = 300;
    player.stat_use[STAT_STR] = 118;
    player.condition.confusion_count = 5;
    door_east(0);
    bash_east();
    // A door that held tells nothing about the doorway, so that seed is passed over; the count
    // below makes sure some door did open.
    if (east_object().category != CAT_OPEN_DOOR) continue;
    ++opened;
    EXPECT_EQ(player.col, START_COL);
    EXPECT_EQ(cave.grid[START_ROW][TARGET_COL].feature, FEAT_CORRIDOR);
  }
  EXPECT_GT(opened, 0);
}

TEST_F(BashTest, DuringARepetitionAHeldDoorSaysNothingMoreAndTheCountGoesOn) {
  // Dexterity 150 never stumbles; a 255-pound lock holds against weight 10.
  player.record.weight = 10;
  // The stumble needs a draw of 1..150 above dexterity, and none is above 150. The door cannot
  // open either: 10 / 2 plus any strength under 250 stays below 255.
  player.stat_use[STAT_DEX] = 150;
  door_east(255);
  term.repeat_count = 3;
  // The direction comes from the last command instead of a key, so bash_command is called directly
  // and no key is queued.
  turn.remembered_direction = 6;
  turn.use_last_direction = 1;
  term.message_pending = 0;
  const int16_t before = term.message_history_index;
  bash_command();
  // Only the smash is told: "The door holds firm." is left out while a repetition runs.
  EXPECT_EQ(messages_after(before), 1);
  EXPECT_EQ(last_message(), "You smash into the door!");
  EXPECT_EQ(term.repeat_count, 3);
}

TEST_F(BashTest, AChestBreaksOrLosesItsLockOrHolds) {
  int destroyed = 0, broken_locks = 0, held = 0;
  for (uint32_t seed = 1; seed <= 80; ++seed) {
    SCOPED_TRACE(seed);
    fresh(seed * 7);
    item_record& chest = place_object(START_ROW, TARGET_COL, kind_named("& Large iron chest", CAT_CHEST));
    chest.flags = CHEST_LOCKED | CHEST_GAS | CARRY_OBJECTS | CARRY_2D2;
    // A value to recognise the record by: none of the three endings may change the cost.
    chest.cost = 123;
    // By the rule: 1 in 10 destroys it; else, locked, 1 in 10 breaks the lock.
    rng_set_state(seed * 7 - 1);
    const bool destroys = next_draw(10) == 1;
    // The second draw is taken only when the first did not destroy the chest, since && stops
    // early. The command must draw in the same way.
    const bool unlocks = !destroys && next_draw(10) == 1;
    rng_set_state(seed * 7 - 1);
    const int16_t before = term.message_history_index;
    bash_east();
    const std::vector<std::string> shown = messages_since(before);
    const item_record& after = east_object();
    EXPECT_EQ(after.category, CAT_CHEST);
    EXPECT_EQ(after.cost, 123);
    EXPECT_EQ(turn.free_turn, 0);
    if (destroys) {
      ++destroyed;
      EXPECT_EQ(shown, (std::vector<std::string>{"You have destroyed the chest.", "and its contents!"}));
      EXPECT_EQ(after.kind_index, KIND_RUINED_CHEST);
      // A ruined chest loses lock, trap and contents together.
      EXPECT_EQ(after.flags, 0u);
    } else if (unlocks) {
      ++broken_locks;
      EXPECT_EQ(shown, (std::vector<std::string>{"The lock breaks open!"}));
      // Only the lock bit goes; the gas trap and the carry bits stay for whoever opens the chest.
      EXPECT_EQ(after.flags, static_cast<uint32_t>(CHEST_GAS | CARRY_OBJECTS | CARRY_2D2));
    } else {
      ++held;
      EXPECT_EQ(shown, (std::vector<std::string>{"The chest holds firm."}));
      EXPECT_EQ(after.flags, static_cast<uint32_t>(CHEST_LOCKED | CHEST_GAS | CARRY_OBJECTS | CARRY_2D2));
    }
  }
  EXPECT_GT(destroyed, 0);
  EXPECT_GT(broken_locks, 0);
  // Nine in ten twice over is 81 in 100, or about 65 of the 80 seeds.
  EXPECT_GT(held, 50);
}

TEST_F(BashTest, NothingToBashIsFreeAndAfraidHandsDoNotBash) {
  bash_east();
  EXPECT_EQ(last_message(), "I do not see anything you can bash there.");
  EXPECT_EQ(turn.free_turn, 1);

  // Rubble is an object in the cell, yet it is answered like an empty cell and costs no turn.
  place_object(START_ROW, TARGET_COL, KIND_RUBBLE);
  bash_east();
  EXPECT_EQ(last_message(), "I do not see anything you can bash there.");
  EXPECT_EQ(turn.free_turn, 1);

  fresh(4);
  place_monster(START_ROW, TARGET_COL, 1, true);
  player.condition.fear_count = 1;
  bash_east();
  EXPECT_EQ(last_message(), "You are afraid!");
  // Unlike a bash at nothing, fear in front of a real target uses up the turn.
  EXPECT_EQ(turn.free_turn, 0);
}

TEST_F(BashTest, AShieldBashHitsOrMissesAndStunsTheWeakOrIsIgnoredByTheTough) {
  // A visible monster of 10 hit points is always stunned when it survives:
  // 100 + two draws of 1..400 beat 10 plus its dice. One of 30000 hit
  // points always ignores the bash.
  const struct {
    const char* what;
    int16_t hit_points;
    bool visible;
    // Null stands for the creature's own name with "the " before it; an unseen monster is called
    // "it".
    const char* name;
    const char* after_hit;  // without the capital letter's name
  } cases[] = {
      {"a weak one", 10, true, nullptr, "appears stunned!"},
      {"a tough one", 30000, true, nullptr, "ignores your bash!"},
      {"an unseen tough one", 30000, false, "it", "ignores your bash!"},
  };
  for (const auto& c : cases) {
    int hits = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      SCOPED_TRACE(std::string(c.what) + ", seed " + std::to_string(seed));
      fresh(seed * 31);
      player.stat_use[STAT_STR] = 18;
      player.stat_use[STAT_DEX] = 3;  // nearly always off balance after
      player.record.weight = 150;
      player.record.fight_skill = 70;
      const int16_t slot = place_monster(START_ROW, TARGET_COL, 1, c.visible);
      lists.monster_list[slot].hit_points = c.hit_points;
      lists.monster_list[slot].sleep = 50;
      const std::string name = c.name ? c.name : std::string("the ") + creature_table[1].name;
      std::string capital = name;
      capital[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(capital[0])));
      const int16_t before = term.message_history_index;
      bash_east();
      const std::vector<std::string> shown = messages_since(before);
      ASSERT_FALSE(shown.empty());
      // The monster wakes on a miss as well as on a hit, so this is checked before the two part.
      EXPECT_EQ(lists.monster_list[slot].sleep, 0);
      EXPECT_EQ(turn.free_turn, 0);
      const bool off_balance = shown.back() == "You are off balance.";
      if (off_balance) {
        EXPECT_GE(player.condition.paralysis_count, 2);
        EXPECT_LE(player.condition.paralysis_count, 3);
      } else {
        EXPECT_EQ(player.condition.paralysis_count, 0);
      }
      if (shown[0] == "You miss " + name + ".") {
        EXPECT_EQ(lists.monster_list[slot].hit_points, c.hit_points);
        EXPECT_EQ(shown.size(), off_balance ? 2u : 1u);
        continue;
      }
      ++hits;
      EXPECT_EQ(shown[0], "You hit " + name + ".");
      // Shield-less: 0 dice plus 150 / 60 + 3 = 5, more only after a
      // critical hit, which has its own message.
      if (shown.size() == (off_balance ? 3u : 2u)) {
        EXPECT_EQ(lists.monster_list[slot].hit_points, c.hit_points - 5);
      } else {
        EXPECT_LT(lists.monster_list[slot].hit_points, c.hit_points - 5);
      }
      // The verdict is the last message, or the one before it when the player lost his balance.
      // With a hit, a verdict and "You are off balance." the size is 3 and the index 1.
      const std::string verdict = shown[shown.size() - (off_balance ? 2 : 1)];
      EXPECT_EQ(verdict, capital + " " + c.after_hit);
      if (std::string(c.after_hit) == "appears stunned!") {
        EXPECT_GE(lists.monster_list[slot].stunned, 2);
        EXPECT_LE(lists.monster_list[slot].stunned, 4);
      } else {
        EXPECT_EQ(lists.monster_list[slot].stunned, 0);
      }
    }
    EXPECT_GT(hits, 0) << c.what;
  }
}

TEST_F(BashTest, AStunNeverPassesTwentyFour) {
  const int16_t slot = place_monster(START_ROW, TARGET_COL, 1, true);
  player.stat_use[STAT_STR] = 18;
  player.record.fight_skill = 200;
  for (int i = 0; i < 60; ++i) {
    // Hit points are restored on each pass so that the monster outlives sixty bashes, and the
    // paralysis is cleared so that no bash starts with what the last one left.
    lists.monster_list[slot].hit_points = 50;
    player.condition.paralysis_count = 0;
    term.input_eof_count = 0;  // each -more- of the empty key queue counts as an end of input
    bash_east();
    ASSERT_LE(lists.monster_list[slot].stunned, 24);
  }
  // The bound inside the loop would also hold if no stun ever built up; this shows that the cap is
  // really reached.
  EXPECT_EQ(lists.monster_list[slot].stunned, 24);
}

TEST_F(BashTest, AMonsterKilledByTheBashIsSlain) {
  int slain = 0;
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    fresh(seed * 13);
    player.stat_use[STAT_STR] = 18;
    player.record.fight_skill = 200;
    const int16_t slot = place_monster(START_ROW, TARGET_COL, 1, true);
    lists.monster_list[slot].hit_points = 1;
    const int16_t before = term.message_history_index;
    bash_east();
    const std::vector<std::string> shown = messages_since(before);
    // A miss kills nothing and is skipped. With 1 hit point left, a hit has to kill.
    if (shown[0] != std::string("You hit the ") + creature_table[1].name + ".") continue;
    ++slain;
    const std::string slain_text = std::string("You have slain the ") + creature_table[1].name + ".";
    // The text is looked for anywhere in the list, so other messages may stand around it.
    EXPECT_NE(std::find(shown.begin(), shown.end(), slain_text), shown.end());
    EXPECT_EQ(cave.grid[START_ROW][TARGET_COL].monster_slot, 0);
  }
  EXPECT_GT(slain, 0);
}

}  // namespace
