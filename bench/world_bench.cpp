// Line of sight and the full map redraw, on a level shaped like a generated
// one: granite pierced by lit rooms joined by corridors, with mineral veins.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "frame/config.h"
#include "frame/game.h"
#include "platform/console.h"
#include "world/cave.h"
#include "world/random.h"
#include "world/view.h"

namespace {

// The corners may come in either order and both are included, which lets build_level run a
// corridor left or up as easily as right or down. Nothing is clipped, so the caller keeps the
// rectangle inside the grid.
void carve(int y1, int x1, int y2, int x2, uint8_t feature, uint8_t flags) {
  for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
    for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) {
      cave.grid[y][x].feature = feature;
      cave.grid[y][x].flags = flags;
    }
}

// The fixed seed gives the same level on each run, so timings can be compared. Later carving
// overwrites earlier: veins cut the granite, rooms cut the veins, and corridors cut both.
void build_level() {
  reset_game_state();
  rng_set_state(20240601u);
  carve(0, 0, DUNGEON_ROWS - 1, DUNGEON_COLS - 1, FEAT_GRANITE, CELL_PERM_LIT);
  for (int i = 0; i < 6; ++i) {
    const int y = random_upto(DUNGEON_ROWS - 2);
    const int x = random_upto(DUNGEON_COLS - 2);
    carve(y, x, std::min(y + 3, DUNGEON_ROWS - 2), std::min(x + 40, DUNGEON_COLS - 2), FEAT_MAGMA, CELL_PERM_LIT);
  }
  int last_y = 0;
  int last_x = 0;
  for (int room = 0; room < 24; ++room) {
    // y is 2 to DUNGEON_ROWS - 11 and h is 2 to 9, so the lowest row carved is DUNGEON_ROWS - 2,
    // just inside the border. The columns work out the same way.
    const int y = random_upto(DUNGEON_ROWS - 12) + 1;
    const int x = random_upto(DUNGEON_COLS - 26) + 1;
    const int h = random_upto(8) + 1;
    const int w = random_upto(22) + 1;
    carve(y, x, y + h, x + w, FEAT_LIT_FLOOR, CELL_ROOM | CELL_PERM_LIT);
    const int cy = y + h / 2;
    const int cx = x + w / 2;
    if (room > 0) {
      // An L-shaped corridor joins the centres of successive rooms: along the old row to the new
      // column, then along that column to the new row.
      carve(last_y, last_x, last_y, cx, FEAT_CORRIDOR, CELL_PERM_LIT);
      carve(last_y, cx, cy, cx, FEAT_CORRIDOR, CELL_PERM_LIT);
    }
    last_y = cy;
    last_x = cx;
  }
  for (int x = 0; x < DUNGEON_COLS; ++x) cave.grid[0][x].feature = cave.grid[DUNGEON_ROWS - 1][x].feature = FEAT_PERMANENT;
  for (int y = 0; y < DUNGEON_ROWS; ++y) cave.grid[y][0].feature = cave.grid[y][DUNGEON_COLS - 1].feature = FEAT_PERMANENT;
  view.max_row = 4;
  view.max_col = 4;
  view.row = -1;
  view.col = -1;
}

struct cell_pair {
  int y1, x1, y2, x2;
};

// Pairs within the sight limit of 20, as monsters and spells ask.
std::vector<cell_pair> sight_pairs() {
  std::vector<cell_pair> pairs;
  while (pairs.size() < 4096) {
    const int y1 = random_upto(DUNGEON_ROWS - 2);
    const int x1 = random_upto(DUNGEON_COLS - 2);
    // random_upto starts at 1, so the offset runs from -20 to 20.
    const int y2 = std::clamp(y1 + random_upto(41) - 21, 1, DUNGEON_ROWS - 2);
    const int x2 = std::clamp(x1 + random_upto(41) - 21, 1, DUNGEON_COLS - 2);
    if (grid_distance(y1, x1, y2, x2) <= 20) pairs.push_back({y1, x1, y2, x2});
  }
  return pairs;
}

void BM_LineOfSight(benchmark::State& state) {
  build_level();
  const std::vector<cell_pair> pairs = sight_pairs();
  std::size_t i = 0;
  for (auto _ : state) {
    const cell_pair& p = pairs[i];
    benchmark::DoNotOptimize(line_of_sight(p.y1, p.x1, p.y2, p.x2));
    // Wrapping is possible because sight_pairs returns 4096 pairs, never an empty list.
    i = (i + 1) % pairs.size();
  }
}
BENCHMARK(BM_LineOfSight);

// The argument is 1 for the map drawn in colour.
void BM_DrawMap(benchmark::State& state) {
  if (!console_open_backend(console_backend::headless)) {
    state.SkipWithError("no headless console");
    return;
  }
  build_level();
  // Set after build_level, so that its reset of the game state cannot undo the choice.
  config.colour_on = static_cast<int16_t>(state.range(0));
  choose_view(30, 100, true);
  for (auto _ : state) {
    draw_map();
    benchmark::ClobberMemory();
  }
  console_close();
}
BENCHMARK(BM_DrawMap)->Arg(0)->Arg(1);

}  // namespace
