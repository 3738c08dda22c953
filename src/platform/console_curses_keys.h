// The key side of the curses backend: a reader that sleeps until a key or
// a signal comes, reads what the terminal sent in one go and decodes it
// with the shared table of sequences, asking curses for the code of any
// other sequence the terminal's description names.
#pragma once

// After the screen is set up with the keypad on (which puts the terminal
// in application mode): learns the codes curses gives the terminal's keys
// and takes the window-change signal.
void curses_keys_open();
// Whether a key is there now (one that means something to the game).
bool curses_keys_waiting();
// Blocks, with the screen shown, for the next key or signal.
int curses_keys_read();
