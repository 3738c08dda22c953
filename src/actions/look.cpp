/*
 * Finds what the player can see in a direction and names it, one finding at a time. look_command
 * sets up the shared look state and runs scan_direction once per pass; that lays one or more
 * octants over the map and calls look_cone on each. look_cone walks an octant row by row,
 * narrowing itself around blocking cells, and calls look_see for each cell it reaches. look_see
 * turns octant coordinates into map ones, shows the findings and reports whether sight goes on. A
 * true result means the player pressed Escape, and it must be passed straight up.
 */
#include "actions/look.h"

#include <algorithm>
#include <cstdio>

#include "creatures/recall.h"
#include "data/creatures.h"
#include "data/look_transforms.h"
#include "frame/terminal.h"
#include "objects/item.h"
#include "objects/naming.h"
#include "player/commands.h"
#include "player/options.h"
#include "player/player.h"
#include "world/cave.h"
#include "world/lists.h"
#include "world/view.h"

namespace {

constexpr int ALL_AROUND = 5;
// Slope 1/2, one cell sideways for two forward, which is 10000 on this scale.
constexpr int32_t HALF_SLOPE = LOOK_DIAGONAL / 2;
constexpr int TEXT_SIZE = 96 + OBJDES_SIZE;

void use_transform(int base) {
  const look_transform& t = look_transforms[base];
  look.forward_col = t.forward_col;
  look.forward_row = t.forward_row;
  look.side_col = t.side_col;
  look.side_row = t.side_row;
}

// Turns the octant over its forward axis, so that one transform serves both sides of a direction.
void mirror_sideways() {
  look.side_col = static_cast<int16_t>(-look.side_col);
  look.side_row = static_cast<int16_t>(-look.side_row);
}

bool is_vowel(char c) {
  switch (c) {
    case 'a': case 'e': case 'i': case 'o': case 'u':
    case 'A': case 'E': case 'I': case 'O': case 'U': return true;
    default: return false;
  }
}

// Shows a finding on the top line with the cursor on its cell, and waits.
int show_finding(const char* text, int row, int col) {
  prompt_text(text, 0, 0);
  move_cursor_to_map(row, col);
  return read_key();
}

const char* wall_text(const cave_cell& cell, bool secret_door, bool shown) {
  if (cell.feature == FEAT_MAGMA) return "some dark rock";
  if (cell.feature == FEAT_QUARTZ) return "a quartz vein";
  const bool granite = cell.feature == FEAT_GRANITE || cell.feature == FEAT_PERMANENT || secret_door;
  // Granite is named just as the setting of something already shown in its cell. A secret door
  // gives the same text, so it is not given away.
  return granite && shown ? "a granite wall" : nullptr;
}

// Both passes over the cone or cones of the direction; true when aborted.
bool scan_direction(int direction) {
  if (direction == ALL_AROUND) {
    for (int base = 1; base <= 4; ++base) {
      use_transform(base);
      // The first octant shows the axis and leaves out the diagonal; the mirrored one, with limits
      // 20000 and 2, does the reverse. Over four bases no boundary cell is told twice.
      if (look_cone(0, LOOK_DIAGONAL - 1, 1)) return true;
      mirror_sideways();
      if (look_cone(0, LOOK_DIAGONAL, 2)) return true;
    }
    return false;
  }
  if (direction % 2 == 0) {
    // Directions 2, 4, 6 and 8 use transforms 1 to 4.
    use_transform(direction / 2);
    if (look_cone(0, HALF_SLOPE, 1)) return true;
    mirror_sideways();
    return look_cone(0, HALF_SLOPE, 2);
  }
  // Diagonals: the octants on either side of the diagonal, out to slope 1/2.
  const int first = direction == 1 ? 1 : direction == 3 ? 3 : direction == 7 ? 2 : 4;
  const int second = direction == 1 ? 2 : direction == 3 ? 1 : direction == 7 ? 4 : 3;
  // This octant, starting from the full LOOK_DIAGONAL, reports the diagonal cells. The second
  // starts one lower and just tests them. Both begin at y = 1, which leaves out the straight axes.
  use_transform(first);
  mirror_sideways();
  if (look_cone(1, LOOK_DIAGONAL, HALF_SLOPE)) return true;
  use_transform(second);
  return look_cone(1, LOOK_DIAGONAL - 1, HALF_SLOPE);
}

}  // namespace

void look_command() {
  if (player.condition.blind_count > 0) {
    show_message("You can't see a damn thing!");
    return;
  }
  if (player.condition.hallucination_count > 0) {
    show_message("You can't believe what you are seeing! It's like a dream!");
    return;
  }
  int direction;
  if (!get_any_direction("Look which direction?", direction)) return;
  // The look state outlives the command, so what an earlier look left behind must be cleared
  // before the first look_see.
  look.count = 0;
  look.pass = 0;
  look.suppress = 0;
  bool transparent;
  // The player's own cell comes first. At 0, 0 the transform has no effect, so none needs to be
  // set yet.
  bool aborted = look_see(0, 0, transparent);
  const int passes = opt.highlight_seams ? 2 : 1;
  // look_see reads look.pass, so the loop counts in the shared state itself.
  for (look.pass = 0; !aborted && look.pass < passes; ++look.pass) aborted = scan_direction(direction);
  const bool around = direction == ALL_AROUND;
  if (aborted) {
    show_message("--Aborting look--");
  } else if (look.count > 0) {
    show_message(around ? "That's all you see." : "That's all you see in that direction.");
  } else {
    show_message(around ? "You see nothing of interest." : "You see nothing of interest in that direction.");
  }
}

bool look_cone(int y, int32_t from, int32_t to) {
  // Gradients run from the steep edge down to the shallow one, so from must exceed to. An empty
  // cone or a row beyond reach ends the recursion.
  if (from <= to || y > LOOK_REACH) return false;
  // A cell spans y - 1/2 to y + 1/2 at distance x, so its edges have slopes (2y - 1) * 10000 / x
  // and (2y + 1) * 10000 / x. These are the first and last x whose span touches the cone. For y =
  // 1, from 20000 and to 10000, that is x = 1 to 2.
  int32_t x = std::max<int32_t>((2 * y - 1) * 10000 / from + 1, 1);
  const int32_t xmax = std::min<int32_t>(((2 * y + 1) * 10000 - 1) / to, LOOK_REACH);
  if (xmax < x) return false;
  // The boundary rays belong to one cone only: the other just tests them.
  look.suppress = (y == 0 && to > 1) || (y == x && from < LOOK_DIAGONAL);
  bool transparent;
  if (look_see(static_cast<int>(x), y, transparent)) return true;
  // On a diagonal start just the first cell is silenced; the rest of the row belongs to this cone.
  if (y == x) look.suppress = 0;
  for (;;) {
    if (!transparent) {
      // The part of the cone before the blocking cell, then past the blockers.
      if (look_cone(y + 1, from, (2 * y + 1) * 10000 / x)) return true;
      do {
        if (x == xmax) return false;
        // The cone now begins below the blocker's lower edge. A blocker at x = 2, y = 1 sent the
        // part above 15000 outward and leaves the part below 5000 here. In row 0 this value is
        // negative, so the first blocker ends the row.
        from = (2 * y - 1) * 10000 / x;
        if (from <= to) return false;
        ++x;
        if (look_see(static_cast<int>(x), y, transparent)) return true;
      } while (!transparent);
    }
    // The row ended on an open cell, so what is left of the cone goes on one step further
    // sideways.
    if (x == xmax) return look_cone(y + 1, from, to);
    ++x;
    if (look_see(static_cast<int>(x), y, transparent)) return true;
  }
}

bool look_see(int x, int y, bool& transparent) {
  // Cells off the level or off the view keep this false, so they block the cone like walls.
  transparent = false;
  if (x < 0 || y < 0 || y > x) show_message_f("Illegal call to look_see(%d, %d)", x, y);
  const char* prefix = x == 0 && y == 0 ? "You are on" : "You see";
  const int col = player.col + x * look.forward_col + y * look.side_col;
  const int row = player.row + x * look.forward_row + y * look.side_row;
  // The shown section can reach past the level's edge; nothing there is read.
  if (row < 0 || row >= cave.level_rows || col < 0 || col >= cave.level_cols || !cell_on_view(row, col)) return false;
  const cave_cell& cell = cave.grid[row][col];
  transparent = cell.feature <= FEAT_MAX_OPEN_FLOOR;
  if (look.suppress) return false;

  char text[TEXT_SIZE];
  bool shown = false;
  int key = 0;
  if (look.pass == 0 && cell.monster_slot >= FIRST_MONSTER_SLOT && lists.monster_list[cell.monster_slot].visible) {
    const int kind = lists.monster_list[cell.monster_slot].kind;
    const char* name = creature_table[kind].name;
    std::snprintf(text, sizeof text, "%s %s %s. [(r)ecall]", prefix, is_vowel(name[0]) ? "an" : "a", name);
    key = show_finding(text, row, col);
    if (key == 'r' || key == 'R') {
      save_screen();
      // The key that leaves the recall screen replaces the r, so Escape there also ends the look.
      key = recall_creature(kind);
      restore_screen();
    }
    shown = true;
    prefix = "It is on";
  }
  // Objects and walls need the cell to have been seen; a visible monster is named without that.
  if (cell.flags & CELL_SEEN_MASK) {
    const uint8_t category = cell.object_slot != 0 ? lists.floor_item_list[cell.object_slot].category : CAT_NOTHING;
    const bool secret_door = category == CAT_SECRET_DOOR;
    if (!secret_door && category != CAT_NOTHING && category != CAT_HIDDEN_TRAP && look.pass == 0) {
      char description[OBJDES_SIZE];
      objdes(description, lists.floor_item_list[cell.object_slot], 1);
      std::snprintf(text, sizeof text, "%s %s ---pause---", prefix, description);
      key = show_finding(text, row, col);
      shown = true;
      prefix = "It is in";
    }
    // In the second pass nothing has been shown yet, so magma and quartz are the findings it can
    // give.
    if ((look.pass == 1 || shown) && cell.feature >= FEAT_BLOCKED) {
      if (const char* wall = wall_text(cell, secret_door, shown)) {
        std::snprintf(text, sizeof text, "%s %s ---pause---", prefix, wall);
        key = show_finding(text, row, col);
        shown = true;
      }
    }
  }
  // Counts cells rather than texts: a monster standing on an object adds one.
  if (shown) ++look.count;
  return shown && key == KEY_ESCAPE;
}
