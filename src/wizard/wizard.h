// The debugging commands open while wizard mode is on.
#pragma once

#include <cstdint>

// Carries out a wizard command key; false when the key is none of them.
// Every wizard command takes no game time.
bool perform_wizard_command(uint8_t key);
