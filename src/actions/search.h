// Searching the cells around the player for hidden traps, secret doors and
// the traps of chests.
#pragma once

// One search roll over the 3 x 3 block centred on a cell, row by row, each
// cell found with the given chance in percent, cut tenfold by confusion,
// by blindness or darkness, and by hallucination. Every one of the nine
// cells draws, whatever it holds.
void search_around(int y, int x, int chance);
