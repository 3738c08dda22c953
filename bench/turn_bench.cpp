// Whole game turns on the headless console: a character walks to and fro
// across a dark hall, 10,000 turns of light, food, regeneration, timed
// effects, a command read from the key queue, a step and the monsters'
// moves each. The wandering monsters that turn up fight a character made
// invulnerable, so the walk always lasts its 10,000 turns.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "frame/game.h"
#include "frame/terminal.h"
#include "platform/console.h"
#include "player/player.h"
#include "player/turn.h"
#include "world/cave.h"
#include "world/generate.h"
#include "world/random.h"
#include "world/view.h"

namespace {

constexpr int TURNS = 10000;
constexpr int STRIDE = 30;  // steps each way
constexpr int HALL_TOP = 5;
constexpr int HALL_BOTTOM = 15;
constexpr int HALL_LEFT = 5;
constexpr int HALL_RIGHT = 45;
constexpr int START_ROW = 10;
constexpr int START_COL = 10;

void build_hall() {
  reset_game_state();
  rng_set_state(20240601u);
  player.dungeon_level = 1;
  clear_level();
  for (int y = 0; y < cave.level_rows; ++y)
    for (int x = 0; x < cave.level_cols; ++x)
      cave.grid[y][x].feature =
          (y >= HALL_TOP && y <= HALL_BOTTOM && x >= HALL_LEFT && x <= HALL_RIGHT) ? FEAT_DARK_FLOOR
                                                                                   : FEAT_GRANITE;
  player.row = START_ROW;
  player.col = START_COL;
  game.character_ready = 1;
  game.turn = 0;
  player.record.level = 1;
  player.record.exp_factor = 100;
  player.record.max_hp = 20;
  player.record.hp = 20;
  player.condition.food = 30000;
  player.condition.digestion_rate = 1;
  player.condition.invulnerable_count = 30000;
  for (int s = 0; s < STAT_COUNT; ++s) player.stat_max[s] = player.stat_cur[s] = player.stat_use[s] = 10;
}

// The player at the keyboard: STRIDE steps east, STRIDE back west, over
// and over, in the original key set, and ESC to every "-more-". Keys are
// given one at a time as the game asks, since anything that interrupts the
// player throws typed-ahead keys away.
int steps_given = 0;

void next_key() {
  if (headless_keys_left() > 0) return;
  if (term.waiting_at_more) {
    headless_add_keys("\x1b");
    return;
  }
  headless_add_keys(steps_given++ % (2 * STRIDE) < STRIDE ? "6" : "4");
}

void BM_TurnWalk(benchmark::State& state) {
  setenv("QUARN_CONSOLE", "headless", 1);
  if (!console_open_backend(console_backend::headless)) {
    state.SkipWithError("no headless console");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    build_hall();
    headless_set_keys("");
    headless_set_key_hook(next_key);
    steps_given = 0;
    enter_level();
    state.ResumeTiming();
    for (int step = 0; step < TURNS && !turn.leave_level_flag; ++step) play_game_turn();
    benchmark::DoNotOptimize(player.col);
    if (game.turn != TURNS || term.input_eof_count != 0) {
      state.SkipWithError("the walk stopped early");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * TURNS);
  console_close();
}
BENCHMARK(BM_TurnWalk)->Unit(benchmark::kMillisecond);

}  // namespace
