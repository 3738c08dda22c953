/*
 * Keeps the game's screen in memory and passes keys, bells and pauses to whichever backend is
 * open. Drawing calls change only console_memory, so nothing reaches a real display until
 * console_refresh hands over to it. Key calls take one of two paths: a replay that has keys
 * answers first, and otherwise the backend is asked and its answer is noted for the recording. The
 * open flag and the current backend steer this routing, while drawing and reading cells work
 * whether or not the console is open.
 */
#include "platform/console.h"

#include <cstdlib>
#include <cstring>

#include "platform/cast.h"
#include "platform/console_backend.h"
#include "platform/recording.h"

namespace {

bool open_flag = false;
console_backend current = console_backend::headless;

int clip_row(int row) { return row < 0 ? 0 : (row >= SCREEN_ROWS ? SCREEN_ROWS - 1 : row); }
int clip_col(int col) { return col < 0 ? 0 : (col >= SCREEN_COLS ? SCREEN_COLS - 1 : col); }

}  // namespace

console_screen console_memory;

namespace {

// Closes a console that is still open before current changes, because console_close uses current
// to pick which backend to shut down. for_process matters only to the headless backend.
bool open_backend(console_backend backend, bool for_process) {
  if (open_flag) console_close();
  console_memory = console_screen{};
  // The reset above leaves character 0 with attribute 0, which is black, so each cell is made a
  // normal space.
  for (auto& row : console_memory.cells)
    for (auto& cell : row) cell = {' ', ATTR_NORMAL};
  // Set even when opening fails; open_flag then stays false, and that is what keeps later calls
  // away from the backend.
  current = backend;
  bool ok = backend == console_backend::headless ? headless_open(for_process) : display_open();
  open_flag = ok;
  return ok;
}

}  // namespace

bool console_colour_wanted = false;

void console_want_colour(bool wanted) { console_colour_wanted = wanted; }

// A process chooses its backend by the environment; a headless process
// takes its keys from outside.
bool console_open() {
  const char* choice = std::getenv("QUARN_CONSOLE");
  if (choice && std::strcmp(choice, "headless") == 0) return open_backend(console_backend::headless, true);
  return open_backend(display_backend, true);
}

bool console_open_backend(console_backend backend) { return open_backend(backend, false); }

void console_close() {
  if (!open_flag) return;
  open_flag = false;
  if (current != console_backend::headless)
    display_close();
  else
    headless_close();
}

bool console_is_open() { return open_flag; }
console_backend console_current_backend() { return current; }

void console_put_char(int row, int col, uint8_t ch, uint8_t attr) {
  if (row < 0 || row >= SCREEN_ROWS || col < 0 || col >= SCREEN_COLS) return;
  console_memory.cells[row][col] = {ch, attr};
  console_memory.cursor_row = row;
  // After the last column the cursor stays there instead of wrapping: column 79 leaves it at 79.
  console_memory.cursor_col = col + 1 < SCREEN_COLS ? col + 1 : col;
}

void console_put_string(int row, int col, const char* text) {
  if (!text) return;
  if (row < 0 || row >= SCREEN_ROWS) return;
  auto bytes = reinterpret_cast<const uint8_t*>(text);
  for (std::size_t i = 0; bytes[i] != 0; ++i) {
    // Text may start left of the screen: "abcde" at column -3 shows "de" in columns 0 and 1, and
    // the cursor ends at 2.
    int c = col + static_cast<int>(i);
    if (c >= SCREEN_COLS) break;
    if (c >= 0) console_memory.cells[row][c] = {bytes[i], ATTR_NORMAL};
  }
  // Measured on the whole text, not the part shown: five characters at column 78 give 83, clipped
  // to 79.
  int end = col + static_cast<int>(std::strlen(text));
  console_memory.cursor_row = row;
  console_memory.cursor_col = clip_col(end);
}

void console_set_attr(int row, int col, int count, uint8_t attr) {
  if (row < 0 || row >= SCREEN_ROWS) return;
  // The end counts from the unclipped col, so column -2 with count 5 changes columns 0 to 2.
  for (int c = col < 0 ? 0 : col; c < col + count && c < SCREEN_COLS; ++c) console_memory.cells[row][c].attr = attr;
}

void console_move_cursor(int row, int col) {
  console_memory.cursor_row = clip_row(row);
  console_memory.cursor_col = clip_col(col);
}

void console_cursor(int& row, int& col) {
  row = console_memory.cursor_row;
  col = console_memory.cursor_col;
}

void console_clear_to_eol(int row, int col) {
  if (row < 0 || row >= SCREEN_ROWS) return;
  for (int c = col < 0 ? 0 : col; c < SCREEN_COLS; ++c) console_memory.cells[row][c] = {' ', ATTR_NORMAL};
  console_move_cursor(row, col);
}

void console_clear_rows(int first_row, int last_row) {
  for (int r = first_row < 0 ? 0 : first_row; r <= last_row && r < SCREEN_ROWS; ++r)
    for (auto& cell : console_memory.cells[r]) cell = {' ', ATTR_NORMAL};
  console_move_cursor(first_row, 0);
}

uint8_t console_char_at(int row, int col) {
  if (row < 0 || row >= SCREEN_ROWS || col < 0 || col >= SCREEN_COLS) return ' ';
  return console_memory.cells[row][col].ch;
}

uint8_t console_attr_at(int row, int col) {
  if (row < 0 || row >= SCREEN_ROWS || col < 0 || col >= SCREEN_COLS) return ATTR_NORMAL;
  return console_memory.cells[row][col].attr;
}

std::string console_row_text(int row) {
  std::string text;
  for (int c = 0; c < SCREEN_COLS; ++c) text.push_back(static_cast<char>(console_char_at(row, c)));
  return text;
}

// Row by row, character before attribute: row 1, column 2 lands in bytes 164 and 165. The cursor
// is not part of the copy, so console_copy_in leaves it where it is.
void console_copy_out(uint8_t (&buffer)[SCREEN_BYTES]) {
  int i = 0;
  for (auto& row : console_memory.cells)
    for (auto& cell : row) {
      buffer[i++] = cell.ch;
      buffer[i++] = cell.attr;
    }
}

void console_copy_in(const uint8_t (&buffer)[SCREEN_BYTES]) {
  int i = 0;
  for (auto& row : console_memory.cells)
    for (auto& cell : row) {
      cell.ch = buffer[i++];
      cell.attr = buffer[i++];
    }
}

void console_refresh() {
  if (open_flag && current != console_backend::headless) display_refresh();
}

void console_redraw_all() {
  if (open_flag && current != console_backend::headless) display_forget_shown();
}

// Every key and every answer to whether one waits is an outside input: a
// recording keeps it, a replay hands back the recorded one.
bool console_key_waiting() {
  if (!open_flag) return false;
  // Asked before the backend, so a replay neither depends on live input nor gets noted again.
  if (replay_has_keys()) return replay_key_waiting();
  const bool waiting = current != console_backend::headless ? display_key_waiting() : headless_key_waiting();
  recording_note_key_waiting(waiting);
  return waiting;
}

namespace {

int replayed_key() {
  // The delay belongs to the key just read, so the headless path moves the cast's clock after the
  // read, and the hook for a key being asked runs before it.
  if (current != console_backend::headless) return replay_read_key(true);
  headless_note_key_asked();
  const int key = replay_read_key(false);
  cast_advance(replay_last_delay_ms());
  return key;
}

}  // namespace

int console_read_key() {
  if (!open_flag) return CONSOLE_EOF;
  if (replay_has_keys()) return replayed_key();
  const int key = current != console_backend::headless ? display_read_key() : headless_read_key();
  recording_note_key(key);
  return key;
}

void console_bell() {
  if (!open_flag) return;
  if (current != console_backend::headless)
    display_bell();
  else
    headless_bell();
}

void console_pause_seconds(int seconds) {
  if (open_flag && current != console_backend::headless) display_pause(seconds);
}

bool console_can_run_child() { return current != console_backend::page; }

void console_suspend_for_child() {
  if (open_flag && current != console_backend::headless) display_suspend();
}

void console_resume_after_child() {
  if (open_flag && current != console_backend::headless) display_resume();
}

int console_read_key_suspended() {
  if (!open_flag) return CONSOLE_EOF;
  if (replay_has_keys()) return replayed_key();
  // Noted through the same call as ordinary keys, so a replay can serve both kinds of read from
  // one sequence.
  const int key = current != console_backend::headless ? display_read_byte_suspended() : headless_read_key();
  recording_note_key(key);
  return key;
}
