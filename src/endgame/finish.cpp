/*
 * Ends the program: closing displays, a last save, the score, then the terminal is restored and
 * the process exits. The shared game record decides which steps run, so a run that ends before a
 * character is ready skips saving and scoring. A key prompt can lead into the same ending, and a
 * small helper formats today's date.
 */
#include "endgame/finish.h"

#include <cstdio>
#include <ctime>

#include "endgame/scores.h"
#include "frame/game.h"
#include "frame/interrupts.h"
#include "frame/terminal.h"
#include "platform/system.h"
#include "savefile/save.h"

void finish_game() {
  show_message(nullptr);
  flush_input();
  inhibit_signals();
  if (game.turn >= 0) {
    if (game.winner_flag) retire_winner();
    show_tombstone();
  }
  // Saves only if not already stored; a failed save is ignored and the score is still recorded.
  if (game.character_ready && !game.character_stored) (void)save_game();
  if (game.character_ready) {
    game.character_stored = 0;
    record_score();
    show_scores();
  }
  erase_line(23);
  restore_terminal();
  if (game.usage_at_exit) {
    std::fputs("Usage: quarn [-norsw] [savefile]\n", stdout);
    std::fflush(stdout);
  }
  platform_exit(0);
}

void wait_key_or_quit(int row) {
  prompt_text("[Press any key to continue, or Q to exit.]", row, 10);
  int key = read_key();
  erase_line(row);
  // Only a capital Q quits; any other key, q included, returns to the caller.
  if (key == 'Q') finish_game();
}

// The calendar words stay English whatever the locale, as on the stone.
void current_date_text(char* buffer) {
  static constexpr const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::time_t now = static_cast<std::time_t>(platform_time_now());
  std::tm local{};
  localtime_r(&now, &local);
  // Needs a buffer of at least 11 bytes: "Sat Jan  3" is ten characters plus the terminating null.
  // The remainders keep the indexes inside the arrays and the day within two digits.
  std::snprintf(buffer, 11, "%s %s %2d", days[local.tm_wday % 7], months[local.tm_mon % 12], local.tm_mday % 100);
}
