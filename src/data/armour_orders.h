// The orders in which scrolls look at the six pieces of worn armour: the
// order the enchanting pick counts them in, and the order in which a curse
// already on one, or the piece a new curse falls on, is looked for.
#pragma once

#include <iterator>

#include "data/inventory_slots.h"

constexpr int ARMOUR_SLOT_COUNT = 6;

inline constexpr int armour_pick_order[] = {
    // body, shield, cloak, gloves, helm, boots
    SLOT_BODY, SLOT_ARM, SLOT_CLOAK, SLOT_HANDS, SLOT_HEAD, SLOT_FEET,
};
static_assert(std::size(armour_pick_order) == ARMOUR_SLOT_COUNT);

inline constexpr int armour_curse_order[] = {
    // body, shield, cloak, helm, gloves, boots
    SLOT_BODY, SLOT_ARM, SLOT_CLOAK, SLOT_HEAD, SLOT_HANDS, SLOT_FEET,
};
static_assert(std::size(armour_curse_order) == ARMOUR_SLOT_COUNT);
