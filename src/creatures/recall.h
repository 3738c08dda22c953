// Monster recall: what the player remembers of a kind of creature, told
// as a paragraph of English on the screen.
#pragma once

#include <cstdint>

#include "creatures/memory.h"


// Whether the recall of the kind has anything to tell: always in wizard
// mode, otherwise once anything about it has been seen.
bool anything_known(int kind);
// Writes the recall of the kind from screen row 0 down and waits at
// "--pause--"; returns the key pressed there. The caller saves and
// restores the screen around it. In wizard mode the text tells everything,
// and the memory is left exactly as it was.
int recall_creature(int kind);
// Adds text to the current line; a newline, or a full line, writes it out
// at the current row, broken at its last blank.
void recall_write(const char* text);
