/*
 * Lays doors and stairs as records in the floor list, with the grid cell holding the record's
 * slot. Doors go through lay_door, which makes the item and sets the terrain before a caller
 * writes the special field for the broken, locked or stuck state. Stairs go through lay_stairs,
 * which clears the cell first.
 */
#include "world/doors.h"

#include <cstdint>

#include "objects/item.h"
#include "world/cave.h"
#include "world/floor_list.h"
#include "world/lists.h"
#include "world/random.h"

namespace {

// Lays a door of the given kind on floor of the given kind; the door's
// item, or none when the floor list is full.
item_record* lay_door(int row, int col, uint16_t kind, uint8_t feature) {
  cave_cell& cell = cave.grid[row][col];
  const int16_t slot = take_object_slot();
  if (slot == NO_OBJECT_SLOT) {
    cell.feature = FEAT_CORRIDOR;
    return nullptr;
  }
  // The cell should hold no object: its slot number is overwritten here without releasing the old
  // record.
  cell.object_slot = static_cast<uint8_t>(slot);
  make_item(lists.floor_item_list[slot], kind);
  cell.feature = feature;
  return &lists.floor_item_list[slot];
}

// The strength of a lock or of a jam: 11..20.
int16_t door_strength() { return static_cast<int16_t>(random_upto(10) + 10); }

bool lay_stairs(int row, int col, uint16_t kind) {
  // Deleted before a slot is taken: this frees room in a full list, and a release afterwards could
  // move the new record to another index.
  if (cave.grid[row][col].object_slot != 0) delete_floor_object(row, col);
  const int16_t slot = take_object_slot();
  if (slot == NO_OBJECT_SLOT) return false;
  cave.grid[row][col].object_slot = static_cast<uint8_t>(slot);
  make_item(lists.floor_item_list[slot], kind);
  return true;
}

}  // namespace

void place_open_door(int row, int col) { lay_door(row, col, KIND_OPEN_DOOR, FEAT_CORRIDOR); }

void place_broken_door(int row, int col) {
  if (item_record* door = lay_door(row, col, KIND_OPEN_DOOR, FEAT_CORRIDOR)) door->special = BROKEN_DOOR_VALUE;
}

void place_closed_door(int row, int col) { lay_door(row, col, KIND_CLOSED_DOOR, FEAT_BLOCKED); }

void place_locked_door(int row, int col) {
  if (item_record* door = lay_door(row, col, KIND_CLOSED_DOOR, FEAT_BLOCKED)) door->special = door_strength();
}

void place_stuck_door(int row, int col) {
  if (item_record* door = lay_door(row, col, KIND_CLOSED_DOOR, FEAT_BLOCKED))
    door->special = static_cast<int16_t>(-door_strength());
}

void place_secret_door(int row, int col) { lay_door(row, col, KIND_SECRET_DOOR, FEAT_BLOCKED); }

// One third each for the open, closed and secret groups. Of 36 doors, on average 9 are open, 3
// broken, 9 plainly closed, 1 stuck, 2 locked and 12 secret.
void place_random_door(int row, int col) {
  switch (random_upto(3)) {
    case 1:
      if (random_upto(4) == 1)
        place_broken_door(row, col);
      else
        place_open_door(row, col);
      break;
    case 2: {
      const int16_t u = random_upto(12);
      if (u > 3)
        place_closed_door(row, col);
      else if (u == 3)
        place_stuck_door(row, col);
      else
        place_locked_door(row, col);
      break;
    }
    default:
      place_secret_door(row, col);
      break;
  }
}

bool place_up_stairs(int row, int col) { return lay_stairs(row, col, KIND_UP_STAIR); }

bool place_down_stairs(int row, int col) { return lay_stairs(row, col, KIND_DOWN_STAIR); }
