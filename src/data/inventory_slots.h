// The slots of the player's inventory: the pack, then one slot for each
// place where equipment is worn. Tables that name equipment places use
// these.
#pragma once

constexpr int INVENTORY_SIZE = 34;
constexpr int PACK_SIZE = 22;         // slots 0..21, letters a..v
constexpr int EQUIPMENT_SIZE = 12;    // slots 22..33

// Equipment places, one slot each.
constexpr int SLOT_WEAPON = 22;
constexpr int SLOT_HEAD = 23;
constexpr int SLOT_NECK = 24;
constexpr int SLOT_BODY = 25;
constexpr int SLOT_ARM = 26;          // shield
constexpr int SLOT_HANDS = 27;
constexpr int SLOT_RIGHT_HAND = 28;   // ring
constexpr int SLOT_LEFT_HAND = 29;    // ring
constexpr int SLOT_FEET = 30;
constexpr int SLOT_CLOAK = 31;        // about the body
constexpr int SLOT_LIGHT = 32;
constexpr int SLOT_SPARE_WEAPON = 33;
// The places whose items fight and protect: not the light, not the spare.
constexpr int LAST_ACTIVE_SLOT = SLOT_CLOAK;
