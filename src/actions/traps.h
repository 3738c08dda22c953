// Setting off what lies in a cell the player walks into: traps, store
// entrances, and the traps of a chest; and showing a hidden trap or door.
#pragma once

// The trap or store entrance in the cell the player has just entered.
void spring_trap(int y, int x);
// The traps of the chest in a cell, when it is opened or a disarming goes
// badly wrong.
void spring_chest_trap(int y, int x);

// Shows what hides in the cell: a hidden trap becomes a visible one, a
// secret door a closed door keeping its lock. Anything else is left alone.
void reveal_trap(int row, int col);
