// The curses backend: shows the in-memory screen on a real terminal, sending
// only the cells that changed, and turns terminal keys into the game's keys.
#include <langinfo.h>
#include <ncursesw/curses.h>
#include <ncursesw/term.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "data/cp437.h"
#include "platform/console_backend.h"
#include "platform/console_curses_keys.h"
#include "platform/files.h"
#include "platform/signals.h"

namespace {

constexpr int MIN_ROWS = 24;
constexpr uint16_t NOT_SHOWN = 0xFFFF;

// A palette index of the cell attribute becomes, on a terminal with 256
// colours, its colour of ATTR_PALETTE_256. Terminals of 16 colours take the
// index itself, those of 8 its dark half drawn bold for the bright half.

SCREEN* terminal_screen = nullptr;
bool utf8 = false;
bool active = false;          // curses owns the terminal now
// What each cell shows: its character, and its attribute in the high byte.
uint16_t shown[SCREEN_ROWS][SCREEN_COLS];
// The colour pair and the extra attributes each palette index is drawn
// with; all pair 0 and plain where the terminal shows no colour.
bool colour_shown = false;
short palette_pair[ATTR_PALETTE_SIZE];
attr_t palette_attr[ATTR_PALETTE_SIZE];

bool window_too_small() { return LINES < MIN_ROWS || COLS < SCREEN_COLS; }

int shown_rows() { return LINES < SCREEN_ROWS ? LINES : SCREEN_ROWS; }

// Where the locale cannot show code page 437, the line drawing set of the
// terminal stands in, and plain ASCII after that.
chtype fallback_glyph(uint8_t b) {
  if (b >= 32 && b < 127) return b;
  switch (b) {
    case 0xC4: case 0xCD: return ACS_HLINE;
    case 0xB3: case 0xBA: return ACS_VLINE;
    case 0xDA: case 0xC9: case 0xD5: case 0xD6: return ACS_ULCORNER;
    case 0xBF: case 0xBB: case 0xB7: case 0xB8: return ACS_URCORNER;
    case 0xC0: case 0xC8: case 0xD3: case 0xD4: return ACS_LLCORNER;
    case 0xD9: case 0xBC: case 0xBD: case 0xBE: return ACS_LRCORNER;
    case 0xC3: case 0xCC: case 0xC6: case 0xC7: return ACS_LTEE;
    case 0xB4: case 0xB9: case 0xB5: case 0xB6: return ACS_RTEE;
    case 0xC2: case 0xCB: case 0xD1: case 0xD2: return ACS_TTEE;
    case 0xC1: case 0xCA: case 0xCF: case 0xD0: return ACS_BTEE;
    case 0xC5: case 0xCE: case 0xD7: case 0xD8: return ACS_PLUS;
    case 0xDB: case 0xDC: case 0xDD: case 0xDE: case 0xDF: case 0xFE: return ACS_BLOCK;
    case 0xB0: case 0xB1: case 0xB2: return ACS_CKBOARD;
    case 0xF9: case 0xFA: case 0x07: return ACS_BULLET;
    case 0xF8: return ACS_DEGREE;
    case 0xF1: return ACS_PLMINUS;
    case 0xF3: return ACS_LEQUAL;
    case 0xF2: return ACS_GEQUAL;
    case 0xE3: return ACS_PI;
    case 0x18: case 0x1E: return ACS_UARROW;
    case 0x19: case 0x1F: return ACS_DARROW;
    case 0x1A: case 0x10: return ACS_RARROW;
    case 0x1B: case 0x11: return ACS_LARROW;
    case 0x04: return ACS_DIAMOND;
    case 0x00: case 0xFF: return ' ';
    default: return '?';
  }
}

void draw_glyph(int row, int col, uint8_t b, uint8_t attr) {
  const int index = attr & (ATTR_PALETTE_SIZE - 1);
  const short pair = colour_shown ? palette_pair[index] : 0;
  const attr_t extra = colour_shown ? palette_attr[index] : A_NORMAL;
  if (utf8) {
    wchar_t wide[2] = {static_cast<wchar_t>(cp437_to_unicode[b]), L'\0'};
    cchar_t cell;
    setcchar(&cell, wide, extra, pair, nullptr);
    mvwadd_wch(stdscr, row, col, &cell);
  } else {
    mvwaddch(stdscr, row, col, fallback_glyph(b) | extra | COLOR_PAIR(pair));
  }
}

// Colour is shown only where the game draws in colour, the terminal has it
// and the player has not asked for none (NO_COLOR set to anything).
void set_up_colours() {
  colour_shown = false;
  for (int i = 0; i < ATTR_PALETTE_SIZE; ++i) {
    palette_pair[i] = 0;
    palette_attr[i] = A_NORMAL;
  }
  const char* no_colour = std::getenv("NO_COLOR");
  if (!console_colour_wanted || (no_colour && *no_colour) || !has_colors() || start_color() == ERR) return;
  if (COLORS < 8 || COLOR_PAIRS < ATTR_PALETTE_SIZE) return;
  const short background = use_default_colors() == OK ? -1 : COLOR_BLACK;
  for (int i = 1; i < ATTR_PALETTE_SIZE; ++i) {
    if (i == ATTR_NORMAL || i == ATTR_BOLD) continue;
    short colour = static_cast<short>(i);
    if (COLORS >= 256) {
      colour = ATTR_PALETTE_256[i];
    } else if (COLORS < 16) {
      colour = static_cast<short>(i & 7);
      if (i >= 8) palette_attr[i] = A_BOLD;
    }
    // Grey on eight colours is the terminal's own colour, dimmed.
    if (COLORS < 16 && i == ATTR_GREY) {
      palette_attr[i] = A_DIM;
      continue;
    }
    if (init_pair(static_cast<short>(i), colour, background) == OK) palette_pair[i] = static_cast<short>(i);
  }
  palette_attr[ATTR_BOLD] = A_BOLD;
  colour_shown = true;
}

void show_size_message() {
  werase(stdscr);
  mvwaddstr(stdscr, 0, 0, "Quarn needs a window of at least 80 x 24.");
  mvwprintw(stdscr, 1, 0, "This one is %d x %d: please enlarge it.", COLS, LINES);
  wrefresh(stdscr);
  display_forget_shown();
}

// The bytes endwin would send to put the screen back, rendered now for a
// fatal signal's handler, which may not call curses; padding is dropped.
void prepare_restore_for_signals(const termios& shell_modes) {
  char reset[256];
  std::size_t length = 0;
  for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) {
    const char* seq = tigetstr(name);
    if (seq == nullptr || seq == reinterpret_cast<char*>(-1)) continue;
    for (const char* p = seq; *p != '\0'; ++p) {
      if (p[0] == '$' && p[1] == '<') {
        const char* end = std::strchr(p, '>');
        if (end != nullptr) {
          p = end;
          continue;
        }
      }
      if (length < sizeof reset) reset[length++] = *p;
    }
  }
  if (length < sizeof reset) reset[length++] = '\r';
  prepare_fatal_terminal_restore(STDOUT_FILENO, shell_modes, reset, length);
}

}  // namespace

const console_backend display_backend = console_backend::curses;

bool display_open() {
  std::setlocale(LC_ALL, "");
  utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fputs("Quarn needs a terminal (or QUARN_CONSOLE=headless).\n", stderr);
    return false;
  }
  if (std::getenv("ESCDELAY") == nullptr) set_escdelay(25);
  // Curses leaves the stop signal to the game when it finds it taken; it
  // would otherwise switch it off and on around every refresh.
  struct sigaction stop_action {}, kept {};
  stop_action.sa_handler = SIG_IGN;
  sigemptyset(&stop_action.sa_mask);
  sigaction(SIGTSTP, &stop_action, &kept);
  termios shell_modes{};
  const bool have_modes = tcgetattr(STDOUT_FILENO, &shell_modes) == 0;
  terminal_screen = newterm(nullptr, stdout, stdin);
  sigaction(SIGTSTP, &kept, nullptr);
  if (terminal_screen == nullptr) {
    std::fputs("Quarn cannot drive this terminal; check TERM.\n", stderr);
    return false;
  }
  set_term(terminal_screen);
  if (have_modes) prepare_restore_for_signals(shell_modes);
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  curses_keys_open();
  set_up_colours();
  // Until the screen has once been left and taken back, curses sends every
  // cursor move to the terminal on its own; after that a refresh is one
  // write.
  endwin();
  wrefresh(stdscr);
  active = true;
  display_forget_shown();
  werase(stdscr);
  return true;
}

void display_close() {
  if (terminal_screen == nullptr) return;
  forget_fatal_terminal_restore();
  if (active) endwin();
  active = false;
  delscreen(terminal_screen);
  terminal_screen = nullptr;
}

void display_forget_shown() {
  for (auto& row : shown)
    for (auto& cell : row) cell = NOT_SHOWN;
}

void display_refresh() {
  if (!active) return;
  if (window_too_small()) {
    show_size_message();
    return;
  }
  int rows = shown_rows();
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < SCREEN_COLS; ++c) {
      const console_cell& cell = console_memory.cells[r][c];
      // Without colour on the terminal, a change of colour alone sends nothing.
      const uint8_t attr = colour_shown ? cell.attr : ATTR_NORMAL;
      const uint16_t look = static_cast<uint16_t>(cell.ch | attr << 8);
      if (shown[r][c] == look) continue;
      // The bottom-right corner of the window cannot take a character
      // without scrolling on some terminals; the game never draws there.
      if (r == LINES - 1 && c == COLS - 1) continue;
      draw_glyph(r, c, cell.ch, attr);
      shown[r][c] = look;
    }
  int cr = console_memory.cursor_row < rows ? console_memory.cursor_row : rows - 1;
  wmove(stdscr, cr, console_memory.cursor_col);
  wrefresh(stdscr);
}

bool display_key_waiting() { return active && curses_keys_waiting(); }

int display_read_key() { return curses_keys_read(); }

void display_bell() {
  if (active) beep();
}

void display_pause(int seconds) {
  display_refresh();
  napms(seconds * 1000);
}

void display_suspend() {
  if (!active) return;
  display_refresh();
  def_prog_mode();
  endwin();
  active = false;
}

void display_resume() {
  if (active || terminal_screen == nullptr) return;
  reset_prog_mode();
  active = true;
  clearok(stdscr, TRUE);
  display_forget_shown();
  display_refresh();
}

int display_read_byte_suspended() {
  termios saved{};
  bool have_modes = tcgetattr(STDIN_FILENO, &saved) == 0;
  if (have_modes) {
    termios single = saved;
    single.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    single.c_cc[VMIN] = 1;
    single.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &single);
  }
  unsigned char byte = 0;
  ssize_t n = ::read(STDIN_FILENO, &byte, 1);
  if (have_modes) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  return n == 1 ? byte : CONSOLE_EOF;
}

// A real disk needs nothing more than the writer's own syncs.
void platform_storage_written() {}
void platform_text_file_made(const char*) {}
