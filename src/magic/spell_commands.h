// The player's commands of magic: studying a new spell or prayer, browsing
// a book, and casting a spell or reciting a prayer.
#pragma once

#include <cstdint>

void study_command();
void browse_command();
void cast_command();
void pray_command();
