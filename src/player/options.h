// The player's yes/no settings, saved with the game. The bell's setting,
// opt_beep, belongs to the terminal, which rings it; the options screen
// edits it with the others.
#pragma once

#include <cstdint>

extern int16_t opt_cut_corners;
extern int16_t opt_examine_corners;
extern int16_t opt_show_self_running;
extern int16_t opt_stop_on_sector_change;
extern int16_t opt_run_through_doors;
extern int16_t opt_prompt_pickup;
extern int16_t opt_show_weights;
extern int16_t opt_highlight_seams;
extern int16_t opt_show_counts;

void reset_options_state();

// The options screen; returns when the player presses ESC.
void edit_options();
