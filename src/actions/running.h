// Running: moving step after step in one direction until something of
// interest comes into view.
#pragma once

// The next step of a run in progress.
void run_step();
// Looking around after a step of a run onto (y, x), ending the run when
// something of interest is there.
void run_look(int y, int x);
// Ends a run, if one is in progress. Every way of ending a run goes
// through here.
void run_stop();
