#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#if defined(__linux__)
#include <sys/random.h>
#endif
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/recording.h"

namespace {

// The test seam: for each operation, how many calls are still to pass
// before one fails (0 when none is to fail), and the error it fails with.
struct planned_failure {
  std::atomic<int> countdown{0};
  std::atomic<int> error{EIO};
};
planned_failure planned[5];

bool planned_to_fail(file_operation op) {
  planned_failure& p = planned[static_cast<int>(op)];
  int left = p.countdown.load();
  if (left < 0) {
    errno = p.error.load();
    return true;
  }
  while (left > 0) {
    if (p.countdown.compare_exchange_weak(left, left - 1)) {
      if (left != 1) return false;
      errno = p.error.load();
      return true;
    }
  }
  return false;
}

ssize_t checked_write(int fd, const void* data, std::size_t size) {
  if (planned_to_fail(file_operation::write)) return -1;
  return ::write(fd, data, size);
}

int checked_rename(const char* from, const char* to) {
  if (planned_to_fail(file_operation::rename)) return -1;
  return ::rename(from, to);
}

int checked_link(const char* from, const char* to) {
  if (planned_to_fail(file_operation::link)) return -1;
  return ::link(from, to);
}

int checked_linkat_fd(int fd, const char* to) {
  if (planned_to_fail(file_operation::link)) return -1;
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, to, AT_SYMLINK_FOLLOW);
}

// "save/game" gives "save", "/game" gives "/" and a bare "game" gives ".".
std::string directory_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string base_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a path names once every symbolic link on the way has been
// followed, so that a linked file is written where it really lies and the
// link itself stays. A link that points nowhere names the file it would
// point to.
std::string resolved_target(const std::string& path) {
  std::string now = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info {};
    if (::lstat(now.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return now;
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink(now.c_str(), buffer, sizeof buffer - 1);
    if (n <= 0) return now;
    const std::string link(buffer, static_cast<std::size_t>(n));
    now = link[0] == '/' ? link : directory_of(now) + "/" + link;
  }
  return now;
}

// The rename is only durable once the directory entry is on disk too.
void sync_directory(const std::string& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)platform_sync(fd);
  ::close(fd);
}

// The mask can only be read by setting another, so it is put back at once.
mode_t current_umask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

constexpr char NAME_LETTERS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t TEMP_SUFFIX = 6;       // the letters after "name."
constexpr std::time_t STALE_SECONDS = 60;    // a temporary this old is no game's

bool is_temp_letter(char c) { return c != '\0' && std::strchr(NAME_LETTERS, c) != nullptr; }

// A temporary name beside the target, as mkstemp would make it.
std::string temporary_name(const std::string& target) {
  unsigned char random[TEMP_SUFFIX];
#if defined(__linux__)
  const bool drawn = ::getrandom(random, sizeof random, 0) == static_cast<ssize_t>(sizeof random);
#else
  const bool drawn = false;
#endif
  if (!drawn) {
    const auto mix = static_cast<unsigned long>(::getpid()) * 2654435761UL ^ static_cast<unsigned long>(std::time(nullptr));
    for (std::size_t i = 0; i < TEMP_SUFFIX; ++i) random[i] = static_cast<unsigned char>(mix >> (i * 5));
  }
  std::string name = target + ".";
  for (unsigned char r : random) name.push_back(NAME_LETTERS[r % (sizeof NAME_LETTERS - 1)]);
  return name;
}

// A game killed while it wrote leaves its temporary beside the target:
// those of this user older than a minute are removed. Only names of the
// exact form "target.XXXXXX" are touched.
void remove_stale_temporaries(const std::string& target) {
  const std::string directory = directory_of(target);
  const std::string prefix = base_of(target) + ".";
  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) return;
  const std::time_t now = std::time(nullptr);
  while (const dirent* entry = ::readdir(dir)) {
    const char* name = entry->d_name;
    if (std::strncmp(name, prefix.c_str(), prefix.size()) != 0) continue;
    const char* suffix = name + prefix.size();
    if (std::strlen(suffix) != TEMP_SUFFIX) continue;
    bool pattern = true;
    for (std::size_t i = 0; i < TEMP_SUFFIX; ++i) pattern = pattern && is_temp_letter(suffix[i]);
    if (!pattern) continue;
    struct stat info {};
    if (::fstatat(::dirfd(dir), name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid() || now - info.st_mtime < STALE_SECONDS) continue;
    (void)::unlinkat(::dirfd(dir), name, 0);
  }
  ::closedir(dir);
}

// The new contents are made as a file without a name where the file system
// allows, so a game killed while writing leaves nothing behind; elsewhere
// as a named temporary.
struct new_file {
  int fd = -1;
  std::string name;  // empty while the file has no name
};

new_file make_new_file(const std::string& target) {
  new_file made;
  if (planned_to_fail(file_operation::create)) return made;
#if defined(O_TMPFILE)
  made.fd = ::open(directory_of(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (made.fd >= 0) return made;
#endif
  made.name = target + ".XXXXXX";
  made.fd = ::mkstemp(made.name.data());
  if (made.fd < 0) made.name.clear();
  return made;
}

// Gives an unnamed file a temporary name beside the target.
bool name_new_file(new_file& made, const std::string& target) {
  for (int tries = 0; tries < 100; ++tries) {
    const std::string name = temporary_name(target);
    if (checked_linkat_fd(made.fd, name.c_str()) == 0) {
      made.name = name;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

}  // namespace

void fail_file_operation(file_operation op, int nth, int error) {
  planned_failure& p = planned[static_cast<int>(op)];
  p.error = error;
  p.countdown = nth;
}

bool platform_sync(int fd) {
  if (planned_to_fail(file_operation::fsync)) return false;
  return ::fsync(fd) == 0;
}

bool platform_write_all(int fd, const uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = checked_write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

namespace {

// A symbolic link stands for the file it points to: one that points
// nowhere yet is no file, and writing through it makes its target.
bool exists_on_disk(const char* path) {
  struct stat st {};
  return ::stat(path, &st) == 0;
}

}  // namespace

// What the game learns of its files is an outside input like a key: a
// recording keeps it, and a replay is told it again while it works on the
// copies in its own scratch directory.
bool platform_path_too_long(const char* path) {
  const std::size_t length = std::strlen(path);
  if (length + 1 + TEMP_SUFFIX >= PATH_MAX) return true;
  std::size_t name = 0;
  for (const char* p = path;; ++p) {
    if (*p == '/' || *p == '\0') {
      // The last name also carries the temporary's suffix.
      if (name + (*p == '\0' ? 1 + TEMP_SUFFIX : 0) > NAME_MAX) return true;
      if (*p == '\0') return false;
      name = 0;
    } else {
      ++name;
    }
  }
}

bool platform_file_exists(const char* path) {
  int recorded = 0;
  if (replay_outcome(recorded)) return recorded != 0;
  const bool exists = exists_on_disk(recording_path(path).c_str());
  recording_note_outcome(exists ? 1 : 0);
  return exists;
}

namespace {

bool read_file_from_disk(const char* path, std::vector<uint8_t>& data, std::size_t limit) {
  data.clear();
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
  replay_prepare_read(path);
  const bool ok = read_file_from_disk(recording_path(path).c_str(), data, limit);
  recording_note_read(path, ok);
  return ok;
}

namespace {

file_write_result write_file_to_disk(const char* path, const uint8_t* data, std::size_t size, bool replace,
                                     bool keep_owner_and_mode) {
  const std::string target = resolved_target(path);
  if (!replace && exists_on_disk(target.c_str())) return file_write_result::exists;
  remove_stale_temporaries(target);
  struct stat old_info {};
  const bool keep = keep_owner_and_mode && ::stat(target.c_str(), &old_info) == 0;

  new_file made = make_new_file(target);
  if (made.fd < 0) return file_write_result::cannot_create;
  const auto discard = [&made](file_write_result result) {
    if (made.fd >= 0) ::close(made.fd);
    if (!made.name.empty()) ::unlink(made.name.c_str());
    return result;
  };
  if (keep) {
    // A shared file keeps its group and owner; where the system does not
    // let this player give them, the file must not be replaced at all.
    struct stat now {};
    if (::fstat(made.fd, &now) != 0) return discard(file_write_result::cannot_create);
    if ((now.st_uid != old_info.st_uid || now.st_gid != old_info.st_gid) &&
        ::fchown(made.fd, old_info.st_uid, old_info.st_gid) != 0)
      return discard(file_write_result::cannot_keep);
  }
  const mode_t permissions = keep ? (old_info.st_mode & 07777) : (0600 & ~current_umask());
  bool ok = ::fchmod(made.fd, permissions) == 0;
  ok = ok && platform_write_all(made.fd, data, size);
  ok = ok && platform_sync(made.fd);
  if (!ok) return discard(file_write_result::write_failed);

  if (!replace) {
    // A link fails on a taken name, so a file that appeared meanwhile is
    // never replaced.
    const int linked = made.name.empty() ? checked_linkat_fd(made.fd, target.c_str())
                                         : checked_link(made.name.c_str(), target.c_str());
    if (linked != 0 && errno == EEXIST) return discard(file_write_result::exists);
    if (linked != 0) {
      // Some file systems have no hard links; there the name is tested
      // once more and the file renamed into place.
      if (made.name.empty() && !name_new_file(made, target)) return discard(file_write_result::write_failed);
      if (exists_on_disk(target.c_str()) || checked_rename(made.name.c_str(), target.c_str()) != 0)
        return discard(file_write_result::write_failed);
      made.name.clear();
    }
  } else {
    if (made.name.empty() && !name_new_file(made, target)) return discard(file_write_result::write_failed);
    if (checked_rename(made.name.c_str(), target.c_str()) != 0) return discard(file_write_result::write_failed);
    made.name.clear();
  }
  // The data were synced before the file got its name, so the close can
  // no longer lose them.
  ::close(made.fd);
  if (!made.name.empty()) ::unlink(made.name.c_str());
  sync_directory(directory_of(target));
  platform_storage_written();
  return file_write_result::written;
}

}  // namespace

file_write_result platform_write_file_atomic(const char* path, const uint8_t* data, std::size_t size, bool replace,
                                             bool keep_owner_and_mode) {
  const file_write_result result =
      write_file_to_disk(recording_path(path).c_str(), data, size, replace, keep_owner_and_mode);
  int recorded = 0;
  if (replay_outcome(recorded)) return static_cast<file_write_result>(recorded);
  recording_note_outcome(static_cast<int>(result));
  return result;
}

bool platform_remove_file(const char* path) {
  const bool removed = ::unlink(recording_path(path).c_str()) == 0;
  if (removed) platform_storage_written();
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

namespace {
// The text file being written: one at a time.
std::string text_file_path;
}  // namespace

std::FILE* create_text_file(const char* path, bool (*replace_existing)(const char* path)) {
  const std::string real = recording_path(path);
  text_file_path = real;
  // A replay writes its copy whatever its scratch directory holds, but asks
  // about replacing as the recorded game did.
  const bool replaying = recording_current_mode() == recording_mode::replaying;
  int fd = ::open(real.c_str(), O_WRONLY | O_CREAT | (replaying ? O_TRUNC : O_EXCL) | O_CLOEXEC, 0644);
  int outcome = fd >= 0 ? 0 : (errno == EEXIST ? 1 : 2);
  int recorded = 0;
  if (replay_outcome(recorded)) outcome = recorded;
  recording_note_outcome(outcome);
  if (outcome != 0 && fd >= 0) {
    ::close(fd);
    fd = -1;
  }
  if (fd < 0) {
    if (outcome != 1 || replace_existing == nullptr || !replace_existing(path)) return nullptr;
    fd = ::open(real.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return nullptr;
  }
  std::FILE* f = ::fdopen(fd, "w");
  if (f == nullptr) ::close(fd);
  return f;
}

bool close_text_file(std::FILE* f) {
  bool ok = std::fflush(f) == 0 && std::ferror(f) == 0;
  ok = (std::fclose(f) == 0) && ok;
  if (ok) {
    platform_storage_written();
    platform_text_file_made(text_file_path.c_str());
  }
  return ok;
}
