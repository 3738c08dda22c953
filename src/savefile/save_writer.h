// Writing the body of a save file: the game is taken into an image, and the
// image is put through the byte stream section by section.
#pragma once

#include "savefile/save_image.h"

// Takes the whole game into the image; the level is taken when the
// character is alive (game.over clear). now is the clock's time.
void capture_save_image(save_image& image, int32_t now);
// Puts the creature memory and options, the player and the level of the
// image into the stream, in the current layout.
void encode_save_image(const save_image& image);

// Writes the body of the game into the stream (the header is the caller's).
// At the end of input game.over is cleared first, so the file is not marked
// dead. True when the stream took it all.
[[nodiscard]] bool write_save_body();
