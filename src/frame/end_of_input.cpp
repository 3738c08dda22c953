#include "frame/end_of_input.h"

#include "endgame/finish.h"
#include "frame/game.h"
#include "frame/terminal.h"
#include "player/turn.h"
#include "savefile/save.h"

namespace {

constexpr int END_OF_INPUT_LIMIT = 100;

}  // namespace

int answer_end_of_input() {
  if (!game.character_ready || game.character_stored) finish_game();
  interrupt_activity(true, false);
  // A panic save in progress asks its own questions; they are answered
  // with ESC rather than starting another save.
  if (term.input_eof_count > END_OF_INPUT_LIMIT && !game.panic_save_running) {
    game.panic_save_running = 1;
    game.panic_saved = 1;
    set_death_cause("(end of input: panic saved)");
    if (!save_game()) {
      set_death_cause("panic: unexpected eof");
      game.over = 1;
    }
    finish_game();
  }
  return KEY_ESCAPE;
}

void save_after_end_of_input() {
  set_death_cause("(end of input: saved)");
  // The file keeps the cause; the score entry is an ordinary save's, so
  // that a later final entry replaces it.
  set_death_cause(save_game() ? "(saved)" : "unexpected eof");
  game.over = 1;
}
