// Command keys: reading them (repeat counts, the ^ prefix, the original key
// set), the directions, and the small commands that need no Part of their
// own: stairs, resting, the message history, locating, saving, quitting.
#pragma once

#include <cstdint>

#include "player/turn.h"

// Reads the next command key as the turn loop does when nothing repeats:
// count entry, ^ prefix, translation of the original set. Returns the
// internal (roguelike) key, or a space for no command.
uint8_t read_command_key();
uint8_t translate_original_key(uint8_t key);

// The direction (keypad digit) of a move, run or tunnel key: h, H and
// Ctrl-H are all 4; 0 for any other key.
int command_direction(uint8_t key);

// The small commands of the command table.
void stairs_up_command();
void stairs_down_command();
// '.': stays in place and picks up; with a count above 1, rests instead.
void stay_command();
void rest_command();
void show_old_messages();
void locate_map();
void save_and_quit();
void quit_command();

// Asks for one of the eight directions (keypad digits, not 5); false when
// cancelled, which also makes the turn free.
[[nodiscard]] bool ask_direction(const char* prompt, int& direction);
// The same, also accepting 5 (the player's own cell), with no memory.
[[nodiscard]] bool get_any_direction(const char* prompt, int& direction);

// The wizard-mode confirmation, shared with the -w start-up option; true
// when wizard mode is now on.
bool confirm_wizard_mode();
