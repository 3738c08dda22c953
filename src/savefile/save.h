// Writing the game to its save file.
#pragma once

// Saves the whole game to save_file_path; false when it could not be written.
[[nodiscard]] bool save_game();
