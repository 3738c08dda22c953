// Program-wide state of a run: the flags that start-up, the level loop and
// the single exit share.
#pragma once

#include <cstdint>

constexpr int PATH_TEXT_SIZE = 4096;  // long enough for any real path
constexpr int DEATH_CAUSE_SIZE = 81;

// Whole-game flags and the texts of this run.
struct game_state {
  bool over = false;
  bool character_ready = false;
  bool character_stored = false;
  bool wizard_requested = false;
  int16_t roguelike_keys = 0;
  int16_t panic_saved = 0;
  int16_t winner_flag = 0;
  int32_t turn = -1;  // -1 until play begins, and again after a save
  int32_t start_time = 0;
  char save_file_path[PATH_TEXT_SIZE] = "";
  char default_save_name[PATH_TEXT_SIZE] = "";
  char death_cause[DEATH_CAUSE_SIZE] = "";
  bool usage_at_exit = false;       // print the usage line once the terminal is back
  bool panic_save_running = false;  // the panic save has begun
  bool operator==(const game_state&) const = default;
};
inline game_state game;

// Copies text into one of the fixed text fields above, always terminated.
void set_text_field(char* field, int size, const char* text);
void set_death_cause(const char* text);

void reset_game_flags();

// Returns every global of the game to its value at load.
void reset_game_state();
