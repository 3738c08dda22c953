#include "actions/running.h"

#include "actions/moving.h"
#include "data/run_directions.h"
#include "frame/config.h"
#include "frame/terminal.h"
#include "objects/item.h"
#include "player/options.h"
#include "player/player.h"
#include "player/turn.h"
#include "world/cave.h"
#include "world/generate.h"
#include "world/lists.h"
#include "world/view.h"

namespace {

constexpr uint8_t SEAM_SYMBOL = '%';
constexpr uint8_t BLANK_SYMBOL = ' ';

int cycle(int index) { return dir_cycle[index]; }
int home(int direction) { return cycle_home[direction]; }
bool diagonal(int direction) { return (direction & 1) != 0; }

// The cell one step from (y, x), or false when it lies outside the level.
bool neighbour(int direction, int y, int x, int16_t& ny, int16_t& nx) {
  ny = static_cast<int16_t>(y);
  nx = static_cast<int16_t>(x);
  return step_in_direction(direction, ny, nx);
}

// Whether the cell stops a run: a monster the player sees, or an object
// other than those the player walks past.
bool interesting(const cave_cell& cell) {
  if (cell.object_slot != 0) {
    const uint8_t category = lists.floor_item_list[cell.object_slot].category;
    const bool passed = category == CAT_HIDDEN_TRAP || category == CAT_SECRET_DOOR ||
                        (category == CAT_OPEN_DOOR && opt.run_through_doors);
    if (!passed) return true;
  }
  return cell.monster_slot >= FIRST_MONSTER_SLOT && lists.monster_list[cell.monster_slot].visible;
}

// Where the walls stand around the start of a run decides whether it
// follows a corridor, and which way a corridor bends right at the start.
void find_walls(int direction, int ahead_y, int ahead_x) {
  const int h = home(direction);
  bool short_left = false, deep_left = false, short_right = false, deep_right = false;
  if (sees_wall(cycle(h + 1), player.row, player.col)) {
    run.wall_left = 1;
    short_left = true;
  } else if (sees_wall(cycle(h + 1), ahead_y, ahead_x)) {
    run.wall_left = 1;
    deep_left = true;
  }
  if (sees_wall(cycle(h - 1), player.row, player.col)) {
    run.wall_right = 1;
    short_right = true;
  } else if (sees_wall(cycle(h - 1), ahead_y, ahead_x)) {
    run.wall_right = 1;
    deep_right = true;
  }
  if (!(run.wall_left && run.wall_right)) {
    run.open_area = 1;
    return;
  }
  run.open_area = 0;
  if (diagonal(direction)) {
    if (deep_left && !deep_right) run.prev_dir = static_cast<int16_t>(cycle(h - 1));
    else if (deep_right && !deep_left) run.prev_dir = static_cast<int16_t>(cycle(h + 1));
  } else if (sees_wall(direction, ahead_y, ahead_x)) {
    if (short_left && !short_right) run.prev_dir = static_cast<int16_t>(cycle(h - 2));
    else if (short_right && !short_left) run.prev_dir = static_cast<int16_t>(cycle(h + 2));
  }
}

}  // namespace

bool sees_wall(int direction, int y, int x) {
  int16_t ny, nx;
  if (!neighbour(direction, y, x, ny, nx)) return true;
  const uint8_t symbol = cell_symbol(ny, nx);
  return symbol == config.wall_char || symbol == SEAM_SYMBOL;
}

bool sees_nothing(int direction, int y, int x) {
  int16_t ny, nx;
  return neighbour(direction, y, x, ny, nx) && cell_symbol(ny, nx) == BLANK_SYMBOL;
}

void run_start(int direction) {
  int16_t ahead_y, ahead_x;
  if (home(direction) < 0 || !neighbour(direction, player.row, player.col, ahead_y, ahead_x)) {
    // Nothing lies that way: no run, and no time spent.
    turn.running = 0;
    turn.free_turn = 1;
    return;
  }
  run.dir = static_cast<int16_t>(direction);
  turn.running = 1;
  run.wall_left = 0;
  run.wall_right = 0;
  run.prev_dir = static_cast<int16_t>(direction);
  if (player.condition.blind_count <= 0) find_walls(direction, ahead_y, ahead_x);
  // The player's mark leaves the map while the run lasts.
  if (!view.lamp_on && !opt.show_self_running) draw_cell(player.row, player.col);
  move_player(direction, true);
  if (turn.running == 0) term.repeat_count = 0;
}

void run_step() {
  if (turn.running > RUN_STEP_LIMIT) {
    show_message("You stop running to catch your breath.");
    run_stop();
    return;
  }
  // The level's edge ends a run like any wall, whatever lies beyond.
  int16_t y, x;
  if (home(run.dir) < 0 || !neighbour(run.dir, player.row, player.col, y, x)) {
    run_stop();
    turn.free_turn = 1;
    return;
  }
  ++turn.running;
  move_player(run.dir, true);
}

void run_look(int y, int x) {
  if (player.condition.blind_count > 0) return;
  int option = 0, option2 = 0, check = 0;
  const int h = home(run.prev_dir);
  if (h < 0) return;
  const int reach = diagonal(run.prev_dir) ? 2 : 1;
  for (int i = -reach; i <= reach; ++i) {
    const int nd = cycle(h + i);
    int16_t cy, cx;
    if (!neighbour(nd, y, x, cy, cx)) continue;
    const cave_cell& cell = cave.grid[cy][cx];
    const bool unseen = !turn.player_has_light && !(cell.flags & CELL_SEEN_MASK);
    if (!unseen && interesting(cell)) {
      run_stop();
      return;
    }
    if (cell.feature <= FEAT_MAX_OPEN_FLOOR || unseen) {
      if (run.open_area) {
        if ((i < 0 && run.wall_right) || (i > 0 && run.wall_left)) {
          run_stop();
          return;
        }
      } else if (option == 0) {
        option = nd;
      } else if (option2 != 0 || option != cycle(h + i - 1)) {
        // Three ways open, or two openings apart: a junction.
        run_stop();
        return;
      } else if (diagonal(nd)) {
        check = cycle(h + i - 2);
        option2 = nd;
      } else {
        // An orthogonal opening is preferred to the diagonal beside it.
        check = cycle(h + i + 1);
        option2 = option;
        option = nd;
      }
    } else if (run.open_area && i != 0) {
      const bool wall_beyond = i < 0 ? run.wall_left : run.wall_right;
      if (wall_beyond) {
        run_stop();
        return;
      }
      (i < 0 ? run.wall_right : run.wall_left) = 1;
    }
  }
  if (run.open_area) return;
  if (option2 == 0 || (opt.examine_corners && !opt.cut_corners)) {
    // A dead end keeps the direction: the next step is blocked and ends the run.
    if (option == 0) return;
    run.dir = static_cast<int16_t>(option);
    run.prev_dir = static_cast<int16_t>(option2 != 0 ? option2 : option);
    return;
  }
  int16_t py, px;
  neighbour(option, y, x, py, px);
  if (sees_wall(option, py, px) && sees_wall(check, py, px)) {
    // A corner: cut across it, or go round it.
    run.dir = static_cast<int16_t>(opt.cut_corners ? option2 : option);
    run.prev_dir = static_cast<int16_t>(option2);
  } else if (opt.examine_corners && sees_nothing(option, py, px) && sees_nothing(option2, py, px)) {
    run.dir = static_cast<int16_t>(option);
    run.prev_dir = static_cast<int16_t>(option2);
  } else {
    run_stop();
  }
}

// The lamp light and the player's symbol, hidden while running, are drawn
// again.
void run_stop() {
  if (turn.running == 0) return;
  turn.running = 0;
  shift_player_light(player.row, player.col, player.row, player.col);
}
