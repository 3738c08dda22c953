// Treasure enchantment: what a newly made object becomes at its creation
// level. Magic bonuses, special names, curses, charges, the light left in a
// torch, the size of a stack of missiles and the traps on a chest are all
// decided here, once, right after the object is made.
#pragma once

#include <cstdint>

struct treasure_state {
  // Serial number of the last stack of missiles made; each new stack takes
  // the next one, so that no two generated stacks ever merge. Wraps from
  // 32767 to -32768. Saved with the game.
  int16_t missile_serial = 0;
  bool operator==(const treasure_state&) const = default;
};
inline treasure_state treasure;

// Enchants the record in floor slot index for creation level level (the
// depth for dungeon objects and drops, the store level for stock).
void enchant_item(int16_t index, int16_t level);
