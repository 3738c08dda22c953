#include "platform/install_dirs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>

#include "platform/text_file.h"

namespace {

bool is_directory(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string with_slash(std::string path) {
  if (!path.empty() && path.back() != '/') path.push_back('/');
  return path;
}

// The directory holding the running program, from the kernel's own link,
// never from the command line or the environment.
std::string program_dir() {
  char buffer[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  const std::string path(buffer, static_cast<std::size_t>(n));
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

std::string installed_data_dir() {
#ifdef QUARN_DATA_FROM_BIN
  // An installation moved or staged as a whole (DESTDIR, --prefix at
  // install time) keeps its data beside the program.
  if (const std::string bin = program_dir(); !bin.empty()) {
    const std::string beside = std::filesystem::path(bin + QUARN_DATA_FROM_BIN).lexically_normal().string();
    if (is_directory(beside)) return with_slash(beside);
  }
#endif
#ifdef QUARN_DATA_DIR
  if (is_directory(QUARN_DATA_DIR)) return with_slash(QUARN_DATA_DIR);
#endif
  return {};
}

std::FILE* open_game_file(const char* name, const char* mode, std::string& directory) {
  directory.clear();
  if (std::FILE* f = open_regular_file(name, mode)) return f;
  const std::string data = installed_data_dir();
  if (data.empty()) return nullptr;
  if (std::FILE* f = open_regular_file((data + name).c_str(), mode)) {
    directory = data;
    return f;
  }
  return nullptr;
}
