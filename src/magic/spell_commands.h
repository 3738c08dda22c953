// The player's commands of magic: studying a new spell or prayer, browsing
// a book, and casting a spell or reciting a prayer.
#pragma once

#include <cstdint>

// Wired when the spell effects land.
void cast_spell_effect_hook(uint8_t spell_type, int spell_index);

void study_command();
void browse_command();
void cast_command();
void pray_command();
