// Settings chosen by the configuration file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

extern char score_file_path[81];
extern uint8_t wall_char;
extern uint8_t floor_char;
extern int16_t ibmbios_mode;
extern int16_t rawio_mode;

void reset_config_state();
void read_config_file();
