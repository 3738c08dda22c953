#include "player/options.h"

int16_t opt_cut_corners = 1;
int16_t opt_examine_corners = 1;
int16_t opt_show_self_running = 0;
int16_t opt_stop_on_sector_change = 0;
int16_t opt_run_through_doors = 0;
int16_t opt_prompt_pickup = 0;
int16_t opt_show_weights = 0;
int16_t opt_highlight_seams = 0;
int16_t opt_beep = 1;
int16_t opt_show_counts = 1;

void reset_options_state() {
  opt_cut_corners = 1;
  opt_examine_corners = 1;
  opt_show_self_running = 0;
  opt_stop_on_sector_change = 0;
  opt_run_through_doors = 0;
  opt_prompt_pickup = 0;
  opt_show_weights = 0;
  opt_highlight_seams = 0;
  opt_beep = 1;
  opt_show_counts = 1;
}
