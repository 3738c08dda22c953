/*
 * Rolls for hidden things in the cells around a point. search_around works out the chance and
 * makes the draws, and found_in acts on a success by uncovering a trap or secret door or by
 * reporting a trapped chest. Uncovering something also ends a run; a chest does not.
 */
#include "actions/search.h"

#include "actions/running.h"
#include "actions/traps.h"
#include "frame/terminal.h"
#include "objects/flavors.h"
#include "objects/item.h"
#include "objects/naming.h"
#include "player/player.h"
#include "world/cave.h"
#include "world/lists.h"
#include "world/random.h"

namespace {

constexpr int HINDRANCE_DIVISOR = 10;

bool player_cell_lit() {
  // The position is tested before it indexes the grid; off the level counts as dark.
  if (player.row < 0 || player.row >= cave.level_rows || player.col < 0 || player.col >= cave.level_cols) return false;
  return (cave.grid[player.row][player.col].flags & (CELL_PERM_LIT | CELL_TEMP_LIT)) != 0;
}

bool on_level(int y, int x) { return y >= 0 && y < cave.level_rows && x >= 0 && x < cave.level_cols; }

void found_in(int y, int x) {
  item_record& item = lists.floor_item_list[cave.grid[y][x].object_slot];
  char description[OBJDES_SIZE];
  switch (item.category) {
    case CAT_HIDDEN_TRAP:
      objdes(description, item, 1);
      show_message_f("You have found %s", description);
      reveal_trap(y, x);
      run_stop();
      break;
    case CAT_SECRET_DOOR:
      show_message("You have found a secret door.");
      reveal_trap(y, x);
      run_stop();
      break;
    case CAT_CHEST:
      // A chest without trap flags gives no sign that it was searched.
      if (!(item.flags & CHEST_TRAP_MASK)) break;
      if (is_identified(item)) {
        show_message("The chest is trapped!");
      } else {
        make_known(item);
        show_message("You have discovered a trap on the chest!");
      }
      break;
    default:
      break;
  }
}

}  // namespace

void search_around(int y, int x, int chance) {
  const player_condition_type& p = player.condition;
  // The cuts compound in whole numbers: 60 falls to 6 when confused and to 0 when also blind. The
  // test below is strict, so a chance of 0 or 1 finds nothing.
  if (p.confusion_count > 0) chance /= HINDRANCE_DIVISOR;
  if (p.blind_count > 0 || !player_cell_lit()) chance /= HINDRANCE_DIVISOR;
  if (p.hallucination_count > 0) chance /= HINDRANCE_DIVISOR;
  for (int row = y - 1; row <= y + 1; ++row)
    for (int col = x - 1; col <= x + 1; ++col) {
      // The draw comes first, so that what lies about never changes the
      // sequence; a cell past the level's edge holds nothing.
      if (random_upto(100) < chance && on_level(row, col) && cave.grid[row][col].object_slot != 0)
        found_in(row, col);
    }
}
