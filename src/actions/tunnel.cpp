#include "actions/tunnel.h"

#include "frame/terminal.h"
#include "world/cave.h"
#include "world/view.h"

bool dig_through(int row, int col, int16_t power, int16_t difficulty) {
  if (power <= difficulty) return false;
  cave_cell& cell = cave_grid[row][col];
  uint8_t feature = FEAT_CORRIDOR;
  uint8_t lit = 0;
  if (cell.flags & CELL_ROOM) {
    // Row by row, the first room floor of each row; a later row wins.
    for (int y = row - 1; y <= row + 1; ++y) {
      if (y < 0 || y >= level_rows) continue;
      for (int x = col - 1; x <= col + 1; ++x) {
        if (x < 0 || x >= level_cols) continue;
        if (cave_grid[y][x].feature <= FEAT_LIT_FLOOR) {
          feature = cave_grid[y][x].feature;
          lit = cave_grid[y][x].flags & CELL_PERM_LIT;
          break;
        }
      }
    }
  }
  cell.feature = feature;
  cell.flags = static_cast<uint8_t>((cell.flags & ~(CELL_PERM_LIT | CELL_REMEMBERED)) | lit);
  if (cell_on_view(row, col) && (cell.flags & (CELL_TEMP_LIT | CELL_PERM_LIT)) && cell.object_slot != 0)
    show_message("You have found something!");
  draw_cell(row, col);
  return true;
}
