// The stores' turnover, treasure enchantment of a level's worth of new
// objects, and a whole arrival in the town with stocked stores.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "frame/game.h"
#include "objects/enchant.h"
#include "objects/item.h"
#include "player/player.h"
#include "stores/stock.h"
#include "world/cave.h"
#include "world/floor_list.h"
#include "world/generate.h"
#include "world/lists.h"
#include "world/random.h"

namespace {

// Stores as a game finds them after a few turnovers.
void stocked_stores() {
  reset_game_state();
  rng_set_state(1);
  init_stores();
  for (int i = 0; i < 5; ++i) maintain_stores();
}

void BM_MaintainAllStores(benchmark::State& state) {
  stocked_stores();
  for (auto _ : state) {
    maintain_stores();
    benchmark::DoNotOptimize(stores.list);
  }
}
BENCHMARK(BM_MaintainAllStores)->Unit(benchmark::kMicrosecond);

// Enchants 150 new objects, about what a deep level holds, of kinds chosen
// as the level generator chooses them.
void BM_EnchantLevelObjects(benchmark::State& state) {
  reset_game_state();
  const auto level = static_cast<int16_t>(state.range(0));
  constexpr int OBJECTS = 150;
  uint16_t kinds[OBJECTS];
  rng_set_state(7);
  for (uint16_t& k : kinds) k = static_cast<uint16_t>(level_index.objects_by_level[pick_object_kind(level)]);
  for (auto _ : state) {
    for (int i = 0; i < OBJECTS; ++i) {
      make_item(lists.floor_item_list[i + 1], kinds[i]);
      enchant_item(static_cast<int16_t>(i + 1), level);
    }
    benchmark::DoNotOptimize(lists.floor_item_list);
  }
}
BENCHMARK(BM_EnchantLevelObjects)->Arg(5)->Arg(40)->Unit(benchmark::kMicrosecond);

// Layout, townspeople and the turnover of six stocked stores.
void BM_TownArrival(benchmark::State& state) {
  stocked_stores();
  player.dungeon_level = 0;
  game.turn = 1;
  uint32_t seed = 1;
  for (auto _ : state) {
    rng_set_state(seed++);
    generate_level();
    benchmark::DoNotOptimize(cave.grid);
  }
}
BENCHMARK(BM_TownArrival)->Unit(benchmark::kMicrosecond);

}  // namespace
