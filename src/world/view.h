// The scrolling map view: which section of the level the screen shows, the
// symbol drawn for each cell, and the light of rooms and of the player's lamp.
#pragma once

#include <cstdint>

#include "platform/console.h"

// The map area of the screen and the step of its sections.
constexpr int VIEW_ROWS = 22;
constexpr int VIEW_COLS = 66;
constexpr int VIEW_SECTION_ROWS = 11;
constexpr int VIEW_SECTION_COLS = 33;
constexpr int MAP_FIRST_SCREEN_COL = 13;

struct view_state {
  int16_t row = 0;
  int16_t col = 0;
  int16_t max_row = 0;
  int16_t max_col = 0;
  int16_t top = 0;
  int16_t bottom = 0;
  int16_t left = 0;
  int16_t right = 0;
  int16_t row_offset = 0;  // a cell (y, x) is drawn at screen row y - this
  int16_t col_offset = 0;  // and screen column x - this
  bool lamp_on = false;     // lamp light was laid around the player last move
  bool operator==(const view_state&) const = default;
};
inline view_state view;

// Moves the view to keep (y, x) away from its edges, or onto it when forced;
// true when the section changed and the map must be redrawn.
bool choose_view(int y, int x, bool force);
void set_view_bounds();
bool cell_on_view(int y, int x);
// Draws at, or moves the cursor to, the screen place of map cell (y, x).
void put_map_char(uint8_t ch, int y, int x, uint8_t attr = ATTR_NORMAL);
void move_cursor_to_map(int y, int x);

// What the player sees at (y, x). May draw a random number (hallucination).
uint8_t cell_symbol(int y, int x);
// The colour of the symbol cell_symbol gave for (y, x). It follows the same
// rules without drawing a random number; a symbol those rules would not give
// (a hallucination) is drawn plain.
uint8_t cell_colour(int y, int x, uint8_t symbol);
void draw_map();
void draw_cell(int y, int x);

// Lights the room cells of the 11 x 33 block holding (y, x).
void illuminate_room(int y, int x);
// Moves the lamp light from the player's old cell to the new one.
void shift_player_light(int y1, int x1, int y2, int x2);
// Brings lamp and room light up to date around the player, in the view
// already chosen.
void light_around_player();

// Moves a monster's mark on the grid; its record is the caller's.
void move_monster_mark(int y1, int x1, int y2, int x2);
