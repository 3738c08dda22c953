/*
 * Lets several processes read and update one file of fixed-size records under flock. A caller gets
 * a locked handle, by path or from a descriptor it holds, reads the whole contents, and passes old
 * and new bytes back while still holding the lock. The old bytes must match the file, because
 * in-place updates compare against them instead of reading it again.
 */
#include "platform/shared_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/files.h"
#include "platform/recording.h"
#include "platform/text_file.h"

namespace {

// Each try that finds the file replaced means another game finished its
// update, so the tries run out only if the file is replaced without end;
// many games ending at once make dozens of them.
constexpr int REOPEN_TRIES = 100000;

// flock blocks until the lock is free; a signal can end that wait with EINTR, so it is retried.
void lock_fd(int fd, int operation) {
  while (::flock(fd, operation) != 0 && errno == EINTR) {
  }
}

// A rename over the path gives the name another inode while fd keeps the old one, so device and
// inode are compared. A name that is gone counts as replaced too.
bool still_in_place(int fd, const char* path) {
  struct stat open_now {}, named {};
  return ::fstat(fd, &open_now) == 0 && ::stat(path, &named) == 0 && open_now.st_dev == named.st_dev &&
         open_now.st_ino == named.st_ino;
}

}  // namespace

std::FILE* open_locked_file(const char* path, const char* mode, bool exclusive) {
  for (int tries = 0; tries < REOPEN_TRIES; ++tries) {
    std::FILE* f = open_regular_file(path, mode);
    if (f == nullptr) return nullptr;
    lock_fd(::fileno(f), exclusive ? LOCK_EX : LOCK_SH);
    if (still_in_place(::fileno(f), recording_path(path).c_str())) return f;
    std::fclose(f);
  }
  return nullptr;
}

std::FILE* lock_open_file(int fd, bool exclusive) {
  // The copy lets fclose leave the caller's fd open, but both share one file position and one
  // lock.
  const int own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (own < 0) return nullptr;
  std::FILE* f = ::fdopen(own, "r+b");
  if (f == nullptr) {
    ::close(own);
    return nullptr;
  }
  lock_fd(own, exclusive ? LOCK_EX : LOCK_SH);
  return f;
}

void close_locked_file(std::FILE* f) {
  // The lock belongs to the open file, which a held descriptor keeps open.
  (void)::flock(::fileno(f), LOCK_UN);
  std::fclose(f);
}

bool read_whole_file(std::FILE* f, std::vector<uint8_t>& data) {
  data.clear();
  // A handle from lock_open_file starts wherever the shared position was left, hence the seek.
  if (std::fseek(f, 0, SEEK_SET) != 0) return false;
  uint8_t buffer[8192];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) data.insert(data.end(), buffer, buffer + n);
  return !std::ferror(f);
}

bool replace_locked_file(std::FILE* f, const char* path, const std::vector<uint8_t>& before,
                         const std::vector<uint8_t>& cleaned, const std::vector<uint8_t>& after,
                         record_layout layout) {
  const file_write_result written = platform_write_file_atomic(path, after.data(), after.size(), true, true);
  if (written == file_write_result::written) return true;
  if (written != file_write_result::cannot_create && written != file_write_result::cannot_keep) return false;
  // A shared installation may let players write the file but not the
  // directory that holds it.
  return update_locked_file(f, before, cleaned, after, layout);
}

bool update_locked_file(std::FILE* f, const std::vector<uint8_t>& before, const std::vector<uint8_t>& cleaned,
                        const std::vector<uint8_t>& after, record_layout layout) {
  // Each call syncs before returning, so `cleaned` is on disk before it serves as the old contents
  // of the second step.
  if (cleaned != before && !update_file_in_place(::fileno(f), before, cleaned, layout)) return false;
  return update_file_in_place(::fileno(f), cleaned, after, layout);
}

bool update_file_in_place(int fd, const std::vector<uint8_t>& before, const std::vector<uint8_t>& after,
                          record_layout layout) {
  // A piece of the file: the header, or one record.
  const auto differs = [&](std::size_t at, std::size_t size) {
    // A piece reaching past the old end counts as different, which also keeps memcmp inside
    // `before`.
    if (at + size > before.size()) return true;
    return std::memcmp(before.data() + at, after.data() + at, size) != 0;
  };
  const auto put = [&](std::size_t at, std::size_t size) {
    if (::lseek(fd, static_cast<off_t>(at), SEEK_SET) < 0) return false;
    return platform_write_all(fd, after.data() + at, size);
  };
  const std::size_t header = after.size() < layout.header ? after.size() : layout.header;
  if (header > 0 && differs(0, header) && !put(0, header)) return false;
  const std::size_t records = (after.size() - header) / layout.record;
  // Bytes after the last whole record: with header 8, record 10 and size 41 there are 3 records
  // and a tail of 3 at offset 38. layout.record must not be zero.
  const std::size_t tail = after.size() - header - records * layout.record;
  const auto offset = [&](std::size_t i) { return header + i * layout.record; };
  if (after.size() >= before.size()) {
    if (tail > 0 && differs(offset(records), tail) && !put(offset(records), tail)) return false;
    // Inserting X between A and B writes B to the new third slot, then X over the old B; A is
    // unchanged and skipped.
    for (std::size_t i = records; i-- > 0;)
      if (differs(offset(i), layout.record) && !put(offset(i), layout.record)) return false;
  } else {
    for (std::size_t i = 0; i < records; ++i)
      if (differs(offset(i), layout.record) && !put(offset(i), layout.record)) return false;
    if (tail > 0 && differs(offset(records), tail) && !put(offset(records), tail)) return false;
    if (::ftruncate(fd, static_cast<off_t>(after.size())) != 0) return false;
  }
  return platform_sync(fd);
}
