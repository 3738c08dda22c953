// The catalogue of every kind of creature, ordered by level: the town's
// inhabitants first, the two final creatures last.
#pragma once

#include "data/creature_record.h"

constexpr int CREATURE_KIND_COUNT = 279;
// Rows from here on are placed only as the final creatures, outside the
// level order.
constexpr int FIRST_FINAL_CREATURE = 277;

// Defined with its rows counted, so a missing row fails the build.
extern const creature_record creature_table[];
