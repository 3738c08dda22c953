/*
 * A non-blocking pipe turns a signal into readable input: the handler writes one byte, and the
 * reader, waiting on the other end, drains it.
 */
#include "platform/key_wake.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace {

int pipe_ends[2] = {-1, -1};

}  // namespace

bool key_wake_open() {
  if (pipe_ends[0] >= 0) return true;
  int ends[2];
  if (::pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) return false;
  pipe_ends[0] = ends[0];
  pipe_ends[1] = ends[1];
  return true;
}

int key_wake_fd() { return pipe_ends[0]; }

void wake_key_reader() {
  if (pipe_ends[1] < 0) return;
  // The interrupted code may be about to check errno, so the handler must leave it unchanged.
  const int saved = errno;
  const char byte = 0;
  // A full pipe already holds a wake-up.
  (void)!::write(pipe_ends[1], &byte, 1);
  errno = saved;
}

void key_wake_drain() {
  if (pipe_ends[0] < 0) return;
  char bytes[64];
  while (::read(pipe_ends[0], bytes, sizeof bytes) == static_cast<ssize_t>(sizeof bytes)) {
  }
}
