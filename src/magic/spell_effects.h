// What each spell and prayer does once it has been cast.
#pragma once

#include <cstdint>

// The effect of entry spell_index of the spells of spell_type; false when
// its direction question was given up (turn.free_turn is then set again).
bool cast_spell_effect(uint8_t spell_type, int spell_index);
