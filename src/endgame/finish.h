// The single exit of the game.
#pragma once

[[noreturn]] void finish_game();
// Waits for a key under a prompt on row; Q leaves the game.
void wait_key_or_quit(int row);
void show_tombstone();
void retire_winner();
void current_date_text(char* buffer);  // at least 11 bytes
