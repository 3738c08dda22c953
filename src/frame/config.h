// Settings chosen by the configuration file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "frame/game.h"


// Seconds of pause the configuration warnings may still take altogether.
constexpr int16_t CONFIG_WARNING_PAUSE_LIMIT = 10;

// What the configuration file set.
struct config_state {
  char score_file_path[PATH_TEXT_SIZE] = "scores";
  uint8_t wall_char = '#';
  uint8_t floor_char = '.';
  bool ibmbios_mode = false;
  bool rawio_mode = false;
  // The screen is drawn in colour: COLOR (or COLOUR) in the file, and no
  // NO_COLOR in the environment.
  bool colour_on = false;
  int16_t warning_pause_left = CONFIG_WARNING_PAUSE_LIMIT;
  // Where this run's recording goes (RECORD); empty for none.
  char record_file_name[PATH_TEXT_SIZE] = "";
  bool operator==(const config_state&) const = default;
};
inline config_state config;

void read_config_file();
// Applies every line of an open configuration file.
void read_config_lines(std::FILE* f);
// Opens name here, else under the first PATH directory that has it;
// directory receives the prefix used (empty for the current directory).
std::FILE* open_on_path(const char* name, const char* mode, std::string& directory);
