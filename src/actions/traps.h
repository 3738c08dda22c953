// Setting off what lies in a cell the player walks into: traps, store
// entrances, and the traps of a chest.
#pragma once

// The trap or store entrance in the cell the player has just entered.
void spring_trap(int y, int x);
// The traps of the chest in a cell, when it is opened or a disarming goes
// badly wrong.
void spring_chest_trap(int y, int x);
