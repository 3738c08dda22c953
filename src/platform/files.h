// Whole-file reads and crash-safe whole-file writes of the game's binary
// files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

// An existence test, not an open.
bool platform_file_exists(const char* path);

// Reads the whole file, refusing one longer than limit bytes. False when it
// cannot be opened or read, or is too long.
[[nodiscard]] bool platform_read_file(const char* path, std::vector<uint8_t>& data, std::size_t limit);

enum class file_write_result {
  written,
  exists,        // a new file was asked for and the name is taken
  cannot_create, // no temporary file could be made beside the target
  write_failed,  // writing, syncing or renaming failed; the target is untouched
};

// Writes data to path so that the file on disk is always either the old one,
// byte for byte, or the whole new one: a temporary file in the same
// directory is written, synced and then renamed (or, when replace is false,
// linked, which fails on an existing name) over the target, and the
// directory is synced. The file gets mode 0600 less the umask, or exactly
// `mode` when one is given (a shared file keeping its permissions).
[[nodiscard]] file_write_result platform_write_file_atomic(const char* path, const uint8_t* data, std::size_t size,
                                                           bool replace, int mode = -1);
// Writes all of data to an open file descriptor; false on an error.
[[nodiscard]] bool platform_write_all(int fd, const uint8_t* data, std::size_t size);

// Deletes the file; false when it could not be deleted.
[[nodiscard]] bool platform_remove_file(const char* path);
// Makes the file writable by its owner again.
void platform_make_writable(const char* path);
// Gives the owner read permission on the file.
void platform_make_readable(const char* path);

// Opens a text file for writing: a new one (nullptr with exists set when
// the name is taken), or, with replace, an existing one emptied.
std::FILE* platform_open_text_for_writing(const char* path, bool replace, bool& exists);
