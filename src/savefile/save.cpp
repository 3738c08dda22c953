#include "savefile/save.h"

bool save_game() { return false; }
