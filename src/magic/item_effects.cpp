/*
 * Changes carried items by magic, with the player choosing the item for identifying and
 * recharging. Those two return false when no item is chosen, and recharging also when there is
 * nothing to recharge. enchant works on a bare bonus field, so its caller decides which item that
 * belongs to. Where worn items may have changed, compute_bonuses is run afterwards to bring the
 * player's totals into line.
 */
#include "magic/item_effects.h"

#include <algorithm>

#include "data/enchant_thresholds.h"
#include "frame/terminal.h"
#include "objects/flavors.h"
#include "objects/inventory.h"
#include "objects/inventory_screens.h"
#include "objects/item.h"
#include "objects/naming.h"
#include "world/random.h"

namespace {

constexpr int32_t RECHARGE_BASE = 50;
constexpr int32_t RECHARGE_SURE_FAILURE = 19;  // below this the item is lost

bool is_rechargeable(uint8_t category) { return category >= CAT_STAFF && category <= CAT_WAND; }

// The run of pack slots holding wands and staffs: the pack is sorted by
// descending category, so they are neighbours. False when there are none.
bool rechargeable_span(int& first, int& last) {
  // first doubles as the mark that something was found; last is written only on a find.
  first = NO_SLOT;
  for (int slot = 0; slot < pack.count; ++slot) {
    if (!is_rechargeable(pack.inventory[slot].category)) continue;
    if (first == NO_SLOT) first = slot;
    last = slot;
  }
  return first != NO_SLOT;
}

}  // namespace

int16_t enchant_threshold(int16_t bonus) {
  // Negative bonuses use the first entry and those past the end the last, so the index stays
  // inside the table.
  const int b = std::clamp<int>(bonus, 0, ENCHANT_THRESHOLD_COUNT - 1);
  return enchant_threshold_table[b];
}

bool identify_item() {
  int slot = NO_SLOT;
  if (!choose_item(slot, "Item you wish identified?", 0, INVENTORY_SIZE - 1, nullptr)) return false;
  // Knowing the kind may merge the item into another stack of the pack;
  // slot follows it there.
  identify_pack_item(slot);
  item_record& item = pack.inventory[slot];
  make_known(item);
  char text[OBJDES_SIZE];
  objdes(text, item, 1);
  if (slot < PACK_SIZE) {
    show_message_f("%c %s", 'a' + slot, text);
  } else {
    compute_bonuses();
    show_message_f("%s: %s", describe_place(slot), text);
  }
  return true;
}

bool recharge_item(int16_t power) {
  int first = NO_SLOT;
  int last = NO_SLOT;
  if (!rechargeable_span(first, last)) {
    show_message("You have nothing to recharge.");
    return false;
  }
  bool mask[PACK_SIZE] = {};
  // Marks the slots of the run that may be chosen; the rest of the pack stays false.
  for (int slot = first; slot <= last; ++slot) mask[slot] = is_rechargeable(pack.inventory[slot].category);
  int slot = NO_SLOT;
  if (!choose_item(slot, "Recharge which item?", first, last, mask)) return false;
  item_record& item = pack.inventory[slot];
  const int32_t t = int32_t{power} + RECHARGE_BASE - item.level - item.special;
  // Power 20 on an item of level 10 with 5 charges gives t = 55, and a roll of 1 in 5 destroys it.
  // At t = 19 the die has one side, so that fails too. The first test also keeps the die from
  // having no sides.
  const bool fails = t < RECHARGE_SURE_FAILURE ||
                     random_upto(static_cast<int16_t>(std::min<int32_t>(t / 10, INT16_MAX))) == 1;
  if (fails) {
    show_message("There is a bright flash of light.");
    pack_remove_one(slot);
    return true;
  }
  // Power 20 at level 10 gives 20 / 12 + 1 = 2 sides, so 3 or 4 charges are added.
  const int32_t added = 2 + random_upto(static_cast<int16_t>(power / (item.level + 2) + 1));
  item.special = static_cast<int16_t>(std::min<int32_t>(int32_t{item.special} + added, INT16_MAX));
  // The charges are not known any more.
  if (is_identified(item)) make_unidentified(item);
  clear_empty(item);
  return true;
}

bool enchant(int16_t& bonus) {
  const bool raised = random_upto(1000) > enchant_threshold(bonus);
  // A bonus at the top of its range is refused, since one more would wrap it.
  if (!raised || bonus == INT16_MAX) return false;
  ++bonus;
  return true;
}

bool remove_curse() {
  bool changed = false;
  for (int slot = SLOT_WEAPON; slot <= LAST_ACTIVE_SLOT; ++slot) {
    item_record& item = pack.inventory[slot];
    if (!(item.flags & PROP_CURSED)) continue;
    item.flags &= ~PROP_CURSED;
    changed = true;
  }
  compute_bonuses();
  return changed;
}
