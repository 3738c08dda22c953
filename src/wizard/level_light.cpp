#include "wizard/level_light.h"

#include "player/player.h"
#include "world/cave.h"
#include "world/view.h"

void toggle_level_light() {
  const bool lit = (cave.grid[player.row][player.col].flags & CELL_PERM_LIT) != 0;
  for (int y = 0; y < cave.level_rows; ++y) {
    for (int x = 0; x < cave.level_cols; ++x) {
      if (cave.grid[y][x].feature > FEAT_MAX_FLOOR) continue;
      // The block round a floor cell at the level's edge would reach past
      // it: only the part on the level changes.
      for (int by = y - 1; by <= y + 1; ++by) {
        for (int bx = x - 1; bx <= x + 1; ++bx) {
          if (by < 0 || by >= cave.level_rows || bx < 0 || bx >= cave.level_cols) continue;
          cave_cell& cell = cave.grid[by][bx];
          if (lit) {
            cell.flags = static_cast<uint8_t>(cell.flags & ~(CELL_PERM_LIT | CELL_REMEMBERED));
          } else {
            cell.flags = static_cast<uint8_t>(cell.flags | CELL_PERM_LIT);
          }
        }
      }
    }
  }
  draw_map();
}
