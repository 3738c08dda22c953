#include "player/hooks.h"

#include "player/player.h"
#include "player/turn.h"
#include "world/view.h"

void maintain_stores_hook() {}

void search_around_hook(int y, int x, int chance) {}
void spring_trap_hook(int y, int x) {}
void spring_chest_trap_hook(int y, int x) {}

// Without the running rules a run has nowhere to go: it ends at once.
void run_step_hook() { run_stop_hook(); }
void run_look_hook(int y, int x) {}
// Ending a run is the same whatever the rules of running: the lamp light
// and the player's symbol are drawn again.
void run_stop_hook() {
  if (running == 0) return;
  running = 0;
  shift_player_light(player_row, player_col, player_row, player_col);
}
