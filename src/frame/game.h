// Program-wide state of a run: the flags that start-up, the level loop and
// the single exit share.
#pragma once

#include <cstdint>

constexpr int PATH_TEXT_SIZE = 4096;  // long enough for any real path
constexpr int DEATH_CAUSE_SIZE = 81;

extern int16_t game_over;
extern int16_t character_ready;
extern int16_t character_stored;
extern int16_t wizard_requested;
extern int16_t roguelike_keys;
extern int16_t panic_saved;
extern int16_t winner_flag;
extern int32_t game_turn;   // -1 until play begins, and again after a save
extern int32_t start_time;
extern char save_file_path[PATH_TEXT_SIZE];
extern char default_save_name[PATH_TEXT_SIZE];
extern char death_cause[DEATH_CAUSE_SIZE];
extern int16_t usage_at_exit;  // print the usage line once the terminal is back

// Copies text into one of the fixed text fields above, always terminated.
void set_text_field(char* field, int size, const char* text);
void set_death_cause(const char* text);

void reset_game_flags();

// Returns every global of the game to its value at load.
void reset_game_state();
