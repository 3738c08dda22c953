// The whole level on one screen, a character for each 3 x 3 block.
#include <string>

#include "frame/config.h"
#include "frame/terminal.h"
#include "objects/item.h"
#include "support/game_test.h"
#include "world/cave.h"
#include "world/lists.h"

namespace {

std::string screen_at_key;
std::string colours_at_key;
int cursor_row_at_key = -1;
int cursor_col_at_key = -1;
void remember_screen() {
  screen_at_key = headless_screen_text();
  colours_at_key = headless_screen_colours();
  console_cursor(cursor_row_at_key, cursor_col_at_key);
}

uint8_t at(int r, int c) { return static_cast<uint8_t>(screen_at_key[static_cast<std::size_t>(r) * 81 + c]); }

class ReducedMap : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    screen_at_key.clear();
    headless_set_key_hook(remember_screen);
  }
  void TearDown() override {
    headless_set_key_hook(nullptr);
    GameTest::TearDown();
  }
  static void seen(int y, int x, uint8_t feature) {
    cave.grid[y][x].feature = feature;
    cave.grid[y][x].flags = CELL_PERM_LIT;
  }
  static void object(int y, int x, uint8_t symbol) {
    const int16_t slot = lists.object_top++;
    lists.floor_item_list[slot].category = CAT_OPEN_DOOR;
    lists.floor_item_list[slot].symbol = symbol;
    cave.grid[y][x].object_slot = static_cast<uint8_t>(slot);
    cave.grid[y][x].flags = CELL_REMEMBERED;
  }
};

TEST_F(ReducedMap, BlocksKeepTheirMostTellingCharacter) {
  // Block (0, 0): a wall outranks floor.
  seen(1, 1, FEAT_LIT_FLOOR);
  seen(2, 2, FEAT_GRANITE);
  // Block (0, 1): a stair outranks wall and floor.
  seen(0, 3, FEAT_GRANITE);
  object(2, 5, '>');
  seen(1, 4, FEAT_LIT_FLOOR);
  // Block (0, 2): two of equal rank; the first met, row by row, stays.
  object(0, 8, '!');
  object(1, 6, '?');
  // Block (0, 3): an open door outranks a wall.
  seen(0, 9, FEAT_GRANITE);
  object(1, 10, '\'');
  // Block (3, 6) holds the player, over a stair beside it.
  object(9, 18, '<');
  cave.grid[10][20].monster_slot = PLAYER_SLOT;
  // The last block of the grid, far from the view.
  seen(65, 197, FEAT_LIT_FLOOR);
  put_text("the game screen", 5, 20);
  headless_set_keys(" ");
  show_reduced_map();

  EXPECT_EQ(at(1, 1), '#');
  EXPECT_EQ(at(1, 2), '>');
  EXPECT_EQ(at(1, 3), '!');
  EXPECT_EQ(at(1, 4), '\'');
  EXPECT_EQ(at(1, 5), ' ');
  EXPECT_EQ(at(4, 7), '@');
  EXPECT_EQ(at(22, 66), '.');
  EXPECT_EQ(cursor_row_at_key, 4);
  EXPECT_EQ(cursor_col_at_key, 7);
  EXPECT_EQ(row(5), std::string(20, ' ') + "the game screen") << "the screen comes back";
}

// In colour, each block takes the colour of the cell whose character it
// shows; after the map the screen's own colours come back.
TEST_F(ReducedMap, BlocksInTheColourOfTheirCharacter) {
  config.colour_on = 1;
  seen(1, 1, FEAT_LIT_FLOOR);
  seen(2, 2, FEAT_PERMANENT);       // block (0, 0): a grey wall over floor
  cave.grid[2][4].feature = FEAT_CORRIDOR;
  cave.grid[2][4].flags = CELL_REMEMBERED;  // block (0, 1): floor only remembered
  cave.grid[4][7].monster_slot = PLAYER_SLOT;  // block (1, 2): the player, bold
  seen(4, 8, FEAT_GRANITE);
  colour_cells(17, 6, 6, ATTR_RED);
  headless_set_keys(" ");
  show_reduced_map();
  EXPECT_EQ(colours_at_key.substr(81, 5), "78877");
  EXPECT_EQ(colours_at_key.substr(2 * 81, 5), "777f7");
  EXPECT_EQ(console_attr_at(17, 6), ATTR_RED);
}

TEST_F(ReducedMap, DoubleLineBorderAndTheKeyPrompt) {
  headless_set_keys(" ");
  show_reduced_map();
  EXPECT_EQ(at(0, 0), 201);
  EXPECT_EQ(at(0, 67), 187);
  EXPECT_EQ(at(23, 0), 200);
  EXPECT_EQ(at(23, 67), 188);
  for (int c = 1; c <= 66; ++c) {
    EXPECT_EQ(at(0, c), 205) << c;
    if (c < 23 || c >= 46) {
      EXPECT_EQ(at(23, c), 205) << c;
    }
  }
  for (int r = 1; r <= 22; ++r) {
    EXPECT_EQ(at(r, 0), 186) << r;
    EXPECT_EQ(at(r, 67), 186) << r;
    EXPECT_EQ(at(r, 68), ' ') << r;
  }
  EXPECT_EQ(screen_at_key.substr(23 * 81 + 23, 23), "Hit any key to continue");
  EXPECT_EQ(at(24, 0), ' ');
}

}  // namespace
