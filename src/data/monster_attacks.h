// The melee attacks that creature records point to. Entry 0 is empty and
// is never used: a 0 ends a creature's attack list.
#pragma once

#include "data/creature_record.h"

constexpr int MONSTER_ATTACK_COUNT = 215;

// Defined with its rows counted, so a missing row fails the build.
extern const monster_attack_record monster_attack_table[];
