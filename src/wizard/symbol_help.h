// The identify-symbol command: what a character on the map stands for, and
// the recall of every known kind of creature drawn with it.
#pragma once

// The line the help shows for a character, the player's own symbol giving
// the character's name and the vein line following the seam option.
const char* symbol_text(int key);
// Asks for a character and tells it; takes no game time.
void identify_symbol();
