// Whole-file reads and crash-safe whole-file writes of the game's binary
// files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

// Whether the system would refuse the path, or the temporary name beside
// it, as too long (the whole path, or one of its names).
bool platform_path_too_long(const char* path);

// An existence test, not an open.
bool platform_file_exists(const char* path);

// Reads the whole file, refusing one longer than limit bytes. False when it
// cannot be opened or read, or is too long.
[[nodiscard]] bool platform_read_file(const char* path, std::vector<uint8_t>& data, std::size_t limit);

// clang-format off
enum class file_write_result {
  written,
  exists,        // a new file was asked for and the name is taken
  cannot_create, // no temporary file could be made beside the target
  write_failed,  // writing, syncing or renaming failed; the target is untouched
  cannot_keep,   // the old file's owner or group cannot be given to a new one
};
// clang-format on

// Writes data to path so that the file on disk is always either the old one,
// byte for byte, or the whole new one: a new file in the same directory
// (unnamed where the file system allows) is written, synced and then
// renamed (or, when replace is false, linked, which fails on an existing
// name) over the target, and the directory is synced. A symbolic link is
// followed and the file it points to is replaced in its own directory; the
// link stays. Temporaries that killed games left beside the target are
// removed first. The file gets mode 0600 less the umask, or, with
// keep_owner_and_mode, the old file's owner, group and mode (a shared file).
[[nodiscard]] file_write_result platform_write_file_atomic(const char* path, const uint8_t* data, std::size_t size,
                                                           bool replace, bool keep_owner_and_mode = false);
// Syncs an open file to disk; false on an error.
[[nodiscard]] bool platform_sync(int fd);
// Writes all of data to an open file descriptor; false on an error.
[[nodiscard]] bool platform_write_all(int fd, const uint8_t* data, std::size_t size);

// Deletes the file; false when it could not be deleted.
[[nodiscard]] bool platform_remove_file(const char* path);
// Makes the file writable by its owner again.
void platform_make_writable(const char* path);
// Gives the owner read permission on the file.
void platform_make_readable(const char* path);

// Creates a text file for writing (mode 0644 less the umask). When the name
// is taken, replace_existing(path) decides whether the old file is written
// over; nullptr when it declines or the file cannot be opened.
std::FILE* create_text_file(const char* path, bool (*replace_existing)(const char* path));
// Closes a file made by create_text_file; true only when every write reached
// the file and the close succeeded. The file is closed in any case.
[[nodiscard]] bool close_text_file(std::FILE* f);

// The system calls through which every file above is created, written,
// synced, renamed and linked. Tests make one of them fail:
// fail_file_operation(op, n) makes the n-th call of op from now on fail with
// error (n = 0 makes none fail, n < 0 every one). A failed create stands
// for a directory the player may not write.
enum class file_operation { create, write, fsync, rename, link };
void fail_file_operation(file_operation op, int nth, int error = 5 /* EIO */);

// Tells the storage under the game's files that one was written or removed.
// A browser keeps them in its own storage and writes them out here; on a
// real disk there is nothing more to do.
void platform_storage_written();
// Tells the player's side that a text file for them (a character record, an
// object sample) is complete: a browser offers it as a download; on a real
// disk it is already where they asked.
void platform_text_file_made(const char* path);
