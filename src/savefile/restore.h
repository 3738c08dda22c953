// Restoring the game from the save file at start-up.
#pragma once

#include <cstddef>
#include <cstdint>

#include "savefile/byte_stream.h"

// The largest file the reader takes; a real save is a few kilobytes.
constexpr std::size_t SAVE_FILE_LIMIT = SAVE_STREAM_CAPACITY;

// True when a live character was restored; need_new_level is 0 when the file
// held the current level. A dead character's file gives false with its
// creature memory in place. A refused or unreadable file does not return:
// the program ends through finish_game, and the file is left as it was.
[[nodiscard]] bool restore_game(int16_t& need_new_level);

// Days the stores were left alone, one turnover each: half a day or more
// counts as a day, at most ten; a clock set back counts none.
int64_t store_days_away(int64_t now, int64_t saved);
