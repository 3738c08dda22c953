#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/recording.h"

namespace {

std::string directory_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The rename is only durable once the directory entry is on disk too.
void sync_directory(const std::string& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

bool exists_on_disk(const char* path) {
  struct stat st {};
  return ::lstat(path, &st) == 0;
}

file_write_result write_file_atomic(const char* path, const uint8_t* data, std::size_t size, bool replace, int mode);

mode_t current_umask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

}  // namespace

bool platform_write_all(int fd, const uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// What the game learns of its files is an outside input like a key: a
// recording keeps it, and a replay is told it again while it works on the
// copies in its own scratch directory.
bool platform_file_exists(const char* path) {
  int recorded = 0;
  if (replay_outcome(recorded)) return recorded != 0;
  const bool exists = exists_on_disk(recording_path(path).c_str());
  recording_note_outcome(exists ? 1 : 0);
  return exists;
}

namespace {

bool read_file(const char* path, std::vector<uint8_t>& data, std::size_t limit) {
  // Only a regular file is read, and the open never waits (a FIFO would).
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  uint8_t chunk[8192];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    if (data.size() + static_cast<std::size_t>(n) > limit) {
      ::close(fd);
      return false;
    }
    data.insert(data.end(), chunk, chunk + n);
  }
  return ::close(fd) == 0;
}

}  // namespace

bool platform_read_file(const char* path, std::vector<uint8_t>& data, std::size_t limit) {
  data.clear();
  replay_prepare_read(path);
  const bool ok = read_file(recording_path(path).c_str(), data, limit);
  recording_note_read(path, ok);
  return ok;
}

file_write_result platform_write_file_atomic(const char* path, const uint8_t* data, std::size_t size, bool replace,
                                             int mode) {
  const file_write_result result = write_file_atomic(recording_path(path).c_str(), data, size, replace, mode);
  int recorded = 0;
  if (replay_outcome(recorded)) return static_cast<file_write_result>(recorded);
  recording_note_outcome(static_cast<int>(result));
  return result;
}

namespace {

file_write_result write_file_atomic(const char* path, const uint8_t* data, std::size_t size, bool replace, int mode) {
  const std::string target = path;
  if (!replace && exists_on_disk(path)) return file_write_result::exists;
  std::string temp = target + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return file_write_result::cannot_create;
  const mode_t permissions = mode >= 0 ? static_cast<mode_t>(mode) : (0600 & ~current_umask());
  bool ok = ::fchmod(fd, permissions) == 0;
  ok = ok && platform_write_all(fd, data, size);
  ok = ok && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok) {
    if (replace) {
      ok = ::rename(temp.c_str(), path) == 0;
    } else {
      // A link fails on a taken name, so a file that appeared meanwhile is
      // never replaced.
      if (::link(temp.c_str(), path) == 0) {
        ::unlink(temp.c_str());
      } else if (errno == EEXIST) {
        ::unlink(temp.c_str());
        return file_write_result::exists;
      } else {
        // Some file systems have no hard links; there the name is tested
        // once more and the file renamed into place.
        ok = !exists_on_disk(path) && ::rename(temp.c_str(), path) == 0;
      }
    }
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return file_write_result::write_failed;
  }
  sync_directory(directory_of(target));
  return file_write_result::written;
}

}  // namespace

bool platform_remove_file(const char* path) {
  const bool removed = ::unlink(recording_path(path).c_str()) == 0;
  int recorded = 0;
  if (replay_outcome(recorded)) return recorded != 0;
  recording_note_outcome(removed ? 1 : 0);
  return removed;
}

void platform_make_writable(const char* given) {
  const std::string real = recording_path(given);
  const char* path = real.c_str();
  struct stat st {};
  if (::stat(path, &st) == 0) (void)::chmod(path, st.st_mode | S_IWUSR);
}

void platform_make_readable(const char* given) {
  const std::string real = recording_path(given);
  const char* path = real.c_str();
  struct stat st {};
  if (::stat(path, &st) == 0) (void)::chmod(path, st.st_mode | S_IRUSR);
}

std::FILE* platform_open_text_for_writing(const char* path, bool replace, bool& exists) {
  const std::string real = recording_path(path);
  std::FILE* f = nullptr;
  const int fd = ::open(real.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (replace ? O_TRUNC : O_EXCL), 0644);
  int outcome = fd >= 0 ? 0 : (errno == EEXIST ? 1 : 2);
  if (fd >= 0 && (f = ::fdopen(fd, "w")) == nullptr) {
    ::close(fd);
    outcome = 2;
  }
  int recorded = 0;
  if (replay_outcome(recorded)) outcome = recorded;
  recording_note_outcome(outcome);
  exists = outcome == 1;
  if (outcome != 0 && f != nullptr) {
    std::fclose(f);
    f = nullptr;
  }
  return f;
}
