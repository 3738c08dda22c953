#include "magic/spell_effects.h"

void cast_spell_effect(uint8_t, int) {}
