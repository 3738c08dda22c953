#include "stores/item_worth.h"

#include "data/object_kinds.h"
#include "objects/flavors.h"

namespace {

// Group items (missiles and the like) are worth the whole group.
constexpr uint8_t GROUP_PRICE_ABOVE = 192;
// Mushrooms and the other flavored food sit below this sub_kind.
constexpr uint8_t FLAVORED_FOOD_BELOW = 86;
constexpr int32_t UNKNOWN_POTION_OR_SCROLL = 20;
constexpr int32_t UNKNOWN_JEWELLERY = 45;
constexpr int32_t UNKNOWN_WAND = 50;
constexpr int32_t UNKNOWN_STAFF = 70;

// The template the item was made from; a kind read from a damaged save that
// names no template is worth nothing unidentified.
int32_t base_cost(const item_record& item) {
  return item.kind_index < OBJECT_KIND_COUNT ? object_kind_table[item.kind_index].cost : 0;
}
int16_t base_special(const item_record& item) {
  return item.kind_index < OBJECT_KIND_COUNT ? object_kind_table[item.kind_index].special : 0;
}

// The three bonuses add up in 16 bits, as the item record holds them.
int16_t bonus_sum(const item_record& item) {
  return static_cast<int16_t>(item.to_hit + item.to_dam + item.to_ac);
}
bool any_bonus_negative(const item_record& item) { return item.to_hit < 0 || item.to_dam < 0 || item.to_ac < 0; }

// Prices are 32-bit and wrap there; the sums are taken wider so that the wrap
// is well defined.
int32_t wrap32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

bool is_weapon(uint8_t c) { return c >= CAT_LAUNCHER && c <= CAT_SWORD; }
bool is_armour(uint8_t c) { return c >= CAT_BOOTS && c <= CAT_SOFT_ARMOUR; }
bool is_missile(uint8_t c) { return c >= CAT_SHOT && c <= CAT_SPIKE; }
bool is_potion_or_scroll(uint8_t c) {
  return c == CAT_SCROLL1 || c == CAT_SCROLL2 || c == CAT_POTION1 || c == CAT_POTION2;
}

int32_t worth_of_one(const item_record& item) {
  const int32_t cost = item.cost;
  const uint8_t c = item.category;
  if ((item.ident & IDENT_SENSED_CURSED) != 0) return 0;
  if (is_weapon(c) || is_armour(c)) {
    if (!is_identified(item)) return base_cost(item);
    if (is_weapon(c)) return any_bonus_negative(item) ? 0 : wrap32(int64_t{cost} + int64_t{bonus_sum(item)} * 100);
    return item.to_ac < 0 ? 0 : wrap32(int64_t{cost} + int64_t{item.to_ac} * 100);
  }
  if (is_missile(c)) {
    if (!is_identified(item)) return base_cost(item);
    return any_bonus_negative(item) ? 0 : wrap32(int64_t{cost} + int64_t{bonus_sum(item)} * 5);
  }
  if (is_potion_or_scroll(c)) return flavor_known(item) == 0 ? UNKNOWN_POTION_OR_SCROLL : cost;
  if (c == CAT_FOOD) return item.sub_kind < FLAVORED_FOOD_BELOW && flavor_known(item) == 0 ? 1 : cost;
  if (c == CAT_AMULET || c == CAT_RING) {
    if (flavor_known(item) == 0) return UNKNOWN_JEWELLERY;
    return is_identified(item) ? cost : base_cost(item);
  }
  if (c == CAT_STAFF || c == CAT_WAND) {
    if (flavor_known(item) == 0) return c == CAT_WAND ? UNKNOWN_WAND : UNKNOWN_STAFF;
    return is_identified(item) ? wrap32(int64_t{cost} + int64_t{cost / 20} * item.special) : cost;
  }
  if (c == CAT_DIGGER) {
    if (!is_identified(item)) return base_cost(item);
    if (item.special < 0) return 0;
    const int32_t v = wrap32(int64_t{cost} + (int64_t{item.special} - base_special(item)) * 100);
    return v < 0 ? 0 : v;
  }
  return cost;
}

}  // namespace

int32_t item_worth(const item_record& item) {
  const int32_t v = worth_of_one(item);
  return item.sub_kind > GROUP_PRICE_ABOVE ? wrap32(int64_t{v} * item.count) : v;
}
