/*
 * Digs a tunnel as a biased walk over the cave grid and afterwards decides on doors. During the
 * walk new corridor cells and pierced walls are only listed; they are written to the grid once it
 * ends, so a tunnel does not mistake its own path for an older corridor. Junctions go into a list
 * the caller owns, and try_junction_door tests single cells later.
 */
#include "world/tunnels.h"

#include <cstdlib>

#include "world/cave.h"
#include "world/doors.h"
#include "world/random.h"

namespace {

struct step {
  int dr;
  int dc;
};

int sign_of(int value) { return (value > 0) - (value < 0); }

// Straight toward the target along one axis; a diagonal offset chooses its
// axis at random.
step toward_direction(int r1, int c1, int r2, int c2) {
  // Zero on both axes means the target is reached; otherwise exactly one axis is kept, so tunnels
  // never step diagonally.
  step d{sign_of(r2 - r1), sign_of(c2 - c1)};
  if (d.dr != 0 && d.dc != 0) {
    if (random_upto(2) == 1)
      d.dr = 0;
    else
      d.dc = 0;
  }
  return d;
}

step random_direction() {
  switch (random_upto(4)) {
    case 1: return {-1, 0};
    case 2: return {1, 0};
    case 3: return {0, -1};
    default: return {0, 1};
  }
}

// One wander in nine, else back toward the target.
step new_direction(int r, int c, int r2, int c2) {
  if (random_upto(9) == 1) return random_direction();
  return toward_direction(r, c, r2, c2);
}

struct cell_list {
  int count;
  grid_point cells[TUNNEL_LIST_SLOTS];
};

void add_cell(cell_list& list, int r, int c) {
  // A full list drops the cell, which then stays as it was on the grid.
  if (list.count < TUNNEL_LIST_SLOTS) list.cells[list.count++] = {static_cast<int16_t>(r), static_cast<int16_t>(c)};
}

void add_candidate(door_candidate_list& list, int r, int c) {
  if (list.count < DOOR_CANDIDATE_SLOTS) list.cells[list.count++] = {static_cast<int16_t>(r), static_cast<int16_t>(c)};
}

// The wall cells around a pierced point are marked so the tunnel cannot
// pierce the same room right beside it, and the room's corners stay whole.
void mark_pierced_wall(int r, int c) {
  for (int y = r - 1; y <= r + 1; ++y)
    for (int x = c - 1; x <= c + 1; ++x)
      if (cell_in_bounds(y, x) && cave.grid[y][x].feature == FEAT_GRANITE) cave.grid[y][x].feature = FEAT_TUNNEL_WALL;
}

}  // namespace

// Appends to candidates without resetting it, so the caller must set its count before the first
// tunnel.
void dig_tunnel(int r1, int c1, int r2, int c2, door_candidate_list& candidates) {
  cell_list corridor;
  cell_list pierced;
  corridor.count = 0;
  pierced.count = 0;
  const int start_r = r1;
  const int start_c = c1;
  int r = r1;
  int c = c1;
  step d = toward_direction(r, c, r2, c2);
  int loops = 0;
  bool joined = false;  // the last step already noted a junction
  bool stop = false;
  while ((r != r2 || c != c2) && !stop) {
    if (++loops > TUNNEL_STEP_LIMIT) stop = true;
    // Rolls 71 to 100 choose a new direction, so about three steps in ten turn or re-aim.
    if (random_upto(100) > 70) d = new_direction(r, c, r2, c2);
    int nr = r + d.dr;
    int nc = c + d.dc;
    while (!cell_in_bounds(nr, nc)) {
      d = new_direction(r, c, r2, c2);
      nr = r + d.dr;
      nc = c + d.dc;
    }
    switch (cave.grid[nr][nc].feature) {
      case FEAT_NOTHING:
        add_cell(corridor, nr, nc);
        joined = false;
        r = nr;
        c = nc;
        break;
      // The tunnel stays where it is and only the step count grows, until a later roll turns it
      // away.
      case FEAT_TUNNEL_WALL:
        break;
      case FEAT_GRANITE:
        r = nr;
        c = nc;
        add_cell(pierced, r, c);
        mark_pierced_wall(r, c);
        break;
      case FEAT_CORRIDOR:
      case FEAT_BLOCKED:
        r = nr;
        c = nc;
        // The flag is cleared only on fresh rock, so following an older corridor for ten cells
        // notes one candidate, not ten.
        if (!joined) {
          add_candidate(candidates, r, c);
          joined = true;
        }
        // Eleven rows or columns from the start, the tunnel ends here on 85 rolls in 100; nearer,
        // it goes on. The roll is made either way.
        if (random_upto(100) > 15 && (std::abs(r - start_r) > 10 || std::abs(c - start_c) > 10)) stop = true;
        break;
      default:
        r = nr;
        c = nc;
        break;
    }
  }
  for (int i = 0; i < corridor.count; ++i) cave.grid[corridor.cells[i].row][corridor.cells[i].col].feature = FEAT_CORRIDOR;
  for (int i = 0; i < pierced.count; ++i) {
    const grid_point p = pierced.cells[i];
    if (cave.grid[p.row][p.col].feature != FEAT_TUNNEL_WALL) continue;
    // Rolls 1 to 24 give a door, the rest an open gap.
    if (random_upto(100) < 25)
      place_random_door(p.row, p.col);
    else
      cave.grid[p.row][p.col].feature = FEAT_CORRIDOR;
  }
}

bool between_walls(int r, int c) {
  // Returning here also skips the reads of the four neighbours, which must lie on the grid.
  if (corridors_around(r, c) <= 2) return false;
  const bool walls_above_below =
      cave.grid[r - 1][c].feature >= FEAT_MIN_WALL && cave.grid[r + 1][c].feature >= FEAT_MIN_WALL;
  const bool walls_left_right =
      cave.grid[r][c - 1].feature >= FEAT_MIN_WALL && cave.grid[r][c + 1].feature >= FEAT_MIN_WALL;
  return walls_above_below || walls_left_right;
}

void try_junction_door(int r, int c) {
  if (cave.grid[r][c].feature != FEAT_CORRIDOR) return;
  // The roll comes first and is made for every corridor cell; testing the walls before it would
  // change the sequence of draws.
  if (random_upto(100) > 15 && between_walls(r, c) && cave.grid[r][c].object_slot == 0) place_random_door(r, c);
}
