// Naming every kind of the object table, as a full pack list or a store
// page does many times over: once unknown, once fully identified.
#include <benchmark/benchmark.h>

#include <vector>

#include "data/object_kinds.h"
#include "frame/game.h"
#include "objects/flavors.h"
#include "objects/item.h"
#include "objects/naming.h"
#include "world/random.h"

namespace {

std::vector<item_record> every_kind(bool identified) {
  std::vector<item_record> items(OBJECT_KIND_COUNT);
  for (uint16_t kind = 0; kind < OBJECT_KIND_COUNT; ++kind) {
    make_item(items[kind], kind);
    if (identified) {
      learn_flavor(items[kind]);
      make_known(items[kind]);
    }
  }
  return items;
}

void name_all(benchmark::State& state, bool identified) {
  reset_game_state();
  rng.flavor_seed = 20240611;
  shuffle_flavors();
  const std::vector<item_record> items = every_kind(identified);
  char out[OBJDES_SIZE];
  for (auto _ : state) {
    for (const item_record& item : items) {
      objdes(out, item, 1);
      benchmark::DoNotOptimize(out);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(items.size()));
}

void BM_objdes_all_kinds_unknown(benchmark::State& state) { name_all(state, false); }
void BM_objdes_all_kinds_identified(benchmark::State& state) { name_all(state, true); }

}  // namespace

BENCHMARK(BM_objdes_all_kinds_unknown);
BENCHMARK(BM_objdes_all_kinds_identified);
