#include "frame/interrupts.h"

#include <csignal>
#include <cstdio>

#include "endgame/finish.h"
#include "frame/game.h"
#include "frame/terminal.h"
#include "player/turn.h"
#include "platform/signals.h"
#include "platform/system.h"
#include "savefile/save.h"

namespace {
constexpr int IGNORED_SIGNAL_LIMIT = 10;

void count_ignored_signal(int sig) {
  ++interrupts.ignored_signal_count;
  // Past the limit the next such signal ends the program outright.
  if (interrupts.ignored_signal_count <= IGNORED_SIGNAL_LIMIT) return;
  if (sig == SIGINT)
    leave_interrupt_to_system();
  else
    std::signal(sig, SIG_DFL);
}

void write_panic_lines() {
  put_text("OH NO!!!!!!  A gruesome software bug LEAPS out at you. There is NO defense!", 23, 0);
}

void set_panic_cause() {
  char cause[DEATH_CAUSE_SIZE];
  std::snprintf(cause, sizeof cause, "(panic save %d)", static_cast<int>(signal_status::arith_error));
  set_death_cause(cause);
}

}  // namespace

void install_interrupt_handlers() {
  install_platform_signal_handlers();
}

void inhibit_signals() {
  if (interrupts.signal_state == signal_status::armed) interrupts.signal_state = signal_status::inhibited;
}

void allow_signals() {
  if (interrupts.signal_state == signal_status::inhibited) interrupts.signal_state = signal_status::armed;
}

void allow_signals_after_file_work() {
  // A Ctrl-C that came while the file was written or read is counted, not
  // acted on.
  if (take_interrupt_request()) count_ignored_signal(SIGINT);
  allow_signals();
}

void on_interrupt_signal() {
  if (interrupts.signal_state != signal_status::armed) {
    count_ignored_signal(SIGINT);
    return;
  }
  interrupts.signal_state = signal_status::interrupt;
  if (game.over) {
    std::signal(SIGINT, SIG_IGN);
  } else if (game.character_stored || !game.character_ready) {
    set_death_cause("Abortion");
  } else {
    // The question must not acknowledge a message waiting at "-more-": the
    // game is still waiting there and the prompt comes back on a no.
    const bool was_waiting = term.waiting_at_more;
    const bool was_pending = term.message_pending;
    term.message_pending = 0;
    const bool yes = ask_yes_no("Really commit *Suicide*?");
    term.waiting_at_more = was_waiting;
    if (yes) {
      set_death_cause("Interrupting");
    } else {
      if (game.turn > 0) interrupt_activity(true, false);
      erase_line(0);
      interrupts.signal_state = signal_status::armed;
      // Too many held-off signals may have left Ctrl-C to the system.
      install_interrupt_handlers();
      if (term.waiting_at_more) {
        put_text(" -more-", 0, 0);
        term.message_pending = was_pending;
      }
      return;
    }
  }
  console_clear_to_eol(0, 0);
  put_text("Interrupt!", 0, 0);
  game.over = 1;
  finish_game();
}

void on_arith_error_signal() {
  if (interrupts.signal_state != signal_status::armed) {
    count_ignored_signal(SIGFPE);
    return;
  }
  interrupts.signal_state = signal_status::arith_error;
  write_panic_lines();
  if (!game.over && !game.character_stored && game.character_ready) {
    game.panic_saved = 1;
    console_clear_to_eol(0, 0);
    put_text("Your guardian angel is trying to save you.", 0, 0);
    set_panic_cause();
    if (!save_game()) {
      set_death_cause("software bug");
      game.over = 1;
      game.turn = -1;
    }
  } else {
    game.over = 1;
    // Only a character that exists has a file to write.
    if (game.character_ready) (void)write_save_file(game.save_file_path);
  }
  restore_terminal();
  platform_exit(1);
}
