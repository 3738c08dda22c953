// The wizard's item maker: an object typed in field by field and laid
// under the player.
#pragma once

#include <cstdint>

// The first object kind of that category and sub-kind, or -1 when the game
// knows no such object.
int16_t known_kind_of(uint8_t category, uint8_t sub_kind);
// Asks every field of an item; an answer outside its field, or a category
// and sub-kind no object has, is asked again. ESC abandons the item.
void create_item();
