#include "frame/interrupts.h"

#include <csignal>

#include "endgame/finish.h"
#include "frame/game.h"
#include "frame/terminal.h"
#include "player/turn.h"
#include "platform/signals.h"

int16_t signal_state = -1;
int16_t ignored_signal_count = 0;

namespace {
constexpr int16_t SIGNAL_INTERRUPT = 2;
constexpr int IGNORED_SIGNAL_LIMIT = 10;
}  // namespace

void reset_interrupt_state() {
  signal_state = -1;
  ignored_signal_count = 0;
}

void install_interrupt_handlers() { install_platform_signal_handlers(); }

void inhibit_signals() {
  if (signal_state == -1) signal_state = 0;
}

void allow_signals() {
  if (signal_state == 0) signal_state = -1;
}

void on_interrupt_signal() {
  if (signal_state != -1) {
    ++ignored_signal_count;
    // Past the limit the next Ctrl-C ends the program outright.
    if (ignored_signal_count > IGNORED_SIGNAL_LIMIT) leave_interrupt_to_system();
    return;
  }
  signal_state = SIGNAL_INTERRUPT;
  if (game_over) {
    std::signal(SIGINT, SIG_IGN);
  } else if (character_stored || !character_ready) {
    set_death_cause("Abortion");
  } else if (ask_yes_no("Really commit *Suicide*?")) {
    set_death_cause("Interrupting");
  } else {
    if (game_turn > 0) interrupt_activity(true, false);
    erase_line(0);
    signal_state = -1;
    // Too many held-off signals may have left Ctrl-C to the system.
    install_interrupt_handlers();
    if (waiting_at_more) put_text(" -more-", 0, 0);
    return;
  }
  console_clear_to_eol(0, 0);
  put_text("Interrupt!", 0, 0);
  game_over = 1;
  finish_game();
}
