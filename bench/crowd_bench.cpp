// Whole game turns with a crowd of awake monsters close around the player,
// where a turn's cost grows: 22, 60 and 123 monsters of depth 10 and 50,
// breeders and casters among them as the depth draws them. The player,
// made invulnerable, searches in place each turn in the middle of a lit
// hall. The level is put back before each turn, and only the turn itself
// is timed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

#include "creatures/monster_turns.h"
#include "frame/game.h"
#include "frame/terminal.h"
#include "platform/console.h"
#include "player/player.h"
#include "player/turn.h"
#include "world/cave.h"
#include "world/generate.h"
#include "world/lists.h"
#include "world/monster_list.h"
#include "world/random.h"
#include "world/view.h"

namespace {

// The bounds are inclusive, so the hall covers rows 2 to 30 and columns 2 to 75. build() and
// restore() both work out the player's cell from them: (2 + 30) / 2 = 16 and (2 + 75) / 2 = 38
// after integer division.
constexpr int TOP = 2;
constexpr int BOTTOM = 30;
constexpr int LEFT = 2;
constexpr int RIGHT = 75;

// What restore() puts back before each turn. The player's row and column are recomputed instead,
// and game.turn and the random generator are left to run on from one turn to the next.
struct saved_world {
  cave_cell grid[DUNGEON_ROWS][DUNGEON_COLS];
  monster_record monsters[MONSTER_SLOTS];
  int16_t monster_top;
  int16_t bred;
  player_record_type player;
  player_condition_type condition;
};

saved_world saved;

// Key hook for the headless console. It adds a key only once the queue is empty, so at most one of
// its keys waits at a time: ESC at a "-more-" prompt, otherwise the search command.
void next_key() {
  if (headless_keys_left() > 0) return;
  headless_add_keys(term.waiting_at_more ? "\x1b" : "s");
}

// Sets up the hall, the player and the crowd, then takes the copy that restore() relies on.
// Returns false if the console does not open or the list does not end with exactly the requested
// number of monsters.
bool build(int depth, int crowd) {
  reset_game_state();
  setenv("QUARN_CONSOLE", "headless", 1);
  if (!console_open_backend(console_backend::headless)) return false;
  // A fixed state makes the placement draws repeat for the same depth and crowd, so runs can be
  // compared.
  rng_set_state(20241224u);
  player.dungeon_level = static_cast<int16_t>(depth);
  clear_level();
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
  game.character_ready = 1;
  player.record.level = 30;
  player.record.exp_factor = 100;
  player.record.max_hp = 500;
  player.record.hp = 500;
  player.condition.food = 30000;
  player.condition.digestion_rate = 1;
  // restore() copies the condition back each turn, so neither this count nor the food runs down
  // over a long benchmark.
  player.condition.invulnerable_count = 30000;
  for (int s = 0; s < STAT_COUNT; ++s) player.stat_max[s] = player.stat_cur[s] = player.stat_use[s] = 18;
  choose_view(player.row, player.col, true);
  int tries = 0;
  // Progress is measured by the list itself, not by the calls made; the cap on tries ends the loop
  // if the crowd cannot be placed.
  while (lists.monster_top < FIRST_MONSTER_SLOT + crowd && tries++ < 100000) {
    const int y = TOP + random_upto(BOTTOM - TOP + 1) - 1;
    // With the player in column 38, a draw of 1 gives column 18 and a draw of 41 gives column 58,
    // both well inside the hall.
    const int x = player.col - 20 + random_upto(41) - 1;
    // Skips taken cells and those right beside the player, so nobody is placed next to him.
    if (cave.grid[y][x].monster_slot != 0 || grid_distance(y, x, player.row, player.col) < 2) continue;
    put_monster(y, x, static_cast<uint16_t>(pick_creature_kind(player.dungeon_level)), false);
  }
  headless_set_keys("");
  // Installed before enter_level() so that a key asked for while entering is already answered.
  headless_set_key_hook(next_key);
  enter_level();
  // The copy is taken after enter_level(), so whatever entering changes belongs to the starting
  // state of each turn.
  std::memcpy(saved.grid, cave.grid, sizeof cave.grid);
  std::memcpy(saved.monsters, lists.monster_list, sizeof lists.monster_list);
  saved.monster_top = lists.monster_top;
  saved.bred = lists.bred_count;
  saved.player = player.record;
  saved.condition = player.condition;
  return lists.monster_top == FIRST_MONSTER_SLOT + crowd;
}

void restore() {
  std::memcpy(cave.grid, saved.grid, sizeof cave.grid);
  std::memcpy(lists.monster_list, saved.monsters, sizeof lists.monster_list);
  lists.monster_top = saved.monster_top;
  lists.bred_count = saved.bred;
  player.record = saved.player;
  player.condition = saved.condition;
  player.row = (TOP + BOTTOM) / 2;
  player.col = (LEFT + RIGHT) / 2;
  // Clears what the last turn may have left behind, such as a pending message or a request to
  // leave the level, so that it cannot affect the next one.
  turn.leave_level_flag = 0;
  game.over = 0;
  term.message_pending = 0;
  term.input_eof_count = 0;
}

void BM_CrowdTurn(benchmark::State& state) {
  const int depth = static_cast<int>(state.range(0));
  const int crowd = static_cast<int>(state.range(1));
  if (!build(depth, crowd)) {
    state.SkipWithError("the crowd did not fit");
    // build() can fail after it has opened the console, so it is closed on this path too.
    console_close();
    return;
  }
  for (auto _ : state) {
    restore();
    // The clock starts after restore(), and under UseManualTime only the time handed to
    // SetIterationTime counts.
    const auto start = std::chrono::steady_clock::now();
    play_game_turn();
    const auto stop = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
  }
  state.counters["monsters"] = crowd;
  // How many moved in one turn, and the turn did pass: the crowd is at work.
  restore();
  // restore() does not reset game.turn, so the passing of the turn is shown as a difference.
  const int32_t turn_before = game.turn;
  play_game_turn();
  int moved = 0;
  // The turn can change the length of the list, so only slots below both the saved and the current
  // top are compared.
  for (int16_t i = FIRST_MONSTER_SLOT; i < saved.monster_top && i < lists.monster_top; ++i)
    moved += lists.monster_list[i].row != saved.monsters[i].row || lists.monster_list[i].column != saved.monsters[i].column;
  state.counters["moved"] = moved;
  state.counters["turns"] = game.turn - turn_before;
  console_close();
}
// Two depths times three crowd sizes give six cases; the order of the lists matches range(0) and
// range(1) above.
BENCHMARK(BM_CrowdTurn)
    ->ArgsProduct({{10, 50}, {22, 60, 123}})
    ->ArgNames({"depth", "monsters"})
    ->UseManualTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
