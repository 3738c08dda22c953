#include "savefile/save.h"

// The save file format arrives with the save and restore commands; until
// then there is nothing to write, and saying so keeps callers honest.
bool save_game() { return false; }
