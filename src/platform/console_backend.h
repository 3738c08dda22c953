// What the console front shares with its backends: the headless one, and
// the display of this build (curses on a terminal, or the browser page),
// chosen at build time.
#pragma once

#include <cstdint>

#include "platform/console.h"

struct console_cell {
  uint8_t ch;
  uint8_t attr;
};

struct console_screen {
  console_cell cells[SCREEN_ROWS][SCREEN_COLS];
  int cursor_row = 0;
  int cursor_col = 0;
};

// The screen as the game drew it; backends show it.
extern console_screen console_memory;
// The game draws in colour (console_want_colour).
extern bool console_colour_wanted;

// Which display this build has.
extern const console_backend display_backend;

bool display_open();
void display_close();
void display_refresh();
void display_forget_shown();
bool display_key_waiting();
int display_read_key();
void display_bell();
void display_pause(int seconds);
void display_suspend();
void display_resume();
int display_read_byte_suspended();

// A headless process reads its keys from QUARN_KEYS or standard input;
// in-process users fill the queue themselves.
bool headless_open(bool for_process);
void headless_close();
bool headless_key_waiting();
int headless_read_key();
// What the headless backend does whenever a key is asked for, also when a
// replay supplies the key: the key hook, and the screen kept for the dump.
void headless_note_key_asked();
void headless_bell();
