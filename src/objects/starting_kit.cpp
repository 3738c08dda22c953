#include "objects/starting_kit.h"

#include "data/starting_kit.h"
#include "objects/flavors.h"
#include "objects/inventory.h"
#include "player/player.h"

void give_starting_kit() {
  for (item_record& item : pack.inventory) blank_item(item);
  pack.count = 0;
  pack.equip_count = 0;
  pack.carried_weight = 0;
  // A class index from outside the table gets the first class's kit.
  const int class_index = player.record.class_index < CLASS_COUNT ? player.record.class_index : 0;
  for (const int16_t kind : starting_kit_table[class_index]) {
    item_record item;
    make_item(item, static_cast<uint16_t>(kind));
    make_store_item(item);
    // A sword's name shows its to-hit and to-damage as a pair.
    if (item.category == CAT_SWORD) item.ident = static_cast<uint8_t>(item.ident | IDENT_SHOW_HITDAM);
    // Five objects always fit an empty pack.
    (void)pack_add(item);
  }
  for (uint8_t& spell : player.spell_order) spell = SPELL_ORDER_EMPTY;
}
