// Traps and the hidden things of a level that the player may find.
#pragma once

// Shows what hides in the cell: a hidden trap becomes a visible one, a
// secret door a closed door keeping its lock. Anything else is left alone.
void reveal_trap(int row, int col);
