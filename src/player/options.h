// The player's yes/no settings, saved with the game. The bell's setting,
// term.opt_beep, belongs to the terminal, which rings it; the options screen
// edits it with the others.
#pragma once

#include <cstdint>

// The player's options.
struct options_state {
  int16_t cut_corners = 1;
  int16_t examine_corners = 1;
  int16_t show_self_running = 0;
  int16_t stop_on_sector_change = 0;
  int16_t run_through_doors = 0;
  int16_t prompt_pickup = 0;
  int16_t show_weights = 0;
  int16_t highlight_seams = 0;
  int16_t show_counts = 1;
  bool operator==(const options_state&) const = default;
};
inline options_state opt;

// The options screen; returns when the player presses ESC.
void edit_options();
