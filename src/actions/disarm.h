// Disarming a visible trap, or the traps of a chest, in the next cell.
#pragma once

#include <cstdint>

// The disarming skill as it stands now: the lock-picking skill, cut tenfold
// by blindness or darkness, by confusion and by hallucination.
int32_t disarm_skill_now();

// Asks a direction and tries to disarm what lies there. Success gives the
// experience of the trap (and steps onto its cell) or of the chest; a bad
// failure sets the traps off; an ordinary one keeps the repeat count.
void disarm_command();
