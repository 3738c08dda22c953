// Level generation speed: the dungeon's layout alone, and the whole level
// with its monsters, objects, gold, rubble and traps.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "frame/game.h"
#include "player/player.h"
#include "world/cave.h"
#include "world/generate.h"
#include "world/random.h"

namespace {

// Each iteration takes the next seed, so the time averages over many layouts, while every run
// starts again from seed 1. Clearing the level is inside the timed loop, since the layout is built
// on a cleared level.
void BM_DungeonLayout(benchmark::State& state) {
  reset_game_state();
  player.dungeon_level = static_cast<int16_t>(state.range(0));
  uint32_t seed = 1;
  for (auto _ : state) {
    rng_set_state(seed++);
    clear_level();
    build_dungeon_layout();
    benchmark::DoNotOptimize(cave.grid);
  }
}
BENCHMARK(BM_DungeonLayout)->Arg(1)->Arg(20)->Arg(60)->Unit(benchmark::kMicrosecond);

void BM_GenerateDungeonLevel(benchmark::State& state) {
  reset_game_state();
  player.dungeon_level = static_cast<int16_t>(state.range(0));
  uint32_t seed = 1;
  for (auto _ : state) {
    rng_set_state(seed++);
    // Unlike the layout benchmark, this makes no separate clear_level() call: generate_level() is
    // the whole of the timed work besides seeding.
    generate_level();
    benchmark::DoNotOptimize(cave.grid);
  }
}
BENCHMARK(BM_GenerateDungeonLevel)->Arg(1)->Arg(20)->Arg(60)->Unit(benchmark::kMicrosecond);

void BM_GenerateTown(benchmark::State& state) {
  reset_game_state();
  // Depth 0 selects the town. The turn counter is fixed as well, so only the seed differs between
  // iterations.
  player.dungeon_level = 0;
  game.turn = 0;
  uint32_t seed = 1;
  for (auto _ : state) {
    rng_set_state(seed++);
    generate_level();
    benchmark::DoNotOptimize(cave.grid);
  }
}
BENCHMARK(BM_GenerateTown)->Unit(benchmark::kMicrosecond);

}  // namespace
