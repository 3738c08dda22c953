// Searching the cells around the player for hidden traps and doors.
#pragma once

// One search roll over the 3 x 3 block centred on a cell, each cell found
// with the given chance in percent.
void search_around(int y, int x, int chance);
