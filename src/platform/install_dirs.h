// Where an installed game keeps its shared files: help pages, news, the
// sample configuration and the score file.
#pragma once

#include <cstdio>
#include <string>

// The data directory of this installation, ending in '/', or empty when
// there is none: the directory beside the running program where the
// installation put it, else the one chosen when the game was built.
std::string installed_data_dir();
// Opens a regular file by name in the current directory, else in the
// data directory; directory receives the prefix used (empty for the
// current directory).
std::FILE* open_game_file(const char* name, const char* mode, std::string& directory);
