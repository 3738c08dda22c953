// The console: an 80 x 25 screen of code page 437 characters kept in memory,
// shown by a backend (curses on a real terminal, or headless for tests),
// and the one source of key presses.
#pragma once

#include <cstdint>
#include <string>

constexpr int SCREEN_ROWS = 25;
constexpr int SCREEN_COLS = 80;
constexpr int SCREEN_BYTES = SCREEN_ROWS * SCREEN_COLS * 2;  // character + attribute

// The attribute byte of a cell. Its low four bits are a foreground colour
// from a 16-entry palette in the ANSI order, bit 3 the bright half; the high
// four bits are always zero (the background is always the terminal's own).
// ATTR_NORMAL is the terminal's own foreground, and ATTR_BOLD that drawn
// bold; every other value is the palette colour of that index. Nothing but
// the map, the hit points and the mana is ever drawn in another attribute,
// and only when colour is on.
constexpr uint8_t ATTR_BLACK = 0;  // never used: it vanishes on a dark screen
constexpr uint8_t ATTR_RED = 1;
constexpr uint8_t ATTR_GREEN = 2;
constexpr uint8_t ATTR_YELLOW = 3;  // dark yellow, brown on some terminals
constexpr uint8_t ATTR_BLUE = 4;
constexpr uint8_t ATTR_MAGENTA = 5;
constexpr uint8_t ATTR_CYAN = 6;
constexpr uint8_t ATTR_NORMAL = 7;
constexpr uint8_t ATTR_GREY = 8;
constexpr uint8_t ATTR_BRIGHT_RED = 9;
constexpr uint8_t ATTR_BRIGHT_GREEN = 10;
constexpr uint8_t ATTR_BRIGHT_YELLOW = 11;
constexpr uint8_t ATTR_BRIGHT_BLUE = 12;
constexpr uint8_t ATTR_BRIGHT_MAGENTA = 13;
constexpr uint8_t ATTR_BRIGHT_CYAN = 14;
constexpr uint8_t ATTR_BOLD = 15;
constexpr int ATTR_PALETTE_SIZE = 16;
// clang-format off
// The tones a backend that draws its own colours (a terminal of 256
// colours, a browser page) shows for each palette index, as 0xRRGGBB:
// middle tones that read on a dark and on a light background. -1 is the
// backend's own foreground (drawn bold for ATTR_BOLD).
constexpr int32_t ATTR_PALETTE_RGB[ATTR_PALETTE_SIZE] = {
    // black     red       green     yellow    blue      magenta   cyan      normal
    0x000000, 0xd70000, 0x008700, 0xaf8700, 0x005fd7, 0xaf00af, 0x008787, -1,
    // grey      br.red    br.green  br.yellow br.blue   br.magenta br.cyan  bold
    0x808080, 0xff0000, 0x00af00, 0xd7af00, 0x0087ff, 0xd700af, 0x00afaf, -1,
};
// The same tones in the palette of a terminal of 256 colours.
constexpr int16_t ATTR_PALETTE_256[ATTR_PALETTE_SIZE] = {
    // black red green yellow blue magenta cyan normal
    0, 160, 28, 136, 26, 127, 30, -1,
    // grey bright: red green yellow blue magenta cyan bold
    244, 196, 34, 178, 33, 163, 37, -1,
};
// clang-format on

// A key from the console: 0..255 is a plain byte; CONSOLE_EOF is the end of
// input; an extended key is CONSOLE_EXTENDED | scan code, with
// CONSOLE_SHIFTED added when the terminal reported a Shift modifier.
constexpr int CONSOLE_EOF = -1;
constexpr int CONSOLE_EXTENDED = 0x100;
constexpr int CONSOLE_SHIFTED = 0x200;
// Ctrl-C reached the game (as a key in raw mode or as a signal).
constexpr int CONSOLE_INTERRUPT = -2;
// An arithmetic-error signal reached the game from outside.
constexpr int CONSOLE_ARITH_ERROR = -3;

// The display of a terminal build is curses; a browser build has the page.
enum class console_backend { curses, headless, page };

// Opens the backend chosen by the environment (QUARN_CONSOLE=headless, else
// the display of this build), or the one given for use inside this process (a headless one then takes its
// keys from headless_set_keys only). Returns false (with a message on
// stderr) when it cannot.
// Whether the game draws in colour; a backend sets the terminal up for
// colour only then, so a game without it sends what it always sent. Given
// before the console opens.
void console_want_colour(bool wanted);
[[nodiscard]] bool console_open();
[[nodiscard]] bool console_open_backend(console_backend backend);
void console_close();
bool console_is_open();
console_backend console_current_backend();

void console_put_char(int row, int col, uint8_t ch, uint8_t attr = ATTR_NORMAL);
void console_put_string(int row, int col, const char* text);
// Gives count cells from (row, col) the attribute, leaving their characters.
void console_set_attr(int row, int col, int count, uint8_t attr);
void console_move_cursor(int row, int col);
void console_cursor(int& row, int& col);
void console_clear_to_eol(int row, int col);
void console_clear_rows(int first_row, int last_row);
uint8_t console_char_at(int row, int col);
uint8_t console_attr_at(int row, int col);
std::string console_row_text(int row);  // the row as plain bytes, 80 long

void console_copy_out(uint8_t (&buffer)[SCREEN_BYTES]);
void console_copy_in(const uint8_t (&buffer)[SCREEN_BYTES]);

// Sends what changed to the real terminal (a no-op when headless).
void console_refresh();
// Forgets what the terminal shows, so the next refresh sends every cell.
void console_redraw_all();

[[nodiscard]] bool console_key_waiting();
// Blocks for a key. Never returns a key after the end of input was met.
int console_read_key();
void console_bell();
void console_pause_seconds(int seconds);

// Leaves the screen for a child program and comes back to it.
// Whether the screen can be handed to a child program at all (a browser
// page has none to run).
bool console_can_run_child();
void console_suspend_for_child();
void console_resume_after_child();
// Reads one key while the screen is handed over (the terminal shows the
// child's text, not the game's screen).
int console_read_key_suspended();

// Headless backend controls, used by tests and by headless processes.
void headless_set_keys(const std::string& keys);
void headless_add_keys(const std::string& keys);
// Keys to be read before those already queued.
void headless_push_keys_front(const std::string& keys);
std::size_t headless_keys_left();
std::string headless_screen_text();  // 25 lines of 80 characters, '\n' after each
// The attributes in the same shape: one hexadecimal digit a cell, the
// palette index of its foreground (7 where nothing is coloured).
std::string headless_screen_colours();
int headless_bell_count();
// Runs before every key the headless backend hands out (tests look at the
// screen there, while the game waits).
void headless_set_key_hook(void (*hook)());
