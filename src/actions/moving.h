// One step of the player into a neighbouring cell and what it brings:
// attacking a monster there, walls, rubble and doors in the way, searching,
// the light of rooms, gold and objects picked up, traps and store entrances.
#pragma once

// Moves the player one step in a keypad direction (5 stays in place). With
// pickup false objects are left where they lie; gold is always taken.
void move_player(int direction, bool pickup);
// What happens with the object in the player's new cell.
void carry_here(int y, int x, bool pickup);
