/*
 * Generates the town under chosen seeds and turn counts, then inspects the shared cave grid, floor
 * item list and monster list for the rules a town keeps. generate_level works from global state,
 * so the generators, the turn and depth 0 have to be set before it is called. Buildings, entrances
 * and stairs must follow from the town seed alone, light from the turn, while the arrival cell and
 * the townspeople may vary with the running generator too. The turns used here fit spans of 5000
 * that alternate, day first: 4999 is day, 5000 is night, 10000 is day again.
 */
#include "world/town.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "data/creatures.h"
#include "frame/game.h"
#include "objects/item.h"
#include "player/player.h"
#include "support/game_test.h"
#include "world/cave.h"
#include "world/floor_list.h"
#include "world/generate.h"
#include "world/lists.h"
#include "world/monster_list.h"
#include "world/random.h"
#include "world/view.h"

namespace {

// Keeps no state of its own: the static helpers work on the globals, so a test can visit the town
// repeatedly and each visit replaces the level before it.
class TownTest : public GameTest {
 protected:
  // Reseeds on every call, so the running generator starts from the same point for a given seed. A
  // test about change between visits has to call generate_level directly, because this helper
  // would rewind the generator.
  static void visit_town(uint32_t seed, int32_t turn) {
    seed_generators(seed);
    game.turn = turn;
    player.dungeon_level = 0;
    generate_level();
  }

  static uint8_t category_at(int y, int x) {
    // Slot 0 means that nothing lies on the cell, so it must not be looked up in the item list.
    const uint8_t slot = cave.grid[y][x].object_slot;
    return slot == 0 ? CAT_NOTHING : lists.floor_item_list[slot].category;
  }

  // What the town seed fixes: every cell's terrain and the kind of any
  // fixture lying there.
  static std::vector<int> layout() {
    std::vector<int> cells;
    for (int y = 0; y < TOWN_ROWS; ++y)
      for (int x = 0; x < TOWN_COLS; ++x) {
        const uint8_t slot = cave.grid[y][x].object_slot;
        // Packs both facts into one number: feature 4 with kind 120 gives 4120, and an empty cell
        // adds 0. The two parts stay distinct as long as kind indexes are below 1000.
        cells.push_back(cave.grid[y][x].feature * 1000 + (slot ? lists.floor_item_list[slot].kind_index : 0));
      }
    return cells;
  }

  static bool on_outer_ring(int y, int x) { return y == 0 || x == 0 || y == TOWN_ROWS - 1 || x == TOWN_COLS - 1; }
};

TEST_F(TownTest, TheTownSeedFixesBuildingsEntrancesAndStairs) {
  visit_town(77, 0);
  const std::vector<int> first = layout();
  const uint32_t kept_seed = rng.town_seed;

  // A dungeon level and a different generator state in between.
  player.dungeon_level = 7;
  // Building another level overwrites the grid, so a match afterwards shows that the town was laid
  // anew from its seed and not merely left in place.
  generate_level();
  rng_set_state(99991);
  player.dungeon_level = 0;
  game.turn = 5000;  // and night this time
  generate_level();
  EXPECT_EQ(rng.town_seed, kept_seed);
  EXPECT_EQ(layout(), first);

  // Another character's town looks different.
  visit_town(78, 0);
  EXPECT_NE(layout(), first);
}

TEST_F(TownTest, SixEntrancesOnTheEdgesOfSixBuildingsAndOneStaircase) {
  for (uint32_t seed : {1u, 2u, 3u, 400u, 5000u}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    visit_town(seed, 0);
    ASSERT_EQ(cave.level_rows, TOWN_ROWS);
    ASSERT_EQ(cave.level_cols, TOWN_COLS);
    // The whole town fits into one screen section, so the last section index is 0 both ways and
    // the view has nowhere to scroll.
    ASSERT_EQ(view.max_row, 0);
    ASSERT_EQ(view.max_col, 0);
    int entrances[TOWN_STORE_COUNT] = {};
    int down = 0;
    int other = 0;
    for (int y = 0; y < TOWN_ROWS; ++y)
      for (int x = 0; x < TOWN_COLS; ++x) {
        const uint8_t f = cave.grid[y][x].feature;
        if (on_outer_ring(y, x)) {
          EXPECT_EQ(f, FEAT_PERMANENT) << y << "," << x;
        }
        const uint8_t cat = category_at(y, x);
        if (cat == CAT_DOWN_STAIR) {
          ++down;
          EXPECT_EQ(f, FEAT_DARK_FLOOR);
        } else if (cat == CAT_STORE_DOOR) {
          // Entrance kinds are consecutive, so the difference is the store number. The two
          // assertions below must come before it is used as an index, or a stray kind would write
          // outside the array.
          const int store = lists.floor_item_list[cave.grid[y][x].object_slot].kind_index - KIND_FIRST_STORE_DOOR;
          ASSERT_GE(store, 0);
          ASSERT_LT(store, TOWN_STORE_COUNT);
          ++entrances[store];
          EXPECT_EQ(f, FEAT_CORRIDOR);
          // On the building's edge: wall along it on one side and open
          // ground straight out from it on the other.
          const bool up_down_wall = cave.grid[y - 1][x].feature == FEAT_PERMANENT || cave.grid[y + 1][x].feature == FEAT_PERMANENT;
          const bool left_right_wall = cave.grid[y][x - 1].feature == FEAT_PERMANENT || cave.grid[y][x + 1].feature == FEAT_PERMANENT;
          EXPECT_TRUE(up_down_wall || left_right_wall);
          const bool ground_out = cave.grid[y - 1][x].feature == FEAT_DARK_FLOOR || cave.grid[y + 1][x].feature == FEAT_DARK_FLOOR ||
                                  cave.grid[y][x - 1].feature == FEAT_DARK_FLOOR || cave.grid[y][x + 1].feature == FEAT_DARK_FLOOR;
          EXPECT_TRUE(ground_out);
        } else if (cat != CAT_NOTHING) {
          ++other;
        }
        if (!on_outer_ring(y, x) && f != FEAT_PERMANENT) {
          EXPECT_TRUE(f == FEAT_DARK_FLOOR || f == FEAT_CORRIDOR) << y << "," << x;
        }
      }
    for (int s = 0; s < TOWN_STORE_COUNT; ++s) EXPECT_EQ(entrances[s], 1) << "store " << s;
    EXPECT_EQ(down, 1);
    EXPECT_EQ(other, 0);
    // Fixtures fill consecutive slots from the first one, one for each entrance and one for the
    // staircase, so a larger value would mean an object that no cell count explains.
    EXPECT_EQ(lists.object_top, FIRST_OBJECT_SLOT + TOWN_STORE_COUNT + 1);
    // Nothing was laid beyond the town's corner of the grid.
    for (int y = 0; y < DUNGEON_ROWS; ++y)
      for (int x = 0; x < DUNGEON_COLS; ++x)
        if (y >= TOWN_ROWS || x >= TOWN_COLS) {
          ASSERT_EQ(cave.grid[y][x].feature, FEAT_NOTHING);
        }
  }
}

TEST_F(TownTest, EntranceLiesOnItsBuildingsEdgeNeverPastTheFarCorner) {
  int side_doors = 0;
  int end_doors = 0;
  for (uint32_t seed = 30; seed < 90; ++seed) {
    visit_town(seed, 0);
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(testing::Message() << "seed " << seed << " block " << r << "," << c);
        // Centres are rows 5 and 15 and columns 16, 32 and 48. The windows scanned below, rows
        // 2..9 and 12..19 by columns 10..22, 26..38 and 42..54, do not overlap, so what is found
        // belongs to one building.
        const int cy = r * 10 + 5;
        const int cx = c * 16 + 16;
        // The building's extent, the entrance cell included.
        int top = cy, bottom = cy, left = cx, right = cx;
        int door_y = -1, door_x = -1;
        for (int y = cy - 3; y <= cy + 4; ++y)
          for (int x = cx - 6; x <= cx + 6; ++x) {
            const bool door = category_at(y, x) == CAT_STORE_DOOR;
            if (door) {
              door_y = y;
              door_x = x;
            }
            // The entrance cell is corridor rather than wall, so it is recognised by its object.
            // Left out, it would shrink the extent whenever it takes a corner.
            if (!door && cave.grid[y][x].feature != FEAT_PERMANENT) continue;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            left = std::min(left, x);
            right = std::max(right, x);
          }
        ASSERT_GE(door_y, 0);
        // A side wall takes rows top..bottom - 1, an end wall columns
        // left..right - 1.
        const bool on_side = (door_x == left || door_x == right) && door_y >= top && door_y <= bottom - 1;
        const bool on_end = (door_y == top || door_y == bottom) && door_x >= left && door_x <= right - 1;
        EXPECT_TRUE(on_side || on_end) << door_y << "," << door_x << " in " << top << ".." << bottom << " x "
                                       << left << ".." << right;
        // The top left corner satisfies both conditions, so it counts for neither kind.
        side_doors += on_side && !on_end;
        end_doors += on_end && !on_side;
      }
  }
  // Across 360 buildings both kinds have to turn up; otherwise half of the rule above would pass
  // without having been tried.
  EXPECT_GT(side_doors, 0);
  EXPECT_GT(end_doors, 0);
}

TEST_F(TownTest, BuildingsStayInsideTheirBlocks) {
  for (uint32_t seed = 10; seed < 30; ++seed) {
    visit_town(seed, 0);
    // Each block's building spans rows centre-3..centre+4, columns
    // centre-6..centre+6 at most, and covers its centre.
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 3; ++c) {
        const int cy = r * 10 + 5;
        const int cx = c * 16 + 16;
        EXPECT_EQ(cave.grid[cy][cx].feature, FEAT_PERMANENT);
        // Looks one cell past the allowed extent on every side. Even these wider windows stay
        // apart, rows 1..10 and 11..20, so a neighbour's wall cannot cause a failure.
        for (int y = cy - 4; y <= cy + 5; ++y)
          for (int x = cx - 7; x <= cx + 7; ++x) {
            const bool outside = y < cy - 3 || y > cy + 4 || x < cx - 6 || x > cx + 6;
            if (outside && !on_outer_ring(y, x)) {
              EXPECT_NE(cave.grid[y][x].feature, FEAT_PERMANENT) << y << "," << x;
            }
          }
      }
  }
}

TEST_F(TownTest, DayLightsEverythingNightOnlyTheBuildings) {
  visit_town(5, 4999);
  for (int y = 0; y < TOWN_ROWS; ++y)
    for (int x = 0; x < TOWN_COLS; ++x) ASSERT_TRUE(cave.grid[y][x].flags & CELL_PERM_LIT) << y << "," << x;

  // One turn later it is night. The entrances are corridor, so they must be lit along with the
  // walls, whereas the staircase lies on dark floor and stays unlit.
  visit_town(5, 5000);
  int dark_ground = 0;
  for (int y = 0; y < TOWN_ROWS; ++y)
    for (int x = 0; x < TOWN_COLS; ++x) {
      const bool lit = cave.grid[y][x].flags & CELL_PERM_LIT;
      if (cave.grid[y][x].feature == FEAT_DARK_FLOOR) {
        EXPECT_FALSE(lit) << y << "," << x;
        ++dark_ground;
      } else {
        EXPECT_TRUE(lit) << y << "," << x;
      }
    }
  // Makes sure that the night check has met plenty of open ground.
  EXPECT_GT(dark_ground, 500);

  visit_town(5, 10000);  // day again
  EXPECT_TRUE(cave.grid[player.row][player.col].flags & CELL_PERM_LIT);
}

TEST_F(TownTest, TownspeopleAreFewerByDayAndKeepTheirDistance) {
  struct visit {
    int32_t turn;
    int count;
  };
  // Dividing by 5000 gives 0, 1, 2 and 3 for these turns; even spans expect 4 townspeople and odd
  // ones 8.
  for (const visit v : {visit{0, 4}, visit{7000, 8}, visit{12000, 4}, visit{15001, 8}}) {
    for (uint32_t seed : {3u, 4u, 5u}) {
      visit_town(seed, v.turn);
      SCOPED_TRACE(testing::Message() << "turn " << v.turn << " seed " << seed);
      EXPECT_EQ(lists.monster_top - FIRST_MONSTER_SLOT, v.count);
      ASSERT_TRUE(cell_in_bounds(player.row, player.col));
      EXPECT_LE(cave.grid[player.row][player.col].feature, FEAT_MAX_OPEN_FLOOR);
      EXPECT_EQ(cave.grid[player.row][player.col].object_slot, 0);
      for (int i = FIRST_MONSTER_SLOT; i < lists.monster_top; ++i) {
        const monster_record& m = lists.monster_list[i];
        // Creature kinds of level 0 come first in the table, and creatures[0] is the first index
        // past them.
        EXPECT_LT(m.kind, level_index.creatures[0]);
        EXPECT_EQ(creature_table[m.kind].level, 0);
        EXPECT_GT(grid_distance(m.row, m.column, player.row, player.col), 3);
        const int s = creature_table[m.kind].sleep_value;
        if (s == 0) {
          EXPECT_EQ(m.sleep, 0);
        } else {
          // A creature with a sleep value of 10 must start with a sleep count of at least 21,
          // while a value of 0 means it starts awake.
          EXPECT_GE(m.sleep, 2 * s + 1);
        }
      }
    }
  }
}

TEST_F(TownTest, ArrivalAndTownspeopleChangeFromVisitToVisit) {
  // The same town seed, but the running generator moves on between visits.
  seed_generators(21);
  game.turn = 0;
  player.dungeon_level = 0;
  generate_level();
  const int16_t row = player.row;
  const int16_t col = player.col;
  // Copied because the next generate_level refills the global list.
  std::vector<monster_record> first(lists.monster_list + FIRST_MONSTER_SLOT, lists.monster_list + lists.monster_top);
  bool changed = false;
  // A single repeat could happen to match, so up to five visits may show a difference.
  for (int i = 0; i < 5 && !changed; ++i) {
    generate_level();
    std::vector<monster_record> again(lists.monster_list + FIRST_MONSTER_SLOT, lists.monster_list + lists.monster_top);
    // The sizes must be compared before memcmp, which reads first.size() records from both vectors
    // and would run past the end of a shorter one.
    changed = player.row != row || player.col != col || again.size() != first.size() ||
              std::memcmp(again.data(), first.data(), first.size() * sizeof(monster_record)) != 0;
  }
  EXPECT_TRUE(changed);
}

}  // namespace
