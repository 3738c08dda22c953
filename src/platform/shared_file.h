// A file that several players' games update at once (the score file): it
// is locked while read or changed, and replaced whole so that a game
// killed in the middle of an update never leaves it damaged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

// Opens a regular file (modes as fopen's "rb" and "r+b") and locks it,
// shared or exclusive. A writer that replaced the file while this one
// waited for the lock leaves it locking a file no longer in place; then
// the file is opened and locked again, so the lock always holds the file
// that is there. nullptr when the file cannot be opened.
std::FILE* open_locked_file(const char* path, const char* mode, bool exclusive);

// Reads the whole of an open file from its start.
[[nodiscard]] bool read_whole_file(std::FILE* f, std::vector<uint8_t>& data);

// Replaces the contents of path, held open and locked as f, with data. The
// new contents go to a temporary file beside it, which is synced, given
// the old file's permissions and renamed over it; the directory is synced.
// Where no file can be made in the directory, the changed bytes from
// offset `from` on are written in place instead, in one pass, and synced.
// False when neither worked.
[[nodiscard]] bool replace_locked_file(std::FILE* f, const char* path, const std::vector<uint8_t>& data,
                                       std::size_t from);
