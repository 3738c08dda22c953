/*
 * Turns a thing on the map into a screen attribute in two steps: it is sorted into a colour class,
 * then colour_of looks the class up in the colour table or, with colour off, gives the plain
 * attribute. A creature whose flags decide nothing has no class and takes its colour straight from
 * its symbol's row.
 */
#include "world/map_colours.h"

#include <cstring>

#include "data/cave_features.h"
#include "data/creature_record.h"
#include "data/item_codes.h"
#include "data/object_kinds.h"
#include "frame/config.h"
#include "objects/item.h"

namespace {

uint8_t symbol_colour(char symbol) {
  for (const auto& row : creature_symbol_colours)
    if (row.symbol == symbol) return row.attr;
  return ATTR_NORMAL;
}

// The cases match the whole masked value, so two breaths at once, say fire and frost, equal no
// single case and fall to COLOUR_BREATHES_MANY. Zero would land there too, but creature_colour
// calls this only with a breath set.
colour_class breath_class(uint32_t breaths) {
  switch (breaths) {
    case BREATH_FIRE: return COLOUR_BREATHES_FIRE;
    case BREATH_FROST: return COLOUR_BREATHES_FROST;
    case BREATH_LIGHTNING: return COLOUR_BREATHES_LIGHTNING;
    case BREATH_ACID: return COLOUR_BREATHES_ACID;
    case BREATH_GAS: return COLOUR_BREATHES_GAS;
    default: return COLOUR_BREATHES_MANY;
  }
}

// Treasure is coloured by the metal its kind is named for; stones are gems.
colour_class treasure_class(const item_record& item) {
  static constexpr struct {
    const char* name;
    colour_class what;
  } metals[] = {
      {"copper", COLOUR_COPPER},
      {"silver", COLOUR_SILVER},
      {"gold", COLOUR_GOLD},
      {"mithril", COLOUR_MITHRIL},
  };
  // Keeps the lookup below inside the table: a kind index past its end counts as gems.
  if (item.kind_index >= OBJECT_KIND_COUNT) return COLOUR_GEMS;
  const char* name = object_kind_table[item.kind_index].name;
  for (const auto& metal : metals)
    if (std::strcmp(name, metal.name) == 0) return metal.what;
  return COLOUR_GEMS;
}

}  // namespace

colour_class item_colour_class(const item_record& item, uint8_t feature) {
  switch (item.category) {
    case CAT_CHEST: return COLOUR_CHEST;
    case CAT_SHOT: case CAT_BOLT: case CAT_ARROW: case CAT_SPIKE: return COLOUR_MISSILE;
    case CAT_LIGHT: return COLOUR_LIGHT;
    case CAT_LAUNCHER: return COLOUR_LAUNCHER;
    case CAT_HAFTED: case CAT_POLEARM: case CAT_SWORD: return COLOUR_WEAPON;
    case CAT_DIGGER: return COLOUR_DIGGER;
    case CAT_BOOTS: case CAT_GLOVES: case CAT_CLOAK: case CAT_HELM: case CAT_SHIELD:
    case CAT_HARD_ARMOUR: case CAT_SOFT_ARMOUR: return COLOUR_ARMOUR;
    case CAT_AMULET: return COLOUR_AMULET;
    case CAT_RING: return COLOUR_RING;
    case CAT_STAFF: return COLOUR_STAFF;
    case CAT_WAND: return COLOUR_WAND;
    case CAT_SCROLL1: case CAT_SCROLL2: return COLOUR_SCROLL;
    case CAT_POTION1: case CAT_POTION2: return COLOUR_POTION;
    case CAT_FLASK: return COLOUR_FLASK;
    case CAT_FOOD: return COLOUR_FOOD;
    case CAT_MAGIC_BOOK: return COLOUR_MAGIC_BOOK;
    case CAT_PRAYER_BOOK: return COLOUR_PRAYER_BOOK;
    // Gold in a cell whose feature is a wall is still in its vein; only loose gold is told apart
    // by metal.
    case CAT_GOLD: return feature >= FEAT_MIN_WALL ? COLOUR_VEIN_TREASURE : treasure_class(item);
    case CAT_VISIBLE_TRAP: return item.sub_kind == SUB_KIND_WARDING_RUNE ? COLOUR_RUNE : COLOUR_TRAP;
    case CAT_RUBBLE: return COLOUR_RUBBLE;
    case CAT_OPEN_DOOR: return COLOUR_OPEN_DOOR;
    case CAT_CLOSED_DOOR: return COLOUR_CLOSED_DOOR;
    case CAT_UP_STAIR: return COLOUR_UP_STAIR;
    case CAT_DOWN_STAIR: return COLOUR_DOWN_STAIR;
    case CAT_SECRET_DOOR: return COLOUR_SECRET_DOOR;
    case CAT_STORE_DOOR: return COLOUR_STORE_DOOR;
    default: return COLOUR_JUNK;
  }
}

uint8_t colour_of(colour_class what) { return config.colour_on ? colour_table[what].attr : ATTR_NORMAL; }

uint8_t creature_colour(const creature_record& creature) {
  // Needed although colour_of tests the setting too, because symbol_colour returns its attribute
  // without looking at it.
  if (!config.colour_on) return ATTR_NORMAL;
  // The first match wins, so an invisible undead breather is drawn as invisible.
  if (creature.move_flags & MOVE_INVISIBLE) return colour_of(COLOUR_INVISIBLE);
  if (const uint32_t breaths = creature.spell_flags & BREATH_MASK) return colour_of(breath_class(breaths));
  if (creature.defense_flags & DEF_UNDEAD) return colour_of(COLOUR_UNDEAD);
  return symbol_colour(creature.symbol);
}

uint8_t item_colour(const item_record& item, uint8_t feature) { return colour_of(item_colour_class(item, feature)); }

// The products are taken in 64 bits so that they cannot overflow. Both comparisons are strict:
// with a maximum of 40, 9 is below a quarter, 10 to 19 are below half, and 20 is plain.
uint8_t low_value_colour(int32_t value, int32_t maximum) {
  if (int64_t{value} * 4 < maximum) return colour_of(COLOUR_BELOW_QUARTER);
  if (int64_t{value} * 2 < maximum) return colour_of(COLOUR_BELOW_HALF);
  return ATTR_NORMAL;
}
