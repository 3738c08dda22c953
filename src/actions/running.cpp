#include "actions/running.h"

#include "player/player.h"
#include "player/turn.h"
#include "world/view.h"

void run_step() { run_stop(); }

void run_look(int, int) {}

// The lamp light and the player's symbol, hidden while running, are drawn
// again.
void run_stop() {
  if (running == 0) return;
  running = 0;
  shift_player_light(player_row, player_col, player_row, player_col);
}
