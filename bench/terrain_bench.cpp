// Effects on the level, each on a generated dungeon level with its
// monsters and objects, the player where generation put him, the level put
// back before each run so every run meets the same level: the earthquake,
// destruction, mapping, object detection and darkening a room.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

#include "frame/game.h"
#include "frame/terminal.h"
#include "magic/terrain_effects.h"
#include "platform/console.h"
#include "player/player.h"
#include "world/cave.h"
#include "world/generate.h"
#include "world/lists.h"
#include "world/random.h"
#include "world/view.h"

namespace {

// Everything restore_level() needs to make runs repeatable. The arrays are kept whole, with the
// counts beside them, so slots past the end of the live lists come back as well.
struct level_copy {
  cave_cell grid[DUNGEON_ROWS][DUNGEON_COLS];
  monster_record monsters[MONSTER_SLOTS];
  item_record items[FLOOR_ITEM_SLOTS];
  int16_t monster_count;
  int16_t item_count;
  int16_t blind;
  uint32_t rng;
};

level_copy saved;

// Generates the level from a fixed seed and copies it. The view is chosen before the copy is made,
// and the generator's state is saved after all of generation's draws, so a run continues from that
// point.
bool start_level() {
  reset_game_state();
  setenv("QUARN_CONSOLE", "headless", 1);
  if (!console_open_backend(console_backend::headless)) return false;
  game.character_ready = 1;
  seed_generators(20240601u);
  player.dungeon_level = 10;
  generate_level();
  choose_view(player.row, player.col, true);
  std::memcpy(saved.grid, cave.grid, sizeof cave.grid);
  std::memcpy(saved.monsters, lists.monster_list, sizeof lists.monster_list);
  std::memcpy(saved.items, lists.floor_item_list, sizeof lists.floor_item_list);
  saved.monster_count = lists.monster_top;
  saved.item_count = lists.object_top;
  // The player's blindness is saved along with the level, so an effect that changes it does not
  // carry over into the next run.
  saved.blind = player.condition.blind_count;
  saved.rng = rng.state;
  return true;
}

// The generator is put back too, so every run makes the same draws.
void restore_level() {
  std::memcpy(cave.grid, saved.grid, sizeof cave.grid);
  std::memcpy(lists.monster_list, saved.monsters, sizeof lists.monster_list);
  std::memcpy(lists.floor_item_list, saved.items, sizeof lists.floor_item_list);
  lists.monster_top = saved.monster_count;
  lists.object_top = saved.item_count;
  player.condition.blind_count = saved.blind;
  rng.state = saved.rng;
  // Messages from the previous effect are dropped here, so they are not waiting when the next one
  // prints.
  term.message_pending = 0;
  term.input_eof_count = 0;
}

// Shared frame of the benchmarks below. Effect is a template parameter, so each lambda is called
// directly, without the indirection of a std::function.
template <typename Effect>
void run_effect(benchmark::State& state, Effect effect) {
  if (!start_level()) {
    state.SkipWithError("no headless console");
    return;
  }
  for (auto _ : state) {
    // Copying the level back is kept off the clock; only the effect and the memory barrier after
    // it are timed.
    state.PauseTiming();
    restore_level();
    state.ResumeTiming();
    effect();
    // Makes the compiler treat the effect's writes to global state as observed, so they cannot be
    // dropped as dead stores.
    benchmark::ClobberMemory();
  }
  // The counts come from the saved copy, because the last run may have changed the live lists.
  state.counters["monsters"] = saved.monster_count - FIRST_MONSTER_SLOT;
  state.counters["objects"] = saved.item_count - FIRST_OBJECT_SLOT;
  // start_level() opens the console anew for each call, so every completed run closes it.
  console_close();
}

void BM_Earthquake(benchmark::State& state) { run_effect(state, [] { earthquake(); }); }
BENCHMARK(BM_Earthquake)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_Destruction(benchmark::State& state) {
  // The player is global, so the lambda captures nothing and reads his position at each run.
  run_effect(state, [] { destruction(player.row, player.col); });
}
BENCHMARK(BM_Destruction)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_MapSurroundings(benchmark::State& state) { run_effect(state, [] { map_surroundings(); }); }
BENCHMARK(BM_MapSurroundings)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_DetectObjects(benchmark::State& state) {
  // The result is passed to DoNotOptimize so that the call counts as used.
  run_effect(state, [] { benchmark::DoNotOptimize(detect_objects()); });
}
BENCHMARK(BM_DetectObjects)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_DarkenArea(benchmark::State& state) {
  run_effect(state, [] { benchmark::DoNotOptimize(darken_area(player.row, player.col)); });
}
// The nine repetitions are reported only as aggregates such as mean, median and deviation, not one
// by one.
BENCHMARK(BM_DarkenArea)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
