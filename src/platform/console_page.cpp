// The browser page backend: shows the in-memory screen in the page's
// terminal widget and takes the bytes the widget reports for key presses.
// The widget is an ordinary terminal emulator, so the screen goes to it as
// cursor-addressed text, only the cells that changed, and its key bytes
// are the sequences a terminal sends. Waiting for a key or a pause hands
// control back to the browser until it is over (the game runs unwound
// and rewound around each wait). The page's script (web/quarn.js) feeds
// the bytes and keeps the files in the browser's storage.
#include <emscripten.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>

#include "data/cp437.h"
#include "platform/console_backend.h"
#include "platform/files.h"
#include "platform/key_sequences.h"
#include "platform/signals.h"
#include "platform/utf8.h"

const console_backend display_backend = console_backend::page;

// What the page's script offers the game. A byte is 0..255; -1 means the
// page is going away (it is hidden or closed) and the game should act as
// on a hang-up.
EM_JS(void, page_write, (const char* text, int length), { Module.quarnWrite(UTF8ToString(text, length)); });
EM_JS(int, page_take_byte, (), { return Module.quarnTakeByte(); });
EM_ASYNC_JS(int, page_wait_byte, (), { return await Module.quarnWaitByte(); });
EM_ASYNC_JS(void, page_sync_files, (), { await Module.quarnSyncFiles(); });
EM_JS(void, page_bell, (), { Module.quarnBell(); });
EM_JS(void, page_offer_file, (const char* path), { Module.quarnOfferFile(UTF8ToString(path)); });

namespace {

constexpr int PAGE_GONE = -1;
constexpr int CTRL_C = 3;
constexpr uint16_t NOT_SHOWN = 0xFFFF;

// What each cell shows: its character, and its attribute in the high byte.
uint16_t shown[SCREEN_ROWS][SCREEN_COLS];
bool page_gone = false;

void append_move(std::string& out, int row, int col) {
  out += "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H";
}

// A palette index of the cell attribute as the widget's own 16 colours; the
// normal attribute is the widget's own foreground, the bold one that drawn
// bold.
void append_pen(std::string& out, int attr) {
  if (attr == ATTR_NORMAL) {
    out += "\x1b[0m";
  } else if (attr == ATTR_BOLD) {
    out += "\x1b[0;1m";
  } else {
    out += "\x1b[0;" + std::to_string(attr < 8 ? 30 + attr : 90 + attr - 8) + "m";
  }
}

// The widget's key bytes go through the terminal's own key table.
key_decoder decoder;

// The widget reports a whole key sequence at once: when its bytes stop
// inside one, the ESC was the Escape key.
bool decoded_key(int& key) {
  for (;;) {
    if (decoder.next_key(key)) return true;
    const int byte = page_take_byte();
    if (byte < 0) {
      if (!decoder.in_sequence()) return false;
      decoder.expire();
      continue;
    }
    decoder.feed(static_cast<uint8_t>(byte));
  }
}

// A key decoded ahead of its read, kept for it.
int pending_key = -1;

}  // namespace

bool display_open() {
  // The toolchain's C library starts with every permission masked, which
  // would make each file the game writes unreadable to the page's script;
  // the usual mask of a login stands in.
  ::umask(022);
  page_gone = false;
  decoder = key_decoder{};
  pending_key = -1;
  display_forget_shown();
  page_write("\x1b[2J\x1b[H", 7);
  return true;
}

void display_close() {
  // Whatever the game showed last stays in the widget for the player.
  display_refresh();
}

void display_forget_shown() {
  for (auto& row : shown)
    for (auto& cell : row) cell = NOT_SHOWN;
}

void display_refresh() {
  std::string out;
  int pen = ATTR_NORMAL;  // the widget's attribute for what is written next
  for (int r = 0; r < SCREEN_ROWS; ++r) {
    int next_col = -1;  // where the widget's cursor is after the last cell sent
    for (int c = 0; c < SCREEN_COLS; ++c) {
      const console_cell cell = console_memory.cells[r][c];
      const uint16_t look = static_cast<uint16_t>(cell.ch | (cell.attr << 8));
      if (shown[r][c] == look) continue;
      // The bottom-right cell would make the widget scroll.
      if (r == SCREEN_ROWS - 1 && c == SCREEN_COLS - 1) continue;
      if (c != next_col) append_move(out, r, c);
      const int attr = cell.attr & (ATTR_PALETTE_SIZE - 1);
      if (attr != pen) {
        append_pen(out, attr);
        pen = attr;
      }
      append_utf8(out, cp437_to_unicode[cell.ch]);
      shown[r][c] = look;
      next_col = c + 1;
    }
  }
  if (pen != ATTR_NORMAL) append_pen(out, ATTR_NORMAL);
  append_move(out, console_memory.cursor_row, console_memory.cursor_col);
  page_write(out.data(), static_cast<int>(out.size()));
}

bool display_key_waiting() {
  if (pending_key >= 0) return true;
  int key;
  if (!decoded_key(key)) return false;
  pending_key = key;
  return true;
}

int display_read_key() {
  for (;;) {
    if (page_gone) hangup_requested = 1;
    if (hangup_requested) return CONSOLE_EOF;
    if (interrupt_requested) {
      interrupt_requested = 0;
      return CONSOLE_INTERRUPT;
    }
    int key = pending_key;
    pending_key = -1;
    if (key >= 0 || decoded_key(key)) return key == CTRL_C ? CONSOLE_INTERRUPT : key;
    display_refresh();
    const int byte = page_wait_byte();
    if (byte == PAGE_GONE) {
      page_gone = true;
      continue;
    }
    decoder.feed(static_cast<uint8_t>(byte));
  }
}

void display_bell() { page_bell(); }

void display_pause(int seconds) {
  display_refresh();
  emscripten_sleep(static_cast<unsigned>(seconds) * 1000);
}

// A page has no child programs to hand the screen to.
void display_suspend() {}
void display_resume() {}

int display_read_byte_suspended() { return display_read_key(); }

void platform_storage_written() { page_sync_files(); }
void platform_text_file_made(const char* path) { page_offer_file(path); }
