// Settings chosen by the configuration file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "frame/game.h"

extern char score_file_path[PATH_TEXT_SIZE];
extern uint8_t wall_char;
extern uint8_t floor_char;
extern int16_t ibmbios_mode;
extern int16_t rawio_mode;
// Where this run's recording goes (RECORD); empty for none.
extern char record_file_name[PATH_TEXT_SIZE];
// The screen is drawn in colour: COLOR (or COLOUR) in the file, and no
// NO_COLOR in the environment.
extern int16_t colour_on;
// Seconds of pause the configuration warnings may still take altogether.
constexpr int16_t CONFIG_WARNING_PAUSE_LIMIT = 10;
extern int16_t warning_pause_left;

void reset_config_state();
void read_config_file();
// Applies every line of an open configuration file.
void read_config_lines(std::FILE* f);
// Opens name here, else under the first PATH directory that has it;
// directory receives the prefix used (empty for the current directory).
std::FILE* open_on_path(const char* name, const char* mode, std::string& directory);
