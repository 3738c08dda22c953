// Start-up: the command line, the fixed order of the first steps, and the
// level loop.
#pragma once

#include <cstdint>

struct command_line_options {
  bool new_game = false;        // -n
  bool show_scores = false;     // -s, -S
  bool wizard = false;          // -w
  int32_t seed = 0;             // digits after -w
  int16_t key_set = -1;         // -o gives 0, -r gives 1, -1 when neither
  bool bad_option = false;
  const char* save_argument = nullptr;
};

// Reads the options; stops at the first argument without a leading '-'.
command_line_options parse_command_line(int argc, char** argv);

// First rule that applies: argument, QUARN_SAV, HOME/default, default.
// False when the name did not fit and was cut short.
[[nodiscard]] bool choose_save_file_path(const char* save_argument);

// Checks that the score file opens for update; prints the message and
// exits with status 1 otherwise.
void check_score_file();

// The whole program; never returns.
[[noreturn]] void run_game(int argc, char** argv);
