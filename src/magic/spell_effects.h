// What each spell and prayer does once it has been cast.
#pragma once

#include <cstdint>

// The effect of entry spell_index of the spells of spell_type. An effect
// whose direction question is given up sets turn.free_turn.
void cast_spell_effect(uint8_t spell_type, int spell_index);
