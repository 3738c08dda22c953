// Command keys: reading them (repeat counts, the ^ prefix, the original key
// set), the directions, and carrying out one internal command.
#pragma once

#include <cstdint>

extern uint8_t last_command;
extern int16_t remembered_direction;

void reset_commands_state();

// Reads the next command key as the turn loop does when nothing repeats:
// count entry, ^ prefix, translation of the original set. Returns the
// internal (roguelike) key, or a space for no command.
uint8_t read_command_key();
// Carries out one internal command; sets free_turn when it took no time.
void perform_command(uint8_t key);

uint8_t translate_original_key(uint8_t key);
bool command_takes_count(uint8_t key);

// Asks for one of the eight directions (keypad digits, not 5); false when
// cancelled, which also makes the turn free.
[[nodiscard]] bool ask_direction(const char* prompt, int& direction);
// The same, also accepting 5 (the player's own cell), with no memory.
[[nodiscard]] bool get_any_direction(const char* prompt, int& direction);

// The wizard-mode confirmation, shared with the -w start-up option; true
// when wizard mode is now on.
bool confirm_wizard_mode();
