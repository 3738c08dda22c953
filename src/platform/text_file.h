// Reading the game's text files line by line.
#pragma once

#include <cstdio>
#include <string>

// Reads one line without its line end (and without a trailing carriage
// return), keeping at most limit characters of it; the rest of a longer
// line is skipped. False at the end of the file.
bool read_text_line(std::FILE* f, std::string& line, std::size_t limit);
