// Reading a save file into an image, section by section, with every count,
// index and string checked before it is used. Nothing reaches the game
// until the whole image has passed.
#pragma once

#include <cstdint>
#include <vector>

#include "savefile/save_image.h"

// The four header bytes; the layout of the file's version (not accepted
// when the version is refused).
save_layout read_save_header(save_image& image);
// The creature memory and the options word (with the older layouts' extra
// word).
void read_save_memory(save_image& image, const save_layout& layout);
// The player: record, statistics, condition, pack and equipment, spells,
// flavours, messages and the rest of the character, as the layout has them.
void read_save_player(save_image& image, const save_layout& layout);
// Whether level data follows, and if so the level and, for the oldest
// layouts, the stores and the save time after it.
void read_save_level(save_image& image, const save_layout& layout);
// Every cross-check that the sections cannot make on their own: indexes
// into the game's tables, positions, marks against the lists.
bool save_image_valid(const save_image& image);
// Whether the stream met no error: no read past the end, no bad count.
bool save_read_ok();

// Puts what the image holds into the game: the creature memory and the
// options, then all the rest.
void apply_saved_memory(const save_image& image);
void apply_saved_game(const save_image& image);

// A whole file into the image, as a restore reads it but with no question
// asked: true when the version is accepted and every section and check
// passed. A dead character's file holds only its memory and options.
[[nodiscard]] bool decode_save_file(std::vector<uint8_t> bytes, save_image& image);
