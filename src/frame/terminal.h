// The text screen and the keyboard as the game sees them: 0-based
// (row, column) positions on 80 x 25, the message line with its history,
// prompts, the shell and the reduced map.
#pragma once

#include <cstdint>

#include "platform/console.h"

constexpr int MESSAGE_HISTORY_SIZE = 22;
constexpr int MESSAGE_TEXT_SIZE = 80;  // 79 characters and the terminator
constexpr int KEY_ESCAPE = 27;
constexpr int KEY_BACKSPACE = 8;
constexpr int KEY_DELETE = 127;
constexpr int KEY_LINE_FEED = 10;
constexpr int KEY_RETURN = 13;
constexpr int KEY_REDRAW = 18;  // Ctrl-R

// The message line, its history, the saved screen and the key counters.
struct terminal_state {
  uint8_t screen_save_buffer[SCREEN_BYTES] = {};
  bool message_pending = false;
  char message_history[MESSAGE_HISTORY_SIZE][MESSAGE_TEXT_SIZE] = {};
  int16_t message_history_index = 0;
  bool waiting_at_more = false;
  int16_t repeat_count = 0;
  int16_t opt_beep = 1;  // bell() rings only while set; an option of the player
  int16_t input_eof_count = 0;
  // Something on the map under an overlay (a list drawn over it) changed
  // since the overlay was drawn; the overlay's owner clears it.
  bool screen_changed = false;
  bool operator==(const terminal_state&) const = default;
};
inline terminal_state term;

// Keypad translation, indexed [set][key 0x47..0x53][plain, Shift, Num Lock];
// set 0 is the original key set, 1 the roguelike set.
extern const uint8_t keypad_table[2][13][3];
// Reduced-map border: top-left, top-right, bottom-left, bottom-right,
// horizontal, vertical.
extern const uint8_t map_border_chars[6];

void init_curses();
void restore_terminal();
void blank_screen();
void clear_from_row(int row);
void move_cursor(int row, int col);
void put_text(const char* text, int row, int col);
void put_char_at(uint8_t ch, int row, int col, uint8_t attr = ATTR_NORMAL);
// Gives count cells from (row, col) the colour, leaving their text.
void colour_cells(int row, int col, int count, uint8_t attr);
void clear_line_from(int row, int col);
void erase_line(int row);
void prompt_text(const char* text, int row, int col);
void bell();
void save_screen();
void restore_screen();
void refresh_screen();

int read_raw_key();
int translate_keypad(int scan, bool shifted, bool num_lock);
int read_key();
// A key is typed and not yet read.
[[nodiscard]] bool key_waiting();
void flush_input();
void console_raw_on();
void console_raw_off();

void show_message(const char* text);
void show_message_keep_count(const char* text);
// printf-style convenience over show_message.
void show_message_f(const char* format, ...) __attribute__((format(printf, 1, 2)));
bool ask_yes_no(const char* question);
bool ask_key(const char* prompt, int& key);
[[nodiscard]] bool read_text_field(char* buffer, int row, int col, int length);
void wait_key(int row);

void shell_out();
void show_reduced_map();
