#include "player/turn.h"

#include "actions/running.h"
#include "frame/game.h"
#include "creatures/monster_turns.h"
#include "frame/terminal.h"
#include "objects/inventory.h"
#include "objects/inventory_screens.h"
#include "player/command_table.h"
#include "player/commands.h"
#include "player/options.h"
#include "player/player.h"
#include "player/status.h"
#include "player/turn_effects.h"
#include "player/turn_upkeep.h"
#include "stores/stock.h"
#include "world/cave.h"
#include "world/monster_list.h"
#include "world/random.h"
#include "world/view.h"

int16_t leave_level_flag = 0;
int16_t free_turn = 0;
int16_t running = 0;
int16_t run_steps_left = 0;
int16_t teleport_pending = 0;
int16_t player_has_light = 0;
int16_t use_last_direction = 0;
uint8_t inventory_command_pending = 0;

void reset_turn_state() {
  leave_level_flag = 0;
  free_turn = 0;
  running = 0;
  run_steps_left = 0;
  teleport_pending = 0;
  player_has_light = 0;
  use_last_direction = 0;
  inventory_command_pending = 0;
}

namespace {

constexpr int32_t STORE_TURNOVER_TURNS = 1000;
constexpr int16_t NEW_MONSTER_CHANCE = 160;
constexpr int16_t NEW_MONSTER_MIN_DISTANCE = 20;   // out of sight
constexpr int16_t PENDING_TELEPORT_DISTANCE = 100;
// Fewer free monster slots than this and the list is compacted.
constexpr int MONSTER_SLOTS_SPARE = 10;
// A level with no open cell within reach must not hang the game; far more
// tries than any real level needs.
constexpr int TELEPORT_TRIES = 1000;

bool searching() { return (player_condition.status & STATUS_SEARCHING) != 0; }

void take_run_step() {
  const int16_t steps_left = run_steps_left;
  run_step();
  if (steps_left == 1) run_stop();
  if (steps_left > 0) run_steps_left = static_cast<int16_t>(steps_left - 1);
}

void read_and_perform_command() {
  uint8_t key;
  message_pending = 0;
  if (repeat_count == 0) {
    key = read_command_key();
  } else {
    use_last_direction = 1;
    key = last_command;
  }
  erase_line(0);
  move_cursor_to_map(player_row, player_col);
  perform_command(key);
  settle_repeat_count();
}

// The player acts once, or keeps giving commands while they take no time.
void player_action() {
  const player_condition_type& c = player_condition;
  if (c.paralysis_count > 0 || c.rest_count != 0 || game_over) {
    move_cursor_to_map(player_row, player_col);
    return;
  }
  do {
    if (player_condition.status & STATUS_REDRAW_REPEAT) draw_state();
    use_last_direction = 0;
    free_turn = 0;
    if (running != 0) {
      take_run_step();
    } else if (inventory_command_pending != 0) {
      inventory_command(inventory_command_pending);
    } else {
      read_and_perform_command();
    }
  } while (free_turn && !leave_level_flag && input_eof_count == 0);
}

}  // namespace

void enter_level() {
  player_has_light = inventory[SLOT_LIGHT].special >= 1;
  if (player_record.max_depth < dungeon_level)
    player_record.max_depth = static_cast<uint16_t>(dungeon_level);
  repeat_count = 0;
  leave_level_flag = 0;
  running = 0;
  teleport_pending = 0;
  bred_count = 0;
  cave_grid[player_row][player_col].monster_slot = PLAYER_SLOT;
  view_row = -1;
  view_col = -1;
  if (scroll_map_to(player_row, player_col, true)) draw_map();
  refresh_player_view();
  if (searching()) search_mode_off();
  monster_pass(false);
  draw_depth();
}

void play_game_turn() {
  ++game_turn;
  if (dungeon_level != 0 && game_turn % STORE_TURNOVER_TURNS == 0) maintain_stores();
  if (random_upto(NEW_MONSTER_CHANCE) == 1) scatter_monsters(1, NEW_MONSTER_MIN_DISTANCE, false);
  burn_light();
  const int32_t rate = check_hunger();
  digest_food();
  regenerate_player(rate);
  pass_timed_effects();
  do_pending_redraws();
  sense_magic();
  if (MONSTER_SLOTS - monster_top < MONSTER_SLOTS_SPARE) static_cast<void>(compact_monster_list());
  player_action();
  if (teleport_pending) teleport_player(PENDING_TELEPORT_DISTANCE);
  if (!leave_level_flag) monster_pass(true);
}

void play_level() {
  enter_level();
  do {
    play_game_turn();
  } while (!leave_level_flag && input_eof_count == 0);
}

void settle_repeat_count() {
  if (running != 0) {
    run_steps_left = static_cast<int16_t>(repeat_count - 1);
    repeat_count = 0;
    // The run command made the first step itself; a count of 1 allows no
    // more, where the count left would otherwise read as "no count".
    if (run_steps_left == 0) run_stop();
  } else if (free_turn) {
    repeat_count = 0;
  } else if (repeat_count != 0) {
    --repeat_count;
  }
}

bool scroll_map_to(int y, int x, bool force) {
  if (!choose_view(y, x, force)) return false;
  if (opt_stop_on_sector_change) run_stop();
  return true;
}

void refresh_player_view() {
  if (scroll_map_to(player_row, player_col, false)) draw_map();
  light_around_player();
}

void interrupt_activity(bool stop_search, bool light_changed) {
  repeat_count = 0;
  if (stop_search && searching()) search_mode_off();
  if (player_condition.rest_count != 0) stop_resting();
  if (light_changed || running != 0) {
    running = 0;
    refresh_player_view();
  }
  flush_input();
}

void take_damage(int16_t amount, const char* cause) {
  if (player_condition.invulnerable_count > 0) amount = 0;
  player_record.hp = static_cast<int16_t>(player_record.hp - amount);
  if (player_record.hp >= 0) {
    draw_hp();
    return;
  }
  if (!game_over) {
    game_over = 1;
    set_death_cause(cause);
    winner_flag = 0;
  }
  leave_level_flag = 1;
}

void shift_speed(int16_t amount) {
  player_condition.speed_adjust = static_cast<int16_t>(player_condition.speed_adjust + amount);
  player_condition.status |= STATUS_REDRAW_SPEED;
  for (int i = monster_top - 1; i >= FIRST_MONSTER_SLOT; --i)
    monster_list[i].speed = static_cast<int16_t>(monster_list[i].speed + amount);
}

void teleport_player(int16_t distance) {
  int y = player_row;
  int x = player_col;
  bool found = false;
  for (int tries = 0; tries < TELEPORT_TRIES && !found; ++tries) {
    y = random_upto(level_rows) - 1;
    x = random_upto(level_cols) - 1;
    while (grid_distance(y, x, player_row, player_col) > distance) {
      const int ny = y + (player_row - y) / 2;
      const int nx = x + (player_col - x) / 2;
      if (ny == y && nx == x) break;  // next to the player: no nearer cell
      y = ny;
      x = nx;
    }
    const cave_cell& cell = cave_grid[y][x];
    found = cell.feature <= FEAT_MAX_OPEN_FLOOR && cell.monster_slot <= PLAYER_SLOT;
  }
  teleport_pending = 0;
  if (!found) return;
  move_player_to(y, x);
}

void move_player_to(int y, int x) {
  const int old_y = player_row;
  const int old_x = player_col;
  // Landing on the player's own cell must not wipe the mark.
  if (y != old_y || x != old_x) move_monster_mark(old_y, old_x, y, x);
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      cave_grid[old_y + dy][old_x + dx].flags &= static_cast<uint8_t>(~CELL_TEMP_LIT);
      draw_cell(old_y + dy, old_x + dx);
    }
  }
  player_row = static_cast<int16_t>(y);
  player_col = static_cast<int16_t>(x);
  refresh_player_view();
  monster_pass(false);
}

void search_mode_on() {
  shift_speed(1);
  player_condition.status |= STATUS_SEARCHING;
  draw_state();
  draw_speed();
  player_condition.digestion_rate = static_cast<int16_t>(player_condition.digestion_rate + 1);
}

void search_mode_off() {
  refresh_player_view();
  shift_speed(-1);
  player_condition.status &= ~STATUS_SEARCHING;
  draw_state();
  draw_speed();
  player_condition.digestion_rate = static_cast<int16_t>(player_condition.digestion_rate - 1);
}

void stop_resting() {
  player_condition.rest_count = 0;
  player_condition.status &= ~STATUS_RESTING;
  draw_state();
  show_message(nullptr);
  player_condition.digestion_rate = static_cast<int16_t>(player_condition.digestion_rate + 1);
}
