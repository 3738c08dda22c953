// Spell effects over crowds: a ball of radius 2 bursting in a lit room
// packed with monsters, and genocide over a full monster list. The level is
// put back before each run so every run sees the same crowd; the monsters
// are given hit points enough to live through the ball.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

#include "data/creatures.h"
#include "data/element_traits.h"
#include "frame/game.h"
#include "frame/terminal.h"
#include "magic/bolts.h"
#include "magic/mass_effects.h"
#include "platform/console.h"
#include "player/player.h"
#include "world/cave.h"
#include "world/generate.h"
#include "world/lists.h"
#include "world/monster_list.h"
#include "world/random.h"
#include "world/view.h"

namespace {

constexpr int TOP = 5;
constexpr int BOTTOM = 15;
constexpr int LEFT = 5;
constexpr int RIGHT = 37;
constexpr int16_t TOUGH = 30000;

struct level_copy {
  cave_cell grid[DUNGEON_ROWS][DUNGEON_COLS];
  monster_record monsters[MONSTER_SLOTS];
  int16_t monster_count;
};

level_copy saved;

uint16_t kobold() {
  for (uint16_t k = 0; k < CREATURE_KIND_COUNT; ++k)
    if (std::strcmp(creature_table[k].name, "Kobold") == 0) return k;
  return 0;
}

// A lit room with the player on its left, and kobolds on the cells nearest
// the player, as many as the monster list holds.
bool crowded_room() {
  reset_game_state();
  setenv("QUARN_CONSOLE", "headless", 1);
  if (!console_open_backend(console_backend::headless)) return false;
  game.character_ready = 1;
  seed_generators(20240601u);
  player.dungeon_level = 10;
  clear_level();
  for (int y = 0; y < cave.level_rows; ++y)
    for (int x = 0; x < cave.level_cols; ++x) {
      const bool room = y >= TOP && y <= BOTTOM && x >= LEFT && x <= RIGHT;
      const bool edge = y == 0 || x == 0 || y == cave.level_rows - 1 || x == cave.level_cols - 1;
      cave.grid[y][x].feature = room ? FEAT_LIT_FLOOR : (edge ? FEAT_PERMANENT : FEAT_GRANITE);
      cave.grid[y][x].flags = room ? (CELL_ROOM | CELL_PERM_LIT) : 0;
    }
  player.row = (TOP + BOTTOM) / 2;
  player.col = LEFT;
  cave.grid[player.row][player.col].monster_slot = PLAYER_SLOT;
  choose_view(player.row, player.col, true);
  const uint16_t kind = kobold();
  for (int d = 1; lists.monster_top < MONSTER_SLOTS && d < RIGHT - LEFT; ++d)
    for (int y = TOP; y <= BOTTOM; ++y)
      for (int x = LEFT; x <= RIGHT && lists.monster_top < MONSTER_SLOTS; ++x) {
        if (grid_distance(y, x, player.row, player.col) != d) continue;
        put_monster(y, x, kind, false);
        lists.monster_list[lists.monster_top - 1].hit_points = TOUGH;
      }
  std::memcpy(saved.grid, cave.grid, sizeof cave.grid);
  std::memcpy(saved.monsters, lists.monster_list, sizeof lists.monster_list);
  saved.monster_count = lists.monster_top;
  return true;
}

void restore_level() {
  std::memcpy(cave.grid, saved.grid, sizeof cave.grid);
  std::memcpy(lists.monster_list, saved.monsters, sizeof lists.monster_list);
  lists.monster_top = saved.monster_count;
  term.message_pending = 0;
  term.input_eof_count = 0;
}

// The ball bursts on the kobold beside the player, amid the crowd.
void BM_BallOverCrowdedRoom(benchmark::State& state) {
  if (!crowded_room()) return;
  for (auto _ : state) {
    state.PauseTiming();
    restore_level();
    state.ResumeTiming();
    cast_ball(ELEMENT_FIRE, 6, player.row, player.col, 20, "Fire Ball");
  }
  state.counters["monsters"] = saved.monster_count - FIRST_MONSTER_SLOT;
  // How many the burst reaches, to show it bursts among them.
  restore_level();
  cast_ball(ELEMENT_FIRE, 6, player.row, player.col, 20, "Fire Ball");
  int hurt = 0;
  for (int16_t i = FIRST_MONSTER_SLOT; i < lists.monster_top; ++i) hurt += lists.monster_list[i].hit_points < TOUGH;
  state.counters["hurt"] = hurt;
  console_close();
}
BENCHMARK(BM_BallOverCrowdedRoom)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// Genocide of the kobolds: all 123 monsters of a full list removed.
void BM_GenocideFullList(benchmark::State& state) {
  if (!crowded_room()) return;
  for (auto _ : state) {
    state.PauseTiming();
    restore_level();
    headless_set_keys("k");
    state.ResumeTiming();
    benchmark::DoNotOptimize(genocide());
  }
  state.counters["monsters"] = saved.monster_count - FIRST_MONSTER_SLOT;
  console_close();
}
BENCHMARK(BM_GenocideFullList)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
