/*
 * Checks the bolts that run from a cell in one direction and act on the first monster they meet,
 * and the sleep cast on the cells around a spot. A table covers the plain outcomes of most bolts,
 * and separate tests cover the edges: the saving throw at its limits, no room to teleport, hit
 * points near the top of their range, walls and reach, polymorph and cloning. The monster stands
 * in the player's row, steer fixes the throw where one is made, and the result is read from the
 * monster's record, the grid, the messages and the monster memory.
 */
#include "magic/monster_bolts.h"

#include <functional>
#include <string>
#include <vector>

#include "magic/monster_effects.h"
#include "magic/monster_magic_fixture.h"
#include "support/steer.h"

namespace {

using messages = std::vector<std::string>;
// Direction 6 runs along the row towards higher columns, which is why the targets stand at
// START_COL plus some distance.
constexpr int RIGHT = 6;

class MonsterBolts : public MonsterMagicTest {};

// The saving-throw die of monsters comes up `roll`.
std::function<bool()> throw_die(int16_t roll) {
  // The roll is captured by value because the returned function outlives the parameter.
  return [roll] { return random_upto(40) == roll; };
}

// Every row starts with 100 hit points, speed 0 and a sleep of 50. A sleep of 0 afterwards means
// the bolt woke the monster, and 50 means it was left sleeping. So a resisted slowing wakes the
// kobold, while a resisted polymorph does not.
TEST_F(MonsterBolts, EachBoltActsOnTheFirstMonsterInTheLine) {
  const uint16_t undead = defended(DEF_UNDEAD);
  const uint16_t sleepless = defended(DEF_NO_SLEEP, DEF_UNDEAD);
  const struct {
    const char* what;
    // 0 stands for the kobold.
    uint16_t kind;
    int16_t level;          // the creature's level, for the throw
    int16_t roll;           // the throw die, 0 when no throw is made
    std::function<bool()> cast;
    bool result;
    int16_t hp, speed, sleep;
    uint8_t confused;
    // The bare words "is unaffected." are completed below with the creature's name, since kinds
    // picked by their flags have no name known here.
    const char* message;    // nullptr: nothing shown
    uint16_t learned;
  // clang-format off
  } cases[] = {
      {"damage", 0, 0, 0, [] { return damage_bolt(RIGHT, START_ROW, START_COL, 20); }, true, 80, 0, 0, 0,
       "The Kobold screams in agony.", 0},
      {"negative damage heals", 0, 0, 0, [] { return damage_bolt(RIGHT, START_ROW, START_COL, -5); }, true, 105, 0, 0,
       0, nullptr, 0},
      {"drain life", 0, 0, 0, [] { return drain_life_bolt(RIGHT, START_ROW, START_COL); }, true, 25, 0, 0, 0,
       "The Kobold screams in agony.", 0},
      {"drain life on the undead", undead, 0, 0, [] { return drain_life_bolt(RIGHT, START_ROW, START_COL); }, false,
       100, 0, 50, 0, nullptr, DEF_UNDEAD},
      {"haste", 0, 0, 0, [] { return speed_bolt(RIGHT, START_ROW, START_COL, 2); }, true, 100, 2, 0, 0,
       "The Kobold starts moving faster.", 0},
      {"slow", 0, 0, 2, [] { return speed_bolt(RIGHT, START_ROW, START_COL, -1); }, true, 100, -1, 0, 0,
       "The Kobold starts moving slower.", 0},
      {"slow resisted at the level", 0, 0, 1, [] { return speed_bolt(RIGHT, START_ROW, START_COL, -1); }, false, 100,
       0, 0, 0, "The Kobold is unaffected.", 0},
      {"confuse", 0, 0, 1, [] { return confuse_bolt(RIGHT, START_ROW, START_COL); }, true, 100, 0, 0, 1,
       "The Kobold appears confused.", 0},
      {"confuse the sleepless", sleepless, 0, 40, [] { return confuse_bolt(RIGHT, START_ROW, START_COL); }, false,
       100, 0, 50, 0, "is unaffected.", DEF_NO_SLEEP},
      {"sleep", 0, 0, 1, [] { return sleep_bolt(RIGHT, START_ROW, START_COL); }, true, 100, 0, 500, 0,
       "The Kobold falls asleep.", 0},
      {"sleep the sleepless", sleepless, 0, 40, [] { return sleep_bolt(RIGHT, START_ROW, START_COL); }, false, 100, 0,
       50, 0, "is unaffected.", DEF_NO_SLEEP},
      {"polymorph resisted", 0, 0, 1, [] { return polymorph_bolt(RIGHT, START_ROW, START_COL); }, false, 100, 0, 50,
       0, "The Kobold is unaffected.", 0},
      {"teleport away", 0, 0, 0, [] { return teleport_away_bolt(RIGHT, START_ROW, START_COL); }, true, 100, 0, 0, 0,
       nullptr, 0},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The memory is wiped for each row, so the defences learned can be compared exactly and
    // nothing carries over from an earlier row.
    recall = {};
    const int16_t m = add_monster(START_ROW, START_COL + 4, c.kind ? c.kind : kobold(), true);
    lists.monster_list[m].sleep = 50;
    const std::string name = creature_table[lists.monster_list[m].kind].name;
    // A roll of 0 leaves the generator alone.
    if (c.roll) {
      ASSERT_TRUE(steer(throw_die(c.roll)));
    }
    mark_messages();
    EXPECT_EQ(c.cast(), c.result);
    // Reading by the old slot works because no row replaces its monster: the one polymorph in the
    // table is resisted.
    const monster_record& r = lists.monster_list[m];
    EXPECT_EQ(r.hit_points, c.hp);
    EXPECT_EQ(r.speed, c.speed);
    EXPECT_EQ(r.sleep, c.sleep);
    EXPECT_EQ(r.confused, c.confused);
    const messages shown = messages_since();
    if (c.message == nullptr) {
      EXPECT_TRUE(shown.empty());
    } else if (std::string(c.message) == "is unaffected.") {
      EXPECT_EQ(shown, messages{"The " + name + " is unaffected."});
    } else {
      EXPECT_EQ(shown, messages{c.message});
    }
    EXPECT_EQ(recall.memory[r.kind].seen_defenses, c.learned);
    if (std::string(c.what) == "teleport away") {
      // Teleporting has to clear the old mark and set one on the cell the record now names.
      EXPECT_EQ(cave.grid[START_ROW][START_COL + 4].monster_slot, 0);
      EXPECT_EQ(cave.grid[r.row][r.column].monster_slot, m);
    }
    // Frees the cell, as the next row puts its monster in the same place.
    remove_monster(m);
  }
}

// Sleep takes hold when the roll is at least the creature's level, slowing only when it is above
// it. On a die of 40, a level 40 creature therefore sleeps on a 40 alone, and no roll can slow it.
TEST_F(MonsterBolts, ALevelFortyCreatureSleepsOnlyOnAFortyAndIsNeverSlowed) {
  const uint16_t deep = creature_where([](const creature_record& c) {
    return c.level == 40 && !(c.defense_flags & DEF_NO_SLEEP) && !(c.move_flags & WINS_GAME);
  });
  const struct {
    int16_t roll;
    bool sleeps;
  } cases[] = {{1, false}, {39, false}, {40, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.roll);
    const int16_t m = add_monster(START_ROW, START_COL + 2, deep, true);
    ASSERT_TRUE(steer(throw_die(c.roll)));
    EXPECT_EQ(sleep_bolt(RIGHT, START_ROW, START_COL), c.sleeps);
    EXPECT_EQ(lists.monster_list[m].sleep, c.sleeps ? 500 : 0);
    // The sleep bolt has used up its roll, so the same one is arranged again for the slowing.
    ASSERT_TRUE(steer(throw_die(c.roll)));
    EXPECT_FALSE(speed_bolt(RIGHT, START_ROW, START_COL, -1));
    EXPECT_EQ(lists.monster_list[m].speed, 0);
    remove_monster(m);
  }
}

TEST_F(MonsterBolts, AMonsterWithNowhereToGoStaysWhereItIs) {
  // Rock everywhere but the player's cell and the kobold's.
  for (int y = 0; y < cave.level_rows; ++y)
    for (int x = 0; x < cave.level_cols; ++x)
      if (cave.grid[y][x].monster_slot == 0) cave.grid[y][x].feature = FEAT_GRANITE;
  // Added after the rock was laid, so its own cell is granite by now and is turned back to floor
  // below. The player's cell escaped the loop because its mark is not zero.
  const int16_t k = add_monster(START_ROW, START_COL + 1, kobold(), true);
  cave.grid[START_ROW][START_COL + 1].feature = FEAT_DARK_FLOOR;
  // The bolt still counts as having worked, because it reached a monster, even though there is
  // nowhere to put it.
  EXPECT_TRUE(teleport_away_bolt(RIGHT, START_ROW, START_COL));
  EXPECT_EQ(lists.monster_list[k].row, START_ROW);
  EXPECT_EQ(lists.monster_list[k].column, START_COL + 1);
  EXPECT_EQ(cave.grid[START_ROW][START_COL + 1].monster_slot, k);
}

TEST_F(MonsterBolts, HealingNeverWrapsTheHitPoints) {
  // 32760 plus 20 is 32780, past the 32767 that 16 bits can hold. Wrapped, it would become -32756
  // and the healed monster would look dead.
  const int16_t k = add_monster(START_ROW, START_COL + 2, kobold(), true, 32760);
  EXPECT_TRUE(damage_bolt(RIGHT, START_ROW, START_COL, -20));
  EXPECT_EQ(lists.monster_list[k].hit_points, 32767);
  EXPECT_EQ(cave.grid[START_ROW][START_COL + 2].monster_slot, k);
}

TEST_F(MonsterBolts, NothingInTheLineMeansNoEffect) {
  // The kobold stands one cell behind the wall, so each bolt must stop before it.
  wall(START_ROW, START_COL + 3);
  const int16_t behind = add_monster(START_ROW, START_COL + 4, kobold(), true);
  const std::function<bool()> bolts[] = {
      [] { return damage_bolt(RIGHT, START_ROW, START_COL, 20); },
      [] { return drain_life_bolt(RIGHT, START_ROW, START_COL); },
      [] { return speed_bolt(RIGHT, START_ROW, START_COL, 1); },
      [] { return confuse_bolt(RIGHT, START_ROW, START_COL); },
      [] { return sleep_bolt(RIGHT, START_ROW, START_COL); },
      [] { return polymorph_bolt(RIGHT, START_ROW, START_COL); },
      [] { return clone_bolt(RIGHT, START_ROW, START_COL); },
      [] { return teleport_away_bolt(RIGHT, START_ROW, START_COL); },
  };
  const int16_t top = lists.monster_top;
  for (const auto& bolt : bolts) EXPECT_FALSE(bolt());
  EXPECT_EQ(lists.monster_list[behind].hit_points, 100);
  // No clone was made either.
  EXPECT_EQ(lists.monster_top, top);
  // Out of range: the nineteenth cell.
  wall(START_ROW, START_COL + 3, FEAT_DARK_FLOOR);
  // With the wall opened and the near kobold gone, distance alone keeps the next one from harm.
  remove_monster(behind);
  const int16_t far = add_monster(START_ROW, START_COL + 19, kobold(), true);
  EXPECT_FALSE(damage_bolt(RIGHT, START_ROW, START_COL, 20));
  EXPECT_EQ(lists.monster_list[far].hit_points, 100);
}

TEST_F(MonsterBolts, APolymorphedMonsterIsANewAwakeDungeonCreatureOnTheSameCell) {
  const int16_t m = add_monster(START_ROW, START_COL + 4, kobold(), true);
  lists.monster_list[m].sleep = 50;
  const int16_t top = lists.monster_top;
  // A 2 is the lowest roll that beats the kobold's level; the table shows a 1 being resisted.
  ASSERT_TRUE(steer(throw_die(2)));
  EXPECT_TRUE(polymorph_bolt(RIGHT, START_ROW, START_COL));
  EXPECT_EQ(lists.monster_top, top);
  // The new monster is found through its cell, since it need not have the slot of the old one.
  const uint8_t slot = cave.grid[START_ROW][START_COL + 4].monster_slot;
  ASSERT_GE(slot, FIRST_MONSTER_SLOT);
  const monster_record& r = lists.monster_list[slot];
  EXPECT_EQ(r.sleep, 0);
  // The range runs from the first index up to, but not including, the last, which leaves out the
  // kinds placed before and after the dungeon levels.
  EXPECT_GE(r.kind, level_index.creatures[0]);
  EXPECT_LT(r.kind, level_index.creatures[CREATURE_LEVEL_MAX]);
}

TEST_F(MonsterBolts, ACloneIsBredBesideTheMonsterAndWakesIt) {
  const int16_t m = add_monster(START_ROW, START_COL + 4, kobold(), true);
  lists.monster_list[m].sleep = 50;
  const int16_t top = lists.monster_top;
  (void)clone_bolt(RIGHT, START_ROW, START_COL);
  EXPECT_EQ(lists.monster_list[m].sleep, 0);
  ASSERT_EQ(lists.monster_top, top + 1);
  // New monsters are added at the end of the list, so the old top is the slot of the clone.
  const monster_record& young = lists.monster_list[top];
  EXPECT_EQ(young.kind, kobold());
  EXPECT_LE(std::abs(young.row - START_ROW), 1);
  EXPECT_LE(std::abs(young.column - (START_COL + 4)), 1);
}

TEST_F(MonsterBolts, SleepAroundACellNamesEveryMonsterSeenOrNot) {
  const int16_t a = add_monster(START_ROW - 1, START_COL, kobold(), false);
  const int16_t b = add_monster(START_ROW + 1, START_COL + 1, kobold(), false);
  // Sleepless and in view, so it is named in its message, while the two unseen kobolds are each
  // called "It".
  const int16_t seen = add_monster(START_ROW, START_COL - 1, defended(DEF_NO_SLEEP, DEF_UNDEAD), true);
  add_monster(START_ROW + 2, START_COL, kobold(), false);  // two away: untouched
  mark_messages();
  EXPECT_TRUE(sleep_adjacent(START_ROW, START_COL));
  // Rows then columns: the one above, the sleepless one left, the one below.
  EXPECT_EQ(messages_since(), (messages{"It falls asleep.", the(seen, " is unaffected."), "It falls asleep."}));
  EXPECT_EQ(lists.monster_list[a].sleep, 500);
  EXPECT_EQ(lists.monster_list[b].sleep, 500);
  // Resisting in view teaches the player the defence.
  EXPECT_EQ(recall.memory[lists.monster_list[seen].kind].seen_defenses, DEF_NO_SLEEP);
  // The kobold two cells away was added last and so holds the highest slot.
  EXPECT_EQ(lists.monster_list[lists.monster_top - 1].sleep, 0);
}

}  // namespace
