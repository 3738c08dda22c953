#include "platform/shared_file.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files.h"
#include "platform/recording.h"
#include "platform/text_file.h"

namespace {

// Each try that finds the file replaced means another game finished its
// update, so the tries run out only if the file is replaced without end;
// many games ending at once make dozens of them.
constexpr int REOPEN_TRIES = 100000;

void lock_fd(int fd, int operation) {
  while (::flock(fd, operation) != 0 && errno == EINTR) {
  }
}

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

bool read_whole_file(std::FILE* f, std::vector<uint8_t>& data) {
  data.clear();
  if (std::fseek(f, 0, SEEK_SET) != 0) return false;
  uint8_t buffer[8192];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) data.insert(data.end(), buffer, buffer + n);
  return !std::ferror(f);
}

bool replace_locked_file(std::FILE* f, const char* path, const std::vector<uint8_t>& data, std::size_t from) {
  struct stat old_info {};
  if (::fstat(::fileno(f), &old_info) != 0) return false;
  const file_write_result written = platform_write_file_atomic(path, data.data(), data.size(), true,
                                                               static_cast<int>(old_info.st_mode & 07777));
  if (written == file_write_result::written) return true;
  if (written != file_write_result::cannot_create) return false;
  // A shared installation may let players write the file but not the
  // directory that holds it.
  const int fd = ::fileno(f);
  if (from > data.size()) from = data.size();
  if (::lseek(fd, static_cast<off_t>(from), SEEK_SET) < 0) return false;
  return platform_write_all(fd, data.data() + from, data.size() - from) && ::fsync(fd) == 0;
}
