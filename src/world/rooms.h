// The rooms of a dungeon level, each built around the centre of its block:
// plain rooms, overlapping rooms, rooms with an inner room (vaults,
// pillars, mazes, four closets) and cross-shaped rooms.
#pragma once

void build_plain_room(int row, int col);
void build_overlapping_rooms(int row, int col);
void build_inner_room(int row, int col);
void build_cross_room(int row, int col);

// n sleeping monsters summoned around (row, col), each from the centre.
void vault_monsters(int row, int col, int n);
// n traps on open floor within dy rows and dx columns of (row, col).
void vault_traps(int row, int col, int dy, int dx, int n);
