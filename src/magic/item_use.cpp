/*
 * Holds the steps shared by the commands that use carried items. A command finds its run of slots
 * with pack_category_span, may test the device with device_works, applies the effects, and ends
 * with learn_by_use. The slot is passed there by reference because identifying can move the item.
 */
#include "magic/item_use.h"

#include "data/classes.h"
#include "frame/terminal.h"
#include "objects/flavors.h"
#include "objects/inventory.h"
#include "player/player.h"
#include "player/stats.h"
#include "world/random.h"

bool pack_category_span(int a, int b, int& first, int& last) {
  const int count = pack.count < PACK_SIZE ? pack.count : PACK_SIZE;
  auto wanted = [a, b](int slot) {
    const int category = pack.inventory[slot].category;
    return category == a || category == b;
  };
  int slot = 0;
  while (slot < count && !wanted(slot)) ++slot;
  // first and last are left unset on failure, so the caller must test the result.
  if (slot >= count) return false;
  first = slot;
  while (slot + 1 < count && wanted(slot + 1)) ++slot;
  last = slot;
  return true;
}

void learn_by_use(int& slot, bool noticed) {
  if (slot < 0 || slot >= INVENTORY_SIZE) return;
  const item_record& item = pack.inventory[slot];
  if (flavor_known(item) != 0) return;
  if (!noticed) {
    mark_tried(item);
    return;
  }
  // A level of 0 (a record read from a damaged save) counts as 1 rather
  // than dividing by nothing.
  const uint32_t level = player.record.level > 0 ? player.record.level : 1u;
  // Rounds to nearest by adding half the level: item level 7 at player level 3 gives (7 + 1) / 3 =
  // 2.
  const uint32_t gain = (uint32_t{item.level} + level / 2) / level;
  player.record.experience = static_cast<int32_t>(int64_t{player.record.experience} + gain);
  check_experience();
  // Comes last because it may move the item, and the gain was worked out from its record.
  identify_pack_item(slot);
}

// Keeps the low 16 bits of the sum, so 32767 raised by 1 becomes -32768.
void add_to_count(int16_t& count, int32_t amount) {
  count = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(int32_t{count} + amount)));
}

bool restore_stat_with(int stat, const char* text) {
  if (!restore_stat(stat)) return false;
  show_message(text);
  return true;
}

int16_t device_skill(const item_record& item, int penalty) {
  // The level part is unsigned 16-bit arithmetic and truncates.
  const uint16_t by_level = static_cast<uint16_t>(
      static_cast<uint16_t>(static_cast<uint32_t>(player_class_levels().device) * player.record.level) / 3u);
  int32_t skill = int32_t{spell_stat_adjust(STAT_INT)} + player.record.save_skill + by_level - item.level - penalty;
  if (player.condition.confusion_count > 0) skill /= 2;
  // The result is used as the sides of a die, so it must be at least 1.
  if (skill < 1) skill = 1;
  // A skill past the generator's range draws from its top.
  if (skill > INT16_MAX) skill = INT16_MAX;
  return static_cast<int16_t>(skill);
}

// With a skill of 10 the rolls 3 to 10 work, 8 chances in 10.
bool device_works(const item_record& item, int penalty) { return random_upto(device_skill(item, penalty)) >= 3; }
