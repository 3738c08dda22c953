// What items are worth: the base of store prices and of a character's points.
#include "stores/item_worth.h"

#include <cstring>

#include "data/object_kinds.h"
#include "objects/flavors.h"
#include "objects/item.h"
#include "support/game_test.h"
#include "support/lookups.h"

namespace {

// Rows fill this by position, so a field added or moved here shifts the values in each row of the
// table.
struct worth_case {
  const char* label;
  const char* kind;
  uint8_t category;
  // Replaces the whole ident byte that make_item left, so 0 means that nothing is known of this
  // one item.
  uint8_t ident;
  // Knowledge of the kind, apart from ident: an unlearned ring gives 45 even with IDENT_KNOWN set,
  // and a learned but unidentified one gives its kind's 400, not its own 900.
  bool flavor_learned;
  int32_t cost;      // -1 leaves the kind's cost
  // For wands special is the charges. For diggers it counts against the kind's 3 at 100 a point: 5
  // gives 1200 + 2 x 100 = 1400, and 1 gives 1000.
  int16_t to_hit, to_dam, to_ac, special;
  uint8_t count;
  // Worth of the whole stack, not of one item: 20 identified arrows at 1 + (2 + 3) x 5 = 26 come
  // to 520.
  int32_t expected;
};

class ItemWorth : public GameTest {};

// Identified weapons add 100 a point of all three bonuses, 50 + (3 + 2 + 1) x 100 = 650, but a
// single negative one makes them worth 0, however high the others are.
TEST_F(ItemWorth, TableOfItems) {
  constexpr uint8_t K = IDENT_KNOWN;
  // Enough for a worth of 0 without K, as the cursed arrows show.
  constexpr uint8_t C = IDENT_SENSED_CURSED;
  // Base costs: Sabre 50, Hard Leather Armor 55 (its row has to-hit -1),
  // Arrow 1, Cure Light Wounds 15, Gain Strength 400, Fire Bolts 800,
  // Curing 1000, Cure Blindness 50, Slime Mold 2, Dwarven Pick 1200 with
  // special 3.
  const worth_case cases[] = {
      {"sensed cursed weapon", "& Sabre", CAT_SWORD, C | K, false, 50, 5, 5, 0, 0, 1, 0},
      {"unidentified weapon, base cost", "& Sabre", CAT_SWORD, 0, false, 777, 3, 2, 0, 0, 1, 50},
      {"identified weapon with bonuses", "& Sabre", CAT_SWORD, K, false, 50, 3, 2, 1, 0, 1, 650},
      {"identified weapon, one bonus negative", "& Sabre", CAT_SWORD, K, false, 50, -1, 9, 0, 0, 1, 0},
      {"identified armour counts only to_ac", "Hard Leather Armor", CAT_SOFT_ARMOUR, K, false, 55, -1, 0, 4, 0, 1, 455},
      {"identified armour, negative to_ac", "Hard Leather Armor", CAT_SOFT_ARMOUR, K, false, 55, 0, 0, -2, 0, 1, 0},
      {"unidentified arrows, times count", "& Arrow~", CAT_ARROW, 0, false, 1, 2, 3, 0, 0, 20, 20},
      {"identified arrows, 5 a point", "& Arrow~", CAT_ARROW, K, false, 1, 2, 3, 0, 0, 20, 520},
      {"cursed arrows", "& Arrow~", CAT_ARROW, C, false, 1, 0, 0, 0, 0, 20, 0},
      {"unknown potion", "Cure Light Wounds", CAT_POTION1, 0, false, -1, 0, 0, 0, 0, 1, 20},
      {"known potion", "Cure Light Wounds", CAT_POTION1, 0, true, -1, 0, 0, 0, 0, 1, 15},
      {"store potion", "Cure Light Wounds", CAT_POTION1, IDENT_STORE | K, false, -1, 0, 0, 0, 0, 1, 15},
      {"unknown ring", "Gain Strength", CAT_RING, K, false, 900, 0, 0, 0, 3, 1, 45},
      {"known ring kind, item unidentified", "Gain Strength", CAT_RING, 0, true, 900, 0, 0, 0, 3, 1, 400},
      {"identified ring", "Gain Strength", CAT_RING, K, true, 900, 0, 0, 0, 3, 1, 900},
      {"unknown wand", "Fire Bolts", CAT_WAND, 0, false, -1, 0, 0, 0, 7, 1, 50},
      {"unknown staff", "Curing", CAT_STAFF, 0, false, -1, 0, 0, 0, 7, 1, 70},
      {"known wand, charges unknown", "Fire Bolts", CAT_WAND, 0, true, -1, 0, 0, 0, 7, 1, 800},
      {"identified wand, per charge", "Fire Bolts", CAT_WAND, K, true, -1, 0, 0, 0, 7, 1, 800 + 40 * 7},
      {"unknown mushroom", "Cure Blindness", CAT_FOOD, 0, false, -1, 0, 0, 0, 0, 1, 1},
      {"known mushroom", "Cure Blindness", CAT_FOOD, 0, true, -1, 0, 0, 0, 0, 1, 50},
      {"plain food", "& Slime Mold~", CAT_FOOD, 0, false, -1, 0, 0, 0, 0, 1, 2},
      {"unidentified digger", "& Dwarven Pick", CAT_DIGGER, 0, false, 5000, 0, 0, 0, 5, 1, 1200},
      {"identified digger above its kind", "& Dwarven Pick", CAT_DIGGER, K, false, 1200, 0, 0, 0, 5, 1, 1400},
      {"identified digger below its kind", "& Dwarven Pick", CAT_DIGGER, K, false, 1200, 0, 0, 0, 1, 1, 1000},
      {"digger worth less than nothing", "& Dwarven Pick", CAT_DIGGER, K, false, 100, 0, 0, 0, 1, 1, 0},
      {"digger with negative special", "& Dwarven Pick", CAT_DIGGER, K, false, 5000, 0, 0, 0, -1, 1, 0},
  };
  for (const worth_case& c : cases) {
    // What one row learns would otherwise still be known in later rows, and results would depend
    // on their order.
    reset_flavors_state();
    item_record item;
    make_item(item, kind_named(c.kind, c.category));
    // These assignments must follow make_item, which fills the item from its kind and would
    // overwrite them.
    item.ident = c.ident;
    if (c.cost >= 0) item.cost = c.cost;
    item.to_hit = c.to_hit;
    item.to_dam = c.to_dam;
    item.to_ac = c.to_ac;
    item.special = c.special;
    item.count = c.count;
    if (c.flavor_learned) learn_flavor(item);
    // The label names the failing row, as the loop goes on after a mismatch.
    EXPECT_EQ(item_worth(item), c.expected) << c.label;
  }
}

}  // namespace
