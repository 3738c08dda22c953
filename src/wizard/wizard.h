// The debugging commands open while wizard mode is on. Every one of them
// takes no game time.
#pragma once

// Ctrl-A: every cure, curses lifted from the equipment, and every drained
// statistic restored.
void cure_all_command();
// Ctrl-D: go to a level chosen by the repeat count or a prompt.
void go_to_level_command();
// Ctrl-G: as many objects as the repeat count (at least one) near the
// player.
void place_objects_command();
// '&': a sleeping monster next to the player.
void summon_command();
// '+': set the experience to the repeat count, or double it.
void gain_experience_command();
// Backslash: the wizard help file of the key set in use.
void wizard_help_command();
