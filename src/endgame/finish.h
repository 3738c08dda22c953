// The single exit of the game.
#pragma once

[[noreturn]] void finish_game();
void show_tombstone();
void retire_winner();
void current_date_text(char* buffer);  // at least 11 bytes
