// Aiming wands.
#pragma once

// The aim command: picks a charged wand, asks the direction, tests the
// device skill and fires the wand's effect along the line.
void aim_command();
