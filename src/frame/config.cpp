/*
 * Finds QUARN.CNF and turns its lines into settings in the global config and game.
 * read_config_file looks for the file, puts the default paths in place and then passes each line
 * through read_config_lines to apply_line, so a line in the file replaces a default. Without a
 * file the default paths stand and a warning is given. Bad lines are reported by warn and skipped,
 * and reading goes on.
 */
#include "frame/config.h"

#include <cctype>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/install_dirs.h"
#include "platform/shared_install.h"
#include "platform/system.h"
#include "platform/text_file.h"

namespace {

constexpr int CONFIG_LINE_LIMIT = 511;

// The attribute lets the compiler check the arguments against the format.
void warn(const char* format, ...) __attribute__((format(printf, 1, 2)));
void warn(const char* format, ...) {
  std::fputs("QUARN warning: ", stderr);
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  // Each warning waits to be read, but a file of many bad lines must not
  // hold the start for long: the waits together stop at the limit.
  if (config.warning_pause_left > 0) {
    // Two seconds, or what is left of the allowance: from 5 the waits are 2, 2 and 1, and later
    // warnings are printed without a wait.
    const int16_t pause = config.warning_pause_left < 2 ? config.warning_pause_left : int16_t{2};
    config.warning_pause_left = static_cast<int16_t>(config.warning_pause_left - pause);
    platform_sleep_seconds(pause);
  }
}

// Ignores case. The lengths are compared first, so the loop stays inside both texts; the casts are
// needed because toupper is undefined for negative char values.
bool same_word(const std::string& a, const char* b) {
  if (a.size() != std::strlen(b)) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Splits off the next whitespace-separated word, starting at pos.
std::string next_word(const std::string& line, std::size_t& pos) {
  while (pos < line.size() && std::isspace(static_cast<unsigned char>(line[pos]))) ++pos;
  // At the end of the line start equals pos and the word comes out empty, which callers take as
  // missing. pos is left just behind the word, ready for the next call.
  std::size_t start = pos;
  while (pos < line.size() && !std::isspace(static_cast<unsigned char>(line[pos]))) ++pos;
  return line.substr(start, pos - start);
}

void apply_line(const std::string& line) {
  // Only a # in the first column makes a comment; behind a blank it is read as a keyword and
  // reported as unknown.
  if (!line.empty() && line[0] == '#') return;
  std::size_t pos = 0;
  std::string keyword = next_word(line, pos);
  if (keyword.empty()) return;
  // Kept because GRAPHICS needs two numbers, while value holds a single word.
  std::size_t value_pos = pos;
  std::string value = next_word(line, pos);

  if (same_word(keyword, "GRAPHICS")) {
    int wall, floor;
    // Both numbers must be there, or neither character is changed.
    if (std::sscanf(line.c_str() + value_pos, "%d %d", &wall, &floor) != 2) {
      warn("GRAPHICS did not contain 2 values\n");
      return;
    }
    // Keeps the low byte, so 300 becomes 44.
    config.wall_char = static_cast<uint8_t>(wall & 0xFF);
    config.floor_char = static_cast<uint8_t>(floor & 0xFF);
  } else if (same_word(keyword, "SAVE")) {
    if (value.empty()) {
      warn("SAVE option requires a filename\n");
      return;
    }
    // Whatever follows a semicolon is dropped: "game.sav;1" gives "game.sav". A value that starts
    // with one leaves the default name in place.
    std::string name = value.substr(0, value.find(';'));
    if (!name.empty()) set_text_field(game.default_save_name, PATH_TEXT_SIZE, name.c_str());
  } else if (same_word(keyword, "SCORE")) {
    // A shared installation writes only its own score file: a player's
    // configuration may not choose a file for the game's group right.
    if (shared_score_file_path() != nullptr) {
      warn("SCORE ignored: this installation keeps its scores in %s\n", shared_score_file_path());
      return;
    }
    if (value.empty()) {
      warn("SCORE option requires a filename\n");
      return;
    }
    // value is one word, so a path with blanks in it is cut at the first blank.
    set_text_field(config.score_file_path, PATH_TEXT_SIZE, value.c_str());
  } else if (same_word(keyword, "RECORD")) {
    if (value.empty()) {
      warn("RECORD option requires a filename\n");
      return;
    }
    set_text_field(config.record_file_name, PATH_TEXT_SIZE, value.c_str());
  } else if (same_word(keyword, "KEYBOARD")) {
    if (value.empty()) {
      warn("KEYBOARD option requires a value\n");
      return;
    }
    // Any other word leaves the key set as it was, without a warning.
    if (same_word(value, "ROGUE")) game.roguelike_keys = 1;
    if (same_word(value, "VMS")) game.roguelike_keys = 0;
  } else if (same_word(keyword, "IBMBIOS")) {
    config.ibmbios_mode = 1;
  } else if (same_word(keyword, "RAWIO")) {
    config.rawio_mode = 1;
  } else if (same_word(keyword, "COLOR") || same_word(keyword, "COLOUR")) {
    config.colour_on = 1;
  } else {
    warn("Unknown configuration line: `%s'\n", line.c_str());
  }
}

}  // namespace

// Tries the name as given, then each directory of PATH in order. directory ends up as the PATH
// element used, closed with a slash, and stays empty when the plain name opened or nothing did, so
// the caller can put file names straight behind it. The caller closes the file.
std::FILE* open_on_path(const char* name, const char* mode, std::string& directory) {
  directory.clear();
  if (std::FILE* f = open_regular_file(name, mode)) return f;
  const char* path = std::getenv("PATH");
  if (path == nullptr || *path == '\0') return nullptr;
  std::string all = path;
  std::size_t start = 0;
  while (start <= all.size()) {
    std::size_t end = all.find(':', start);
    if (end == std::string::npos) end = all.size();
    std::string element = all.substr(start, end - start);
    // By custom an empty element means the current directory, which the first attempt has covered.
    if (!element.empty()) {
      if (element.back() != '/') element.push_back('/');
      if (std::FILE* f = open_regular_file((element + name).c_str(), mode)) {
        directory = element;
        return f;
      }
    }
    // Steps over the colon. After the last element this is one past the size, which ends the loop.
    start = end + 1;
  }
  return nullptr;
}

void read_config_file() {
  std::string directory;
  std::FILE* f = open_on_path("QUARN.CNF", "r", directory);
  // Only where neither the current directory nor PATH has one: the
  // installation's own, whose score file lives beside it.
  if (f == nullptr) {
    const std::string data = installed_data_dir();
    if (!data.empty() && (f = open_regular_file((data + "QUARN.CNF").c_str(), "r")) != nullptr) directory = data;
  }
  const char* shared = shared_score_file_path();
  // The defaults are set before any line is read, or they would undo SCORE and SAVE. With an empty
  // directory they are plain names in the current one.
  set_text_field(config.score_file_path, PATH_TEXT_SIZE, shared != nullptr ? shared : (directory + "scores").c_str());
  set_text_field(game.default_save_name, PATH_TEXT_SIZE, (directory + "QUARN.SAV").c_str());
  if (f == nullptr) {
    warn("Can't find configuration file `%s'\n", "QUARN.CNF");
    return;
  }
  std::printf("Reading configuration from %s%s\n", directory.c_str(), "QUARN.CNF");
  // Without the flush the line might stay in the buffer until after the pause meant for reading
  // it.
  std::fflush(stdout);
  platform_sleep_seconds(1);
  read_config_lines(f);
  std::fclose(f);
  // The common convention: NO_COLOR set to anything turns colour off,
  // whatever the file asked for.
  const char* no_colour = std::getenv("NO_COLOR");
  // An empty NO_COLOR counts as not set.
  if (no_colour && *no_colour) config.colour_on = 0;
}

// Reads from wherever f stands to its end and leaves the closing to the caller.
void read_config_lines(std::FILE* f) {
  std::string line;
  while (read_text_line(f, line, CONFIG_LINE_LIMIT)) apply_line(line);
}
