// Placing objects, gold, traps and rubble on the level: one on a given
// cell, a number scattered over the level, or a few round a cell.
#pragma once

#include <cstdint>

void put_trap(int row, int col, int16_t n);
void put_rubble(int row, int col);
void put_gold(int row, int col);
// A new object for the depth, enchanted as treasure is.
void put_object(int row, int col);

// The cells scatter_objects may choose.
enum class floor_cells { room_floor, corridor, any_floor };
// What scatter_objects places.
enum class scatter_kind { trap, rubble, gold, object };
void scatter_objects(floor_cells cells, scatter_kind what, int count);
void objects_near(int row, int col, int count);
