/*
 * Answers yes-or-no questions about items and cave features: what an element harms, what each
 * store buys, and which features count as floor. The functions keep no state and change nothing,
 * deciding from the category, sometimes with a resistance flag, or from the feature code. Harm has
 * two sets of rules, the harmed_by_ functions and the floor ones; floor_harmed picks among them by
 * harm code, and the sets differ only for acid and fire.
 */
#include "objects/predicates.h"

#include "data/element_traits.h"
#include "world/cave.h"

namespace {

bool is_scroll(uint8_t category) { return category == CAT_SCROLL1 || category == CAT_SCROLL2; }
bool is_potion(uint8_t category) { return category == CAT_POTION1 || category == CAT_POTION2; }
// A secret door is not included, so fire on the floor leaves it standing.
bool is_door(uint8_t category) { return category == CAT_OPEN_DOOR || category == CAT_CLOSED_DOOR; }

// Wooden weapons and cloth or leather wear: what fire can burn.
bool burnable_wear(uint8_t category) {
  switch (category) {
    case CAT_ARROW:
    case CAT_LAUNCHER:
    case CAT_HAFTED:
    case CAT_POLEARM:
    case CAT_BOOTS:
    case CAT_GLOVES:
    case CAT_CLOAK:
    case CAT_SOFT_ARMOUR:
      return true;
    default:
      return false;
  }
}

// flags holds PROP_ bits only for some categories, so ask this only once the category is known to
// be one of them.
bool resists(const item_record& item, uint32_t resistance) { return (item.flags & resistance) != 0; }

}  // namespace

bool harmed_by_corrosion(const item_record& item) {
  switch (item.category) {
    case CAT_SWORD:
    case CAT_HELM:
    case CAT_SHIELD:
    case CAT_HARD_ARMOUR:
    case CAT_WAND:
      return true;
    default:
      return false;
  }
}

bool harmed_by_fire(const item_record& item) {
  // Staffs and scrolls burn whatever their flags say; only the wear and weapons below can be saved
  // by resistance.
  if (item.category == CAT_STAFF || is_scroll(item.category)) return true;
  return burnable_wear(item.category) && !resists(item, PROP_RES_FIRE);
}

bool harmed_by_cold(const item_record& item) {
  return is_potion(item.category) || item.category == CAT_FLASK;
}

bool harmed_by_acid(const item_record& item) {
  // Junk and chests are settled before the resistance test, since a chest's flags may carry other
  // bits.
  if (item.category == CAT_JUNK || item.category == CAT_CHEST) return true;
  const bool dissolves = item.category == CAT_BOLT || burnable_wear(item.category);
  return dissolves && !resists(item, PROP_RES_ACID);
}

bool harmed_by_lightning(const item_record& item) {
  return item.category == CAT_RING || item.category == CAT_WAND || item.category == CAT_SPIKE;
}

// Has the same signature as the other harmed_by_ tests and serves as the answer for an unlisted
// harm code.
bool harmed_by_nothing(const item_record&) { return false; }

// Cold and lightning use the general tests, while acid and fire have wider or different lists for
// the floor.
bool floor_harmed(uint8_t harm, const item_record& item) {
  switch (harm) {
    case FLOOR_HARM_LIGHTNING: return harmed_by_lightning(item);
    case FLOOR_HARM_ACID: return floor_destroyed_by_acid(item);
    case FLOOR_HARM_COLD: return harmed_by_cold(item);
    case FLOOR_HARM_FIRE: return floor_destroyed_by_fire(item);
    default: return harmed_by_nothing(item);
  }
}

// Differs from harmed_by_acid: staffs, scrolls, food and doors are added, while bolts, junk and
// chests are not named.
bool floor_destroyed_by_acid(const item_record& item) {
  const uint8_t c = item.category;
  if (c == CAT_STAFF || is_scroll(c) || c == CAT_FOOD || is_door(c)) return true;
  // The range takes in every category code from boots to soft armour, so it depends on their
  // numeric order; a new code placed between them would dissolve too.
  const bool dissolves = c == CAT_ARROW || c == CAT_LAUNCHER || c == CAT_HAFTED ||
                         c == CAT_POLEARM || (c >= CAT_BOOTS && c <= CAT_SOFT_ARMOUR);
  return dissolves && !resists(item, PROP_RES_ACID);
}

// Adds potions, flasks, food and doors to what harmed_by_fire covers.
bool floor_destroyed_by_fire(const item_record& item) {
  const uint8_t c = item.category;
  if (c == CAT_STAFF || is_scroll(c) || is_potion(c) || c == CAT_FLASK || c == CAT_FOOD ||
      is_door(c))
    return true;
  return burnable_wear(c) && !resists(item, PROP_RES_FIRE);
}

// Stores overlap: boots also sell at the armory, but diggers are taken here and not by the
// weaponsmith.
bool general_store_buys(uint8_t category) {
  switch (category) {
    case CAT_SPIKE:
    case CAT_LIGHT:
    case CAT_DIGGER:
    case CAT_BOOTS:
    case CAT_CLOAK:
    case CAT_FLASK:
    case CAT_FOOD:
      return true;
    default:
      return false;
  }
}

bool armory_buys(uint8_t category) {
  switch (category) {
    case CAT_BOOTS:
    case CAT_GLOVES:
    case CAT_HELM:
    case CAT_SHIELD:
    case CAT_HARD_ARMOUR:
    case CAT_SOFT_ARMOUR:
      return true;
    default:
      return false;
  }
}

bool weaponsmith_buys(uint8_t category) {
  switch (category) {
    case CAT_SHOT:
    case CAT_BOLT:
    case CAT_ARROW:
    case CAT_LAUNCHER:
    case CAT_HAFTED:
    case CAT_POLEARM:
    case CAT_SWORD:
      return true;
    default:
      return false;
  }
}

bool temple_buys(uint8_t category) {
  return category == CAT_HAFTED || is_scroll(category) || is_potion(category) ||
         category == CAT_PRAYER_BOOK;
}

bool alchemist_buys(uint8_t category) { return is_scroll(category) || is_potion(category); }

bool magic_shop_buys(uint8_t category) {
  switch (category) {
    case CAT_AMULET:
    case CAT_RING:
    case CAT_STAFF:
    case CAT_WAND:
    case CAT_MAGIC_BOOK:
      return true;
    default:
      // Scrolls and potions have two category codes each, so the helpers cover both; the temple
      // and the alchemist buy them as well.
      return is_scroll(category) || is_potion(category);
  }
}

bool room_floor(uint8_t feature) {
  return feature == FEAT_DARK_FLOOR || feature == FEAT_LIT_FLOOR;
}

bool corridor_floor(uint8_t feature) {
  return feature == FEAT_CORRIDOR || feature == FEAT_BLOCKED;
}

// Relies on the floor features having the lowest codes: everything from 0 up to FEAT_MAX_FLOOR
// passes.
bool any_floor(uint8_t feature) { return feature <= FEAT_MAX_FLOOR; }
