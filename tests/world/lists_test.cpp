/*
 * Checks the monster and floor-object lists: choosing kinds by depth, placing and removing
 * records, and the compaction that makes room when a list is full. Cases start in one large lit
 * room with the generators reseeded, act through the world functions, then compare the list with
 * the grid. The two are tied together by slot numbers stored in the cells. Because the lists stay
 * packed, a removal moves the last record into the hole and its cell must be repointed, and many
 * of the checks here are about that link.
 */
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "data/creature_record.h"
#include "data/creatures.h"
#include "data/object_kinds.h"
#include "frame/terminal.h"
#include "objects/item.h"
#include "player/player.h"
#include "support/game_test.h"
#include "support/lookups.h"
#include "world/cave.h"
#include "world/floor_list.h"
#include "world/floor_objects.h"
#include "world/generate.h"
#include "world/lists.h"
#include "world/monster_list.h"
#include "world/random.h"

namespace {

// An empty dungeon level with one open room of lit floor, the player in
// its middle.
class ListsTest : public GameTest {
 protected:
  // The room has 41 rows of 171 cells, 7011 in all, far more than either list has slots, so the
  // filling loops cannot run out of floor.
  static constexpr int TOP = 10;
  static constexpr int BOTTOM = 50;
  static constexpr int LEFT = 10;
  static constexpr int RIGHT = 180;

  void SetUp() override {
    GameTest::SetUp();
    // The player answers every "-more-" a compaction message brings.
    headless_set_keys(std::string(64, ' '));
    lay_room();
  }

  // Some cases call this again midway to start afresh. It empties both lists, so slot numbers
  // taken earlier no longer mean anything, and it resets the seed, so a case that wants other
  // draws must seed after it.
  static void lay_room() {
    player.dungeon_level = 5;
    clear_level();
    for (int y = 0; y < cave.level_rows; ++y)
      for (int x = 0; x < cave.level_cols; ++x) cave.grid[y][x].feature = FEAT_GRANITE;
    for (int y = TOP; y <= BOTTOM; ++y)
      for (int x = LEFT; x <= RIGHT; ++x) cave.grid[y][x].feature = FEAT_LIT_FLOOR;
    player.row = 30;
    player.col = 95;
    // The player's mark makes the cell count as occupied, and fill_monsters steps over it because
    // it is not 0.
    cave.grid[player.row][player.col].monster_slot = PLAYER_SLOT;
    seed_generators(1234);
  }


  // Returns the lowest matching kind and stops short of the final creatures. If none matches, the
  // failure is recorded and 0 is returned, which is still a valid table index.
  static uint16_t first_kind_where(bool (*test)(const creature_record&)) {
    for (int k = 0; k < FIRST_FINAL_CREATURE; ++k)
      if (test(creature_table[k])) return static_cast<uint16_t>(k);
    ADD_FAILURE() << "no such creature";
    return 0;
  }

  // Puts a monster of the kind at (y, x) and sets its stored distance.
  static int16_t add_monster(int y, int x, uint16_t kind, uint8_t distance) {
    EXPECT_TRUE(put_monster(y, x, kind, false));
    // A new monster goes to the end of the list, so its slot is one below the top, even if the
    // call compacted the list first.
    const int16_t slot = static_cast<int16_t>(lists.monster_top - 1);
    // put_monster has stored the true distance; this replaces it, so that compaction picks by the
    // value the case chose.
    lists.monster_list[slot].distance = distance;
    return slot;
  }

  // Fills the monster list to the last slot with kind at the given
  // distance, row by row from the room's top-left corner.
  static void fill_monsters(uint16_t kind, uint8_t distance) {
    int y = TOP;
    int x = LEFT;
    // Occupied cells are skipped, so the same call can also top up a list that compaction has
    // thinned out.
    while (lists.monster_top < MONSTER_SLOTS) {
      if (cave.grid[y][x].monster_slot == 0) add_monster(y, x, kind, distance);
      if (++x > RIGHT) {
        x = LEFT;
        ++y;
      }
    }
  }

  static int count_kind(uint16_t kind) {
    int n = 0;
    for (int i = FIRST_MONSTER_SLOT; i < lists.monster_top; ++i)
      if (lists.monster_list[i].kind == kind) ++n;
    return n;
  }

  // Every live monster's cell points back at it.
  static void expect_marks_agree() {
    for (int i = FIRST_MONSTER_SLOT; i < lists.monster_top; ++i) {
      const monster_record& m = lists.monster_list[i];
      // A monster marked dead keeps its record until the monster pass, but its cell is already
      // free and may belong to another.
      if (m.hit_points < 0) continue;
      EXPECT_EQ(cave.grid[m.row][m.column].monster_slot, i) << "slot " << i;
    }
  }

  // Lays an object of the kind at (y, x) directly.
  static int16_t add_object(int y, int x, uint16_t kind) {
    // Sets only the slot and the item. The cell's feature stays as it was, so a case that wants
    // rubble to block must set that itself.
    const int16_t slot = take_object_slot();
    EXPECT_NE(slot, NO_OBJECT_SLOT);
    cave.grid[y][x].object_slot = static_cast<uint8_t>(slot);
    make_item(lists.floor_item_list[slot], kind);
    return slot;
  }
};

// --- level indexes -------------------------------------------------------

TEST_F(ListsTest, CreatureLevelIndexCountsKindsUpToEachLevel) {
  // The entries are running totals: 8 kinds at level 0 and 19 up to level 1, so the level 1 kinds
  // are numbers 8 to 18.
  const int16_t expected[CREATURE_LEVEL_INDEX_SIZE] = {
      8,   19,  34,  49,  59,  73,  81,  90,  96,  105, 113, 118, 128, 135, 143, 153, 160, 164, 167, 174, 178,
      182, 187, 193, 197, 202, 208, 212, 215, 221, 227, 231, 235, 239, 244, 250, 256, 261, 265, 270, 277};
  for (int level = 0; level < CREATURE_LEVEL_INDEX_SIZE; ++level)
    EXPECT_EQ(level_index.creatures[level], expected[level]) << "level " << level;
}

TEST_F(ListsTest, ObjectsByLevelSortsTheDungeonKindsReversedWithinALevel) {
  // Counts the kinds per level straight from the table, so the index is checked against a separate
  // sum.
  int counted[OBJECT_LEVEL_INDEX_SIZE] = {};
  for (int k = 0; k < DUNGEON_KIND_COUNT; ++k) ++counted[object_kind_table[k].level];
  int total = 0;
  for (int level = 0; level <= OBJECT_LEVEL_MAX; ++level) {
    total += counted[level];
    EXPECT_EQ(level_index.objects[level], total) << "level " << level;
  }
  EXPECT_EQ(level_index.objects[OBJECT_LEVEL_MAX], DUNGEON_KIND_COUNT);

  // Together with the final all_of, this shows that the index holds each dungeon kind exactly
  // once.
  std::vector<int> seen(DUNGEON_KIND_COUNT, 0);
  for (int p = 0; p < DUNGEON_KIND_COUNT; ++p) {
    const int kind = level_index.objects_by_level[p];
    ASSERT_GE(kind, 0);
    ASSERT_LT(kind, DUNGEON_KIND_COUNT);
    ++seen[kind];
    if (p == 0) continue;
    const int prev = level_index.objects_by_level[p - 1];
    const int level = object_kind_table[kind].level;
    const int prev_level = object_kind_table[prev].level;
    EXPECT_LE(prev_level, level) << "position " << p;
    // Within a level the higher kind number comes first: if kinds 3 and 7 shared a level, 7 would
    // stand before 3.
    if (prev_level == level) {
      EXPECT_GT(prev, kind) << "position " << p;
    }
  }
  EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](int n) { return n == 1; }));
}

// --- choosing kinds ------------------------------------------------------

TEST_F(ListsTest, CreatureKindForADepthIsOfThatDepthUnlessBoosted) {
  int boosted = 0;
  for (uint32_t state = 1; state <= 4000; ++state) {
    for (int16_t depth : {int16_t{1}, int16_t{12}}) {
      // Draws the picker's first number in advance, then restores the same state so that the
      // picker draws it again. This holds only as long as its first draw is random_upto(50) and a
      // 1 means a boost.
      rng_set_state(state * 7919u);
      const bool boost = random_upto(50) == 1;
      rng_set_state(state * 7919u);
      const int16_t kind = pick_creature_kind(depth);
      // Kinds below this entry are the level 0 ones, which must not turn up in the dungeon.
      ASSERT_GE(kind, level_index.creatures[0]);
      ASSERT_LT(kind, level_index.creatures[CREATURE_LEVEL_MAX]);
      const int level = creature_table[kind].level;
      if (boost) {
        ++boosted;
        EXPECT_GT(level, depth) << "state " << state;
      } else {
        EXPECT_LE(level, depth) << "state " << state;
        if (depth == 1) {
          EXPECT_EQ(level, 1);
        }
      }
    }
  }
  // 4000 states at two depths make 8000 picks. One in fifty of them is 160, the middle of the
  // accepted band.
  EXPECT_GT(boosted, 60);
  EXPECT_LT(boosted, 260);
  // Depth 0 draws from the level 0 kinds alone, with no boost.
  for (int i = 0; i < 200; ++i) EXPECT_LT(pick_creature_kind(0), level_index.creatures[0]);
}

TEST_F(ListsTest, FirstDungeonLevelHoldsNoTownspeopleAndFewDeepCreatures) {
  int monsters = 0;
  int deep = 0;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    player.dungeon_level = 1;
    seed_generators(seed);
    generate_level();
    for (int i = FIRST_MONSTER_SLOT; i < lists.monster_top; ++i) {
      const int level = creature_table[lists.monster_list[i].kind].level;
      EXPECT_GE(level, 1);
      ++monsters;
      if (level > 1) ++deep;
    }
  }
  // About one in fifty is drawn from deeper down.
  EXPECT_GT(monsters, 12 * 16);
  // Whole-number form of "under 8 percent": of 200 monsters 15 may be deep (1500 < 1600), but not
  // 16.
  EXPECT_LT(deep * 100, monsters * 8);
}

TEST_F(ListsTest, ObjectKindPositionsStayInTheIndex) {
  for (int16_t level : {int16_t{0}, int16_t{1}, int16_t{10}, int16_t{49}, int16_t{50}, int16_t{90}}) {
    for (int i = 0; i < 500; ++i) {
      // The result is a position in objects_by_level, not a kind number. Level 0 stays within the
      // first group, while other levels may reach any position.
      const int16_t p = pick_object_kind(level);
      ASSERT_GE(p, 0);
      ASSERT_LT(p, level == 0 ? level_index.objects[0] : level_index.objects[OBJECT_LEVEL_MAX]);
    }
  }
}

// --- monsters --------------------------------------------------------------

TEST_F(ListsTest, PutMonsterFillsTheRecordFromItsCreature) {
  // A value other than zero shows that the player's adjustment goes into the stored speed: a speed
  // value of 11 gives 11 - 10 - 1 = 0.
  player.condition.speed_adjust = -1;
  const uint16_t wakeful = first_kind_where([](const creature_record& c) { return c.sleep_value == 0 && c.level > 0; });
  const uint16_t sleepy = first_kind_where([](const creature_record& c) { return c.sleep_value >= 10 && c.level > 0; });
  const uint16_t maximised = first_kind_where([](const creature_record& c) { return (c.defense_flags & DEF_MAX_HP) != 0; });

  // Sleep is asked for here, but a creature whose sleep value is 0 still arrives awake.
  ASSERT_TRUE(put_monster(20, 40, wakeful, true));
  const monster_record& a = lists.monster_list[FIRST_MONSTER_SLOT];
  EXPECT_EQ(a.sleep, 0);
  EXPECT_EQ(a.kind, wakeful);
  EXPECT_EQ(a.row, 20);
  EXPECT_EQ(a.column, 40);
  EXPECT_EQ(a.speed, creature_table[wakeful].speed_value - 10 - 1);
  EXPECT_EQ(a.distance, grid_distance(20, 40, player.row, player.col));
  EXPECT_EQ(a.visible, 0);
  EXPECT_EQ(cave.grid[20][40].monster_slot, FIRST_MONSTER_SLOT);

  // The sleep count is twice the value plus a draw of up to ten times it, so a value of 10 gives
  // 21 to 120.
  const int s = creature_table[sleepy].sleep_value;
  for (int i = 0; i < 30; ++i) {
    ASSERT_TRUE(put_monster(21, 41 + i, sleepy, true));
    const int16_t sleep = lists.monster_list[lists.monster_top - 1].sleep;
    EXPECT_GE(sleep, 2 * s + 1);
    EXPECT_LE(sleep, 12 * s);
  }
  ASSERT_TRUE(put_monster(22, 40, sleepy, false));
  EXPECT_EQ(lists.monster_list[lists.monster_top - 1].sleep, 0);

  const creature_record& c = creature_table[maximised];
  ASSERT_TRUE(put_monster(23, 40, maximised, false));
  // With DEF_MAX_HP the dice are not rolled but taken at their highest: 3 dice of 8 sides would
  // give 24.
  EXPECT_EQ(lists.monster_list[lists.monster_top - 1].hit_points, c.hit_dice[0] * c.hit_dice[1]);
}

TEST_F(ListsTest, RemovingAMonsterFillsTheHoleFromTheEnd) {
  const uint16_t kind = level_index.creatures[0];
  const int16_t a = add_monster(20, 20, kind, 10);
  const int16_t b = add_monster(20, 21, kind, 10);
  const int16_t c = add_monster(20, 22, kind, 10);
  // Three removals follow but the count starts at 2, so the last one tests the stop at zero.
  lists.bred_count = 2;

  remove_monster(c);  // the last one just goes
  EXPECT_EQ(lists.monster_top, c);
  EXPECT_EQ(cave.grid[20][22].monster_slot, 0);
  EXPECT_EQ(lists.monster_list[c].kind, 0);
  EXPECT_EQ(lists.bred_count, 1);

  add_monster(20, 22, kind, 10);
  remove_monster(a);  // the last moves into the first's slot
  EXPECT_EQ(lists.monster_top, c);
  EXPECT_EQ(cave.grid[20][20].monster_slot, 0);
  // The record that stood last, at column 22, now sits in slot a. Its cell has to follow, while b
  // keeps its slot.
  EXPECT_EQ(lists.monster_list[a].column, 22);
  EXPECT_EQ(cave.grid[20][22].monster_slot, a);
  EXPECT_EQ(cave.grid[20][21].monster_slot, b);
  EXPECT_EQ(lists.bred_count, 0);
  remove_monster(b);
  EXPECT_EQ(lists.bred_count, 0);  // never below zero
  expect_marks_agree();
}

TEST_F(ListsTest, MarkingDeadTwiceCountsOnceAndSparesTheNewOccupant) {
  const uint16_t kind = level_index.creatures[0];
  const int16_t victim = add_monster(20, 20, kind, 10);
  const int16_t other = add_monster(20, 25, kind, 10);
  lists.bred_count = 5;

  mark_monster_dead(victim);
  EXPECT_EQ(lists.monster_list[victim].hit_points, -1);
  EXPECT_EQ(cave.grid[20][20].monster_slot, 0);
  EXPECT_EQ(lists.bred_count, 4);
  EXPECT_EQ(lists.monster_top, other + 1);  // the record waits for the monster pass

  // Another monster steps onto the dead one's cell before the pass.
  cave.grid[20][25].monster_slot = 0;
  // Moves the other monster by hand: its old cell is cleared, the new cell takes its slot and the
  // record gets the new column. All three must change for the link to hold.
  cave.grid[20][20].monster_slot = static_cast<uint8_t>(other);
  lists.monster_list[other].column = 20;

  // The hit points are already -1, so this call must touch neither the cell, which now belongs to
  // the other monster, nor the bred count.
  mark_monster_dead(victim);
  EXPECT_EQ(cave.grid[20][20].monster_slot, other);
  EXPECT_EQ(lists.bred_count, 4);

  // Dropping the record does not lower the bred count again, since marking has already done so.
  drop_dead_monster(victim);
  EXPECT_EQ(lists.monster_top, other);
  EXPECT_EQ(lists.bred_count, 4);
  EXPECT_EQ(cave.grid[20][20].monster_slot, victim);  // the survivor moved down a slot
  EXPECT_GT(lists.monster_list[victim].hit_points, 0);
  expect_marks_agree();
}

TEST_F(ListsTest, FullListCompactsByLoweringTheDistanceUntilOneGoes) {
  const uint16_t kind = level_index.creatures[0];
  // 123 monsters, none farther than 60 from the player.
  fill_monsters(kind, 60);
  ASSERT_EQ(lists.monster_top, MONSTER_SLOTS);
  ASSERT_TRUE(put_monster(BOTTOM, RIGHT, kind, false));
  // Removing one and adding one would leave the list full again, so at least two went.
  EXPECT_LT(lists.monster_top, MONSTER_SLOTS);
  EXPECT_EQ(cave.grid[BOTTOM][RIGHT].monster_slot, lists.monster_top - 1);
  EXPECT_EQ(last_message(), "Compacting monsters...");
  EXPECT_EQ(row(0), "Compacting monsters...");
  expect_marks_agree();
}

TEST_F(ListsTest, CompactionNeverRemovesTheWinningCreature) {
  const uint16_t balrog = FIRST_FINAL_CREATURE + 1;
  ASSERT_TRUE(creature_table[balrog].move_flags & WINS_GAME);
  const uint16_t kind = level_index.creatures[0];
  // At a stored distance of 200 this creature is as likely a choice as the others, so only its
  // move flag protects it.
  add_monster(TOP, LEFT, balrog, 200);
  fill_monsters(kind, 200);
  for (int round = 0; round < 40; ++round) {
    ASSERT_TRUE(compact_monster_list());
    fill_monsters(kind, 200);
  }
  EXPECT_EQ(count_kind(balrog), 1);
  expect_marks_agree();

  // With only the winning creature left to choose from, nothing can go.
  lay_room();
  fill_monsters(balrog, 200);
  // When compaction frees nothing, the caller gets NO_MONSTER_SLOT and put_monster returns false
  // without changing the list.
  EXPECT_EQ(take_monster_slot(), NO_MONSTER_SLOT);
  EXPECT_FALSE(put_monster(BOTTOM, RIGHT, kind, false));
  EXPECT_EQ(lists.monster_top, MONSTER_SLOTS);
}

TEST_F(ListsTest, CompactionDuringAMonsterTurnOnlyMarksTheSlotsBelowIt) {
  const uint16_t kind = level_index.creatures[0];
  fill_monsters(kind, 200);
  // Large enough that the count cannot reach its stop at zero, so each lowering stays visible.
  lists.bred_count = 1000;
  // The argument is the slot whose turn is running. Removing a record below it would shift others
  // under the monster pass, so those are only marked. Here it is the last slot, so no room is
  // gained.
  EXPECT_EQ(take_monster_slot(MONSTER_SLOTS - 1), NO_MONSTER_SLOT);
  EXPECT_EQ(lists.monster_top, MONSTER_SLOTS);
  int marked = 0;
  for (int i = FIRST_MONSTER_SLOT; i < lists.monster_top; ++i) {
    const monster_record& m = lists.monster_list[i];
    if (m.hit_points == -1) {
      ++marked;
      EXPECT_NE(cave.grid[m.row][m.column].monster_slot, i);
    }
  }
  // Marked many times over the rounds, each counted once.
  EXPECT_GT(marked, 100);
  EXPECT_EQ(lists.bred_count, 1000 - marked);
}

TEST_F(ListsTest, ADragonPutsTheRestOfItsBatchToSleep) {
  bool checked = false;
  // Not every batch holds a dragon followed by something else, so seeds are tried until one does.
  for (uint32_t seed = 1; seed <= 60 && !checked; ++seed) {
    lay_room();
    player.dungeon_level = 38;
    seed_generators(seed);
    scatter_monsters(30, 0, false);
    // Nothing is removed after lay_room, so slot order is the order of placing and the flag can be
    // carried along it.
    bool after_dragon = false;
    for (int i = FIRST_MONSTER_SLOT; i < lists.monster_top; ++i) {
      const creature_record& c = creature_table[lists.monster_list[i].kind];
      const bool dragon = c.symbol == 'd' || c.symbol == 'D';
      // Set before the checks below, so the dragon itself is expected to be asleep too.
      if (dragon) after_dragon = true;
      if (!after_dragon) {
        EXPECT_EQ(lists.monster_list[i].sleep, 0) << "seed " << seed << " slot " << i;
      } else if (c.sleep_value > 0) {
        EXPECT_GT(lists.monster_list[i].sleep, 0) << "seed " << seed << " slot " << i;
      }
      if (after_dragon && !dragon) checked = true;
    }
  }
  EXPECT_TRUE(checked) << "no batch had a dragon followed by others";
}

TEST_F(ListsTest, ScatteredMonstersKeepTheirDistance) {
  scatter_monsters(40, 30, true);
  EXPECT_EQ(lists.monster_top, FIRST_MONSTER_SLOT + 40);
  for (int i = FIRST_MONSTER_SLOT; i < lists.monster_top; ++i) {
    const monster_record& m = lists.monster_list[i];
    EXPECT_GT(grid_distance(m.row, m.column, player.row, player.col), 30);
    EXPECT_EQ(cave.grid[m.row][m.column].feature, FEAT_LIT_FLOOR);
  }
  expect_marks_agree();
}

TEST_F(ListsTest, SummonedMonstersArriveBesideTheirSummoner) {
  int came = 0;
  for (int i = 0; i < 20; ++i) {
    // These go in as the summoner's position and come back as the arrival cell, so they must be
    // set again on each pass.
    int16_t y = 20;
    int16_t x = 60;
    if (!summon_near(y, x, false)) continue;
    ++came;
    EXPECT_LE(std::abs(y - 20), 1);
    EXPECT_LE(std::abs(x - 60), 1);
    EXPECT_EQ(cave.grid[y][x].monster_slot, lists.monster_top - 1);
  }
  // Nine cells hold at most nine monsters.
  EXPECT_GE(came, 5);
  EXPECT_LE(came, 9);

  int16_t y = 40;
  int16_t x = 120;
  ASSERT_TRUE(summon_undead_near(y, x));
  EXPECT_TRUE(creature_table[lists.monster_list[lists.monster_top - 1].kind].defense_flags & DEF_UNDEAD);
  EXPECT_EQ(lists.monster_list[lists.monster_top - 1].sleep, 0);

  // Walled in on every side, nothing comes and the position stays.
  int16_t wy = 5;
  int16_t wx = 5;
  const int16_t top = lists.monster_top;
  EXPECT_FALSE(summon_near(wy, wx, false));
  EXPECT_EQ(wy, 5);
  EXPECT_EQ(wx, 5);
  EXPECT_EQ(lists.monster_top, top);
}

// --- floor objects ---------------------------------------------------------

TEST_F(ListsTest, ReleasingASlotMovesTheLastObjectAndRepointsItsCell) {
  const int16_t a = add_object(20, 20, KIND_RUBBLE);
  add_object(20, 21, KIND_UP_STAIR);
  const int16_t c = add_object(20, 22, KIND_DOWN_STAIR);
  cave.grid[20][20].feature = FEAT_BLOCKED;
  cave.grid[20][20].flags = CELL_REMEMBERED;

  EXPECT_FALSE(delete_floor_object(20, 20));  // nobody sees that dark cell
  // Taking away what blocked the cell opens it as corridor and also drops the remembered flag.
  EXPECT_EQ(cave.grid[20][20].feature, FEAT_CORRIDOR);
  EXPECT_EQ(cave.grid[20][20].object_slot, 0);
  EXPECT_EQ(cave.grid[20][20].flags & CELL_REMEMBERED, 0);
  EXPECT_EQ(lists.object_top, c);
  // The object from slot c has moved into the freed slot a, so its cell must now name a, and slot
  // c is wiped.
  EXPECT_EQ(cave.grid[20][22].object_slot, a);
  EXPECT_EQ(lists.floor_item_list[a].kind_index, KIND_DOWN_STAIR);
  EXPECT_EQ(lists.floor_item_list[c].kind_index, KIND_NOTHING);

  // The last slot now belongs to the up staircase.
  release_object_slot(static_cast<int16_t>(lists.object_top - 1));  // the last: nothing moves
  EXPECT_EQ(lists.object_top, c - 1);
  EXPECT_EQ(cave.grid[20][22].object_slot, a);
}

TEST_F(ListsTest, FullFloorListCompactsFarObjectsFirst) {
  // 174 objects: a near batch around the player, the rest far away.
  for (int x = LEFT; lists.object_top < FLOOR_ITEM_SLOTS; ++x) {
    // The eleven near objects lie at most 5 from the player. The closest far one, at row 12 and
    // column 89, is at 18 + 6 / 2 = 21.
    const bool near = x >= 90 && x <= 100;
    add_object(near ? 30 : 12, x, KIND_RUBBLE);
  }
  ASSERT_EQ(lists.object_top, FLOOR_ITEM_SLOTS);
  const int16_t slot = take_object_slot();
  EXPECT_NE(slot, NO_OBJECT_SLOT);
  EXPECT_EQ(last_message(), "Compacting objects...");
  for (int x = 90; x <= 100; ++x) EXPECT_NE(cave.grid[30][x].object_slot, 0) << x;
  // Every cell still points at a live slot of its own.
  std::vector<int> owners(FLOOR_ITEM_SLOTS, 0);
  for (int y = 0; y < cave.level_rows; ++y)
    for (int x = 0; x < cave.level_cols; ++x)
      if (const uint8_t s = cave.grid[y][x].object_slot) {
        // The slot just taken is not yet tied to a cell, so no cell may name it; those below it
        // must each have exactly one.
        EXPECT_LT(s, slot);
        ++owners[s];
      }
  for (int s = FIRST_OBJECT_SLOT; s < slot; ++s) EXPECT_EQ(owners[s], 1) << s;
}

TEST_F(ListsTest, StairsAndEntrancesSurviveCompaction) {
  int x = LEFT;
  int y = TOP;
  auto next_cell = [&]() {
    if (++x > RIGHT) {
      x = LEFT;
      ++y;
    }
  };
  // Nothing but stairs and entrances: compaction gives up, and so do the
  // placers, leaving the cell as it was.
  while (lists.object_top < FLOOR_ITEM_SLOTS) {
    // The slot number modulo 3 picks the kind, so all three fixed kinds are mixed through the
    // list. They fill the top row and three cells of the next, which leaves the player's cell and
    // the far corner free.
    add_object(y, x, lists.object_top % 3 == 0 ? KIND_FIRST_STORE_DOOR : (lists.object_top % 3 == 1 ? KIND_UP_STAIR : KIND_DOWN_STAIR));
    next_cell();
  }
  EXPECT_EQ(take_object_slot(), NO_OBJECT_SLOT);
  put_rubble(BOTTOM, RIGHT);
  EXPECT_EQ(cave.grid[BOTTOM][RIGHT].feature, FEAT_LIT_FLOOR);
  EXPECT_EQ(cave.grid[BOTTOM][RIGHT].object_slot, 0);
  put_object(BOTTOM, RIGHT);
  put_gold(BOTTOM, RIGHT);
  EXPECT_EQ(cave.grid[BOTTOM][RIGHT].object_slot, 0);
  EXPECT_EQ(lists.object_top, FLOOR_ITEM_SLOTS);

  // One removable object under the player's feet goes once the distance
  // falls below zero; the stairs stay.
  delete_floor_object(TOP, LEFT);
  // Takes the slot just freed, so the list is full again with the rubble as its only removable
  // object.
  add_object(player.row, player.col, KIND_RUBBLE);
  const int16_t slot = take_object_slot();
  EXPECT_NE(slot, NO_OBJECT_SLOT);
  EXPECT_EQ(cave.grid[player.row][player.col].object_slot, 0);
  int fixtures = 0;
  for (int yy = 0; yy < cave.level_rows; ++yy)
    for (int xx = 0; xx < cave.level_cols; ++xx)
      if (const uint8_t s = cave.grid[yy][xx].object_slot) {
        const uint8_t cat = lists.floor_item_list[s].category;
        EXPECT_TRUE(cat == CAT_UP_STAIR || cat == CAT_DOWN_STAIR || cat == CAT_STORE_DOOR);
        ++fixtures;
      }
  // Slot 0 holds no object and one staircase was deleted by hand, which makes the two.
  EXPECT_EQ(fixtures, FLOOR_ITEM_SLOTS - 2);
}

TEST_F(ListsTest, GoldHeapsGrowFromTheirKindsCost) {
  for (int16_t depth : {int16_t{1}, int16_t{20}, int16_t{60}}) {
    player.dungeon_level = depth;
    for (int i = 0; i < 100; ++i) {
      const int y = TOP + i % 30;
      // Gives each depth its own columns: at depth 20, i = 65 lands on row 15, column 92.
      const int x = LEFT + i / 30 + 40 * (depth % 3);
      put_gold(y, x);
      const item_record& gold = lists.floor_item_list[cave.grid[y][x].object_slot];
      ASSERT_EQ(gold.category, CAT_GOLD);
      const int kind = gold.kind_index;
      ASSERT_GE(kind, KIND_FIRST_TREASURE);
      ASSERT_LT(kind, KIND_FIRST_TREASURE + TREASURE_KIND_COUNT);
      const int32_t base = object_kind_table[kind].cost;
      // A heap is the base plus eight times a draw up to the base plus a draw up to 8. A base of
      // 40 gives 49 to 368.
      EXPECT_GE(gold.cost, base + 8 + 1);
      EXPECT_LE(gold.cost, base + 8 * base + 8);
      // Three hundred heaps would not fit in the list, so each is removed after its check. The
      // gold reference must not be used after this.
      delete_floor_object(y, x);
    }
  }
}

TEST_F(ListsTest, AnObjectUnderfootIsFelt) {
  put_object(player.row, player.col);
  EXPECT_NE(cave.grid[player.row][player.col].object_slot, 0);
  EXPECT_EQ(last_message(), "You feel something roll beneath your feet.");
  // The last argument counts from the first trap kind. A trap leaves the floor as it was, whereas
  // the rubble below blocks its cell.
  put_trap(20, 20, 4);
  EXPECT_EQ(lists.floor_item_list[cave.grid[20][20].object_slot].kind_index, KIND_FIRST_TRAP + 4);
  EXPECT_EQ(cave.grid[20][20].feature, FEAT_LIT_FLOOR);
  put_rubble(20, 21);
  EXPECT_EQ(lists.floor_item_list[cave.grid[20][21].object_slot].kind_index, KIND_RUBBLE);
  EXPECT_EQ(cave.grid[20][21].feature, FEAT_BLOCKED);
}

TEST_F(ListsTest, ScatteredObjectsChooseFreeCellsOfTheirTest) {
  // Three cells of room floor, one a corridor; the player holds one of the
  // room cells and another already has an object.
  for (int y = TOP; y <= BOTTOM; ++y)
    for (int x = LEFT; x <= RIGHT; ++x) cave.grid[y][x].feature = FEAT_GRANITE;
  cave.grid[player.row][player.col].feature = FEAT_LIT_FLOOR;
  cave.grid[15][15].feature = FEAT_DARK_FLOOR;
  cave.grid[16][16].feature = FEAT_LIT_FLOOR;
  cave.grid[17][17].feature = FEAT_CORRIDOR;
  add_object(16, 16, KIND_RUBBLE);
  // Of the three room cells only (15, 15) is free, so the result is certain whatever is drawn.
  scatter_objects(floor_cells::room_floor, scatter_kind::trap, 1);
  ASSERT_NE(cave.grid[15][15].object_slot, 0);
  const int trap = lists.floor_item_list[cave.grid[15][15].object_slot].kind_index;
  EXPECT_GE(trap, KIND_FIRST_TRAP);
  EXPECT_LT(trap, KIND_FIRST_TRAP + TRAP_KIND_COUNT);
  scatter_objects(floor_cells::corridor, scatter_kind::rubble, 1);
  EXPECT_EQ(cave.grid[17][17].feature, FEAT_BLOCKED);
  EXPECT_EQ(cave.grid[player.row][player.col].object_slot, 0);
  // A count of zero or less places nothing.
  const int16_t top = lists.object_top;
  scatter_objects(floor_cells::any_floor, scatter_kind::object, 0);
  scatter_objects(floor_cells::any_floor, scatter_kind::object, -3);
  EXPECT_EQ(lists.object_top, top);
}

TEST_F(ListsTest, ObjectsNearLandWithinTheirNeighbourhood) {
  // Two rows and three columns either way make 35 cells, room enough for all twelve.
  objects_near(20, 60, 12);
  int placed = 0;
  for (int y = 0; y < cave.level_rows; ++y)
    for (int x = 0; x < cave.level_cols; ++x)
      if (cave.grid[y][x].object_slot) {
        ++placed;
        EXPECT_LE(std::abs(y - 20), 2);
        EXPECT_LE(std::abs(x - 60), 3);
      }
  EXPECT_EQ(placed, 12);
}

}  // namespace
