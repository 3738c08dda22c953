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

// The same for a file the game holds open already (by descriptor, which
// stays open): a second handle on it, locked.
std::FILE* lock_open_file(int fd, bool exclusive);
// Unlocks and closes a file from open_locked_file or lock_open_file.
void close_locked_file(std::FILE* f);

// Reads the whole of an open file from its start.
[[nodiscard]] bool read_whole_file(std::FILE* f, std::vector<uint8_t>& data);

// The layout of a file of fixed-size records after a header, so that it can
// be changed in place one record at a time.
struct record_layout {
  std::size_t header;
  std::size_t record;
};

// Replaces the contents of path, held open and locked as f, whose contents
// are `before`, with `after`. `cleaned` lies between the two: `before` with
// the leftovers of an interrupted update removed (or `before` itself). The new contents go to a new file beside it,
// which is synced, given the old file's owner, group and mode and renamed
// over it; the directory is synced. Where no such file can be made (a
// directory players cannot write, an owner or group they cannot give), the
// file is changed in place (update_file_in_place). False when neither
// worked; in place, the change to `cleaned` is made first and on its own.
[[nodiscard]] bool replace_locked_file(std::FILE* f, const char* path, const std::vector<uint8_t>& before,
                                       const std::vector<uint8_t>& cleaned, const std::vector<uint8_t>& after,
                                       record_layout layout);

// The same, always in place (a file opened with a right the game no longer
// holds, in a directory it may not write).
[[nodiscard]] bool update_locked_file(std::FILE* f, const std::vector<uint8_t>& before,
                                      const std::vector<uint8_t>& cleaned, const std::vector<uint8_t>& after,
                                      record_layout layout);

// Changes the open file fd from `before` to `after` in place, writing only
// the records that differ, one write each, and syncs it. When the file
// grows or keeps its size, records move toward its end: they are written
// from the last one back, so a game killed in the middle leaves at worst
// one record twice and never loses one. When it shrinks, records move
// toward its start: they are written from the first one on and the file is
// cut to its new length last. A header that differs is written first.
[[nodiscard]] bool update_file_in_place(int fd, const std::vector<uint8_t>& before, const std::vector<uint8_t>& after,
                                        record_layout layout);
