// Setting off what lies in a cell the player walks into: traps, store
// entrances, and the traps of a chest; and the uncovering of hidden traps
// and secret doors.
#pragma once

// The trap or store entrance in the cell the player has just entered (by a
// move, never by a teleport). Its damage dice are rolled before anything
// else; a trap door or a falling rock may leave the player elsewhere.
void spring_trap(int y, int x);
// A hidden trap in the cell becomes visible and a secret door a closed door
// (its lock kept); both are drawn again. Anything else is left alone.
void reveal_trap(int y, int x);
// The traps of the chest in a cell, in a fixed order: strength needle,
// poison needle, gas, summoning runes, and last the explosion, which
// destroys the chest.
void spring_chest_trap(int y, int x);
