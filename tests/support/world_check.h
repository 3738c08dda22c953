// Agreement between the grid, the player, the lists and the pack: the
// checks the soak runner makes before every key, shared with the save tests.
#pragma once

// nullptr when the world is sound, else what is wrong.
const char* world_fault();
