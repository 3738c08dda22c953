// Links from the turn loop and the player's moves to rules that are not
// written yet: the stores' turnover, searching, traps and running. Each
// stands in for one routine and is wired to it when that routine lands;
// until then it does nothing, or the least that keeps a game consistent.
#pragma once

// Wired to the turnover of all six stores.
void maintain_stores_hook();

// Wired to the search of the 3 x 3 block around a cell.
void search_around_hook(int y, int x, int chance);
// Wired to setting off the trap or entering the store entrance in a cell.
void spring_trap_hook(int y, int x);
// Wired to the traps of the chest in a cell.
void spring_chest_trap_hook(int y, int x);

// Wired to running: the next step of a run, looking around after a step,
// and ending it.
void run_step_hook();
void run_look_hook(int y, int x);
void run_stop_hook();
