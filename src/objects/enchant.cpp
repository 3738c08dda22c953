/*
 * Turns a plain floor object into its final form by rolling on its category. The creation level is
 * first made into a set of percentages, and the entry function then hands the record and those
 * chances to one routine per family of items. Such a routine typically rolls for magic, then for a
 * special name, and tries the curse only when the magic roll failed. Results are written straight
 * into the floor record, and bonuses are mostly added to what is there, so a second pass would
 * pile up. Price steps depend on order, because cursing wipes or negates the cost.
 */
#include "objects/enchant.h"

#include <cstdint>
#include <iterator>

#include "objects/item.h"
#include "world/lists.h"
#include "world/random.h"

namespace {

constexpr int16_t MAGIC_CHANCE_BASE = 15;
// Reached from level 55 on, as 55 + 15 = 70.
constexpr int16_t MAGIC_CHANCE_MAX = 70;

// clang-format off
// Special names, by their place in the list of special names.
enum special_names : uint8_t {
  // The values follow from position, so a name inserted in the middle shifts all those after it up
  // to the explicit 55, and they would no longer match the list they index.
  NAME_RESIST = 1, NAME_RESIST_ACID, NAME_RESIST_FIRE, NAME_RESIST_COLD, NAME_RESIST_LIGHTNING,
  NAME_HOLY_AVENGER, NAME_DEFENDER, NAME_SLAY_ANIMAL, NAME_SLAY_DRAGON, NAME_SLAY_EVIL,
  NAME_SLAY_UNDEAD, NAME_FLAME_TONGUE, NAME_FROST_BRAND, NAME_FREE_ACTION, NAME_SLAYING,
  NAME_CLUMSINESS, NAME_WEAKNESS, NAME_SLOW_DESCENT, NAME_SPEED, NAME_STEALTH, NAME_SLOWNESS,
  NAME_NOISE, NAME_GREAT_MASS, NAME_INTELLIGENCE, NAME_WISDOM, NAME_INFRA_VISION, NAME_MIGHT,
  NAME_LORDLINESS, NAME_MAGI, NAME_BEAUTY, NAME_SEEING, NAME_REGENERATION, NAME_STUPIDITY,
  NAME_DULLNESS, NAME_BLINDNESS, NAME_TIMIDNESS, NAME_TELEPORTATION, NAME_UGLINESS,
  NAME_PROTECTION, NAME_IRRITATION, NAME_VULNERABILITY, NAME_ENVELOPING, NAME_FIRE,
  NAME_MISSILE_SLAY_EVIL, NAME_DRAGON_SLAYING, NAME_EMPTY, NAME_LOCKED, NAME_POISON_NEEDLE,
  NAME_GAS_TRAP, NAME_EXPLOSION_DEVICE, NAME_SUMMONING_RUNES, NAME_MULTIPLE_TRAPS,
  NAME_MISSILE_SLAY_ANIMAL = 55,
};
// clang-format on

// Crowns are the helms of these sub_kinds.
constexpr uint8_t FIRST_CROWN = 6;
constexpr uint8_t LAST_CROWN = 8;

// The record's 16-bit fields keep their wraparound.
int16_t to16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(v))); }
// Widening to 32 bits first keeps the sum defined; 32767 plus 1 then comes out as -32768.
void add16(int16_t& field, int32_t delta) { field = to16(int32_t{field} + delta); }
int32_t wrap32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }
void add_cost(item_record& item, int32_t delta) { item.cost = wrap32(int64_t{item.cost} + delta); }

// The chances of one enchantment, in percent.
struct chances {
  int16_t level;    // creation level
  int16_t magic;    // becomes magical
  int16_t special;  // a magical item gets a special name
  int16_t curse;    // an item that is not magical is cursed
};

// Level 10 gives magic 25, special 25 / 6 = 4 and curse 250 / 13 = 19. From level 55 the three
// stay at 70, 11 and 53. Where the curse is tried only after magic has failed, its real share is
// smaller: at level 10, 19 percent of the remaining 75.
chances chances_for(int16_t level) {
  int16_t magic = to16(int32_t{level} + MAGIC_CHANCE_BASE);
  if (magic > MAGIC_CHANCE_MAX) magic = MAGIC_CHANCE_MAX;
  return {level, magic, static_cast<int16_t>(magic / 6), static_cast<int16_t>(magic * 10 / 13)};
}

// The level-scaled bonus at the creation level.
int16_t bonus(const chances& c, int16_t base, int16_t spread) { return level_bonus(base, spread, c.level); }

// Yields 1 to n, both ends included, which the shares in the tables below rely on.
int16_t uniform(int16_t n) { return random_upto(n); }

// Cursed: the curse bit and no value; jewellery keeps its value negated, the
// mark by which a cursed ring or amulet is told.
void make_cursed(item_record& item) {
  // Call this after any price has been added to a ring or amulet, so that the negation covers the
  // whole sum: a cost of 500 becomes -500. For other items an earlier price is lost.
  item.flags |= PROP_CURSED;
  if (item.category == CAT_RING || item.category == CAT_AMULET)
    item.cost = wrap32(-int64_t{item.cost});
  else
    item.cost = 0;
}

void name(item_record& item, uint8_t special_name) { item.ego_index = special_name; }

// The armour bonus comes with any magic, the resistance only with the special roll. Of nine equal
// outcomes one gives all four resistances, one acid, two fire, two cold and three lightning.
void enchant_armour(item_record& item, const chances& c) {
  if (percent_chance(c.magic)) {
    add16(item.to_ac, bonus(c, 1, 30));
    if (!percent_chance(c.special)) return;
    const int16_t r = uniform(9);
    if (r == 1) {
      item.flags |= PROP_RES_FIRE | PROP_RES_ACID | PROP_RES_COLD | PROP_RES_LIGHT;
      name(item, NAME_RESIST);
      add16(item.to_ac, 5);
      add_cost(item, 2500);
    } else if (r == 2) {
      item.flags |= PROP_RES_ACID;
      name(item, NAME_RESIST_ACID);
      add_cost(item, 1000);
    } else if (r <= 4) {
      item.flags |= PROP_RES_FIRE;
      name(item, NAME_RESIST_FIRE);
      add_cost(item, 600);
    } else if (r <= 6) {
      item.flags |= PROP_RES_COLD;
      name(item, NAME_RESIST_COLD);
      add_cost(item, 600);
    } else {
      item.flags |= PROP_RES_LIGHT;
      name(item, NAME_RESIST_LIGHTNING);
      add_cost(item, 500);
    }
  } else if (percent_chance(c.curse)) {
    add16(item.to_ac, -bonus(c, 1, 40));
    make_cursed(item);
  }
}

// A weapon slay or brand: its flags, name, to-hit and to-damage, and price.
void weapon_ego(item_record& item, uint32_t flags, uint8_t special_name, int16_t hit, int16_t dam, int32_t cost) {
  // Flags are merged with those the kind already has, and the bonuses add to those rolled before.
  // Missiles use this too, once with no flags at all.
  item.flags |= flags;
  name(item, special_name);
  add16(item.to_hit, hit);
  add16(item.to_dam, dam);
  add_cost(item, cost);
}

void enchant_melee_weapon(item_record& item, const chances& c) {
  item.ident |= IDENT_SHOW_HITDAM;
  if (percent_chance(c.magic)) {
    add16(item.to_hit, bonus(c, 0, 40));
    add16(item.to_dam, bonus(c, 0, 40));
    // Weapons get half as much again as the usual special chance: 4 becomes 6 at level 10, and 11
    // becomes 16 at the cap.
    if (!percent_chance(static_cast<int16_t>(c.special * 3 / 2))) return;
    // Out of sixteen, the two strongest names take one each, the four slays two each and the two
    // brands three each.
    const int16_t r = uniform(16);
    if (r == 1) {
      weapon_ego(item, PROP_STR | PROP_SLAY_EVIL | PROP_SLAY_UNDEAD | PROP_SUSTAIN | PROP_SEE_INVIS,
                 NAME_HOLY_AVENGER, 5, 5, 0);
      add16(item.to_ac, uniform(4));
      item.special = uniform(4);
      // The price reads the special value just rolled, so that must be set first. A roll of 2 adds
      // 2 * 500 + 10000 = 11000, which is why the call above passes a cost of 0.
      add_cost(item, item.special * 500 + 10000);
    } else if (r == 2) {
      weapon_ego(item,
                 PROP_STEALTH | PROP_REGEN | PROP_RES_FIRE | PROP_RES_ACID | PROP_RES_COLD | PROP_FREE_ACT |
                     PROP_SEE_INVIS | PROP_RES_LIGHT | PROP_FEATHER,
                 NAME_DEFENDER, 3, 3, 0);
      add16(item.to_ac, 5 + uniform(5));
      item.special = uniform(3);
      add_cost(item, item.special * 500 + 7500);
    } else if (r <= 4) {
      weapon_ego(item, PROP_SLAY_ANIMAL, NAME_SLAY_ANIMAL, 3, 3, 5000);
    } else if (r <= 6) {
      weapon_ego(item, PROP_SLAY_DRAGON, NAME_SLAY_DRAGON, 3, 3, 4000);
    } else if (r <= 8) {
      weapon_ego(item, PROP_SLAY_EVIL, NAME_SLAY_EVIL, 3, 3, 4000);
    } else if (r <= 10) {
      weapon_ego(item, PROP_SLAY_UNDEAD | PROP_SEE_INVIS, NAME_SLAY_UNDEAD, 2, 2, 3000);
    } else if (r <= 13) {
      weapon_ego(item, PROP_FIRE_BRAND, NAME_FLAME_TONGUE, 1, 3, 2000);
    } else {
      weapon_ego(item, PROP_FROST_BRAND, NAME_FROST_BRAND, 1, 1, 1200);
    }
  } else if (percent_chance(c.curse)) {
    // Both bonuses are subtracted from what the weapon has, each with its own roll.
    add16(item.to_hit, -bonus(c, 1, 55));
    add16(item.to_dam, -bonus(c, 1, 55));
    make_cursed(item);
  }
}

// Launchers get only hit and damage bonuses, or penalties with a curse. The special chance is not
// used, so they take no name here.
void enchant_launcher(item_record& item, const chances& c) {
  item.ident |= IDENT_SHOW_HITDAM;
  if (percent_chance(c.magic)) {
    add16(item.to_hit, bonus(c, 1, 30));
    add16(item.to_dam, bonus(c, 1, 20));
  } else if (percent_chance(c.curse)) {
    add16(item.to_hit, -bonus(c, 1, 50));
    add16(item.to_dam, -bonus(c, 1, 30));
    make_cursed(item);
  }
}

// There is no separate curse roll: a digger that fails the magic roll stays plain, and one in
// three that pass it turns out cursed.
void enchant_digger(item_record& item, const chances& c) {
  item.ident |= IDENT_SHOW_HITDAM;
  if (!percent_chance(c.magic)) return;
  if (uniform(3) < 3) {
    // The good result adds to the digger's own special value, while the cursed one below replaces
    // it with a negative number.
    add16(item.special, bonus(c, 0, 25));
  } else {
    item.special = to16(-int32_t{bonus(c, 1, 30)});
    make_cursed(item);
  }
}

void enchant_gloves(item_record& item, const chances& c) {
  if (percent_chance(c.magic)) {
    add16(item.to_ac, bonus(c, 1, 20));
    if (!percent_chance(c.special)) return;
    if (uniform(2) == 1) {
      item.flags |= PROP_FREE_ACT;
      name(item, NAME_FREE_ACTION);
      add_cost(item, 1000);
    } else {
      item.ident |= IDENT_SHOW_HITDAM;
      add16(item.to_hit, 1 + uniform(3));
      add16(item.to_dam, 1 + uniform(3));
      name(item, NAME_SLAYING);
      // Uses the totals after the additions, so earlier bonuses count as well. From zero, each
      // field ends at 2 to 4 and the price rises by 1000 to 2000.
      add_cost(item, (int32_t{item.to_hit} + item.to_dam) * 250);
    }
  } else if (percent_chance(c.curse)) {
    // The special chance is used again inside the curse, so cursed gloves may have only the armour
    // penalty. When they do get a name, the statistic flag is paired with a negative special
    // value, which lowers it.
    if (percent_chance(c.special)) {
      if (uniform(2) == 1) {
        item.flags |= PROP_DEX;
        name(item, NAME_CLUMSINESS);
      } else {
        item.flags |= PROP_STR;
        name(item, NAME_WEAKNESS);
      }
      item.ident |= IDENT_SHOW_SPECIAL;
      item.special = to16(-int32_t{bonus(c, 1, 10)});
    }
    add16(item.to_ac, -bonus(c, 1, 40));
    make_cursed(item);
  }
}

void enchant_boots(item_record& item, const chances& c) {
  if (percent_chance(c.magic)) {
    add16(item.to_ac, bonus(c, 1, 20));
    if (!percent_chance(c.special)) return;
    // Seven outcomes of twelve give slow descent, one gives speed and the remaining four stealth.
    const int16_t r = uniform(12);
    if (r >= 6) {
      item.flags |= PROP_FEATHER;
      name(item, NAME_SLOW_DESCENT);
      add_cost(item, 250);
    } else if (r == 1) {
      item.flags |= PROP_SPEED;
      name(item, NAME_SPEED);
      item.ident |= IDENT_SHOW_SPECIAL;
      item.special = 1;
      add_cost(item, 5000);
    } else {
      item.flags |= PROP_STEALTH;
      item.ident |= IDENT_SHOW_SPECIAL;
      item.special = uniform(3);
      name(item, NAME_STEALTH);
      add_cost(item, 500);
    }
  } else if (percent_chance(c.curse)) {
    const int16_t r = uniform(3);
    if (r == 1) {
      item.flags |= PROP_SPEED;
      name(item, NAME_SLOWNESS);
      item.ident |= IDENT_SHOW_SPECIAL;
      // Same flag as the boots of speed above; only the sign of the special value tells the two
      // apart.
      item.special = -1;
    } else if (r == 2) {
      item.flags |= PROP_AGGRAVATE;
      name(item, NAME_NOISE);
    } else {
      name(item, NAME_GREAT_MASS);
      // The weight is multiplied rather than set, so 20 becomes 100.
      item.weight = to16(int32_t{item.weight} * 5);
    }
    // Zero cost and the curse bit, written out here, amount to what make_cursed does for anything
    // but jewellery.
    item.cost = 0;
    add16(item.to_ac, -bonus(c, 2, 45));
    item.flags |= PROP_CURSED;
  }
}

// A helm's power that shows as a signed bonus.
void helm_power(item_record& item, uint32_t flags, uint8_t special_name, int16_t special) {
  // Stores the special value before returning, because callers price the helm from item.special
  // straight afterwards.
  item.ident |= IDENT_SHOW_SPECIAL;
  item.special = special;
  item.flags |= flags;
  name(item, special_name);
}

void enchant_plain_helm(item_record& item) {
  item.ident |= IDENT_SHOW_SPECIAL;
  const int16_t r = uniform(3);
  if (r == 1) {
    helm_power(item, PROP_INT, NAME_INTELLIGENCE, uniform(2));
    add_cost(item, item.special * 500);
  } else if (r == 2) {
    helm_power(item, PROP_WIS, NAME_WISDOM, uniform(2));
    add_cost(item, item.special * 500);
  } else {
    // Gives 2 to 5, worth 500 to 1250 at 250 a point.
    helm_power(item, PROP_INFRA, NAME_INFRA_VISION, to16(1 + uniform(4)));
    add_cost(item, item.special * 250);
  }
}

// Six equal outcomes. The first five carry a number and go through helm_power; the last is a bare
// flag with nothing to show.
void enchant_crown(item_record& item) {
  switch (uniform(6)) {
    case 1:
      helm_power(item, PROP_STR | PROP_DEX | PROP_CON | PROP_FREE_ACT, NAME_MIGHT, uniform(3));
      add_cost(item, item.special * 500 + 1000);
      break;
    case 2:
      helm_power(item, PROP_WIS | PROP_CHR, NAME_LORDLINESS, uniform(3));
      add_cost(item, item.special * 500 + 1000);
      break;
    case 3:
      helm_power(item, PROP_INT | PROP_RES_FIRE | PROP_RES_ACID | PROP_RES_COLD | PROP_RES_LIGHT, NAME_MAGI,
                 uniform(3));
      add_cost(item, item.special * 500 + 3000);
      break;
    case 4:
      helm_power(item, PROP_CHR, NAME_BEAUTY, uniform(3));
      // A flat price, unlike its neighbours: the size of the bonus does not enter.
      add_cost(item, 750);
      break;
    case 5:
      // A multiple of five from 10 to 25, which adds 2000 to 3500 to the cost.
      helm_power(item, PROP_SEARCH | PROP_SEE_INVIS, NAME_SEEING, to16(5 * (1 + uniform(4))));
      add_cost(item, item.special * 100 + 1000);
      break;
    default:
      item.flags |= PROP_REGEN;
      name(item, NAME_REGENERATION);
      add_cost(item, 1500);
      break;
  }
}

// Runs after make_cursed and leaves the cost alone, so the helm stays worthless. Four of the seven
// outcomes store -1 to -5 beside a flag, and the other three set a flag with no number.
void curse_helm(item_record& item) {
  switch (uniform(7)) {
    case 1: helm_power(item, PROP_INT, NAME_STUPIDITY, to16(-int32_t{uniform(5)})); break;
    case 2: helm_power(item, PROP_WIS, NAME_DULLNESS, to16(-int32_t{uniform(5)})); break;
    case 3:
      item.flags |= PROP_BLIND;
      name(item, NAME_BLINDNESS);
      break;
    case 4:
      item.flags |= PROP_TIMID;
      name(item, NAME_TIMIDNESS);
      break;
    case 5: helm_power(item, PROP_STR, NAME_WEAKNESS, to16(-int32_t{uniform(5)})); break;
    case 6:
      item.flags |= PROP_TELEPORT;
      name(item, NAME_TELEPORTATION);
      break;
    default: helm_power(item, PROP_CHR, NAME_UGLINESS, to16(-int32_t{uniform(5)})); break;
  }
}

// The chances are taken by value because crowns raise them; the caller's set stays as it was.
void enchant_helm(item_record& item, chances c) {
  const bool crown = item.sub_kind >= FIRST_CROWN && item.sub_kind <= LAST_CROWN;
  // A crown's worth adds to its magic, beyond the usual limit.
  if (crown) {
    // A crown costing 1000 gains 10 points. This must read the cost before enchantment changes it.
    // The curse chance keeps its old value, but the doubled special chance also applies to the
    // named curses further down.
    c.magic = to16(int32_t{c.magic} + item.cost / 100);
    c.special = to16(int32_t{c.special} * 2);
  }
  if (percent_chance(c.magic)) {
    add16(item.to_ac, bonus(c, 1, 20));
    if (!percent_chance(c.special)) return;
    if (crown)
      enchant_crown(item);
    else
      enchant_plain_helm(item);
  } else if (percent_chance(c.curse)) {
    add16(item.to_ac, -bonus(c, 1, 45));
    make_cursed(item);
    if (percent_chance(c.special)) curse_helm(item);
  }
}

void enchant_cloak(item_record& item, const chances& c) {
  if (percent_chance(c.magic)) {
    // A magical cloak that misses the special roll still gets its armour bonus here. The two named
    // kinds roll their own, so exactly one armour bonus is added on each path.
    if (!percent_chance(c.special)) {
      add16(item.to_ac, bonus(c, 1, 20));
    } else if (uniform(2) == 1) {
      name(item, NAME_PROTECTION);
      add16(item.to_ac, bonus(c, 2, 40));
      add_cost(item, 250);
    } else {
      add16(item.to_ac, bonus(c, 1, 20));
      item.ident |= IDENT_SHOW_SPECIAL;
      item.special = uniform(3);
      item.flags |= PROP_STEALTH;
      name(item, NAME_STEALTH);
      add_cost(item, 500);
    }
  } else if (percent_chance(c.curse)) {
    // A cursed cloak needs no special roll: it gets one of three names, each with its own
    // penalties.
    const int16_t r = uniform(3);
    if (r == 1) {
      item.flags |= PROP_AGGRAVATE;
      name(item, NAME_IRRITATION);
      add16(item.to_ac, -bonus(c, 1, 10));
      item.ident |= IDENT_SHOW_HITDAM;
      add16(item.to_hit, -bonus(c, 1, 10));
      add16(item.to_dam, -bonus(c, 1, 10));
    } else if (r == 2) {
      name(item, NAME_VULNERABILITY);
      // Scales the penalty as if the cloak were made 50 levels deeper, by calling level_bonus
      // directly instead of through the stored level.
      add16(item.to_ac, -level_bonus(10, 100, to16(int32_t{c.level} + 50)));
    } else {
      name(item, NAME_ENVELOPING);
      add16(item.to_ac, -bonus(c, 1, 10));
      item.ident |= IDENT_SHOW_HITDAM;
      const int16_t deeper = to16(int32_t{c.level} + 10);
      add16(item.to_hit, -level_bonus(2, 40, deeper));
      add16(item.to_dam, -level_bonus(2, 40, deeper));
    }
    make_cursed(item);
  }
}

// Rings and amulets that raise a statistic: a curse lowers it instead.
void enchant_stat_jewel(item_record& item, const chances& c) {
  // Jewellery of this sort makes no magic roll: it is cursed or else good, never plain. The cursed
  // one has no bonus price added, only its base cost negated.
  if (percent_chance(c.curse)) {
    item.special = to16(-int32_t{bonus(c, 1, 20)});
    make_cursed(item);
  } else {
    item.special = bonus(c, 1, 10);
    add_cost(item, item.special * 100);
  }
}

// A ring whose one bonus field sets its price; a curse turns the bonus.
void enchant_bonus_ring(item_record& item, int16_t& field, const chances& c) {
  // The field must belong to the same item. Bonus and price come first and the curse flips both:
  // with a base cost of 100 and a bonus of 4, the ring reaches 500, then ends at -4 and -500.
  add16(field, bonus(c, 1, 20));
  add_cost(item, int32_t{field} * 100);
  if (percent_chance(c.curse)) {
    field = to16(-int32_t{field});
    make_cursed(item);
  }
}

// Picks the treatment by sub_kind. Numbers not named in the chain leave the ring exactly as it was
// made.
void enchant_ring(item_record& item, const chances& c) {
  const uint8_t s = item.sub_kind;
  if (s <= 3) {
    enchant_stat_jewel(item, c);
  } else if (s == 4) {
    // The good form is fixed at 1, the cursed one ranges from -1 to -3, and no price is added for
    // either.
    if (percent_chance(c.curse)) {
      item.special = to16(-int32_t{uniform(3)});
      make_cursed(item);
    } else {
      item.special = 1;
    }
  } else if (s == 5) {
    // Kept in steps of five: a bonus of 3 stores 15 and adds 750. The price is added before the
    // curse, so a cursed ring has it in its negated cost.
    item.special = to16(5 * int32_t{bonus(c, 1, 20)});
    add_cost(item, item.special * 50);
    if (percent_chance(c.curse)) {
      item.special = to16(-int32_t{item.special});
      make_cursed(item);
    }
  } else if (s == 19) {
    enchant_bonus_ring(item, item.to_dam, c);
  } else if (s == 20) {
    enchant_bonus_ring(item, item.to_hit, c);
  } else if (s == 21) {
    enchant_bonus_ring(item, item.to_ac, c);
  } else if (s >= 24 && s <= 29) {
    item.ident |= IDENT_HIDE_SPECIAL;
  } else if (s == 30) {
    item.ident |= IDENT_SHOW_HITDAM;
    // Two separate rolls share one price of 100 a point. A curse turns both signs together, after
    // the price has been worked out.
    add16(item.to_dam, bonus(c, 1, 25));
    add16(item.to_hit, bonus(c, 1, 25));
    add_cost(item, (int32_t{item.to_hit} + item.to_dam) * 100);
    if (percent_chance(c.curse)) {
      item.to_hit = to16(-int32_t{item.to_hit});
      item.to_dam = to16(-int32_t{item.to_dam});
      make_cursed(item);
    }
  }
}

void enchant_amulet(item_record& item, const chances& c) {
  const uint8_t s = item.sub_kind;
  if (s <= 1) {
    enchant_stat_jewel(item, c);
  } else if (s == 2) {
    // Unlike the ring with the fivefold bonus, the price is added only when the curse misses, so a
    // cursed amulet keeps just its base cost, negated.
    item.special = to16(5 * int32_t{bonus(c, 1, 25)});
    if (percent_chance(c.curse)) {
      item.special = to16(-int32_t{item.special});
      make_cursed(item);
    } else {
      add_cost(item, item.special * 50);
    }
  } else if (s == 8) {
    // No curse roll here, so the value is not turned negative.
    item.special = to16(5 * int32_t{bonus(c, 1, 25)});
    add_cost(item, item.special * 20);
  }
}

// Charges of a wand or staff: a fixed part and a uniform part 1..n.
struct charges {
  int16_t fixed;
  int16_t spread;
};

// clang-format off
constexpr charges wand_charges[] = {
  {6, 10}, {6, 8}, {6, 5}, {6, 8}, {3, 4}, {6, 8}, {12, 20}, {12, 20},
  {6, 10}, {6, 12}, {12, 10}, {3, 3}, {6, 8}, {6, 10}, {3, 5}, {3, 5},
  {6, 5}, {4, 5}, {4, 8}, {2, 6}, {2, 4}, {6, 8}, {2, 5}, {12, 12},
};
// clang-format on
static_assert(std::size(wand_charges) == 24);

// clang-format off
constexpr charges staff_charges[] = {
  {12, 20}, {6, 8}, {6, 5}, {12, 20}, {6, 15}, {5, 4}, {3, 5}, {1, 3},
  {1, 3}, {6, 5}, {12, 10}, {6, 5}, {6, 5}, {6, 5}, {12, 10}, {4, 3},
  {6, 5}, {6, 5}, {4, 3}, {12, 10}, {4, 3}, {4, 3}, {6, 10},
};
// clang-format on
static_assert(std::size(staff_charges) == 23);

constexpr uint8_t STAFF_SUMMONING = 7;
constexpr uint8_t STAFF_DARKNESS = 22;

// The row is found by sub_kind, so the tables must stay in that order. A sub_kind past the end
// keeps its special value. Row 0 of the wands, {6, 10}, gives 7 to 16 charges.
void charge(item_record& item, const charges* table, std::size_t size) {
  if (item.sub_kind >= size) return;
  const charges& row = table[item.sub_kind];
  item.special = to16(row.fixed + uniform(row.spread));
}

void enchant_staff(item_record& item) {
  charge(item, staff_charges, std::size(staff_charges));
  // These two get a fixed item level in place of the one they were made with.
  if (item.sub_kind == STAFF_SUMMONING) item.level = 10;
  if (item.sub_kind == STAFF_DARKNESS) item.level = 5;
}

// Spikes skip the whole enchantment but still get a stack size and a serial below.
void enchant_missiles(item_record& item, const chances& c) {
  if (item.category != CAT_SPIKE) {
    item.ident |= IDENT_SHOW_HITDAM;
    if (percent_chance(c.magic)) {
      add16(item.to_hit, bonus(c, 1, 35));
      add16(item.to_dam, bonus(c, 1, 35));
      // The same raised chance as for melee weapons. Of ten outcomes, three give the plain slaying
      // bonus, two each go to the next three names and one to the last.
      if (percent_chance(static_cast<int16_t>(c.special * 3 / 2))) {
        const int16_t r = uniform(10);
        if (r <= 3) {
          weapon_ego(item, 0, NAME_SLAYING, 5, 5, 20);
        } else if (r <= 5) {
          weapon_ego(item, PROP_FIRE_BRAND, NAME_FIRE, 2, 4, 25);
        } else if (r <= 7) {
          weapon_ego(item, PROP_SLAY_EVIL, NAME_MISSILE_SLAY_EVIL, 3, 3, 25);
        } else if (r <= 9) {
          weapon_ego(item, PROP_SLAY_ANIMAL, NAME_MISSILE_SLAY_ANIMAL, 2, 2, 30);
        } else {
          weapon_ego(item, PROP_SLAY_DRAGON, NAME_DRAGON_SLAYING, 3, 3, 35);
        }
      }
    } else if (percent_chance(c.curse)) {
      add16(item.to_hit, -bonus(c, 5, 55));
      add16(item.to_dam, -bonus(c, 5, 55));
      make_cursed(item);
    }
  }
  // Seven six-sided dice, so 7 to 42 pieces; this replaces any count the record had.
  item.count = static_cast<uint8_t>(roll_dice(7, 6));
  // The serial keeps every generated stack apart from every other.
  treasure.missile_serial = to16(int32_t{treasure.missile_serial} + 1);
  // For missiles the special field holds this serial, so it must not be read as a bonus or as
  // charges.
  item.special = treasure.missile_serial;
}

// The traps a chest gets for a roll up to `upto`; the last row takes every
// higher roll.
struct chest_row {
  int16_t upto;
  uint32_t traps;
  uint8_t special_name;
};

// clang-format off
constexpr chest_row chest_rows[] = {
  {2, CHEST_LOCKED, NAME_LOCKED},
  {4, CHEST_LOCKED | CHEST_NEEDLE_STR, NAME_POISON_NEEDLE},
  {6, CHEST_LOCKED | CHEST_NEEDLE_POISON, NAME_POISON_NEEDLE},
  {9, CHEST_LOCKED | CHEST_GAS, NAME_GAS_TRAP},
  {11, CHEST_LOCKED | CHEST_EXPLODE, NAME_EXPLOSION_DEVICE},
  {14, CHEST_LOCKED | CHEST_SUMMON, NAME_SUMMONING_RUNES},
  {17, CHEST_LOCKED | CHEST_NEEDLE_STR | CHEST_NEEDLE_POISON | CHEST_GAS, NAME_MULTIPLE_TRAPS},
  {INT16_MAX, CHEST_LOCKED | CHEST_EXPLODE | CHEST_SUMMON, NAME_MULTIPLE_TRAPS},
};
// clang-format on

void enchant_chest(item_record& item, const chances& c) {
  // The roll goes up to level + 4, so deeper chests can reach worse rows. At level 0 it ends at 4:
  // empty, locked or the first needle. Summoning needs a 12, hence level 8, and the last row an
  // 18, hence level 14.
  const int16_t r = uniform(to16(int32_t{c.level} + 4));
  if (r == 1) {
    // Nothing inside and nothing to fear.
    item.flags = 0;
    name(item, NAME_EMPTY);
    return;
  }
  // The first row whose limit is not below the roll wins, so the limits must rise. A roll of 8
  // passes 2, 4 and 6 and stops at 9.
  for (const chest_row& row : chest_rows)
    if (r <= row.upto) {
      item.flags |= row.traps;
      name(item, row.special_name);
      return;
    }
}

// Kinds that occur in several rows of the object table, at several depths,
// all carry the level of their shallowest row.
void normalise_level(item_record& item) {
  // Sub_kinds not listed, and categories without a case, keep the level of the row they came from.
  const uint8_t s = item.sub_kind;
  switch (item.category) {
    case CAT_SCROLL1:
      if (s == 67) item.level = 1;
      if (s == 69) item.level = 0;
      if (s == 80 || s == 81) item.level = 5;
      break;
    case CAT_POTION1:
      // The rows of Cure Light Wounds.
      if (s == 79) item.level = 0;
      break;
    case CAT_FOOD:
      if (s == 90) item.level = 0;
      if (s == 92) item.level = 6;
      break;
    default: break;
  }
}

}  // namespace

void enchant_item(int16_t index, int16_t level) {
  // An index outside the range of object slots is ignored silently and nothing is rolled.
  if (index < FIRST_OBJECT_SLOT || index >= FLOOR_ITEM_SLOTS) return;
  item_record& item = lists.floor_item_list[index];
  // Worked out once for every category, even for those that ignore it.
  const chances c = chances_for(level);
  switch (item.category) {
    case CAT_SHIELD:
    case CAT_HARD_ARMOUR:
    case CAT_SOFT_ARMOUR: enchant_armour(item, c); break;
    case CAT_HAFTED:
    case CAT_POLEARM:
    case CAT_SWORD: enchant_melee_weapon(item, c); break;
    case CAT_LAUNCHER: enchant_launcher(item, c); break;
    case CAT_DIGGER: enchant_digger(item, c); break;
    case CAT_GLOVES: enchant_gloves(item, c); break;
    case CAT_BOOTS: enchant_boots(item, c); break;
    case CAT_HELM: enchant_helm(item, c); break;
    case CAT_CLOAK: enchant_cloak(item, c); break;
    case CAT_RING: enchant_ring(item, c); break;
    case CAT_AMULET: enchant_amulet(item, c); break;
    case CAT_LIGHT:
      // Torches and lanterns found lying about are partly used.
      if (item.sub_kind % 2 == 1) {
        // An odd sub_kind marks a light still to be worn down. It keeps between 1 and its full
        // amount, then becomes the even kind just below, so the step would not apply to it again.
        item.special = uniform(item.special);
        item.sub_kind = static_cast<uint8_t>(item.sub_kind - 1);
      }
      break;
    case CAT_WAND: charge(item, wand_charges, std::size(wand_charges)); break;
    case CAT_STAFF: enchant_staff(item); break;
    case CAT_SHOT:
    case CAT_BOLT:
    case CAT_ARROW:
    case CAT_SPIKE: enchant_missiles(item, c); break;
    case CAT_CHEST: enchant_chest(item, c); break;
    // Everything without a routine of its own gets no bonus or curse, only the level adjustment.
    default: normalise_level(item); break;
  }
}
