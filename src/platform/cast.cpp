#include "platform/cast.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "data/cp437.h"
#include "platform/utf8.h"

namespace {

std::FILE* cast_file = nullptr;
uint64_t cast_time_ms = 0;
console_screen last_shown;
bool shown_any = false;

// The text of a JSON string: quotes, backslashes and control characters
// escaped, everything else as UTF-8.
void append_json_char(std::string& out, uint32_t code) {
  if (code == '"' || code == '\\') {
    out.push_back('\\');
    out.push_back(static_cast<char>(code));
  } else if (code < 0x20) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(code));
    out += escaped;
  } else {
    append_utf8(out, code);
  }
}

void append_json_text(std::string& out, const char* text) {
  for (const char* p = text; *p != '\0'; ++p) append_json_char(out, static_cast<unsigned char>(*p));
}

// The pen a cell is written with: its palette index. The cast's header
// names a terminal of 256 colours, so a colour goes as that palette's
// `38;5;N` (the tones the curses backend shows there); the normal
// attribute is the player's own foreground, the bold one that drawn bold.
// Every pen starts from a reset, so none carries anything of the last.
void append_pen(std::string& out, int pen) {
  if (pen == ATTR_NORMAL) {
    append_json_text(out, "\x1b[0m");
  } else if (pen == ATTR_BOLD) {
    append_json_text(out, "\x1b[0;1m");
  } else {
    append_json_text(out, ("\x1b[0;38;5;" + std::to_string(ATTR_PALETTE_256[pen]) + "m").c_str());
  }
}

bool same_screen(const console_screen& a, const console_screen& b) {
  return std::memcmp(a.cells, b.cells, sizeof a.cells) == 0 && a.cursor_row == b.cursor_row &&
         a.cursor_col == b.cursor_col;
}

}  // namespace

bool cast_open(const char* path) {
  cast_close();
  cast_file = std::fopen(path, "wb");
  if (cast_file == nullptr) return false;
  cast_time_ms = 0;
  shown_any = false;
  std::fprintf(cast_file, "{\"version\": 2, \"width\": %d, \"height\": %d, \"env\": {\"TERM\": \"xterm-256color\"}}\n",
               SCREEN_COLS, SCREEN_ROWS);
  return true;
}

void cast_close() {
  if (cast_file != nullptr) std::fclose(cast_file);
  cast_file = nullptr;
}

void cast_frame(const console_screen& screen) {
  if (cast_file == nullptr || (shown_any && same_screen(screen, last_shown))) return;
  std::string line;
  char time_text[32];
  std::snprintf(time_text, sizeof time_text, "[%llu.%03llu, \"o\", \"",
                static_cast<unsigned long long>(cast_time_ms / 1000), static_cast<unsigned long long>(cast_time_ms % 1000));
  line += time_text;
  // Each frame is the whole screen, from the top left, so that a player can
  // start anywhere.
  append_json_text(line, shown_any ? "\x1b[H" : "\x1b[2J\x1b[H");
  // A pen is sent only where the colour changes along the text, and a frame
  // ends plain; a game drawn without colour sends none.
  int pen = ATTR_NORMAL;
  for (int r = 0; r < SCREEN_ROWS; ++r) {
    for (const auto& cell : screen.cells[r]) {
      const int attr = console_colour_wanted ? cell.attr & (ATTR_PALETTE_SIZE - 1) : ATTR_NORMAL;
      if (attr != pen) {
        append_pen(line, attr);
        pen = attr;
      }
      append_json_char(line, cell.ch == 0 ? ' ' : cp437_to_unicode[cell.ch]);
    }
    if (r + 1 < SCREEN_ROWS) append_json_text(line, "\r\n");
  }
  if (pen != ATTR_NORMAL) append_pen(line, ATTR_NORMAL);
  char cursor[40];
  std::snprintf(cursor, sizeof cursor, "\x1b[%d;%dH", screen.cursor_row + 1, screen.cursor_col + 1);
  append_json_text(line, cursor);
  line += "\"]\n";
  std::fputs(line.c_str(), cast_file);
  last_shown = screen;
  shown_any = true;
}

void cast_advance(uint32_t delay_ms) { cast_time_ms += delay_ms; }
