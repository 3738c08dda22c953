// Opening the game's outside files, and reading text files line by line.
#pragma once

#include <cstdio>
#include <string>

// Reads one line without its line end (and without a trailing carriage
// return), keeping at most limit characters of it; the rest of a longer
// line is skipped. False at the end of the file.
bool read_text_line(std::FILE* f, std::string& line, std::size_t limit);

// fopen for a file that must be a regular file: it is opened without
// waiting (a FIFO or device can never block the game) and anything that is
// not a regular file is refused as if it could not be opened. Modes "r",
// "rb", "r+" and "r+b".
std::FILE* open_regular_file(const char* path, const char* mode);
