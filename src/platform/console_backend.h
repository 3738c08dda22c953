// What the console front shares with its two backends.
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

bool curses_open();
void curses_close();
void curses_refresh();
void curses_forget_shown();
bool curses_key_waiting();
int curses_read_key();
void curses_bell();
void curses_pause(int seconds);
void curses_suspend();
void curses_resume();
int curses_read_byte_suspended();
// Puts the terminal back from a signal handler, without touching the heap.
void curses_emergency_restore();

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
