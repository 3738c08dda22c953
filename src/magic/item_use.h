// What the commands that use up or use a carried item share: the run of
// pack slots holding the wanted categories, what an effect tells of being
// noticed, learning from use, timed counters, restoring a statistic with
// its message, and the magic device skill.
#pragma once

#include <cstdint>

#include "objects/item.h"

// The run of pack slots holding items of category a or b (b may be -1 for
// none). The pack is sorted by descending category, so such items are
// neighbours. False when the pack holds none.
[[nodiscard]] bool pack_category_span(int a, int b, int& first, int& last);

// What one effect of an item does to the command's noticed flag: sets it,
// clears it, or leaves it as it was.
enum class effect_seen : int8_t { no_change = -1, no = 0, yes = 1 };
inline effect_seen seen_if(bool noticed) { return noticed ? effect_seen::yes : effect_seen::no; }
// The flag after an effect with that outcome.
inline bool after_effect(bool noticed, effect_seen outcome) {
  return outcome == effect_seen::no_change ? noticed : outcome == effect_seen::yes;
}

// The common ending of the item commands: a noticed effect of an unknown
// flavor teaches the flavor (and a little experience), which may move the
// item to another slot; slot follows it. An unnoticed one marks it tried.
void learn_by_use(int& slot, bool noticed);

// A timed counter raised by amount, wrapping within its 16 bits.
void add_to_count(int16_t& count, int32_t amount);

// Restores the statistic to its best; shows the text and returns true only
// when it was below it.
bool restore_stat_with(int stat, const char* text);

// The magic device skill for an item: the character's skill less the
// item's level and the further penalty, halved while confused, at least 1.
int16_t device_skill(const item_record& item, int penalty);
// The skill test of aiming a wand or using a staff; true when the device
// works, which a skill of 1 or 2 never lets it do.
[[nodiscard]] bool device_works(const item_record& item, int penalty);
