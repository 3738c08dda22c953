/*
 * Changes or reveals the level around the player: detection, light and darkness, mapping, traps
 * and doors, earthquakes, destruction, food and runes. Most functions hand a small lambda to
 * for_level_cells, directly or through for_block and for_view_objects, which clip the area to the
 * level before a cell is read. The lambda edits the shared cave.grid and the floor or monster
 * lists, in which a cell's slot number points to its object or monster. The boolean results tell
 * the caller whether something was found, made or noticed.
 */
#include "magic/terrain_effects.h"

#include <algorithm>
#include <cstdio>

#include "actions/combat.h"
#include "actions/traps.h"
#include "data/creature_record.h"
#include "data/creatures.h"
#include "frame/terminal.h"
#include "magic/monster_effects.h"
#include "objects/flavors.h"
#include "objects/item.h"
#include "player/player.h"
#include "player/turn.h"
#include "world/cave.h"
#include "world/floor_list.h"
#include "world/floor_objects.h"
#include "world/lists.h"
#include "world/monster_list.h"
#include "world/random.h"
#include "world/view.h"

namespace {

constexpr int QUAKE_REACH = 8;          // rows and columns round the player
constexpr int16_t QUAKE_CHANCE = 8;     // one cell in eight is shaken
constexpr int16_t EMBEDDED_DAMAGE = 3000;
constexpr int DESTRUCTION_REACH = 15;
constexpr int16_t SHATTER_NEAR = 13;    // nearer cells shatter by kinds 1..6
constexpr int16_t SHATTER_FAR = 16;     // from SHATTER_NEAR on by kinds 1..9

// Calls visit(y, x) for the cells of rows y1..y2 and columns x1..x2 that lie
// on the level, rows then columns; nothing off the level is read.
template <typename Visit>
void for_level_cells(int y1, int x1, int y2, int x2, Visit visit) {
  // A reach of 8 round row 3 asks for rows -5 to 11 and visits 0 to 11.
  const int top = std::max(y1, 0);
  const int bottom = std::min(y2, cave.level_rows - 1);
  const int left = std::max(x1, 0);
  const int right = std::min(x2, cave.level_cols - 1);
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) visit(y, x);
}

// Visits the cell itself and its eight neighbours, so callers that must spare the middle test for
// it themselves.
template <typename Visit>
void for_block(int y, int x, Visit visit) {
  for_level_cells(y - 1, x - 1, y + 1, x + 1, visit);
}

// The floor objects of the shown map section.
template <typename Visit>
void for_view_objects(Visit visit) {
  for_level_cells(view.top, view.left, view.bottom, view.right, [&](int y, int x) {
    // Slot 0 means the cell has no object. The item is handed on by reference, which lets
    // detect_traps change a chest in place.
    const uint8_t slot = cave.grid[y][x].object_slot;
    if (slot != 0) visit(y, x, lists.floor_item_list[slot]);
  });
}

bool player_blind() { return player.condition.blind_count > 0; }

// The sum is made in 32 bits and then held to the int16_t range: 32760 + 10 gives 32767 instead of
// wrapping to a negative number.
int16_t add_saturated(int16_t value, int32_t amount) {
  return static_cast<int16_t>(std::clamp<int32_t>(int32_t{value} + amount, INT16_MIN, INT16_MAX));
}

// The rock closes round a monster: those that pass walls are unhurt (and
// the wall spirits feed on it); the rest are crushed, those that cannot
// move at all for certain.
void crush_monster(int16_t index) {
  monster_record& m = lists.monster_list[index];
  const creature_record& c = creature_table[m.kind];
  if (c.move_flags & MOVE_PASSES_WALLS) {
    // The two symbols gain 4 to 32 hit points; other wall passers are left as they are.
    if (c.symbol == 'E' || c.symbol == 'X') m.hit_points = add_saturated(m.hit_points, roll_dice(4, 8));
    return;
  }
  // Monsters that can only attack, never step aside, take the fixed 3000; the rest take 4 to 32.
  const int16_t damage = (c.move_flags & MOVE_ONLY_ATTACK) ? EMBEDDED_DAMAGE : roll_dice(4, 8);
  // Named before the blow: a dying monster is named as it was.
  const monster_name_text name = monster_name_start(index);
  show_message_f("%s wails out in pain!", name.text);
  if (monster_take_hit(index, damage) != MONSTER_LIVES) announce_kill(name, " is embedded in the rock.");
}

void unlock_chest(item_record& chest) {
  // The lock and all trap bits go together, so nothing is left to spring when the chest is opened.
  chest.flags &= ~(CHEST_LOCKED | CHEST_TRAP_MASK);
  chest.ego_index = SPECIAL_UNLOCKED;
  show_message("You have disarmed the chest.");
  make_known(chest);
}

bool is_trap_or_door(uint8_t category) {
  return category == CAT_HIDDEN_TRAP || category == CAT_VISIBLE_TRAP || category == CAT_OPEN_DOOR ||
         category == CAT_CLOSED_DOOR || category == CAT_SECRET_DOOR;
}

bool is_player_cell(int y, int x) { return y == player.row && x == player.col; }

}  // namespace

bool detect_treasure() {
  bool found = false;
  for_view_objects([&](int y, int x, const item_record& item) {
    // Gold in a cell the player can already see is no discovery and does not make the result true.
    if (item.category != CAT_GOLD || cell_is_visible(y, x)) return;
    cave.grid[y][x].flags |= CELL_REMEMBERED;
    draw_cell(y, x);
    found = true;
  });
  return found;
}

bool detect_objects() {
  bool found = false;
  for_view_objects([&](int y, int x, const item_record& item) {
    // Relies on the category numbers being ordered, with the portable kinds up to
    // CAT_LAST_PORTABLE.
    if (item.category > CAT_LAST_PORTABLE || cell_is_visible(y, x)) return;
    cave.grid[y][x].flags |= CELL_REMEMBERED;
    draw_cell(y, x);
    found = true;
  });
  return found;
}

bool detect_traps() {
  bool found = false;
  for_view_objects([&](int y, int x, item_record& item) {
    if (item.category == CAT_HIDDEN_TRAP) {
      cave.grid[y][x].flags |= CELL_REMEMBERED;
      reveal_trap(y, x);
      found = true;
    } else if (item.category == CAT_CHEST) {
      // A chest becomes known but is not counted, so a view with chests alone still returns false.
      make_known(item);
    }
  });
  return found;
}

bool detect_doors_stairs() {
  bool found = false;
  for_view_objects([&](int y, int x, const item_record& item) {
    cave_cell& cell = cave.grid[y][x];
    // A secret door counts whenever one is met, as reveal_trap turns it up; stairs count just the
    // first time, until their cell is remembered.
    if (item.category == CAT_SECRET_DOOR) {
      cell.flags |= CELL_REMEMBERED;
      reveal_trap(y, x);
      found = true;
    } else if ((item.category == CAT_UP_STAIR || item.category == CAT_DOWN_STAIR) &&
               !(cell.flags & CELL_REMEMBERED)) {
      cell.flags |= CELL_REMEMBERED;
      draw_cell(y, x);
      found = true;
    }
  });
  return found;
}

bool illuminate_area(int16_t row, int16_t col) {
  if (!player_blind()) show_message("You are surrounded by a white light.");
  // On level 0 the room is not lit as a whole, and the block below is all the light there is.
  if ((cave.grid[row][col].flags & CELL_ROOM) && player.dungeon_level > 0) illuminate_room(row, col);
  // The block is lit as well: the player may stand in a room's doorway or
  // beside a shattered section that no room covers.
  for_block(row, col, [](int y, int x) {
    cave.grid[y][x].flags |= CELL_PERM_LIT;
    draw_cell(y, x);
  });
  return true;
}

bool darken_area(int16_t row, int16_t col) {
  bool noticed = false;
  if ((cave.grid[row][col].flags & CELL_ROOM) && player.dungeon_level > 0) {
    // Dividing and multiplying again rounds down to the start of the map section, and the 1 steps
    // past its first row. If a section had 10 rows, row 27 would give 21.
    const int top = row / VIEW_SECTION_ROWS * VIEW_SECTION_ROWS + 1;
    const int left = col / VIEW_SECTION_COLS * VIEW_SECTION_COLS + 1;
    for_level_cells(top, left, top + VIEW_SECTION_ROWS - 1, left + VIEW_SECTION_COLS - 1, [&](int y, int x) {
      cave_cell& cell = cave.grid[y][x];
      // Walls and other features above the lit floor keep their state.
      if (cell.feature > FEAT_LIT_FLOOR) return;
      cell.flags &= static_cast<uint8_t>(~CELL_PERM_LIT);
      cell.feature = FEAT_DARK_FLOOR;
      draw_cell(y, x);
      // Tested after the light is gone, so a cell that can still be seen does not count as
      // darkened.
      if (!cell_is_visible(y, x)) noticed = true;
    });
  } else {
    for_block(row, col, [&](int y, int x) {
      cave_cell& cell = cave.grid[y][x];
      // Outside a lit room, just the corridor cells that carry permanent light are changed.
      if (cell.feature != FEAT_CORRIDOR || !(cell.flags & CELL_PERM_LIT)) return;
      cell.flags &= static_cast<uint8_t>(~CELL_PERM_LIT);
      noticed = true;
    });
  }
  // A blind player is told nothing, but the result still reports the change.
  if (noticed && !player_blind()) show_message("Darkness surrounds you.");
  return noticed;
}

void map_surroundings() {
  // Four separate draws, in this order.
  const int top = view.top - random_upto(10);
  const int bottom = view.bottom + random_upto(10);
  const int left = view.left - random_upto(20);
  const int right = view.right + random_upto(20);
  for_level_cells(top, left, bottom, right, [](int y, int x) {
    // Open cells alone serve as centres, so walls are shown where they border open space and solid
    // rock stays unknown.
    if (!cell_in_bounds(y, x) || cave.grid[y][x].feature > FEAT_BLOCKED) return;
    for_block(y, x, [](int i, int j) {
      cave_cell& cell = cave.grid[i][j];
      // Walls are marked with the light flag, while doors, stairs and other features held as
      // objects are remembered instead.
      if (cell.feature >= FEAT_MIN_WALL) {
        cell.flags |= CELL_PERM_LIT;
      } else if (cell.object_slot != 0) {
        const uint8_t category = lists.floor_item_list[cell.object_slot].category;
        if (category >= CAT_VISIBLE_TRAP && category <= CAT_STORE_DOOR) cell.flags |= CELL_REMEMBERED;
      }
    });
  });
  // Drawn once at the end, as the loops above only set flags.
  draw_map();
}

bool create_traps() {
  for_block(player.row, player.col, [](int y, int x) {
    if (is_player_cell(y, x) || cave.grid[y][x].feature > FEAT_MAX_FLOOR) return;
    // Whatever lies there is destroyed to make way for the trap.
    if (cave.grid[y][x].object_slot != 0) (void)delete_floor_object(y, x);
    // Subtracting 1 turns the draw of 1..TRAP_KIND_COUNT into a kind counted from 0.
    put_trap(y, x, static_cast<int16_t>(random_upto(TRAP_KIND_COUNT) - 1));
    // Traps made by magic teach nothing when disarmed.
    const uint8_t slot = cave.grid[y][x].object_slot;
    // The slot is still 0 if no trap could be placed, and slot 0 must not be written to.
    if (slot != 0) lists.floor_item_list[slot].special = 0;
    draw_cell(y, x);
  });
  return true;
}

bool create_doors() {
  bool made = false;
  for_block(player.row, player.col, [&](int y, int x) {
    cave_cell& cell = cave.grid[y][x];
    if (is_player_cell(y, x) || cell.feature > FEAT_MAX_FLOOR) return;
    // The old object goes first, so its slot can serve the door; it is lost even if no slot is
    // then found.
    if (cell.object_slot != 0) (void)delete_floor_object(y, x);
    // With the floor list full and nothing removable the cell stays open.
    const int16_t slot = take_object_slot();
    if (slot == NO_OBJECT_SLOT) return;
    cell.feature = FEAT_BLOCKED;
    cell.object_slot = static_cast<uint8_t>(slot);
    make_item(lists.floor_item_list[slot], KIND_CLOSED_DOOR);
    draw_cell(y, x);
    made = true;
  });
  return made;
}

bool destroy_traps_doors() {
  bool noticed = false;
  for_block(player.row, player.col, [&](int y, int x) {
    const uint8_t slot = cave.grid[y][x].object_slot;
    if (slot == 0) return;
    item_record& item = lists.floor_item_list[slot];
    if (is_trap_or_door(item.category)) {
      // Counts only when the object was really removed.
      if (delete_floor_object(y, x)) noticed = true;
    } else if (item.category == CAT_CHEST) {
      // A chest is kept and made harmless rather than deleted, and counts as noticed even if it
      // had no trap.
      unlock_chest(item);
      noticed = true;
    }
  });
  return noticed;
}

void earthquake() {
  const int row = player.row;
  const int col = player.col;
  for_level_cells(row - QUAKE_REACH, col - QUAKE_REACH, row + QUAKE_REACH, col + QUAKE_REACH, [](int y, int x) {
    // The player's cell is spared, so the rock cannot close on the player.
    if (!cell_in_bounds(y, x) || is_player_cell(y, x)) return;
    if (random_upto(QUAKE_CHANCE) != 1) return;
    cave_cell& cell = cave.grid[y][x];
    if (cell.object_slot != 0) (void)delete_floor_object(y, x);
    // Done for any shaken cell, whether its rock is about to fall or its floor to close.
    if (cell.monster_slot > PLAYER_SLOT) crush_monster(cell.monster_slot);
    // The two branches swap wall and floor. As an else-if, a wall just opened to a corridor is not
    // closed again in the same pass.
    if (cell.feature >= FEAT_GRANITE && cell.feature <= FEAT_QUARTZ) {
      cell.feature = FEAT_CORRIDOR;
      cell.flags &= static_cast<uint8_t>(~(CELL_PERM_LIT | CELL_REMEMBERED));
    } else if (cell.feature <= FEAT_MAX_FLOOR) {
      const int16_t r = random_upto(10);
      // Out of ten, 9 and 10 give granite, 6 to 8 magma and 1 to 5 quartz.
      cell.feature = r >= 9 ? FEAT_GRANITE : r >= 6 ? FEAT_MAGMA : FEAT_QUARTZ;
      cell.flags &= static_cast<uint8_t>(~CELL_REMEMBERED);
    }
    draw_cell(y, x);
  });
}

void destruction(int16_t row, int16_t col) {
  // On level 0 nothing is shattered, though the flash and the blindness still come.
  if (player.dungeon_level > 0) {
    for_level_cells(row - DESTRUCTION_REACH, col - DESTRUCTION_REACH, row + DESTRUCTION_REACH,
                    col + DESTRUCTION_REACH, [&](int y, int x) {
                      if (!cell_in_bounds(y, x) || cave.grid[y][x].feature == FEAT_PERMANENT) return;
                      if (y == row && x == col) return;
                      const int16_t d = grid_distance(y, x, row, col);
                      // Near cells become corridor half the time, as kinds 1 to 3 of 6 do. At
                      // distances 13 to 15 that falls to 3 of 9, so the edge keeps more rock, and
                      // corners of the square at 16 or more stay whole.
                      if (d < SHATTER_NEAR) shatter_cell(static_cast<int16_t>(y), static_cast<int16_t>(x), random_upto(6));
                      else if (d < SHATTER_FAR) shatter_cell(static_cast<int16_t>(y), static_cast<int16_t>(x), random_upto(9));
                    });
  }
  show_message("There is a searing blast of light!");
  // Adds 11 to 20 turns to any blindness already there.
  player.condition.blind_count = add_saturated(player.condition.blind_count, 10 + random_upto(10));
}

// Kinds 1 to 3 open the cell and 4 to 12 cycle through the three rocks, so drawing from a larger
// range leaves more wall. Another kind keeps the feature, but the cell is emptied all the same.
void shatter_cell(int16_t row, int16_t col, int16_t kind) {
  cave_cell& cell = cave.grid[row][col];
  switch (kind) {
    case 1: case 2: case 3: cell.feature = FEAT_CORRIDOR; break;
    case 4: case 7: case 10: cell.feature = FEAT_GRANITE; break;
    case 5: case 8: case 11: cell.feature = FEAT_MAGMA; break;
    case 6: case 9: case 12: cell.feature = FEAT_QUARTZ; break;
    default: break;
  }
  // Without the room flag, light and darkness treat the cell as outside any room from now on.
  cell.flags &= static_cast<uint8_t>(~(CELL_ROOM | CELL_REMEMBERED | CELL_PERM_LIT));
  if (cell.object_slot != 0) (void)delete_floor_object(row, col);
  // The monster is taken off the list directly, without damage or a kill message.
  if (cell.monster_slot > PLAYER_SLOT) remove_monster(cell.monster_slot);
}

void create_food() {
  if (cave.grid[player.row][player.col].object_slot != 0) {
    show_message("There is already an object under you.");
    // Gives the turn back, since nothing was made.
    turn.free_turn = 1;
    return;
  }
  put_object(player.row, player.col);
  const uint8_t slot = cave.grid[player.row][player.col].object_slot;
  // put_object supplies the slot and its object is overwritten with food; a slot of 0 means
  // nothing was placed.
  if (slot != 0) make_item(lists.floor_item_list[slot], KIND_MAGIC_FOOD);
}

void warding_rune() {
  cave_cell& cell = cave.grid[player.row][player.col];
  // An object underfoot or a full floor list ends this without a message, and the turn is not
  // given back here.
  if (cell.object_slot != 0) return;
  const int16_t slot = take_object_slot();
  if (slot == NO_OBJECT_SLOT) return;
  cell.object_slot = static_cast<uint8_t>(slot);
  make_item(lists.floor_item_list[slot], KIND_WARDING_RUNE);
}
