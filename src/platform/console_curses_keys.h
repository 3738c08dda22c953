// The key side of the curses backend: the terminal's key codes, asked of
// curses, turned into the game's keys, and a reader that sleeps until a key
// or a signal comes.
#pragma once

// After the screen is set up with the keypad on: learns the codes curses
// gives the terminal's keys, teaches it the sequences its description
// lacks, and takes the window-change signal.
void curses_keys_open();
// Whether a key is there now (one that means something to the game).
bool curses_keys_waiting();
// Blocks, with the screen shown, for the next key or signal.
int curses_keys_read();
