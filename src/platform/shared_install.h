// A shared installation: one score file for every player of the machine,
// written through the installation's group, which the game holds only for
// the moment it takes to open that file.
#pragma once

// The score file fixed when the game was built for a shared installation,
// or nullptr in a plain one.
const char* shared_score_file_path();

// In a shared installation: opens the score file for reading and writing
// with the group right the program was installed with, then gives that
// right up for good (real, effective and saved group all become the
// player's own). Must come before anything else the game does. False when
// the file could not be opened or the right not given up; true in a plain
// installation, where it does nothing.
[[nodiscard]] bool open_shared_score_file();

// The descriptor opened above, or -1 (a plain installation, or not opened).
int shared_score_descriptor();
