/*
 * Keeps the player's settings as separate globals and edits them through a table that pairs each
 * label with the address of its setting. The editor draws one row per entry, then loops on keys,
 * writing yes or no straight through the pointer. A change therefore holds from that keypress on,
 * and ESC leaves the screen without undoing anything.
 */
#include "player/options.h"

int16_t opt_cut_corners = 1;
int16_t opt_examine_corners = 1;
int16_t opt_show_self_running = 0;
int16_t opt_stop_on_sector_change = 0;
int16_t opt_run_through_doors = 0;
int16_t opt_prompt_pickup = 0;
int16_t opt_show_weights = 0;
int16_t opt_highlight_seams = 0;
int16_t opt_show_counts = 1;

// Repeats the values of the initialisers above, so a new default must be set in both places.
// opt_beep and roguelike_keys stand in the table too but are not reset here.
void reset_options_state() {
  opt_cut_corners = 1;
  opt_examine_corners = 1;
  opt_show_self_running = 0;
  opt_stop_on_sector_change = 0;
  opt_run_through_doors = 0;
  opt_prompt_pickup = 0;
  opt_show_weights = 0;
  opt_highlight_seams = 0;
  opt_show_counts = 1;
}

#include <cstdio>

#include "frame/game.h"
#include "frame/terminal.h"

namespace {

struct option_entry {
  const char* label;
  int16_t* setting;
};

// The screen counts the entries up to the empty one.
const option_entry option_table[] = {
    {"Running: cut known corners", &opt_cut_corners},
    {"Running: examine potential corners", &opt_examine_corners},
    {"Running: print self during run", &opt_show_self_running},
    {"Running: stop when map sector changes", &opt_stop_on_sector_change},
    {"Running: run through open doors", &opt_run_through_doors},
    {"Prompt to pick up objects", &opt_prompt_pickup},
    {"Rogue like commands", &roguelike_keys},
    {"Show weights in inventory", &opt_show_weights},
    {"Highlight and notice mineral seams", &opt_highlight_seams},
    {"Beep for invalid character", &opt_beep},
    {"Display rest/repeat counts", &opt_show_counts},
    {nullptr, nullptr},
};

// The label is padded to 38 columns and followed by a colon and a blank, which puts the value at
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
        // With eleven entries, moving up from entry 0 goes to entry 10.
        current = current == 0 ? count - 1 : current - 1;
        break;
      case 'y': case 'Y':
        put_text("yes", current + 1, VALUE_COLUMN);
        *option_table[current].setting = 1;
        current = (current + 1) % count;
        break;
      case 'n': case 'N':
        // The trailing blank wipes the last letter of an earlier yes.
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
