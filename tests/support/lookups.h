// Lookups the in-process tests share: a creature kind or an object kind by
// what it is, and the newest line of the message history.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "data/creature_record.h"
#include "data/creatures.h"
#include "data/object_kinds.h"
#include "frame/terminal.h"
#include "objects/item.h"

// The first creature kind for which the test holds.
inline uint16_t creature_where(const std::function<bool(const creature_record&)>& test) {
  for (uint16_t k = 0; k < CREATURE_KIND_COUNT; ++k)
    if (test(creature_table[k])) return k;
  ADD_FAILURE() << "no such creature";
  return 0;
}

// The first row of the object table with this name and category;
// KIND_NOTHING, and a failure, when there is none.
inline uint16_t kind_named(const char* name, uint8_t category) {
  for (uint16_t k = 0; k < OBJECT_KIND_COUNT; ++k)
    if (object_kind_table[k].category == category && std::strcmp(object_kind_table[k].name, name) == 0) return k;
  ADD_FAILURE() << "no object kind " << name;
  return KIND_NOTHING;
}

// The newest line of the message history.
inline std::string last_message() { return term.message_history[term.message_history_index]; }
