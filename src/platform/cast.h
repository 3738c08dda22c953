// Writes what a headless run shows as an asciicast (version 2): a header
// line, then one line for each screen the game waited on, at the time the
// recorded player saw it, so a game can be watched with any player of that
// format.
#pragma once

#include <cstdint>

#include "platform/console_backend.h"

// Opens the cast file; false when it cannot be written.
bool cast_open(const char* path);
void cast_close();
// The screen as a key is asked for; frames that show nothing new are left out.
void cast_frame(const console_screen& screen);
// The time the player took before the key that was just read.
void cast_advance(uint32_t delay_ms);
