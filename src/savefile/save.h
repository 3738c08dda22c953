// Saving the game: the retrying save with its questions, and one attempt
// at writing the save file.
#pragma once

#include <cstdint>

#include "frame/game.h"
#include "savefile/byte_stream.h"

// Saves to game.save_file_path, asking for another name or for the deletion of
// the old file while the save fails; false only when the player gives up
// with ESC.
[[nodiscard]] bool save_game();
// One attempt. A game is written at most once: after a success every call
// returns true at once.
[[nodiscard]] bool write_save_file(const char* path);
// The encoded file of the game as it is now: header and body.
void build_save_file();

// Said when the system cannot take the save file's name.
inline constexpr const char* SAVE_NAME_TOO_LONG = "Savefile name is too long for this system.";
