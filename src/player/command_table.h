// The table of internal commands: every key of the roguelike set that
// means something, what carries it out, whether it takes game time and
// whether it accepts a repeat count. Dispatch, the repeat-count rule and
// the tests all read these rows.
#pragma once

#include <cstdint>
#include <span>

enum command_time : uint8_t {
  COMMAND_TURN,          // takes a turn, unless a prompt inside is given up
  COMMAND_FREE,          // never takes game time
  COMMAND_TURN_OR_FREE,  // the handler decides
};

struct command_row {
  uint8_t key;                   // the internal (roguelike) key
  void (*handler)(uint8_t key);  // called with the key, for the keys that share one
  command_time time;
  bool takes_count;
  bool wizard;  // only while wizard mode is on
};

std::span<const command_row> command_rows();
// The row of an internal key, or nullptr when the key is no command.
const command_row* find_command_row(uint8_t key);

// Carries out one internal command; sets turn.free_turn when it took no time.
void perform_command(uint8_t key);
bool command_takes_count(uint8_t key);
