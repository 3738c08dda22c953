/*
 * Sets off floor traps and chest traps beside a character with 200 hit points and compares
 * messages, damage, condition counters, attributes and what is left in the cell. Most tests put
 * one trap east of the player with trap_east() and step onto it; others call spring_trap() or
 * spring_chest_trap() directly. Tables hold the expected ranges, and fresh() rebuilds the level
 * for each row and seed, so nothing carries over from one trap to the next. Anything that prepares
 * the character must come after fresh() and before the trap goes off.
 */
#include "actions/traps.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "actions/moving.h"
#include "frame/game.h"
#include "player/turn.h"
#include "player/turn_fixture.h"
#include "world/floor_list.h"
#include "world/floor_objects.h"
#include "world/random.h"

namespace {

constexpr int EAST = 6;

// Relies on the state its base fixture gives: 200 hit points, from which damage is worked out as
// 200 minus what is left, and a strength and constitution of 10.
class TrapsTest : public SturdyLevelTest {
 protected:
  static constexpr int TRAP_COL = START_COL + 1;

  // A fresh level and character for the next row of a table.
  void fresh(uint32_t seed) {
    // The framework calls these two only once per test, so a table must do it for each row. The
    // seed comes last, so that draws made while setting up cannot shift those of the trap.
    TearDown();
    SetUp();
    rng_set_state(seed);
  }

  // Trap number n (1 to 18) east of the player.
  static item_record& trap_east(int n) {
    // put_trap() counts from 0 and the tables from 1, so trap 3, the covered pit, is passed as 2.
    // The returned reference lets a test alter the trap before it goes off.
    put_trap(START_ROW, TRAP_COL, static_cast<int16_t>(n - 1));
    return lists.floor_item_list[cave.grid[START_ROW][TRAP_COL].object_slot];
  }
  // Gives 0 when no object lies in the cell. Ask again after a trap has gone off, since it may
  // have removed or replaced its object.
  static uint8_t slot_east() { return cave.grid[START_ROW][TRAP_COL].object_slot; }

  // Collects the messages shown after history index `from`, oldest first. The history is a ring,
  // so the index wraps; more messages than it holds would overwrite the earliest ones.
  static std::vector<std::string> messages_since(int16_t from) {
    std::vector<std::string> shown;
    for (int i = 1; i <= messages_after(from); ++i)
      shown.emplace_back(term.message_history[(from + i) % MESSAGE_HISTORY_SIZE]);
    return shown;
  }
  // The brackets keep the borders between messages: "[a][b]" differs from "[ab]", and no messages
  // give an empty string. Comparing one string also shows every message when a check fails.
  static std::string joined(const std::vector<std::string>& texts) {
    std::string all;
    for (const std::string& t : texts) all += "[" + t + "]";
    return all;
  }
};

// What stepping onto one trap must do.
struct trap_case {
  const char* what;
  int number;
  void (*prepare)();  // nullptr for an unprotected, unhindered character
  std::vector<std::string> messages;
  // Both bounds are inclusive; 0 and 0 demand that no hit points are lost.
  int least_damage;
  int most_damage;
  // A pointer to a member, so that one loop can check a different counter in each row.
  int16_t player_condition_type::*counter;  // nullptr for none
  int least_count;
  int most_count;
  bool thrown_back;  // ends on the cell it came from
};

// These are plain functions so that a table can hold them by pointer, with nullptr where no
// preparation is wanted.
void feather() { player.condition.feather_fall = 1; }
void free_action() { player.condition.free_action = 1; }
// The trap must leave exactly this count: a sleeper gets neither a message nor more sleep.
void asleep() { player.condition.paralysis_count = 3; }

// Covers the trap numbers whose outcome does not hang on a roll to hit; 2, 7, 17 and 18 have a
// table of their own further down. Damage and counters are random, so they are checked as ranges,
// while the messages must match exactly and in order.
TEST_F(TrapsTest, EachTrapKindGoesOffWithItsMessagesDamageAndEffect) {
  using pc = player_condition_type;
  // clang-format off
  const trap_case cases[] = {
      {"open pit", 1, nullptr, {"You fell into a pit!"}, 2, 12, nullptr, 0, 0, false},
      {"open pit, feather fall", 1, feather, {"You fell into a pit!", "You gently float down."}, 0, 0, nullptr, 0, 0,
       false},
      {"covered pit", 3, nullptr, {"You fell into a covered pit."}, 2, 12, nullptr, 0, 0, false},
      {"trap door", 4, nullptr, {"You fell through a trap door!"}, 2, 16, nullptr, 0, 0, false},
      {"trap door, feather fall", 4, feather, {"You fell through a trap door!", "You gently float down."}, 0, 0,
       nullptr, 0, 0, false},
      {"sleep gas", 5, nullptr, {"A strange white mist surrounds you!", "You fall asleep."}, 0, 0,
       &pc::paralysis_count, 5, 14, false},
      {"sleep gas, free action", 5, free_action, {"A strange white mist surrounds you!", "You are unaffected."}, 0,
       0, &pc::paralysis_count, 0, 0, false},
      {"sleep gas on a sleeper", 5, asleep, {}, 0, 0, &pc::paralysis_count, 3, 3, false},
      {"loose rock", 6, nullptr,
       {"You feel something roll beneath your feet.", "Hmmm, there was something under this rock."}, 0, 0, nullptr, 0,
       0, false},
      {"teleport rune", 8, nullptr, {"You hit a teleport trap!"}, 0, 0, nullptr, 0, 0, false},
      {"falling rock", 9, nullptr, {"You are hit by falling rock."}, 2, 12, nullptr, 0, 0, true},
      {"corrosion gas", 10, nullptr, {"A strange red gas surrounds you."}, 1, 8, nullptr, 0, 0, false},
      {"summoning rune", 11, nullptr, {}, 0, 0, nullptr, 0, 0, false},
      {"fire", 12, nullptr, {"You are enveloped in flames!"}, 4, 24, nullptr, 0, 0, false},
      {"acid", 13, nullptr, {"You are splashed with acid!"}, 4, 24, nullptr, 0, 0, false},
      {"poison gas", 14, nullptr, {"A pungent green gas surrounds you!"}, 2, 12, &pc::poison_count, 13, 24, false},
      {"blindness gas", 15, nullptr, {"A black gas surrounds you!"}, 0, 0, &pc::blind_count, 51, 100, false},
      {"confusion gas", 16, nullptr, {"A gas of scintillating colors surrounds you!"}, 0, 0, &pc::confusion_count, 16,
       30, false},
  };
  // clang-format on
  for (const trap_case& c : cases) {
    for (uint32_t seed : {11u, 4242u, 987654u}) {
      SCOPED_TRACE(std::string(c.what) + ", seed " + std::to_string(seed));
      fresh(seed);
      if (c.prepare) c.prepare();
      trap_east(c.number);
      // Taken after all preparation, so that only messages from the step itself are compared.
      const int16_t before = term.message_history_index;
      move_player(EAST, true);
      EXPECT_EQ(joined(messages_since(before)), joined(c.messages));
      const int damage = 200 - player.record.hp;
      EXPECT_GE(damage, c.least_damage);
      EXPECT_LE(damage, c.most_damage);
      if (c.counter) {
        EXPECT_GE(player.condition.*c.counter, c.least_count);
        EXPECT_LE(player.condition.*c.counter, c.most_count);
      }
      EXPECT_EQ(player.row, START_ROW);
      // The falling rock is the one row that puts the player back on the starting cell, because
      // the rubble fills the cell he stepped onto.
      EXPECT_EQ(player.col, c.thrown_back ? START_COL : TRAP_COL);
      // The grid has to name the player in the same cell as his own coordinates do.
      EXPECT_EQ(cave.grid[player.row][player.col].monster_slot, PLAYER_SLOT);
    }
  }
}

// Looks at the cell after the step rather than at the character. Four traps are taken in turn,
// with fresh() between them because each changes the level.
TEST_F(TrapsTest, WhatATrapLeavesBehindInItsCell) {
  // A covered pit is replaced by an open pit, the only object of the cell.
  trap_east(3);
  move_player(EAST, true);
  ASSERT_NE(slot_east(), 0);
  EXPECT_EQ(lists.floor_item_list[slot_east()].category, CAT_VISIBLE_TRAP);
  EXPECT_EQ(lists.floor_item_list[slot_east()].sub_kind, 1);
  // One past the first slot means a single object in the whole level: the covered pit was removed
  // and not merely joined by the open one.
  EXPECT_EQ(lists.object_top, FIRST_OBJECT_SLOT + 1);

  // A falling rock buries the cell in rubble, and the player stays out.
  fresh(5);
  trap_east(9);
  move_player(EAST, true);
  ASSERT_NE(slot_east(), 0);
  EXPECT_EQ(lists.floor_item_list[slot_east()].category, CAT_RUBBLE);
  EXPECT_EQ(cave.grid[START_ROW][TRAP_COL].feature, FEAT_BLOCKED);
  EXPECT_EQ(lists.object_top, FIRST_OBJECT_SLOT + 1);

  // A loose rock gives way to an object the player can take.
  fresh(6);
  trap_east(6);
  move_player(EAST, false);
  ASSERT_NE(slot_east(), 0);
  // The object is random, so only the range of categories that can be carried is checked.
  EXPECT_GT(lists.floor_item_list[slot_east()].category, CAT_NOTHING);
  EXPECT_LE(lists.floor_item_list[slot_east()].category, CAT_LAST_PORTABLE);

  // The summoning rune is used up, calling three to five monsters around it.
  fresh(7);
  trap_east(11);
  move_player(EAST, true);
  EXPECT_EQ(slot_east(), 0);
  // Monsters fill the slots from FIRST_MONSTER_SLOT up to but not including monster_top, so the
  // difference is how many were called.
  EXPECT_GE(lists.monster_top - FIRST_MONSTER_SLOT, 1);
  EXPECT_LE(lists.monster_top - FIRST_MONSTER_SLOT, 5);
  for (int16_t i = FIRST_MONSTER_SLOT; i < lists.monster_top; ++i) {
    // One row and one column of leeway take in the eight cells around the trap, diagonals
    // included.
    EXPECT_LE(std::abs(lists.monster_list[i].row - START_ROW), 1);
    EXPECT_LE(std::abs(lists.monster_list[i].column - TRAP_COL), 1);
  }
}

// The two traps act at different moments. The trap door raises the depth from 1 to 2 at once and
// sets a flag for leaving the level; the rune only sets teleport_pending and moves nobody yet.
TEST_F(TrapsTest, ATrapDoorTakesThePlayerDownAndATeleportRuneWaitsForTheTurnsEnd) {
  trap_east(4);
  move_player(EAST, true);
  EXPECT_EQ(turn.leave_level_flag, 1);
  EXPECT_EQ(player.dungeon_level, 2);
  EXPECT_EQ(term.message_pending, 0);  // the fall was acknowledged

  fresh(3);
  trap_east(8);
  move_player(EAST, true);
  EXPECT_EQ(turn.teleport_pending, 1);
  EXPECT_EQ(turn.leave_level_flag, 0);
}

TEST_F(TrapsTest, NoLevelBelowTheDeepestAndNoCellToTeleportToLeaveThePlayerInPlace) {
  // The depth is at the top of its 16-bit range, so one level further down cannot be represented.
  // The trap must then change neither the depth nor the flag.
  player.dungeon_level = INT16_MAX;
  trap_east(4);
  move_player(EAST, true);
  EXPECT_EQ(player.dungeon_level, INT16_MAX);
  EXPECT_EQ(turn.leave_level_flag, 0);
  EXPECT_EQ(player.col, TRAP_COL);

  // Rock everywhere but under the player: the teleport finds nowhere else
  // and gives up.
  fresh(9);
  for (int y = 0; y < cave.level_rows; ++y)
    for (int x = 0; x < cave.level_cols; ++x)
      if (y != START_ROW || x != TRAP_COL) cave.grid[y][x].feature = FEAT_GRANITE;
  place_player(START_ROW, TRAP_COL);
  cave.grid[START_ROW][START_COL].feature = FEAT_GRANITE;
  // Trap kinds follow one another from KIND_FIRST_TRAP with numbers from 1, so adding 7 gives trap
  // number 8, the teleport rune; the next line confirms it.
  item_record& rune = place_object(START_ROW, TRAP_COL, KIND_FIRST_TRAP + 7);
  ASSERT_EQ(rune.sub_kind, 8);
  // Set off directly, as the player already stands on the rune.
  spring_trap(START_ROW, TRAP_COL);
  ASSERT_EQ(turn.teleport_pending, 1);
  // Carries out the pending teleport by hand, since no turn loop runs here. It has to return
  // although no other cell will do, and clear the flag even so, or the teleport would stay
  // pending.
  teleport_player(100);
  EXPECT_EQ(player.row, START_ROW);
  EXPECT_EQ(player.col, TRAP_COL);
  EXPECT_EQ(turn.teleport_pending, 0);
}

// A rune of protection shares the category of visible traps, so stepping on it must be told apart
// from a harmful trap: no message, no damage, and the rune stays.
TEST_F(TrapsTest, ARuneOfProtectionDoesNothingAndAnUnknownNumberSaysSo) {
  place_object(START_ROW, TRAP_COL, KIND_WARDING_RUNE);
  int16_t before = term.message_history_index;
  move_player(EAST, true);
  EXPECT_EQ(messages_after(before), 0);
  EXPECT_EQ(player.record.hp, 200);
  EXPECT_EQ(lists.floor_item_list[slot_east()].category, CAT_VISIBLE_TRAP);

  fresh(2);
  item_record& odd = trap_east(2);
  // Trap numbers end at 18. Changing only this field shows that the effect is chosen by it and not
  // by the kind the object was made from.
  odd.sub_kind = 50;
  before = term.message_history_index;
  move_player(EAST, true);
  EXPECT_EQ(joined(messages_since(before)), "[Unknown trap value.]");
}

// The hidden pit shows itself by turning into an open one. The gas trap is made visible by hand
// first and must still work in full, giving a confusion count of at least 16, and remain in its
// cell.
TEST_F(TrapsTest, SteppingOnAHiddenTrapRevealsItAndAVisibleOneGoesOffAlike) {
  item_record& pit = trap_east(3);
  ASSERT_EQ(pit.category, CAT_HIDDEN_TRAP);
  spring_trap(START_ROW, TRAP_COL);
  // The covered pit became an open pit, which is visible.
  EXPECT_EQ(lists.floor_item_list[slot_east()].category, CAT_VISIBLE_TRAP);

  fresh(8);
  item_record& gas = trap_east(16);
  gas.category = CAT_VISIBLE_TRAP;
  move_player(EAST, true);
  EXPECT_GE(player.condition.confusion_count, 16);
  EXPECT_EQ(lists.floor_item_list[slot_east()].category, CAT_VISIBLE_TRAP);
}

// Darts and the arrow aim at armour class 125 plus: an armour class of 0 is
// missed only on a natural 1, one of 200 hit only on a natural 20.
struct dart_case {
  const char* what;
  int number;
  void (*prepare)();
  std::vector<std::string> on_hit;
  int most_damage;       // on a hit; at least 1
  int strength_loss;     // on a hit
  int constitution_loss;
  // Checked against the two counts below after a hit; after a miss it must still be 0.
  int16_t player_condition_type::*counter;
  int least_count;
  int most_count;
  // A throw counts as a miss when this is the one message shown; anything else is checked as a
  // hit.
  const char* on_miss;
};

void sustain_str() { player.condition.sustain_str = 1; }
void sustain_con() { player.condition.sustain_con = 1; }

// Each row gets 60 throws, 30 at armour class 0 and the same 30 seeds at 200. About 19 in 20 hit
// at the first and miss at the second, so each outcome is expected some 30 times, and the demand
// for more than 20 leaves room for luck. A sustained attribute turns away the damage along with
// the loss.
TEST_F(TrapsTest, DartsAndArrowsHitOrMissByArmourClassAndSustainsStopTheHarm) {
  using pc = player_condition_type;
  const char* dart_miss = "A small dart barely misses you.";
  // clang-format off
  const dart_case cases[] = {
      {"arrow", 2, nullptr, {"An arrow hits you."}, 8, 0, 0, nullptr, 0, 0, "An arrow barely misses you."},
      {"strength dart", 7, nullptr, {"A small dart weakens you!"}, 4, 1, 0, nullptr, 0, 0, dart_miss},
      {"strength dart, sustained", 7, sustain_str, {"A small dart hits you."}, 0, 0, 0, nullptr, 0, 0, dart_miss},
      {"slowing dart", 17, nullptr, {"A small dart hits you!"}, 8, 0, 0, &pc::slow_count, 11, 30, dart_miss},
      {"slowing dart, free action", 17, free_action, {"A small dart hits you!", "You are unaffected."}, 8, 0, 0,
       &pc::slow_count, 0, 0, dart_miss},
      {"constitution dart", 18, nullptr, {"A small dart saps your health!"}, 8, 0, 1, nullptr, 0, 0, dart_miss},
      {"constitution dart, sustained", 18, sustain_con, {"A small dart hits you."}, 0, 0, 0, nullptr, 0, 0,
       dart_miss},
  };
  // clang-format on
  for (const dart_case& c : cases) {
    int hits = 0;
    int misses = 0;
    for (int16_t ac : {0, 200}) {
      for (uint32_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(std::string(c.what) + ", armour " + std::to_string(ac) + ", seed " + std::to_string(seed));
        fresh(seed * 7777u);
        if (c.prepare) c.prepare();
        // Has to follow fresh(), which builds the character anew.
        player.record.armour_class = ac;
        trap_east(c.number);
        const int16_t before = term.message_history_index;
        move_player(EAST, true);
        const std::vector<std::string> shown = messages_since(before);
        const int damage = 200 - player.record.hp;
        if (shown.size() == 1 && shown[0] == c.on_miss) {
          ++misses;
          // A miss must leave no trace: hit points, both attributes and the counter stay as they
          // were.
          EXPECT_EQ(damage, 0);
          EXPECT_EQ(player.stat_cur[STAT_STR], 10);
          EXPECT_EQ(player.stat_cur[STAT_CON], 10);
          if (c.counter) {
            EXPECT_EQ(player.condition.*c.counter, 0);
          }
          continue;
        }
        ++hits;
        EXPECT_EQ(joined(shown), joined(c.on_hit));
        // A row with a most_damage of 0 expects none at all; otherwise a hit costs at least one
        // point.
        EXPECT_GE(damage, c.most_damage > 0 ? 1 : 0);
        EXPECT_LE(damage, c.most_damage);
        EXPECT_EQ(player.stat_cur[STAT_STR], 10 - c.strength_loss);
        EXPECT_EQ(player.stat_cur[STAT_CON], 10 - c.constitution_loss);
        if (c.counter) {
          EXPECT_GE(player.condition.*c.counter, c.least_count);
          EXPECT_LE(player.condition.*c.counter, c.most_count);
        }
      }
    }
    // Thirty tries each way: both outcomes turn up.
    EXPECT_GT(hits, 20) << c.what;
    EXPECT_GT(misses, 20) << c.what;
  }
}

// Pins the order of the draws, which any replay from a known state depends on. Moving the damage
// roll behind the effect, or skipping it when the damage goes unused, would shift the sleep to
// another draw.
TEST_F(TrapsTest, TheDamageDiceAreRolledBeforeTheOutcome) {
  // A sleep gas trap rolls its 1d4 even though it deals no damage: the
  // paralysis that follows comes from the second draw.
  rng_set_state(31337);
  const uint32_t start = rng_get_state();
  std::vector<uint32_t> draws;
  for (int i = 0; i < 11; ++i) draws.push_back(rng_next());
  // trap_east() runs between this reset and the trap, so the check also relies on placing a trap
  // drawing nothing.
  rng_set_state(start - 1);  // back to the same state
  ASSERT_EQ(rng_get_state(), start);
  trap_east(5);
  spring_trap(START_ROW, TRAP_COL);
  // The second draw becomes 1 to 10 and 4 is added: a draw ending in 7 gives 7 + 1 + 4 = 12. This
  // matches the 5 to 14 turns in the table of trap kinds.
  EXPECT_EQ(player.condition.paralysis_count, static_cast<int16_t>(draws[1] % 10 + 1 + 4));
}

// The traps of a chest, each alone and the explosion after another.
struct chest_trap_case {
  const char* what;
  // One or more chest flags joined together; a row with several shows the order in which they act.
  uint32_t flags;
  void (*prepare)();
  std::vector<std::string> messages;
  int least_damage;
  int most_damage;
  int16_t player_condition_type::*counter;
  int least_count;
  int most_count;
  int strength_loss;
  // False where the explosion destroys the chest and leaves its cell empty.
  bool chest_left;
};

// 50 lies above the 11 to 30 turns the gas gives, so adding instead of setting would end at 61 or
// more and fail.
void already_paralysed() { player.condition.paralysis_count = 50; }

// The messages are compared in order, so the row with gas and explosion shows that the gas acts
// first and the chest is gone only at the end. A lock by itself sets nothing off. The summoning
// flag has a separate test, because its effect shows in the monster list.
TEST_F(TrapsTest, ChestTrapsActInTheirOrderAndTheExplosionComesLast) {
  using pc = player_condition_type;
  const char* prick = "A small needle has pricked you!";
  // clang-format off
  const chest_trap_case cases[] = {
      {"strength needle", CHEST_NEEDLE_STR, nullptr, {prick, "You feel weakened!"}, 1, 4, nullptr, 0, 0, 1, true},
      {"strength needle, sustained", CHEST_NEEDLE_STR, sustain_str, {prick, "You are unaffected."}, 0, 0, nullptr, 0,
       0, 0, true},
      {"poison needle", CHEST_NEEDLE_POISON, nullptr, {prick}, 1, 6, &pc::poison_count, 11, 30, 0, true},
      // The gas sets the paralysis rather than adding to it.
      {"gas", CHEST_GAS, already_paralysed, {"A puff of yellow gas surrounds you!", "You choke and pass out."}, 0, 0,
       &pc::paralysis_count, 11, 30, 0, true},
      {"gas, free action", CHEST_GAS, free_action, {"A puff of yellow gas surrounds you!", "You are unaffected."}, 0,
       0, &pc::paralysis_count, 0, 0, 0, true},
      {"explosion", CHEST_EXPLODE, nullptr, {"There is a sudden explosion!"}, 5, 40, nullptr, 0, 0, 0, false},
      {"gas and explosion", CHEST_GAS | CHEST_EXPLODE, nullptr,
       {"A puff of yellow gas surrounds you!", "You choke and pass out.", "There is a sudden explosion!"}, 5, 40,
       &pc::paralysis_count, 11, 30, 0, false},
      {"no traps", CHEST_LOCKED, nullptr, {}, 0, 0, nullptr, 0, 0, 0, true},
  };
  // clang-format on
  for (const chest_trap_case& c : cases) {
    for (uint32_t seed : {3u, 30303u}) {
      SCOPED_TRACE(std::string(c.what) + ", seed " + std::to_string(seed));
      fresh(seed);
      if (c.prepare) c.prepare();
      item_record& chest = place_object(START_ROW, TRAP_COL, kind_named("& Small iron chest", CAT_CHEST));
      // Assigned rather than added to, so that whatever flags the new chest came with cannot bring
      // in a second trap.
      chest.flags = c.flags;
      const int16_t before = term.message_history_index;
      spring_chest_trap(START_ROW, TRAP_COL);
      EXPECT_EQ(joined(messages_since(before)), joined(c.messages));
      const int damage = 200 - player.record.hp;
      EXPECT_GE(damage, c.least_damage);
      EXPECT_LE(damage, c.most_damage);
      if (c.counter) {
        EXPECT_GE(player.condition.*c.counter, c.least_count);
        EXPECT_LE(player.condition.*c.counter, c.most_count);
      }
      EXPECT_EQ(player.stat_cur[STAT_STR], 10 - c.strength_loss);
      EXPECT_EQ(slot_east() != 0, c.chest_left);
    }
  }
}

// Monsters may stand beside the chest, diagonals included, and unlike the rune on the floor, which
// is used up, the chest has to remain.
TEST_F(TrapsTest, SummoningRunesOnAChestCallUpToThreeMonstersBesideIt) {
  item_record& chest = place_object(START_ROW, TRAP_COL, kind_named("& Small iron chest", CAT_CHEST));
  chest.flags = CHEST_SUMMON;
  spring_chest_trap(START_ROW, TRAP_COL);
  EXPECT_GE(lists.monster_top - FIRST_MONSTER_SLOT, 1);
  EXPECT_LE(lists.monster_top - FIRST_MONSTER_SLOT, 3);
  for (int16_t i = FIRST_MONSTER_SLOT; i < lists.monster_top; ++i) {
    EXPECT_LE(std::abs(lists.monster_list[i].row - START_ROW), 1);
    EXPECT_LE(std::abs(lists.monster_list[i].column - TRAP_COL), 1);
  }
  EXPECT_NE(slot_east(), 0);
}

// Both counters start so near the top that even the smallest increase passes it, whatever the dice
// say: 32757 + 51 for the gas and 32762 + 11 for the needle both exceed 32767. They must stop
// there instead of wrapping to a negative count.
TEST_F(TrapsTest, TrapCountersStopAtTheTopOfTheirRange) {
  player.condition.blind_count = INT16_MAX - 10;
  trap_east(15);
  move_player(EAST, true);
  EXPECT_EQ(player.condition.blind_count, INT16_MAX);

  fresh(4);
  player.condition.poison_count = INT16_MAX - 5;
  item_record& chest = place_object(START_ROW, TRAP_COL, kind_named("& Small iron chest", CAT_CHEST));
  chest.flags = CHEST_NEEDLE_POISON;
  spring_chest_trap(START_ROW, TRAP_COL);
  EXPECT_EQ(player.condition.poison_count, INT16_MAX);
}

}  // namespace
