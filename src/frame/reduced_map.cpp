// The whole level on one screen, each 3 x 3 block of cells as one character.
#include "frame/config.h"
#include "frame/terminal.h"
#include "world/cave.h"
#include "world/view.h"

namespace {

// DUNGEON_COLS has to divide evenly by 3: the scan below visits every column and uses x / 3 as an
// index into arrays of BLOCK_COLS entries.
constexpr int BLOCK_ROWS = DUNGEON_ROWS / 3;
constexpr int BLOCK_COLS = DUNGEON_COLS / 3;

// Which character a block keeps when several of its cells differ.
int symbol_priority(uint8_t ch) {
  // The tests run in order, so a configured wall or floor character equal to an earlier symbol
  // takes that symbol's rank. Letters and other symbols get 0 and so beat walls, floors and doors
  // drawn as a quote.
  if (ch == '@') return 10;
  if (ch == '<' || ch == '>') return 5;
  if (ch == '\'') return -3;
  if (ch == config.wall_char) return -5;
  if (ch == config.floor_char) return -10;
  if (ch == ' ') return -15;
  return 0;
}

}  // namespace

void show_reduced_map() {
  save_screen();
  blank_screen();
  put_char_at(map_border_chars[0], 0, 0);
  for (int c = 1; c <= BLOCK_COLS; ++c) put_char_at(map_border_chars[4], 0, c);
  put_char_at(map_border_chars[1], 0, BLOCK_COLS + 1);

  // Only one row of blocks is held at a time; it is printed before the next row starts.
  uint8_t blocks[BLOCK_COLS];
  uint8_t colours[BLOCK_COLS];  // each block in the colour of the cell it shows
  int player_block_row = -1, player_block_col = -1;
  for (int r = 0; r < BLOCK_ROWS; ++r) {
    for (auto& b : blocks) b = ' ';
    for (auto& c : colours) c = ATTR_NORMAL;
    for (int y = r * 3; y < r * 3 + 3; ++y)
      for (int x = 0; x < DUNGEON_COLS; ++x) {
        uint8_t ch = cell_symbol(y, x);
        uint8_t& held = blocks[x / 3];
        // A tie keeps the cell met first, going row by row from the left. In a block holding '.',
        // '#' and 'k', the held character goes from ' ' (-15) to '.' (-10), '#' (-5) and 'k' (0).
        if (symbol_priority(ch) > symbol_priority(held)) {
          held = ch;
          colours[x / 3] = cell_colour(y, x, ch);
        }
      }
    put_char_at(map_border_chars[5], r + 1, 0);
    for (int c = 0; c < BLOCK_COLS; ++c) {
      put_char_at(blocks[c], r + 1, c + 1, colours[c]);
      if (blocks[c] == '@') {
        player_block_row = r;
        player_block_col = c;
      }
    }
    put_char_at(map_border_chars[5], r + 1, BLOCK_COLS + 1);
  }
  put_char_at(map_border_chars[2], BLOCK_ROWS + 1, 0);
  for (int c = 1; c <= BLOCK_COLS; ++c) put_char_at(map_border_chars[4], BLOCK_ROWS + 1, c);
  put_char_at(map_border_chars[3], BLOCK_ROWS + 1, BLOCK_COLS + 1);

  put_text("Hit any key to continue", 23, 23);
  // The extra 1 steps over the border. This comes after the prompt so that the cursor rests on the
  // player while the key is awaited.
  if (player_block_row >= 0) move_cursor(player_block_row + 1, player_block_col + 1);
  (void)read_key();
  restore_screen();
}
