#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/recording.h"

bool read_text_line(std::FILE* f, std::string& line, std::size_t limit) {
  line.clear();
  int c;
  // Tells an empty line, which returns true, from the end of the file.
  bool any = false;
  while ((c = std::fgetc(f)) != EOF) {
    any = true;
    if (c == '\n') break;
    if (line.size() < limit) line.push_back(static_cast<char>(c));
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return any;
}

namespace {

std::FILE* open_regular(const char* path, const char* mode) {
  const bool update = std::strchr(mode, '+') != nullptr;
  const int fd = ::open(path, (update ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return nullptr;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  std::FILE* f = ::fdopen(fd, mode);
  if (f == nullptr) ::close(fd);
  return f;
}

}  // namespace

// A file opened here is one the game reads, so a recording keeps a copy of
// it and a replay puts the recorded copy in its place first.
std::FILE* open_regular_file(const char* path, const char* mode) {
  replay_prepare_read(path);
  std::FILE* f = open_regular(recording_path(path).c_str(), mode);
  recording_note_read(path, f != nullptr);
  return f;
}
