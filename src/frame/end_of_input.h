// What the game does when its input ends. Before a character exists, or
// once it is stored, the game simply ends. During play every key then
// reads as ESC, so the command in hand unwinds and the level loop saves the
// game; should input keep ending inside a command that never stops asking,
// the game is saved on the spot (the panic save).
#pragma once

#include <cstdint>

#include "frame/game.h"

// The key reader's answer to an end of input it has counted in
// term.input_eof_count; returns only with the key to answer.
int answer_end_of_input();

// The level loop's part: after a level during which input ended, saves the
// game and ends the run.
void save_after_end_of_input();
