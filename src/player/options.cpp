/*
 * Lists the yes/no settings and edits them in place. Table order fixes the screen rows, with entry
 * 0 on row 1 below the prompt. Answers are written straight to the live settings, so ESC only
 * leaves and undoes nothing.
 */
#include "player/options.h"

#include <cstdio>

#include "frame/game.h"
#include "frame/terminal.h"

namespace {

// Holds a pointer because the settings belong to different objects: opt, game and term.
struct option_entry {
  const char* label;
  int16_t* setting;
};

// The screen counts the entries up to the empty one.
const option_entry option_table[] = {
    {"Running: cut known corners", &opt.cut_corners},
    {"Running: examine potential corners", &opt.examine_corners},
    {"Running: print self during run", &opt.show_self_running},
    {"Running: stop when map sector changes", &opt.stop_on_sector_change},
    {"Running: run through open doors", &opt.run_through_doors},
    {"Prompt to pick up objects", &opt.prompt_pickup},
    {"Rogue like commands", &game.roguelike_keys},
    {"Show weights in inventory", &opt.show_weights},
    {"Highlight and notice mineral seams", &opt.highlight_seams},
    {"Beep for invalid character", &term.opt_beep},
    {"Display rest/repeat counts", &opt.show_counts},
    {nullptr, nullptr},
};

// Must match the line format: a label padded to 38, then a colon and a space, puts the value at
// column 40.
constexpr int VALUE_COLUMN = 40;

}  // namespace

void edit_options() {
  prompt_text("  ESC when finished, y/n to set options, <return> or - to move cursor", 0, 0);
  int count = 0;
  while (option_table[count].label != nullptr) {
    char line[80];
    std::snprintf(line, sizeof line, "%-38s: %s", option_table[count].label,
                  *option_table[count].setting ? "yes" : "no ");
    prompt_text(line, count + 1, 0);
    ++count;
  }
  erase_line(count + 1);
  int current = 0;
  for (;;) {
    move_cursor(current + 1, VALUE_COLUMN);
    int key = read_key();
    switch (key) {
      case 10: case 13: case ' ':
        current = (current + 1) % count;
        break;
      case '-':
        // Wraps by hand, since the remainder of -1 would be negative.
        current = current == 0 ? count - 1 : current - 1;
        break;
      case 'y': case 'Y':
        put_text("yes", current + 1, VALUE_COLUMN);
        *option_table[current].setting = 1;
        current = (current + 1) % count;
        break;
      case 'n': case 'N':
        // The trailing space wipes the last letter of an earlier "yes".
        put_text("no ", current + 1, VALUE_COLUMN);
        *option_table[current].setting = 0;
        current = (current + 1) % count;
        break;
      case KEY_ESCAPE:
        return;
      default:
        bell();
        break;
    }
  }
}
