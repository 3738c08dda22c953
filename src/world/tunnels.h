// The wandering tunnels that join the rooms of a dungeon level, and the
// doors laid where tunnels meet.
#pragma once

#include <cstdint>

struct grid_point {
  int16_t row;
  int16_t col;
};

// Where one tunnel ran into another: shared by all tunnels of a level, and
// looked at for junction doors once the rock is filled in.
constexpr int DOOR_CANDIDATE_SLOTS = 100;
struct door_candidate_list {
  int count;
  grid_point cells[DOOR_CANDIDATE_SLOTS];
};

// Per tunnel, the cells to become corridor and the room walls pierced;
// further entries are dropped.
constexpr int TUNNEL_LIST_SLOTS = 1000;
// A tunnel gives up after this many steps.
constexpr int TUNNEL_STEP_LIMIT = 2000;

// Digs from (r1, c1) toward (r2, c2), wandering now and then, piercing room
// walls and stopping early once it has joined an older corridor far enough
// from its start.
void dig_tunnel(int r1, int c1, int r2, int c2, door_candidate_list& candidates);

// A corridor cell squeezed between two walls, with corridor around it.
bool between_walls(int r, int c);
// Maybe puts a door on a corridor cell next to a junction. A cell that
// already holds an object (a door of the doorway) keeps it.
void try_junction_door(int r, int c);
