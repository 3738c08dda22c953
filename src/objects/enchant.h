// Treasure enchantment: what makes a new object magical, special or cursed.
#pragma once

#include <cstdint>

// Enchants the new object in floor slot index for the given creation level.
void enchant_item(int16_t index, int16_t level);
