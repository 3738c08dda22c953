// Doors and staircases: the fixed floor objects that level generation lays
// in the grid. Each placer takes a floor slot, points the cell at it, makes
// the item and sets the floor under it.
#pragma once

// A door's special field is its door value: positive is locked with that
// strength, negative is stuck, and 1 on an open door means broken.
constexpr int BROKEN_DOOR_VALUE = 1;

// Doors. Should the floor list have no slot left, the cell is left as an
// open doorway, so a passage never turns into a wall.
void place_open_door(int row, int col);
void place_broken_door(int row, int col);
void place_closed_door(int row, int col);
void place_locked_door(int row, int col);
void place_stuck_door(int row, int col);
void place_secret_door(int row, int col);
// Open or broken, closed, stuck or locked, or secret, by the door odds.
void place_random_door(int row, int col);

// Staircases replace whatever object lay in the cell and leave its floor
// as it is. False when no floor slot could be had.
bool place_up_stairs(int row, int col);
bool place_down_stairs(int row, int col);
