/*
 * Turns cave cells into characters and colours on the shown part of the map, and keeps the light
 * around the player up to date. Callers change grid flags or marks first and draw afterwards,
 * because cell_symbol and cell_colour read the grid as it stands. The view record holds the shown
 * section, the offsets from grid to screen and whether the lamp's light is on the map. Drawing can
 * use up random numbers while the player hallucinates.
 */
#include "world/view.h"

#include <algorithm>
#include <cassert>

#include "actions/running.h"
#include "data/creatures.h"
#include "frame/config.h"
#include "frame/terminal.h"
#include "objects/item.h"
#include "player/options.h"
#include "player/player.h"
#include "player/turn.h"
#include "world/cave.h"
#include "world/level_output.h"
#include "world/lists.h"
#include "world/map_colours.h"
#include "world/random.h"

// The grid and the lists show their messages on the terminal and their
// changes on this map.
const level_output_sink level_output{show_message, draw_cell, draw_map};

namespace {

constexpr uint8_t PLAYER_SYMBOL = '@';
constexpr uint8_t BLANK_SYMBOL = ' ';
constexpr uint8_t SEAM_SYMBOL = '%';

// A section is chosen so that its edge stays this far from the player.
constexpr int VIEW_EDGE_ROWS = 2;
constexpr int VIEW_EDGE_COLS = 3;

// While running without "print self during run", the player's own mark and
// the lamp are left alone.
bool hiding_self_while_running() { return turn.running != 0 && !opt.show_self_running; }

int16_t clamp_section(int section, int16_t max_section) {
  return static_cast<int16_t>(std::clamp(section, 0, static_cast<int>(max_section)));
}

// Calls visit(y, x) for the cells of rows y1..y2 and columns x1..x2 that lie
// on the level; nothing outside it is read or drawn.
template <typename Visit>
void for_cells(int y1, int x1, int y2, int x2, Visit visit) {
  // Clipping here lets callers pass a block around a cell on the edge of the level without checks
  // of their own.
  const int top = std::max(y1, 0);
  const int bottom = std::min(y2, cave.level_rows - 1);
  const int left = std::max(x1, 0);
  const int right = std::min(x2, cave.level_cols - 1);
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) visit(y, x);
}

void draw_block(int y1, int x1, int y2, int x2) { for_cells(y1, x1, y2, x2, draw_cell); }

void put_out_lamp_around(int y, int x) {
  for_cells(y - 1, x - 1, y + 1, x + 1, [](int i, int j) { cave.grid[i][j].flags &= static_cast<uint8_t>(~CELL_TEMP_LIT); });
}

// Doors, stairs, visible traps, rubble and store entrances are noted when
// the lamp shows them.
bool is_landmark(const cave_cell& cell) {
  // Slot 0 means no object. The range test relies on the landmark categories being numbered in one
  // run from visible trap to store door.
  if (cell.object_slot == 0) return false;
  const uint8_t category = lists.floor_item_list[cell.object_slot].category;
  return category >= CAT_VISIBLE_TRAP && category <= CAT_STORE_DOOR;
}

bool lit_floor_not_yet_lit(const cave_cell& cell) {
  return cell.feature == FEAT_LIT_FLOOR && !(cell.flags & CELL_PERM_LIT);
}

}  // namespace

void set_view_bounds() {
  view.top = static_cast<int16_t>(view.row * VIEW_SECTION_ROWS);
  view.bottom = static_cast<int16_t>(view.top + VIEW_ROWS - 1);
  view.left = static_cast<int16_t>(view.col * VIEW_SECTION_COLS);
  view.right = static_cast<int16_t>(view.left + VIEW_COLS - 1);
  // Subtracting the offset puts the top row of the view on screen row 1 and its left column on
  // MAP_FIRST_SCREEN_COL.
  view.row_offset = static_cast<int16_t>(view.top - 1);
  view.col_offset = static_cast<int16_t>(view.left - MAP_FIRST_SCREEN_COL);
}

// Each axis is chosen again only when the position comes near its edge, or when forced.
// Subtracting half a section picks the section that best centres the position: if sections were 10
// rows, y of 27 would give (27 - 5) / 10 = 2, a top row of 20. True means the section moved and
// the map has to be redrawn, which is not done here.
bool choose_view(int y, int x, bool force) {
  int16_t row = view.row;
  int16_t col = view.col;
  if (force || y < view.top + VIEW_EDGE_ROWS || y > view.bottom - VIEW_EDGE_ROWS)
    row = clamp_section((y - VIEW_SECTION_ROWS / 2) / VIEW_SECTION_ROWS, view.max_row);
  if (force || x < view.left + VIEW_EDGE_COLS || x > view.right - VIEW_EDGE_COLS)
    col = clamp_section((x - VIEW_SECTION_COLS / 2) / VIEW_SECTION_COLS, view.max_col);
  if (row == view.row && col == view.col) return false;
  view.row = row;
  view.col = col;
  set_view_bounds();
  return true;
}

bool cell_on_view(int y, int x) { return y >= view.top && y <= view.bottom && x >= view.left && x <= view.right; }

// Does not test whether the cell is on the view; callers check with cell_on_view or stay within
// its bounds.
void put_map_char(uint8_t ch, int y, int x, uint8_t attr) {
  put_char_at(ch, y - view.row_offset, x - view.col_offset, attr);
}

void move_cursor_to_map(int y, int x) { move_cursor(y - view.row_offset, x - view.col_offset); }

// The order of the tests is the rule of what hides what: the player's mark shows even when blind,
// a visible monster shows on a cell never seen, and objects cover the floor.
uint8_t cell_symbol(int y, int x) {
  const cave_cell& cell = cave.grid[y][x];
  if (cell.monster_slot == PLAYER_SLOT && !hiding_self_while_running()) return PLAYER_SYMBOL;
  if (player.condition.status & STATUS_BLIND) return BLANK_SYMBOL;
  // One cell in twelve shows a random character from 32 to 126, the printable ASCII range. The
  // roll is made for each cell drawn, so redrawing the map moves the generator on.
  if (player.condition.hallucination_count > 0 && random_upto(12) == 1)
    return static_cast<uint8_t>(random_upto(95) + 31);
  if (cell.monster_slot > PLAYER_SLOT) {
    const monster_record& monster = lists.monster_list[cell.monster_slot];
    if (monster.visible) return static_cast<uint8_t>(creature_table[monster.kind].symbol);
  }
  if (!(cell.flags & CELL_SEEN_MASK)) return BLANK_SYMBOL;
  if (cell.object_slot != 0) {
    const item_record& item = lists.floor_item_list[cell.object_slot];
    // A hidden trap falls through to the floor character, so the map does not give it away.
    if (item.category != CAT_HIDDEN_TRAP) return static_cast<uint8_t>(item.symbol);
  }
  if (cell.feature <= FEAT_MAX_FLOOR) return config.floor_char;
  if (cell.feature == FEAT_GRANITE || cell.feature == FEAT_PERMANENT || !opt.highlight_seams) return config.wall_char;
  return SEAM_SYMBOL;
}

// Walks through the same cases in the same order as cell_symbol, and the two must be changed
// together. The symbol is passed in rather than worked out again, since a second call could roll a
// different hallucination.
uint8_t cell_colour(int y, int x, uint8_t symbol) {
  if (!config.colour_on) return ATTR_NORMAL;
  const cave_cell& cell = cave.grid[y][x];
  // A symbol other than the expected one came from hallucination and gets the normal colour, so
  // the colour does not betray what is really there.
  const auto only_for = [symbol](uint8_t expected, uint8_t attr) { return symbol == expected ? attr : ATTR_NORMAL; };
  if (cell.monster_slot == PLAYER_SLOT && !hiding_self_while_running())
    return only_for(PLAYER_SYMBOL, colour_of(COLOUR_PLAYER));
  if (player.condition.status & STATUS_BLIND) return ATTR_NORMAL;
  if (cell.monster_slot > PLAYER_SLOT) {
    const monster_record& monster = lists.monster_list[cell.monster_slot];
    if (monster.visible) {
      const creature_record& creature = creature_table[monster.kind];
      return only_for(static_cast<uint8_t>(creature.symbol), creature_colour(creature));
    }
  }
  if (!(cell.flags & CELL_SEEN_MASK)) return ATTR_NORMAL;
  if (cell.object_slot != 0) {
    const item_record& item = lists.floor_item_list[cell.object_slot];
    if (item.category != CAT_HIDDEN_TRAP) return only_for(item.symbol, item_colour(item, cell.feature));
  }
  if (cell.feature <= FEAT_MAX_FLOOR) {
    const bool lit = (cell.flags & (CELL_PERM_LIT | CELL_TEMP_LIT)) != 0;
    return only_for(config.floor_char, colour_of(lit ? COLOUR_LIT_FLOOR : COLOUR_REMEMBERED_FLOOR));
  }
  if (cell.feature == FEAT_PERMANENT) return only_for(config.wall_char, colour_of(COLOUR_PERMANENT));
  if (cell.feature == FEAT_GRANITE || !opt.highlight_seams) return only_for(config.wall_char, colour_of(COLOUR_GRANITE));
  return only_for(SEAM_SYMBOL, colour_of(cell.feature == FEAT_MAGMA ? COLOUR_MAGMA : COLOUR_QUARTZ));
}

void draw_map() {
  const int top = std::max<int>(view.top, 0);
  const int bottom = std::min<int>(view.bottom, cave.level_rows - 1);
  const int left = std::max<int>(view.left, 0);
  const int right = std::min<int>(view.right, cave.level_cols - 1);
  for (int y = top; y <= bottom; ++y) {
    // The line is wiped first, so blank cells can be skipped in the loop.
    clear_line_from(y - view.row_offset, MAP_FIRST_SCREEN_COL);
    for (int x = left; x <= right; ++x) {
      const uint8_t symbol = cell_symbol(y, x);
      if (symbol != BLANK_SYMBOL) put_map_char(symbol, y, x, cell_colour(y, x, symbol));
    }
  }
}

void draw_cell(int y, int x) {
  if (!cell_on_view(y, x)) return;
  // A blank is written too, unlike in draw_map, because it has to erase what the cell showed
  // before.
  const uint8_t symbol = cell_symbol(y, x);
  put_map_char(symbol, y, x, cell_colour(y, x, symbol));
}

void illuminate_room(int y, int x) {
  // Integer division rounds down to the start of the section, so this lights the room cells of one
  // section, not one room. A room that crosses a section line is lit in parts.
  const int top = y / VIEW_SECTION_ROWS * VIEW_SECTION_ROWS;
  const int left = x / VIEW_SECTION_COLS * VIEW_SECTION_COLS;
  for_cells(top, left, top + VIEW_SECTION_ROWS - 1, left + VIEW_SECTION_COLS - 1, [](int i, int j) {
    cave_cell& cell = cave.grid[i][j];
    if (!(cell.flags & CELL_ROOM) || (cell.flags & CELL_PERM_LIT)) return;
    // Dark floor turns into lit floor for good; the flag set next makes a second call skip the
    // cell.
    if (cell.feature == FEAT_DARK_FLOOR) cell.feature = FEAT_LIT_FLOOR;
    cell.flags |= CELL_PERM_LIT;
    draw_cell(i, j);
  });
}

// Moves the lamp's light from (y1, x1) to (y2, x2); equal positions just refresh it. Without sight
// or light the old glow is removed once and only the player's mark is drawn.
void shift_player_light(int y1, int x1, int y2, int x2) {
  if (player.condition.blind_count > 0 || !turn.player_has_light) {
    if (view.lamp_on) {
      put_out_lamp_around(y1, x1);
      draw_block(y1 - 1, x1 - 1, y1 + 1, x1 + 1);
      view.lamp_on = 0;
    } else if (!hiding_self_while_running()) {
      draw_cell(y1, x1);
    }
    // Off the shown section the mark would land outside the map area.
    if (!hiding_self_while_running() && cell_on_view(y2, x2))
      put_map_char(PLAYER_SYMBOL, y2, x2, colour_of(COLOUR_PLAYER));
    return;
  }
  // The old light must go out before the new is set: the two blocks overlap after a single step,
  // and the other order would darken the shared cells.
  if (view.lamp_on) {
    put_out_lamp_around(y1, x1);
    if (hiding_self_while_running()) view.lamp_on = 0;
  } else if (!hiding_self_while_running()) {
    view.lamp_on = 1;
  }
  // Runs even with the lamp's glow off, so walls and landmarks passed while running are still
  // recorded.
  for_cells(y2 - 1, x2 - 1, y2 + 1, x2 + 1, [](int i, int j) {
    cave_cell& cell = cave.grid[i][j];
    if (view.lamp_on) cell.flags |= CELL_TEMP_LIT;
    if (cell.feature >= FEAT_MIN_WALL) {
      cell.flags |= CELL_PERM_LIT;  // a wall once seen by the lamp stays lit
    } else if (!(cell.flags & CELL_REMEMBERED) && is_landmark(cell)) {
      cell.flags |= CELL_REMEMBERED;
    }
  });
  // One rectangle covers both neighbourhoods: a step from (5, 5) to (5, 6) redraws rows 4 to 6 and
  // columns 4 to 7.
  draw_block(std::min(y1, y2) - 1, std::min(x1, x2) - 1, std::max(y1, y2) + 1, std::max(x1, x2) + 1);
}

void light_around_player() {
  shift_player_light(player.row, player.col, player.row, player.col);
  if (player.condition.blind_count > 0) return;
  const cave_cell& here = cave.grid[player.row][player.col];
  if (lit_floor_not_yet_lit(here)) {
    illuminate_room(player.row, player.col);
  } else if (here.flags & CELL_ROOM) {
    // An opening in a room's wall is not lit floor itself but keeps CELL_ROOM, as dig_tunnel
    // changes only the feature. Looking at the neighbours lights the room from its doorway.
    for_cells(player.row - 1, player.col - 1, player.row + 1, player.col + 1, [](int i, int j) {
      if (lit_floor_not_yet_lit(cave.grid[i][j])) illuminate_room(i, j);
    });
  }
}

// Moves only the slot number in the grid; it neither redraws the cells nor touches the monster's
// own record. The asserts vanish in builds with NDEBUG, so callers must see to it that the source
// is marked and the target empty.
void move_monster_mark(int y1, int x1, int y2, int x2) {
  // A move onto its own cell must not wipe the mark it stands on.
  if (y1 == y2 && x1 == x2) return;
  assert(cave.grid[y1][x1].monster_slot != 0 && "moving a mark from a cell that holds none");
  assert(cave.grid[y2][x2].monster_slot == 0 && "moving a mark onto a cell that holds one");
  cave.grid[y2][x2].monster_slot = cave.grid[y1][x1].monster_slot;
  cave.grid[y1][x1].monster_slot = 0;
}
