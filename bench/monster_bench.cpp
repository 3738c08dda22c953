// One monster pass over a full monster list (every slot used, all awake),
// on a generated dungeon level around the player and in a lit hall full
// of chasers, the level
// put back before each pass so every pass sees the same crowd. Casters and
// breeders are left out, and everyone starts out of reach of the player, so
// the player is never hurt and the pass stays the same from one run to the
// next. The list holds 123 monsters: slots 0 and 1 are never used.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

#include "creatures/monster_turns.h"
#include "data/creature_record.h"
#include "data/creatures.h"
#include "frame/game.h"
#include "frame/terminal.h"
#include "platform/console.h"
#include "player/player.h"
#include "world/cave.h"
#include "world/generate.h"
#include "world/lists.h"
#include "world/monster_list.h"
#include "world/random.h"
#include "world/view.h"

namespace {

struct level_copy {
  cave_cell grid[DUNGEON_ROWS][DUNGEON_COLS];
  monster_record monsters[MONSTER_SLOTS];
  item_record items[FLOOR_ITEM_SLOTS];
  int16_t monster_count;
  int16_t item_count;
  int16_t bred;
};

level_copy saved;

bool quiet_walker(uint16_t kind) {
  const creature_record& c = creature_table[kind];
  return c.spell_flags == 0 && !(c.move_flags & MOVE_BREEDS);
}

// Fills the monster list with awake walkers of the current depth on open
// cells farther than min_distance and at most max_distance from the player,
// and keeps a copy of the level to put back.
void fill_and_save(int min_distance, int max_distance) {
  while (lists.monster_top > FIRST_MONSTER_SLOT) remove_monster(static_cast<int16_t>(lists.monster_top - 1));
  int tries = 0;
  while (lists.monster_top < MONSTER_SLOTS && tries < 1000000) {
    ++tries;
    int16_t y = 0;
    int16_t x = 0;
    random_open_cell(y, x);
    const int d = grid_distance(y, x, player.row, player.col);
    if (d <= min_distance || d > max_distance) continue;
    uint16_t kind = 0;
    do {
      kind = static_cast<uint16_t>(pick_creature_kind(player.dungeon_level));
    } while (!quiet_walker(kind));
    put_monster(y, x, kind, false);
  }
  std::memcpy(saved.grid, cave.grid, sizeof cave.grid);
  std::memcpy(saved.monsters, lists.monster_list, sizeof lists.monster_list);
  std::memcpy(saved.items, lists.floor_item_list, sizeof lists.floor_item_list);
  saved.monster_count = lists.monster_top;
  saved.item_count = lists.object_top;
  saved.bred = lists.bred_count;
}

bool start_game() {
  reset_game_state();
  setenv("QUARN_CONSOLE", "headless", 1);
  if (!console_open_backend(console_backend::headless)) return false;
  game.character_ready = 1;
  seed_generators(20240601u);
  player.dungeon_level = 10;
  return true;
}

void restore_level() {
  std::memcpy(cave.grid, saved.grid, sizeof cave.grid);
  std::memcpy(lists.monster_list, saved.monsters, sizeof lists.monster_list);
  std::memcpy(lists.floor_item_list, saved.items, sizeof lists.floor_item_list);
  lists.monster_top = saved.monster_count;
  lists.object_top = saved.item_count;
  lists.bred_count = saved.bred;
  term.message_pending = 0;
  term.input_eof_count = 0;
}

// Putting the level back is not part of a pass: only the pass itself is
// timed, by hand, so no pause and resume of the clock is counted either.
void run_passes(benchmark::State& state) {
  for (auto _ : state) {
    restore_level();
    ++game.turn;
    const auto start = std::chrono::steady_clock::now();
    monster_pass(true);
    const auto stop = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
  }
  state.counters["monsters"] = saved.monster_count - FIRST_MONSTER_SLOT;
  // How many of them one pass moves, to show the crowd is at work.
  restore_level();
  monster_pass(true);
  int moved = 0;
  for (int16_t i = FIRST_MONSTER_SLOT; i < saved.monster_count; ++i)
    if (lists.monster_list[i].row != saved.monsters[i].row || lists.monster_list[i].column != saved.monsters[i].column) ++moved;
  state.counters["moved"] = moved;
  console_close();
}

// Spread through the rooms and tunnels of a generated level around the
// player, out to the distance at which monsters still notice the player,
// so that they all take their turns.
void BM_MonsterPassSpread(benchmark::State& state) {
  if (!start_game()) return;
  generate_level();
  fill_and_save(6, MONSTER_SIGHT_LIMIT);
  run_passes(state);
}
BENCHMARK(BM_MonsterPassSpread)->UseManualTime()->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// The worst case: all of them awake in a lit hall around the player, in
// sight, every one chasing and being seen.
void BM_MonsterPassHall(benchmark::State& state) {
  if (!start_game()) return;
  clear_level();
  constexpr int TOP = 5;
  constexpr int BOTTOM = 27;
  constexpr int LEFT = 5;
  constexpr int RIGHT = 70;
  for (int y = 0; y < cave.level_rows; ++y)
    for (int x = 0; x < cave.level_cols; ++x) {
      const bool hall = y >= TOP && y <= BOTTOM && x >= LEFT && x <= RIGHT;
      const bool edge = y == 0 || x == 0 || y == cave.level_rows - 1 || x == cave.level_cols - 1;
      cave.grid[y][x].feature = hall ? FEAT_LIT_FLOOR : (edge ? FEAT_PERMANENT : FEAT_GRANITE);
      cave.grid[y][x].flags = hall ? (CELL_ROOM | CELL_PERM_LIT) : 0;
    }
  player.row = (TOP + BOTTOM) / 2;
  player.col = (LEFT + RIGHT) / 2;
  cave.grid[player.row][player.col].monster_slot = PLAYER_SLOT;
  choose_view(player.row, player.col, true);
  fill_and_save(6, MONSTER_SIGHT_LIMIT);
  run_passes(state);
}
BENCHMARK(BM_MonsterPassHall)->UseManualTime()->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
