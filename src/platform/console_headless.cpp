// The headless backend: the screen stays in memory, keys come from a queue.
// A process selects it with QUARN_CONSOLE=headless; it then takes its keys
// from the file named by QUARN_KEYS, or from standard input, and writes the
// screen as it stood at the last key read to the file named by QUARN_SCREEN
// when it closes, and the colours of that screen (one hexadecimal digit a
// cell, as headless_screen_colours gives them) to the file named by
// QUARN_SCREEN_COLOURS; QUARN_SCREENS names a file that gets every screen
// a key was asked on, 25 lines each; QUARN_CAST names a file that gets
// them as an asciicast, timed as a replayed recording gives them.
#include <unistd.h>

#include <cerrno>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

#include "platform/cast.h"
#include "platform/console_backend.h"
#include "platform/signals.h"

namespace {

std::deque<uint8_t> key_queue;
bool read_standard_input = false;
// Keys from a file or standard input arrive one at a time, as the game asks
// for them, the way a player types; none is ever waiting ahead, so nothing
// that throws typed-ahead keys away can swallow the rest of a replay.
bool paced = false;
bool input_ended = false;
int bell_count = 0;
void (*key_hook)() = nullptr;
// What the player saw when last asked for a key, kept only when it is to be
// written out.
const char* screen_dump_path = nullptr;
const char* colour_dump_path = nullptr;
console_screen screen_at_last_key;
// Every screen a key was asked on, one after the other, each written at
// once so that a killed game leaves them all.
std::FILE* screens_file = nullptr;

char colour_digit(uint8_t attr) { return "0123456789abcdef"[attr & 0x0F]; }

// 25 lines of 80 cells, each cell written by show.
template <typename Show>
void write_screen(const char* path, Show show) {
  std::FILE* f = std::fopen(path, "wb");
  if (!f) return;
  for (const auto& row : screen_at_last_key.cells) {
    for (const auto& cell : row) std::fputc(show(cell), f);
    std::fputc('\n', f);
  }
  std::fclose(f);
}

void load_key_file(const char* path) {
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return;
  int c;
  while ((c = std::fgetc(f)) != EOF) key_queue.push_back(static_cast<uint8_t>(c));
  std::fclose(f);
}

bool fill_from_standard_input() {
  if (!read_standard_input || input_ended) return false;
  uint8_t byte;
  ssize_t n = ::read(STDIN_FILENO, &byte, 1);
  // A signal that broke into the wait is not the end of the keys.
  if (n < 0 && errno == EINTR) return false;
  if (n != 1) {
    input_ended = true;
    return false;
  }
  key_queue.push_back(byte);
  return true;
}

bool next_byte(uint8_t& byte) {
  if (key_queue.empty() && !fill_from_standard_input()) return false;
  byte = key_queue.front();
  key_queue.pop_front();
  return true;
}

}  // namespace

bool headless_open(bool for_process) {
  key_queue.clear();
  input_ended = false;
  bell_count = 0;
  screen_dump_path = nullptr;
  colour_dump_path = nullptr;
  screen_at_last_key = console_memory;
  read_standard_input = false;
  paced = false;
  if (for_process) {
    screen_dump_path = std::getenv("QUARN_SCREEN");
    colour_dump_path = std::getenv("QUARN_SCREEN_COLOURS");
    if (const char* screens = std::getenv("QUARN_SCREENS"); screens && *screens) screens_file = std::fopen(screens, "wb");
    if (const char* cast = std::getenv("QUARN_CAST"); cast && *cast) (void)cast_open(cast);
    paced = true;
    if (const char* keys = std::getenv("QUARN_KEYS"))
      load_key_file(keys);
    else
      read_standard_input = true;
  }
  return true;
}

void headless_close() {
  if (screen_dump_path) write_screen(screen_dump_path, [](const console_cell& cell) { return cell.ch; });
  if (colour_dump_path) write_screen(colour_dump_path, [](const console_cell& cell) { return colour_digit(cell.attr); });
  if (screens_file) {
    std::fclose(screens_file);
    screens_file = nullptr;
  }
  cast_close();
  key_queue.clear();
  key_hook = nullptr;
}

bool headless_key_waiting() { return !paced && !key_queue.empty(); }

// A zero byte followed by a scan code stands for an extended key.
void headless_note_key_asked() {
  if (key_hook) key_hook();
  if (screen_dump_path || colour_dump_path) screen_at_last_key = console_memory;
  if (screens_file) {
    for (const auto& row : console_memory.cells) {
      for (const auto& cell : row) std::fputc(cell.ch, screens_file);
      std::fputc('\n', screens_file);
    }
    std::fflush(screens_file);
  }
  cast_frame(console_memory);
}

int headless_read_key() {
  headless_note_key_asked();
  for (;;) {
    if (hangup_requested) return CONSOLE_EOF;
    if (arith_error_requested) {
      arith_error_requested = 0;
      return CONSOLE_ARITH_ERROR;
    }
    if (interrupt_requested) {
      interrupt_requested = 0;
      return CONSOLE_INTERRUPT;
    }
    uint8_t byte;
    if (!next_byte(byte)) {
      if (read_standard_input && !input_ended) continue;
      return CONSOLE_EOF;
    }
    if (byte != 0) return byte;
    uint8_t scan;
    if (!next_byte(scan)) return CONSOLE_EOF;
    return CONSOLE_EXTENDED | scan;
  }
}

void headless_bell() { ++bell_count; }

void headless_set_keys(const std::string& keys) {
  key_queue.clear();
  headless_add_keys(keys);
}

void headless_add_keys(const std::string& keys) {
  for (char c : keys) key_queue.push_back(static_cast<uint8_t>(c));
}

void headless_push_keys_front(const std::string& keys) {
  key_queue.insert(key_queue.begin(), keys.begin(), keys.end());
}

std::size_t headless_keys_left() { return key_queue.size(); }

std::string headless_screen_text() {
  std::string text;
  for (int r = 0; r < SCREEN_ROWS; ++r) {
    text += console_row_text(r);
    text.push_back('\n');
  }
  return text;
}

std::string headless_screen_colours() {
  std::string text;
  for (int r = 0; r < SCREEN_ROWS; ++r) {
    for (int c = 0; c < SCREEN_COLS; ++c) text.push_back(colour_digit(console_attr_at(r, c)));
    text.push_back('\n');
  }
  return text;
}

int headless_bell_count() { return bell_count; }

void headless_set_key_hook(void (*hook)()) { key_hook = hook; }
