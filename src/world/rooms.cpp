/*
 * Carves one room into the cave grid around a given centre by writing cell features and the
 * CELL_ROOM flag directly. Each builder picks its floor kind first, then lays floor and outer
 * wall; the inner-room and cross builders go on to add inner walls, doors, prizes, monsters and
 * traps. Later writes win, so doors and contents have to follow the walls they belong to. The
 * builders check no bounds, so the centre must leave 5 rows and 12 columns free on either side.
 * Sizes and choices come from the shared generator, which makes the order of the draws part of the
 * result.
 */
#include "world/rooms.h"

#include <cstdint>

#include "objects/item.h"
#include "player/player.h"
#include "world/cave.h"
#include "world/doors.h"
#include "world/floor_list.h"
#include "world/floor_objects.h"
#include "world/monster_list.h"
#include "world/random.h"

namespace {

// Deeper rooms are more often dark.
uint8_t room_floor() { return random_upto(25) < player.dungeon_level ? FEAT_DARK_FLOOR : FEAT_LIT_FLOOR; }

// illuminate_room skips cells without CELL_ROOM, so floor laid without the flag would not light up
// with its room. The feature is overwritten whatever it was, which lets one rectangle cut through
// the wall of another.
void set_floor(int y, int x, uint8_t floor) {
  cave.grid[y][x].feature = floor;
  cave.grid[y][x].flags |= CELL_ROOM;
}

void set_room_wall(int y, int x) {
  cave.grid[y][x].feature = FEAT_GRANITE;
  cave.grid[y][x].flags |= CELL_ROOM;
}

// Outer wall that leaves this room's floor alone, for shapes made of
// several rectangles.
void set_room_wall_around(int y, int x, uint8_t floor) {
  if (cave.grid[y][x].feature != floor) set_room_wall(y, x);
}

// Leaves the flags alone: inner walls go onto floor that set_floor has already marked CELL_ROOM.
void set_inner_wall(int y, int x) { cave.grid[y][x].feature = FEAT_INNER_WALL; }

void fill_floor(int top, int bottom, int left, int right, uint8_t floor) {
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) set_floor(y, x, floor);
}

void fill_inner_wall(int top, int bottom, int left, int right) {
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) set_inner_wall(y, x);
}

// The eight cells around (row, col).
void inner_ring(int row, int col) {
  for (int y = row - 1; y <= row + 1; ++y)
    for (int x = col - 1; x <= col + 1; ++x)
      if (y != row || x != col) set_inner_wall(y, x);
}

// One random rectangle of a plain room with its wall. With keep_floor the
// wall does not cut into floor an earlier rectangle laid.
void lay_rectangle(int row, int col, uint8_t floor, bool keep_floor) {
  // The rolls put the top 1 to 4 rows up, the bottom 1 to 3 rows down and the sides 1 to 11
  // columns out. The centre and its eight neighbours are therefore floor in every rectangle, and
  // rectangles around one centre always overlap.
  const int top = row - random_upto(4);
  const int bottom = row + random_upto(3);
  const int left = col - random_upto(11);
  const int right = col + random_upto(11);
  fill_floor(top, bottom, left, right, floor);
  // Runs one row past the floor at both ends, so the side walls supply the four corners; the loop
  // over x covers only the floor's own columns.
  for (int y = top - 1; y <= bottom + 1; ++y) {
    if (keep_floor) {
      // Earlier floor is recognised by its feature value alone, so the rectangles of one room must
      // share the same floor value.
      set_room_wall_around(y, left - 1, floor);
      set_room_wall_around(y, right + 1, floor);
    } else {
      set_room_wall(y, left - 1);
      set_room_wall(y, right + 1);
    }
  }
  for (int x = left; x <= right; ++x) {
    if (keep_floor) {
      set_room_wall_around(top - 1, x, floor);
      set_room_wall_around(bottom + 1, x, floor);
    } else {
      set_room_wall(top - 1, x);
      set_room_wall(bottom + 1, x);
    }
  }
}

// The one way into an inner room: a secret door in the middle of one of
// its four walls.
void inner_secret_door(int row, int col) {
  // The offsets match the inner walls that build_inner_room lays at row - 3, row + 3, col - 10 and
  // col + 10, and have to change with them.
  switch (random_upto(4)) {
    case 1: place_secret_door(row - 3, col); break;
    case 2: place_secret_door(row + 3, col); break;
    case 3: place_secret_door(row, col - 10); break;
    default: place_secret_door(row, col + 10); break;
  }
}

// A cell of the ring around the centre, chosen the way vault doors are:
// above, below, left, right.
void ring_door_cell(int row, int col, int& y, int& x) {
  // Only one coordinate moves off the centre, so the door never lands on a corner of the ring and
  // always faces the middle cell.
  y = row;
  x = col;
  switch (random_upto(4)) {
    case 1: y = row - 1; break;
    case 2: y = row + 1; break;
    case 3: x = col - 1; break;
    default: x = col + 1; break;
  }
}

void treasure_vault(int row, int col) {
  inner_secret_door(row, col);
  inner_ring(row, col);
  int y = 0;
  int x = 0;
  ring_door_cell(row, col, y, x);
  place_locked_door(y, x);
  // A roll of 3 to 10 gives an object, 2 a staircase down and 1 a staircase up.
  const int16_t prize = random_upto(10);
  if (prize > 2)
    put_object(row, col);
  else if (prize == 2)
    place_down_stairs(row, col);
  else
    place_up_stairs(row, col);
  vault_monsters(row, col, random_upto(3) + 2);
  // Three to five traps. Four rows reach past the inner walls at row - 3 and row + 3, so a trap
  // can also land in the passage around the inner room.
  vault_traps(row, col, 4, 10, random_upto(3) + 2);
}

void pillared_room(int row, int col) {
  inner_secret_door(row, col);
  fill_inner_wall(row - 1, row + 1, col - 1, col + 1);
  if (random_upto(2) == 1) {
    // One draw serves both sides and keeps them symmetrical: u of 1 puts the left pillar on col -
    // 6 to col - 4, u of 2 on col - 7 to col - 5.
    const int u = random_upto(2);
    fill_inner_wall(row - 1, row + 1, col - 5 - u, col - 3 - u);
    fill_inner_wall(row - 1, row + 1, col + 3 + u, col + 5 + u);
  }
  if (random_upto(3) != 1) return;
  // Two closets, left and right of the pillar, each with a secret door.
  for (int x = col - 5; x <= col + 5; ++x) {
    set_inner_wall(row - 1, x);
    set_inner_wall(row + 1, x);
  }
  // Closes the outer ends. Between them and the central pillar each closet is the single row from
  // two to four columns off the centre.
  set_inner_wall(row, col - 5);
  set_inner_wall(row, col + 5);
  // A roll of 1 gives row - 1 and a roll of 2 gives row + 1, so the door sits in the upper or
  // lower closet wall. It must come after those walls, which would overwrite it. Column col - 3
  // opens on a free cell even when a side pillar with u of 1 fills col - 4.
  place_secret_door(row - 3 + 2 * random_upto(2), col - 3);
  place_secret_door(row - 3 + 2 * random_upto(2), col + 3);
  if (random_upto(3) == 1) put_object(row, col - 2);
  if (random_upto(3) == 1) put_object(row, col + 2);
  vault_monsters(row, col - 2, random_upto(2));
  vault_monsters(row, col + 2, random_upto(2));
}

void maze_room(int row, int col) {
  inner_secret_door(row, col);
  // Fills the whole inside of the inner room like a chessboard: cells with an odd coordinate sum
  // become wall, so the open cells touch only at their corners.
  for (int y = row - 2; y <= row + 2; ++y)
    for (int x = col - 9; x <= col + 9; ++x)
      if ((y + x) % 2 != 0) set_inner_wall(y, x);
  vault_monsters(row, col - 5, random_upto(3));
  vault_monsters(row, col + 5, random_upto(3));
  // About half the cells tried here are wall, so the retries in vault_traps matter more than in
  // the other rooms.
  vault_traps(row, col - 3, 2, 8, random_upto(3));
  vault_traps(row, col + 3, 2, 8, random_upto(3));
  for (int i = 0; i < 3; ++i) objects_near(row, col, 1);
}

void four_small_rooms(int row, int col) {
  // The two walls cross at the centre and split the inside into four closets of 2 rows by 9
  // columns.
  fill_inner_wall(row - 2, row + 2, col, col);
  fill_inner_wall(row, row, col - 9, col + 9);
  if (random_upto(2) == 1) {
    // One draw is mirrored into four doors. With t of 4 they stand at col - 4 and col + 4 in the
    // upper and the lower wall, one for each closet.
    const int t = random_upto(10);
    place_secret_door(row - 3, col - t);
    place_secret_door(row - 3, col + t);
    place_secret_door(row + 3, col - t);
    place_secret_door(row + 3, col + t);
  } else {
    // The same mirroring in the side walls: t of 2 gives doors at row - 2 and row + 2 on both
    // sides.
    const int t = random_upto(3);
    place_secret_door(row + t, col - 10);
    place_secret_door(row - t, col - 10);
    place_secret_door(row + t, col + 10);
    place_secret_door(row - t, col + 10);
  }
  objects_near(row, col, random_upto(2) + 2);
  vault_monsters(row + 2, col - 4, random_upto(2));
  vault_monsters(row + 2, col + 4, random_upto(2));
  vault_monsters(row - 2, col - 4, random_upto(2));
  vault_monsters(row - 2, col + 4, random_upto(2));
}

void cross_vault(int row, int col) {
  inner_ring(row, col);
  int y = 0;
  int x = 0;
  ring_door_cell(row, col, y, x);
  place_secret_door(y, x);
  put_object(row, col);
  vault_monsters(row, col, random_upto(2) + 2);
  vault_traps(row, col, 4, 4, random_upto(3) + 1);
}

// A box of inner walls around the crossing, or a plus, or a lone pillar.
void cross_centre_walls(int row, int col) {
  if (random_upto(3) == 1) {
    // These eight cells flank the mouths of the four arms and leave a one-cell gap in the middle
    // of each. The granite corners of the cross, two rows and two columns off the centre, complete
    // the box.
    set_inner_wall(row - 1, col - 2);
    set_inner_wall(row + 1, col - 2);
    set_inner_wall(row - 1, col + 2);
    set_inner_wall(row + 1, col + 2);
    set_inner_wall(row - 2, col - 1);
    set_inner_wall(row - 2, col + 1);
    set_inner_wall(row + 2, col - 1);
    set_inner_wall(row + 2, col + 1);
    if (random_upto(3) == 1) {
      // Fills the four gaps with secret doors; on the other two rolls the box stays open.
      place_secret_door(row, col - 2);
      place_secret_door(row, col + 2);
      place_secret_door(row - 2, col);
      place_secret_door(row + 2, col);
    }
  } else if (random_upto(3) == 1) {
    set_inner_wall(row, col);
    set_inner_wall(row - 1, col);
    set_inner_wall(row + 1, col);
    set_inner_wall(row, col - 1);
    set_inner_wall(row, col + 1);
  } else if (random_upto(3) == 1) {
    set_inner_wall(row, col);
  }
}

}  // namespace

void build_plain_room(int row, int col) {
  // With level 10, rolls 1 to 9 of 25 give dark floor. On level 1 no room is dark, and from level
  // 26 on every room is.
  const uint8_t floor = room_floor();
  lay_rectangle(row, col, floor, false);
}

void build_overlapping_rooms(int row, int col) {
  const uint8_t floor = room_floor();
  // Two or three rectangles.
  const int count = 1 + random_upto(2);
  for (int i = 0; i < count; ++i) lay_rectangle(row, col, floor, true);
}

void build_inner_room(int row, int col) {
  const uint8_t floor = room_floor();
  // A fixed size: floor to 4 rows and 11 columns from the centre, inside an outer wall one cell
  // further out.
  fill_floor(row - 4, row + 4, col - 11, col + 11, floor);
  for (int y = row - 5; y <= row + 5; ++y) {
    set_room_wall(y, col - 12);
    set_room_wall(y, col + 12);
  }
  for (int x = col - 11; x <= col + 11; ++x) {
    set_room_wall(row - 5, x);
    set_room_wall(row + 5, x);
  }
  // The inner wall stands one cell inside the edge of the floor, leaving a passage one cell wide
  // around an inside of 5 rows by 19 columns.
  for (int y = row - 3; y <= row + 3; ++y) {
    set_inner_wall(y, col - 10);
    set_inner_wall(y, col + 10);
  }
  for (int x = col - 9; x <= col + 9; ++x) {
    set_inner_wall(row - 3, x);
    set_inner_wall(row + 3, x);
  }
  switch (random_upto(5)) {
    case 1:
      inner_secret_door(row, col);
      vault_monsters(row, col, 1);
      break;
    case 2: treasure_vault(row, col); break;
    case 3: pillared_room(row, col); break;
    case 4: maze_room(row, col); break;
    default: four_small_rooms(row, col); break;
  }
}

void build_cross_room(int row, int col) {
  const uint8_t floor = room_floor();
  // The upright arm reaches 3 or 4 rows from the centre. Its walls are set outright, since no
  // other floor of this room exists yet.
  const int h = random_upto(2);
  fill_floor(row - h - 2, row + h + 2, col - 1, col + 1, floor);
  for (int y = row - h - 3; y <= row + h + 3; ++y) {
    set_room_wall(y, col - 2);
    set_room_wall(y, col + 2);
  }
  for (int x = col - 1; x <= col + 1; ++x) {
    set_room_wall(row - h - 3, x);
    set_room_wall(row + h + 3, x);
  }
  // The level arm reaches 3 to 11 columns from the centre, and its floor cuts through the side
  // walls of the upright arm.
  const int w = random_upto(9);
  fill_floor(row - 1, row + 1, col - w - 2, col + w + 2, floor);
  for (int y = row - 2; y <= row + 2; ++y) {
    set_room_wall_around(y, col - w - 3, floor);
    set_room_wall_around(y, col + w + 3, floor);
  }
  // These rows cross the upright arm at col - 1 to col + 1. Sparing the floor there keeps the arm
  // open; a plain set_room_wall would seal it off.
  for (int x = col - w - 2; x <= col + w + 2; ++x) {
    set_room_wall_around(row - 2, x, floor);
    set_room_wall_around(row + 2, x, floor);
  }
  switch (random_upto(4)) {
    case 1: fill_inner_wall(row - 1, row + 1, col - 1, col + 1); break;
    case 2: cross_vault(row, col); break;
    case 3: cross_centre_walls(row, col); break;
    default: break;
  }
}

void vault_monsters(int row, int col, int n) {
  for (int i = 0; i < n; ++i) {
    // Copied anew for each monster, so every call starts from the centre whatever summon_near does
    // to its arguments.
    int16_t y = static_cast<int16_t>(row);
    int16_t x = static_cast<int16_t>(col);
    summon_near(y, x, true);
  }
}

void vault_traps(int row, int col, int dy, int dx, int n) {
  for (int i = 0; i < n; ++i) {
    // A trap gets six tries at a free cell and is dropped if they fail, so fewer than n may be
    // laid.
    for (int tries = 0; tries < 6; ++tries) {
      // With dy of 4 the roll is 1 to 9 and the row runs from row - 4 to row + 4. The cell is read
      // without a bounds check, so the whole area must lie on the grid.
      const int y = row - dy - 1 + random_upto(static_cast<int16_t>(2 * dy + 1));
      const int x = col - dx - 1 + random_upto(static_cast<int16_t>(2 * dx + 1));
      const cave_cell& cell = cave.grid[y][x];
      // The slot test keeps a trap from replacing an object that already lies in the cell.
      if (cell.feature >= FEAT_DARK_FLOOR && cell.feature <= FEAT_BLOCKED && cell.object_slot == 0) {
        put_trap(y, x, static_cast<int16_t>(random_upto(TRAP_KIND_COUNT) - 1));
        break;
      }
    }
  }
}
