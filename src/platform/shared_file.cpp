#include "platform/shared_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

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

bool write_all(int fd, const uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

std::string directory_of(const char* path) {
  const std::string p = path;
  const std::size_t slash = p.rfind('/');
  return slash == std::string::npos ? std::string(".") : p.substr(0, slash + 1);
}

// The whole new file beside the old one, then renamed over it.
bool replace_by_rename(int old_fd, const char* path, const std::vector<uint8_t>& data, bool& no_temporary) {
  std::string temp = std::string(path) + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    no_temporary = true;
    return false;
  }
  struct stat old_info {};
  bool ok = ::fstat(old_fd, &old_info) == 0 && ::fchmod(fd, old_info.st_mode & 07777) == 0;
  ok = ok && write_all(fd, data.data(), data.size()) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(temp.c_str(), path) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  const int dir = ::open(directory_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    (void)::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace

std::FILE* open_locked_file(const char* path, const char* mode, bool exclusive) {
  for (int tries = 0; tries < REOPEN_TRIES; ++tries) {
    std::FILE* f = open_regular_file(path, mode);
    if (f == nullptr) return nullptr;
    lock_fd(::fileno(f), exclusive ? LOCK_EX : LOCK_SH);
    if (still_in_place(::fileno(f), path)) return f;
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
  bool no_temporary = false;
  if (replace_by_rename(::fileno(f), path, data, no_temporary)) return true;
  if (!no_temporary) return false;
  // A shared installation may let players write the file but not the
  // directory that holds it.
  const int fd = ::fileno(f);
  if (from > data.size()) from = data.size();
  if (::lseek(fd, static_cast<off_t>(from), SEEK_SET) < 0) return false;
  return write_all(fd, data.data() + from, data.size() - from) && ::fsync(fd) == 0;
}
