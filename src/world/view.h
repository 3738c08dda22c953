// The scrolling map view: which section of the level the screen shows, the
// symbol drawn for each cell, and the light of rooms and of the player's lamp.
#pragma once

#include <cstdint>

// The map area of the screen and the step of its sections.
constexpr int VIEW_ROWS = 22;
constexpr int VIEW_COLS = 66;
constexpr int VIEW_SECTION_ROWS = 11;
constexpr int VIEW_SECTION_COLS = 33;
constexpr int MAP_FIRST_SCREEN_COL = 13;

extern int16_t view_row;
extern int16_t view_col;
extern int16_t max_view_row;
extern int16_t max_view_col;
extern int16_t view_top;
extern int16_t view_bottom;
extern int16_t view_left;
extern int16_t view_right;
extern int16_t view_row_offset;  // a cell (y, x) is drawn at screen row y - this
extern int16_t view_col_offset;  // and screen column x - this
extern int16_t lamp_on;          // lamp light was laid around the player last move

void reset_view_state();

// Moves the view to keep (y, x) away from its edges, or onto it when forced;
// true when the section changed and the map must be redrawn.
bool choose_view(int y, int x, bool force);
void set_view_bounds();
bool cell_on_view(int y, int x);
// Draws at, or moves the cursor to, the screen place of map cell (y, x).
void put_map_char(uint8_t ch, int y, int x);
void move_cursor_to_map(int y, int x);

// What the player sees at (y, x). May draw a random number (hallucination).
uint8_t cell_symbol(int y, int x);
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
