// How the level grid and its lists tell the player what they did without
// knowing the screen: a message to show, a map cell or the whole map to draw
// again. The map view binds these to the terminal and to itself.
#pragma once

struct level_output_sink {
  void (*message)(const char* text);
  void (*redraw_cell)(int y, int x);
  void (*redraw_map)();
};

extern const level_output_sink level_output;
