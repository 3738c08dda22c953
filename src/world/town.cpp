/*
 * Builds the town in two phases split by the generator's state. Between fixed_seed_begin and
 * fixed_seed_end the stores, ground, outer wall and staircase are drawn from the town seed and
 * repeat; after it the player's place and the townspeople come from the running generator. Moving
 * a draw across that line changes which parts of the town stay the same.
 */
#include "world/town.h"

#include <cstdint>

#include "frame/game.h"
#include "objects/item.h"
#include "stores/stock.h"
#include "player/player.h"
#include "world/cave.h"
#include "world/floor_list.h"
#include "world/generate.h"
#include "world/lists.h"
#include "world/monster_list.h"
#include "world/random.h"

namespace {

constexpr int BLOCK_ROWS = 2;
constexpr int BLOCK_COLS = 3;

// By day every cell is lit for good; by night dark floor is left out, so the buildings still show.
void light_town(bool night) {
  for (int y = 0; y < cave.level_rows; ++y)
    for (int x = 0; x < cave.level_cols; ++x)
      if (!night || cave.grid[y][x].feature != FEAT_DARK_FLOOR) cave.grid[y][x].flags |= CELL_PERM_LIT;
}

}  // namespace

void build_store(int store, int r, int c) {
  // Centres lie 10 rows and 16 columns apart. A building reaches at most 6 columns sideways, so
  // the first block ends by column 22 and the next starts at 26 or later.
  const int y = r * 10 + 5;
  const int x = c * 16 + 16;
  const int top = y - random_upto(3);
  const int bottom = y + random_upto(4);
  const int left = x - random_upto(6);
  const int right = x + random_upto(6);
  for (int row = top; row <= bottom; ++row)
    for (int col = left; col <= right; ++col) cave.grid[row][col].feature = FEAT_PERMANENT;
  int door_row = 0;
  int door_col = 0;
  const int16_t side = random_upto(4);
  if (side <= 2) {
    // With top 3 and bottom 7 the roll is 1 to 4 and the row 3 to 6.
    door_row = random_upto(static_cast<int16_t>(bottom - top)) + top - 1;
    door_col = side == 1 ? left : right;
  } else {
    door_col = random_upto(static_cast<int16_t>(right - left)) + left - 1;
    door_row = side == 3 ? bottom : top;
  }
  cave_cell& cell = cave.grid[door_row][door_col];
  cell.feature = FEAT_CORRIDOR;
  const int16_t slot = take_object_slot();
  if (slot == NO_OBJECT_SLOT) return;
  cell.object_slot = static_cast<uint8_t>(slot);
  make_item(lists.floor_item_list[slot], static_cast<uint16_t>(KIND_FIRST_STORE_DOOR + store));
}

void generate_town() {
  // What the town seed fixes: buildings, entrances and the staircase.
  fixed_seed_begin(rng.town_seed);
  int store_order[TOWN_STORE_COUNT];
  for (int i = 0; i < TOWN_STORE_COUNT; ++i) store_order[i] = i;
  int left = TOWN_STORE_COUNT;
  for (int r = 0; r < BLOCK_ROWS; ++r)
    for (int c = 0; c < BLOCK_COLS; ++c) {
      const int k = random_upto(static_cast<int16_t>(left)) - 1;
      build_store(store_order[k], r, c);
      // Closes the gap so that no store is drawn twice: taking index 2 from 0 1 2 3 4 5 leaves 0 1
      // 3 4 5.
      for (int i = k; i < left - 1; ++i) store_order[i] = store_order[i + 1];
      --left;
    }
  fill_unset(FEAT_DARK_FLOOR);
  place_outer_wall();
  place_stairs_near_walls(stair_kind::down, 1, 0);
  fixed_seed_end();

  // New on every visit: the arrival, the time of day and the townspeople.
  random_open_cell(player.row, player.col);
  // Turn 7000 gives 1, night; turn 12000 gives 2, day again.
  const bool night = (game.turn / TOWN_HALF_DAY) % 2 != 0;
  light_town(night);
  scatter_monsters(night ? 8 : 4, 3, true);
  // Every visit to the town comes with the stores' turnover.
  maintain_stores();
}
