/*
 * Opens the shared score file while the process still holds its starting group right, then gives
 * that right up for good and keeps only the descriptor. The open must therefore come first.
 * Without a configured path it succeeds and the descriptor stays -1.
 */
#include "platform/shared_install.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int score_descriptor = -1;

// Every group id the process holds is the real one.
bool drop_group_right() {
  const gid_t real = ::getgid();
  if (::setresgid(real, real, real) != 0) return false;
  gid_t r, e, s;
  return ::getresgid(&r, &e, &s) == 0 && r == real && e == real && s == real;
}

}  // namespace

const char* shared_score_file_path() {
#if defined(QUARN_SHARED_SCORE_FILE)
  return QUARN_SHARED_SCORE_FILE;
#else
  return nullptr;
#endif
}

bool open_shared_score_file() {
  const char* path = shared_score_file_path();
  if (path == nullptr) return true;
  // O_NONBLOCK keeps the open from waiting on a special file such as a FIFO; it is cleared once
  // fstat shows a regular file.
  const int fd = ::open(path, O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (!drop_group_right()) {
    if (fd >= 0) ::close(fd);
    return false;
  }
  if (fd < 0) return false;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return false;
  }
  (void)::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  score_descriptor = fd;
  return true;
}

int shared_score_descriptor() { return score_descriptor; }
