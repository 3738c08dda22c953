/*
 * Shows text files on the whole screen: help in pages of 23 rows with the old screen put back
 * afterwards, news as a single page that is left standing.
 */
#include "files/help.h"

#include <cstdio>
#include <string>

#include "frame/terminal.h"
#include "platform/install_dirs.h"
#include "platform/text_file.h"

namespace {

constexpr int HELP_LINE_LIMIT = 158;
constexpr int NEWS_LINE_LIMIT = 79;
constexpr int HELP_PAGE_ROWS = 23;

}  // namespace

void show_help_file(const char* name) {
  std::string directory;
  std::FILE* f = open_game_file(name, "r", directory);
  if (f == nullptr) {
    char text[128];
    std::snprintf(text, sizeof text, "Can not find help file \"%s\".\n", name);
    prompt_text(text, 0, 0);
    return;
  }
  save_screen();
  std::string line;
  // Reading one line ahead lets the loop know whether another page is needed: a file of exactly 23
  // lines ends after one page, and an empty one shows none.
  bool more = read_text_line(f, line, HELP_LINE_LIMIT);
  while (more) {
    blank_screen();
    for (int row = 0; row < HELP_PAGE_ROWS && more; ++row) {
      put_text(line.c_str(), row, 0);
      more = read_text_line(f, line, HELP_LINE_LIMIT);
    }
    prompt_text("[Press any key to continue.]", 23, 23);
    // ESC leaves early but still closes the file and restores the screen.
    if (read_key() == KEY_ESCAPE) break;
  }
  std::fclose(f);
  restore_screen();
}

void show_news() {
  std::string directory;
  std::FILE* f = open_game_file("news", "r", directory);
  if (f == nullptr) return;
  blank_screen();
  std::string line;
  for (int row = 0; row < 23 && read_text_line(f, line, NEWS_LINE_LIMIT); ++row) put_text(line.c_str(), row, 0);
  wait_key(23);
  std::fclose(f);
}
