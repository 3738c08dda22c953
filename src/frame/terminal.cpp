/*
 * Stands between the game and the console backend: text and prompts go down to the console calls,
 * and keys come up through read_raw_key and read_key. The shared state is term, above all
 * message_pending, which makes the next message, or a clearing of row 0, wait at "-more-" first.
 * Prompts are built from these two paths, so an unread message is acknowledged before a question
 * covers it. init_curses has to succeed before anything is drawn or read.
 */
#include "frame/terminal.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frame/config.h"
#include "frame/end_of_input.h"
#include "frame/game.h"
#include "frame/interrupts.h"
#include "platform/signals.h"
#include "platform/system.h"

// clang-format off
const uint8_t keypad_table[2][13][3] = {
    // plain, Shift, Num Lock: the original key set
    {{'7', '7', '7'}, {'8', '8', '8'}, {'9', '9', '9'}, {'-', '-', '-'}, {'4', '4', '4'},
     {'5', '5', '5'}, {'6', '6', '6'}, {13, 13, 13}, {'1', '1', '1'}, {'2', '2', '2'},
     {'3', '3', '3'}, {'i', 'i', 'i'}, {'.', '.', '.'}},
    // the roguelike key set; the Num Lock column holds the control keys
    {{'y', 'Y', 25}, {'k', 'K', 11}, {'u', 'U', 21}, {'.', '.', '.'}, {'h', 'H', 8},
     {'.', '.', '.'}, {'l', 'L', 12}, {16, 16, 16}, {'b', 'B', 2}, {'j', 'J', 10},
     {'n', 'N', 14}, {'i', 'i', 'i'}, {'.', '.', '.'}},
};
// clang-format on

const uint8_t map_border_chars[6] = {201, 187, 200, 188, 205, 186};

namespace {

constexpr int FIRST_KEYPAD_SCAN = 0x47;
// The range covers 0x53 - 0x47 + 1 = 13 scan codes, one for each entry of a key set in
// keypad_table.
constexpr int LAST_KEYPAD_SCAN = 0x53;
// "-more-" and " [y/n]" are six characters each, so starting at column 73 they end at 78, the last
// column put_text fills on an 80-column screen.
constexpr int MORE_COLUMN_LIMIT = 73;

void restore_terminal_at_exit() {
  // Runs at exit by whatever route; the test keeps a terminal that was already restored from being
  // closed twice.
  if (console_is_open()) restore_terminal();
}

}  // namespace

void init_curses() {
  // The configuration must have been read by now, since the colour choice is passed on before the
  // console opens.
  console_want_colour(config.colour_on != 0);
  if (!console_open()) platform_exit(1);
  platform_set_exit_hook(restore_terminal_at_exit);
  blank_screen();
  console_raw_on();
}

void restore_terminal() {
  std::fflush(stdout);
  blank_screen();
  console_raw_off();
  console_refresh();
  console_close();
}

void blank_screen() { console_clear_rows(0, SCREEN_ROWS - 1); }

void clear_from_row(int row) { console_clear_rows(row, SCREEN_ROWS - 1); }

void move_cursor(int row, int col) { console_move_cursor(row, col); }

void put_text(const char* text, int row, int col) {
  if (text == nullptr || row < 0 || row >= SCREEN_ROWS) return;
  if (col > SCREEN_COLS - 1) col = SCREEN_COLS - 1;
  // Text starting left of the screen loses its hidden part: at column -3 the first three
  // characters are dropped, and a shorter text draws nothing.
  if (col < 0) {
    int skip = -col;
    for (int i = 0; i < skip; ++i)
      if (text[i] == '\0') return;
    text += skip;
    col = 0;
  }
  char line[SCREEN_COLS];
  // The last column is left unused. The array has room for the terminator even when col is 0 and
  // 79 characters are copied.
  int room = SCREEN_COLS - 1 - col;
  int n = 0;
  // A line end in a message ends its screen line.
  while (n < room && text[n] != '\0' && text[n] != '\n') {
    line[n] = text[n];
    ++n;
  }
  line[n] = '\0';
  console_put_string(row, col, line);
}

void put_char_at(uint8_t ch, int row, int col, uint8_t attr) { console_put_char(row, col, ch, attr); }

void colour_cells(int row, int col, int count, uint8_t attr) { console_set_attr(row, col, count, attr); }

void clear_line_from(int row, int col) {
  // Acknowledges the waiting message before its line is wiped; the null text also clears
  // message_pending.
  if (row == 0 && term.message_pending) show_message(nullptr);
  console_clear_to_eol(row, col);
}

void erase_line(int row) { clear_line_from(row, 0); }

void prompt_text(const char* text, int row, int col) {
  clear_line_from(row, col);
  put_text(text, row, col);
}

void bell() {
  if (term.opt_beep) console_bell();
}

void save_screen() { console_copy_out(term.screen_save_buffer); }

void restore_screen() { console_copy_in(term.screen_save_buffer); }

void refresh_screen() { console_refresh(); }

int translate_keypad(int scan, bool shifted, bool num_lock) {
  // The scan code is not checked here, so callers must pass one from 0x47 to 0x53. Code 0x48 gives
  // index 1: '8' in the original set, 'k' or with Shift 'K' in the roguelike set.
  const uint8_t* entry = keypad_table[game.roguelike_keys ? 1 : 0][scan - FIRST_KEYPAD_SCAN];
  return num_lock ? entry[2] : (shifted ? entry[1] : entry[0]);
}

// Terminal keypad and arrow keys come as extended keys in both keyboard
// modes; they are translated through the keypad table of the key set in
// force. Num Lock cannot be read from a terminal, so its column is unused.
int read_raw_key() {
  for (;;) {
    int key = console_read_key();
    if (key == CONSOLE_INTERRUPT) {
      // Returns only when the game goes on, after a declined question or a signal merely counted,
      // so the wait for a key resumes.
      on_interrupt_signal();
      continue;
    }
    if (key == CONSOLE_ARITH_ERROR) {
      on_arith_error_signal();
      continue;
    }
    if (key == CONSOLE_EOF || key < CONSOLE_EXTENDED) return key;
    int scan = key & 0xFF;
    if (scan >= FIRST_KEYPAD_SCAN && scan <= LAST_KEYPAD_SCAN)
      return translate_keypad(scan, (key & CONSOLE_SHIFTED) != 0, false);
    // Other extended keys give their low byte, or 0 in ibmbios mode.
    return config.ibmbios_mode ? 0 : scan;
  }
}

int read_key() {
  // Any key read through here ends a repeat count; show_message_keep_count exists to get round
  // that.
  term.repeat_count = 0;
  console_refresh();
  int key = read_raw_key();
  if (key == KEY_REDRAW) {
    console_raw_on();
    console_redraw_all();
    return KEY_REDRAW;
  }
  if (key != CONSOLE_EOF) return key;
  // The count stops at its maximum instead of wrapping, because callers test it for being above
  // zero and above a limit.
  if (term.input_eof_count < INT16_MAX) ++term.input_eof_count;
  // With no message pending, the commands that unwind on the ESC answer do not stop again at
  // "-more-".
  term.message_pending = 0;
  return answer_end_of_input();
}

bool key_waiting() { return console_key_waiting(); }

void flush_input() {
  while (console_key_waiting()) {
    // An end of input cannot be used up like a key, so the loop leaves instead of trying to drain
    // it.
    if (console_read_key() == CONSOLE_EOF) break;
  }
}

// Terminal modes belong to the console backend, which sets them once.
void console_raw_on() {}
void console_raw_off() {}

void show_message(const char* text) {
  if (term.message_pending) {
    // Leaves one blank after the shown message: 30 characters put "-more-" at column 31.
    int col = static_cast<int>(std::strlen(term.message_history[term.message_history_index])) + 1;
    if (col > MORE_COLUMN_LIMIT) col = MORE_COLUMN_LIMIT;
    put_text("-more-", 0, col);
    term.waiting_at_more = 1;
    for (;;) {
      int key = read_key();
      // ESC is also what read_key answers at end of input, so this wait cannot hang there.
      if (key == ' ' || key == KEY_ESCAPE || key == KEY_LINE_FEED || key == KEY_RETURN) break;
    }
    term.waiting_at_more = 0;
  }
  console_clear_to_eol(0, 0);
  if (text == nullptr) {
    term.message_pending = 0;
    return;
  }
  put_text(text, 0, 0);
  term.repeat_count = 0;
  // The history is a ring whose index names the newest entry; after 21 comes 0, overwriting the
  // oldest text.
  term.message_history_index = static_cast<int16_t>((term.message_history_index + 1) % MESSAGE_HISTORY_SIZE);
  set_text_field(term.message_history[term.message_history_index], MESSAGE_TEXT_SIZE, text);
  term.message_pending = 1;
}

void show_message_keep_count(const char* text) {
  int16_t kept = term.repeat_count;
  show_message(text);
  term.repeat_count = kept;
}

void show_message_f(const char* format, ...) {
  // Formatted text beyond 255 characters is cut off.
  char text[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  show_message(text);
}

bool ask_yes_no(const char* question) {
  prompt_text(question, 0, 0);
  int row, col;
  console_cursor(row, col);
  // A long question is overwritten from column 73 so that the choices stay visible; the cursor is
  // then read again to get the column in use.
  if (col > MORE_COLUMN_LIMIT) console_move_cursor(0, MORE_COLUMN_LIMIT);
  console_cursor(row, col);
  put_text(" [y/n]", 0, col);
  int key;
  do {
    // A space, the usual answer to "-more-", is passed over so that one keypress too many does not
    // answer the question. Any key but y or Y, ESC included, counts as no.
    key = read_key();
  } while (key == ' ');
  erase_line(0);
  return key == 'y' || key == 'Y';
}

bool ask_key(const char* prompt, int& key) {
  if (prompt) prompt_text(prompt, 0, 0);
  key = read_key();
  erase_line(0);
  return key != KEY_ESCAPE;
}

// The buffer needs length + 1 bytes. On ESC the result is false and the buffer may hold typed
// characters without a terminator, so the caller must not use it.
bool read_text_field(char* buffer, int row, int col, int length) {
  for (int i = 0; i < length; ++i) put_char_at(' ', row, col + i);
  console_move_cursor(row, col);
  int last = col + length - 1;
  // A field running off the screen accepts fewer characters: column 70 with length 20 takes 10.
  if (last > SCREEN_COLS - 1) last = SCREEN_COLS - 1;
  int cursor = col;
  int n = 0;
  for (;;) {
    int key = read_key();
    if (key == KEY_RETURN || key == KEY_LINE_FEED) break;
    if (key == KEY_ESCAPE) return false;
    if (key >= 32 && key <= 126) {
      if (cursor > last) {
        bell();
        continue;
      }
      put_char_at(static_cast<uint8_t>(key), row, cursor);
      buffer[n++] = static_cast<char>(key);
      ++cursor;
      console_move_cursor(row, cursor);
    } else if (key == KEY_BACKSPACE || key == KEY_DELETE) {
      if (n > 0) {
        --n;
        --cursor;
        put_char_at(' ', row, cursor);
        console_move_cursor(row, cursor);
      }
    } else {
      bell();
    }
  }
  while (n > 0 && buffer[n - 1] == ' ') --n;
  // Trailing spaces are gone by now, so an entry of spaces alone gives an empty text and still
  // returns true.
  buffer[n] = '\0';
  return true;
}

void wait_key(int row) {
  prompt_text("[Press any key to continue.]", row, 23);
  (void)read_key();
  erase_line(row);
}

// The shell runs as a child program with no command interpreter between:
// COMSPEC when it is set, then SHELL, then the system shell.
void shell_out() {
  if (!console_can_run_child()) {
    show_message("A page in a browser has no shell to escape to.");
    return;
  }
  save_screen();
  blank_screen();
  console_suspend_for_child();
  std::fputs("[Entering DOS shell, type exit to return to game.]\n", stdout);
  std::fflush(stdout);
  console_raw_off();
  // Ctrl-C is ignored by the game while the child runs; install_interrupt_handlers below takes it
  // back.
  std::signal(SIGINT, SIG_IGN);
  const char* comspec = std::getenv("COMSPEC");
  const char* program = comspec;
  if (program == nullptr || *program == '\0') program = std::getenv("SHELL");
  if (program == nullptr || *program == '\0') program = "/bin/sh";
  if (!platform_run_child(program)) {
    std::fputs("Sorry, there seems to be a problem with shell_out()\n", stdout);
    std::printf("comspec = %s\n", comspec ? comspec : "");
    std::fputs("Hit a key to continue", stdout);
    std::fflush(stdout);
    // Drops keys typed earlier, which would otherwise end the pause before the error text could be
    // read.
    flush_input();
    (void)console_read_key_suspended();
  }
  console_resume_after_child();
  install_interrupt_handlers();
  restore_screen();
  console_redraw_all();
}
