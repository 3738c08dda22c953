// The lists of pack and equipment drawn over the map, one item a line from
// row 1 down, placed as far right as their longest line allows. The
// inventory command and the stores show them.
#pragma once

constexpr int LIST_TEXT_SIZE = 128;  // room for one line of a list or its prompt

// Lists pack slots first..last (those the mask marks, when one is given;
// the mask is indexed by pack slot) on rows 1, 2, ... with weights when
// asked, never starting right of column. Returns the column used.
int show_pack(int first, int last, bool weights, int column, const bool* mask);
// Lists the used equipment places the same way and clears the line after.
int show_equipment(bool weights, int column);
