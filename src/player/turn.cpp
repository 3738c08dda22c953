/*
 * Runs the time spent on one level: play_level sets the level up, then repeats play_game_turn
 * until leave_level_flag is set or input ends. Each turn does the upkeep, lets the player act and
 * then moves the monsters. The steps talk through shared fields: a command or a wound sets one,
 * such as teleport_pending or leave_level_flag, and a later step acts on it. Search mode changes
 * speed, status and digestion together, so it has to be ended through its own function.
 */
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

bool searching() { return (player.condition.status & STATUS_SEARCHING) != 0; }

// A positive run_steps_left counts down, and the step taken at 1 is the last; zero or less means
// no limit. The value is read before run_step and written back from that copy.
void take_run_step() {
  const int16_t steps_left = turn.run_steps_left;
  run_step();
  if (steps_left == 1) run_stop();
  if (steps_left > 0) turn.run_steps_left = static_cast<int16_t>(steps_left - 1);
}

void read_and_perform_command() {
  uint8_t key;
  term.message_pending = 0;
  // While a count is left, the last command is replayed without reading a key.
  if (term.repeat_count == 0) {
    key = read_command_key();
  } else {
    turn.use_last_direction = 1;
    key = turn.last_command;
  }
  erase_line(0);
  move_cursor_to_map(player.row, player.col);
  perform_command(key);
  // Must follow the command, whose effect on running and free_turn decides what happens to the
  // count.
  settle_repeat_count();
}

// The player acts once, or keeps giving commands while they take no time.
void player_action() {
  const player_condition_type& c = player.condition;
  // rest_count is tested against zero, not for being positive, because a negative count also means
  // resting.
  if (c.paralysis_count > 0 || c.rest_count != 0 || game.over) {
    move_cursor_to_map(player.row, player.col);
    return;
  }
  do {
    if (player.condition.status & STATUS_REDRAW_REPEAT) draw_state();
    turn.use_last_direction = 0;
    turn.free_turn = 0;
    if (turn.running != 0) {
      take_run_step();
    } else if (turn.inventory_command_pending != 0) {
      inventory_command(turn.inventory_command_pending);
    } else {
      read_and_perform_command();
    }
  } while (turn.free_turn && !turn.leave_level_flag && term.input_eof_count == 0);
}

}  // namespace

void enter_level() {
  turn.player_has_light = pack.inventory[SLOT_LIGHT].special >= 1;
  if (player.record.max_depth < player.dungeon_level)
    player.record.max_depth = static_cast<uint16_t>(player.dungeon_level);
  term.repeat_count = 0;
  turn.leave_level_flag = 0;
  turn.running = 0;
  turn.teleport_pending = 0;
  lists.bred_count = 0;
  cave.grid[player.row][player.col].monster_slot = PLAYER_SLOT;
  view.row = -1;
  view.col = -1;
  if (scroll_map_to(player.row, player.col, true)) draw_map();
  refresh_player_view();
  if (searching()) search_mode_off();
  monster_pass(false);
  draw_depth();
}

void play_game_turn() {
  ++game.turn;
  if (player.dungeon_level != 0 && game.turn % STORE_TURNOVER_TURNS == 0) maintain_stores();
  if (random_upto(NEW_MONSTER_CHANCE) == 1) scatter_monsters(1, NEW_MONSTER_MIN_DISTANCE, false);
  burn_light();
  const int32_t rate = check_hunger();
  digest_food();
  regenerate_player(rate);
  pass_timed_effects();
  do_pending_redraws();
  sense_magic();
  if (MONSTER_SLOTS - lists.monster_top < MONSTER_SLOTS_SPARE) static_cast<void>(compact_monster_list());
  player_action();
  // The flag puts the jump off until the command has finished, so the player is not moved in the
  // middle of it.
  if (turn.teleport_pending) teleport_player(PENDING_TELEPORT_DISTANCE);
  if (!turn.leave_level_flag) monster_pass(true);
}

void play_level() {
  enter_level();
  do {
    play_game_turn();
  } while (!turn.leave_level_flag && term.input_eof_count == 0);
}

void settle_repeat_count() {
  if (turn.running != 0) {
    // A count of 5 leaves 4 further steps. Without a count this stores -1, which take_run_step
    // treats as unlimited.
    turn.run_steps_left = static_cast<int16_t>(term.repeat_count - 1);
    term.repeat_count = 0;
    // The run command made the first step itself; a count of 1 allows no
    // more, where the count left would otherwise read as "no count".
    if (turn.run_steps_left == 0) run_stop();
  } else if (turn.free_turn) {
    term.repeat_count = 0;
  } else if (term.repeat_count != 0) {
    --term.repeat_count;
  }
}

// Returns true when the view has changed. The caller then has to draw the map, as this only picks
// the view and may stop a run.
bool scroll_map_to(int y, int x, bool force) {
  if (!choose_view(y, x, force)) return false;
  if (opt.stop_on_sector_change) run_stop();
  return true;
}

void refresh_player_view() {
  if (scroll_map_to(player.row, player.col, false)) draw_map();
  light_around_player();
}

void interrupt_activity(bool stop_search, bool light_changed) {
  term.repeat_count = 0;
  if (stop_search && searching()) search_mode_off();
  if (player.condition.rest_count != 0) stop_resting();
  if (light_changed || turn.running != 0) {
    turn.running = 0;
    refresh_player_view();
  }
  // Dropping the waiting keys keeps commands typed ahead from running on after the interruption.
  flush_input();
}

// Zero hit points is still alive; death begins below it. Only the first fatal blow records a
// cause, and the function returns normally, so callers run on until leave_level_flag is looked at.
void take_damage(int16_t amount, const char* cause) {
  if (player.condition.invulnerable_count > 0) amount = 0;
  player.record.hp = static_cast<int16_t>(player.record.hp - amount);
  if (player.record.hp >= 0) {
    draw_hp();
    return;
  }
  if (!game.over) {
    game.over = 1;
    set_death_cause(cause);
    game.winner_flag = 0;
  }
  turn.leave_level_flag = 1;
}

void shift_speed(int16_t amount) {
  player.condition.speed_adjust = static_cast<int16_t>(player.condition.speed_adjust + amount);
  player.condition.status |= STATUS_REDRAW_SPEED;
  // Speed is relative: slowing the player by 1 means speeding up every listed monster by 1. A call
  // with the opposite amount takes it back.
  for (int i = lists.monster_top - 1; i >= FIRST_MONSTER_SLOT; --i)
    lists.monster_list[i].speed = static_cast<int16_t>(lists.monster_list[i].speed + amount);
}

void teleport_player(int16_t distance) {
  int y = player.row;
  int x = player.col;
  bool found = false;
  for (int tries = 0; tries < TELEPORT_TRIES && !found; ++tries) {
    y = random_upto(cave.level_rows) - 1;
    x = random_upto(cave.level_cols) - 1;
    // A cell too far away is pulled halfway toward the player until in range: with a distance of
    // 10, 40 rows off becomes 20 and then 10.
    while (grid_distance(y, x, player.row, player.col) > distance) {
      const int ny = y + (player.row - y) / 2;
      const int nx = x + (player.col - x) / 2;
      if (ny == y && nx == x) break;  // next to the player: no nearer cell
      y = ny;
      x = nx;
    }
    const cave_cell& cell = cave.grid[y][x];
    // A cell holding the player's own mark passes too, so the jump may end where it began.
    found = cell.feature <= FEAT_MAX_OPEN_FLOOR && cell.monster_slot <= PLAYER_SLOT;
  }
  // Cleared before the result is looked at, so a failed jump is not tried again next turn.
  turn.teleport_pending = 0;
  if (!found) return;
  move_player_to(y, x);
}

void move_player_to(int y, int x) {
  const int old_y = player.row;
  const int old_x = player.col;
  // Landing on the player's own cell must not wipe the mark.
  if (y != old_y || x != old_x) move_monster_mark(old_y, old_x, y, x);
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      // The player must stand at least one cell in from the grid's edge, since the neighbours on
      // every side are touched. Only the temporary light goes; other flags stay.
      cave.grid[old_y + dy][old_x + dx].flags &= static_cast<uint8_t>(~CELL_TEMP_LIT);
      draw_cell(old_y + dy, old_x + dx);
    }
  }
  player.row = static_cast<int16_t>(y);
  player.col = static_cast<int16_t>(x);
  refresh_player_view();
  monster_pass(false);
}

// Not to be called twice in a row: each call adds a point of slowness and digestion, and
// search_mode_off takes back just one.
void search_mode_on() {
  shift_speed(1);
  player.condition.status |= STATUS_SEARCHING;
  draw_state();
  draw_speed();
  player.condition.digestion_rate = static_cast<int16_t>(player.condition.digestion_rate + 1);
}

void search_mode_off() {
  refresh_player_view();
  shift_speed(-1);
  player.condition.status &= ~STATUS_SEARCHING;
  draw_state();
  draw_speed();
  player.condition.digestion_rate = static_cast<int16_t>(player.condition.digestion_rate - 1);
}

// Call this only while resting, as interrupt_activity does, because each call raises
// digestion_rate by one.
void stop_resting() {
  player.condition.rest_count = 0;
  player.condition.status &= ~STATUS_RESTING;
  draw_state();
  show_message(nullptr);
  player.condition.digestion_rate = static_cast<int16_t>(player.condition.digestion_rate + 1);
}
