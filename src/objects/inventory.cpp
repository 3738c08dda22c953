/*
 * Moves items into, within and out of the player's possessions, and derives burden and fighting
 * values from them. Pack and equipment share one array: the pack fills it from slot 0 without
 * gaps, and equipment has fixed slots from SLOT_WEAPON on. Changes of weight update carried_weight
 * at once but only raise a status bit; check_burden later turns the total into slowness and clears
 * the bit. Worn items act in two ways: apply_item_bonuses adds or removes differences, while
 * compute_bonuses rebuilds its values from the equipment.
 */
#include "objects/inventory.h"

#include <cstdio>
#include <cstring>

#include "frame/terminal.h"
#include "objects/flavors.h"
#include "objects/inventory_screens.h"
#include "objects/naming.h"
#include "player/player.h"
#include "player/stats.h"
#include "player/turn.h"
#include "world/cave.h"
#include "world/floor_list.h"
#include "world/lists.h"

namespace {

// 16-bit player values keep their wraparound; the sum is made in int.
void add_to(int16_t& field, int amount) { field = static_cast<int16_t>(field + amount); }

void weight_changed() { player.condition.status |= STATUS_CHECK_WEIGHT; }

bool is_pack_slot(int slot) { return slot >= 0 && slot < pack.count; }

// Only the range is tested; the slot may be empty, so callers check item_in_use as well.
bool is_equipment_slot(int slot) { return slot >= SLOT_WEAPON && slot < INVENTORY_SIZE; }

bool is_cursed(const item_record& item) { return (item.flags & PROP_CURSED) != 0; }

// Takes a whole pack slot out, closing the gap; the freed last slot is the
// empty object again.
void remove_pack_slot(int slot) {
  // The weight must be taken off first, while the slot still holds the stack that leaves.
  pack.carried_weight -= stack_weight(pack.inventory[slot]);
  for (int i = slot; i < pack.count - 1; ++i) pack.inventory[i] = pack.inventory[i + 1];
  --pack.count;
  blank_item(pack.inventory[pack.count]);
  weight_changed();
}

// The player abilities that only equipment gives, and the sustains.
void clear_equipment_abilities(player_condition_type& c) {
  c.see_invisible = 0;
  c.random_teleport = 0;
  c.free_action = 0;
  c.slow_digestion = 0;
  c.aggravates = 0;
  c.resist_fire = 0;
  c.resist_cold = 0;
  c.resist_acid = 0;
  c.regenerates = 0;
  c.resist_lightning = 0;
  c.feather_fall = 0;
  c.sustain_str = 0;
  c.sustain_int = 0;
  c.sustain_wis = 0;
  c.sustain_con = 0;
  c.sustain_dex = 0;
  c.sustain_chr = 0;
}

// Flags only switch abilities on, so clear_equipment_abilities has to run first or the gifts of
// removed items would stay.
void set_abilities_from(uint32_t flags, player_condition_type& c) {
  if (flags & PROP_SLOW_DIGEST) c.slow_digestion = 1;
  if (flags & PROP_AGGRAVATE) c.aggravates = 1;
  if (flags & PROP_TELEPORT) c.random_teleport = 1;
  if (flags & PROP_REGEN) c.regenerates = 1;
  if (flags & PROP_RES_FIRE) c.resist_fire = 1;
  if (flags & PROP_RES_ACID) c.resist_acid = 1;
  if (flags & PROP_RES_COLD) c.resist_cold = 1;
  if (flags & PROP_FREE_ACT) c.free_action = 1;
  if (flags & PROP_SEE_INVIS) c.see_invisible = 1;
  if (flags & PROP_RES_LIGHT) c.resist_lightning = 1;
  if (flags & PROP_FEATHER) c.feather_fall = 1;
}

void set_sustain(int16_t stat_number, player_condition_type& c) {
  switch (stat_number) {
    case SUSTAIN_STR: c.sustain_str = 1; break;
    case SUSTAIN_INT: c.sustain_int = 1; break;
    case SUSTAIN_WIS: c.sustain_wis = 1; break;
    case SUSTAIN_CON: c.sustain_con = 1; break;
    case SUSTAIN_DEX: c.sustain_dex = 1; break;
    case SUSTAIN_CHR: c.sustain_chr = 1; break;
    default: break;
  }
}

// Slow digestion saves one unit of food a turn, regeneration costs three.
void adjust_digestion(int direction) {
  // A direction of -1 takes back what 1 added, provided the two abilities have not changed in
  // between. With both present, 1 changes the rate by -1 + 3 = 2 and -1 changes it by -2.
  player_condition_type& c = player.condition;
  if (c.slow_digestion) add_to(c.digestion_rate, -direction);
  if (c.regenerates) add_to(c.digestion_rate, 3 * direction);
}

// Adds to two sets of totals: the real values and those shown to the player. For an unidentified,
// uncursed armour of base 12 and bonus 3, the real totals get both numbers but the shown ones only
// the 12. An unidentified cursed item adds nothing to the shown totals, so they do not give its
// bonuses away. A launcher's damage bonus is left out of both.
void add_equipment_values(const item_record& item, player_record_type& p) {
  const bool launcher = item.category == CAT_LAUNCHER;
  add_to(p.to_hit_bonus, item.to_hit);
  if (!launcher) add_to(p.to_damage_bonus, item.to_dam);
  add_to(p.to_ac_bonus, item.to_ac);
  add_to(p.armour_class, item.base_ac);
  if (is_identified(item)) {
    add_to(p.shown_to_hit, item.to_hit);
    if (!launcher) add_to(p.shown_to_damage, item.to_dam);
    add_to(p.shown_to_ac, item.to_ac);
    add_to(p.shown_armour_class, item.base_ac);
  } else if (!is_cursed(item)) {
    add_to(p.shown_armour_class, item.base_ac);
  }
}

}  // namespace

void reset_inventory_state() {
  pack = {};
  // Runs after the zeroing, so that each slot holds the proper empty object and not just a zeroed
  // record.
  for (item_record& item : pack.inventory) blank_item(item);
}

bool pack_stacks_with(const item_record& slot_item, const item_record& item) {
  // The flavor test keeps bought and found items of an unknown kind in separate stacks until
  // identify_pack_item learns the kind.
  return can_stack(slot_item, item) && flavor_known(slot_item) == flavor_known(item);
}

bool pack_room_for(const item_record& item) {
  if (pack.count < PACK_SIZE) return true;
  // Kinds below this bound do not stack, so with a full pack there is no need to search.
  if (item.sub_kind < SUB_KIND_FIRST_STACKING) return false;
  for (int slot = 0; slot < pack.count; ++slot) {
    if (pack_stacks_with(pack.inventory[slot], item)) return true;
  }
  return false;
}

// Walks the pack once, looking for a stack to join and for the sorted place at the same time. The
// item must not be a reference into the pack itself, since shifting the slots could change it
// before it is copied.
int pack_add(const item_record& item) {
  if (!item_in_use(item)) return NO_SLOT;
  const bool unflavored = flavor_group(item) == FLAVOR_GROUP_NONE;
  int slot = 0;
  for (; slot < pack.count; ++slot) {
    item_record& here = pack.inventory[slot];
    if (pack_stacks_with(here, item)) {
      here.count = static_cast<uint8_t>(here.count + item.count);
      pack.carried_weight += stack_weight(item);
      weight_changed();
      return slot;
    }
    // Descending category; unflavored kinds by sub_kind, flavored ones in
    // order of arrival.
    if (here.category < item.category) break;
    // Among sub_kinds 3, 5 and 8, a new 6 takes the slot of the 8. Flavored kinds skip this test,
    // so their order does not tell an unknown kind's sub_kind.
    if (here.category == item.category && unflavored && here.sub_kind > item.sub_kind) break;
  }
  // A full pack ends at the weapon slot, which must never be pushed into.
  if (pack.count >= PACK_SIZE) return NO_SLOT;
  // Copying from the top down keeps a record from being overwritten before it has moved.
  for (int i = pack.count; i > slot; --i) pack.inventory[i] = pack.inventory[i - 1];
  pack.inventory[slot] = item;
  ++pack.count;
  pack.carried_weight += stack_weight(item);
  weight_changed();
  return slot;
}

void pack_remove_one(int slot) {
  if (!is_pack_slot(slot)) return;
  item_record& item = pack.inventory[slot];
  // item.weight is the weight of a single piece, so one unit comes off the total here. A kind that
  // goes as a group loses its whole slot even with 40 pieces in it.
  if (item.count > 1 && takes_one_at_a_time(item.sub_kind)) {
    --item.count;
    pack.carried_weight -= item.weight;
    weight_changed();
  } else {
    remove_pack_slot(slot);
  }
}

bool drop_item(int slot, bool drop_all) {
  // Pack slots must lie below pack.count, and equipment slots must be in use; anything else is
  // refused before the floor is touched.
  if (!is_pack_slot(slot) && !(is_equipment_slot(slot) && item_in_use(pack.inventory[slot]))) return false;
  if (player.row < 0 || player.row >= DUNGEON_ROWS || player.col < 0 || player.col >= DUNGEON_COLS) return false;
  cave_cell& cell = cave.grid[player.row][player.col];
  if (cell.object_slot != 0) {
    // Gold, traps, rubble, doors, stairs and store entrances stay; only an
    // ordinary object makes way.
    if (lists.floor_item_list[cell.object_slot].category > CAT_LAST_PORTABLE) {
      show_message("There's no room to drop anything here.");
      return false;
    }
    (void)delete_floor_object(player.row, player.col);
  }
  const int16_t floor_slot = take_object_slot();
  if (floor_slot == NO_OBJECT_SLOT) {
    show_message("There's no room to drop anything here.");
    return false;
  }
  item_record& dropped = lists.floor_item_list[floor_slot];
  // The record is copied before the source slot is emptied, because both ways of removing it blank
  // or overwrite the original.
  dropped = pack.inventory[slot];
  cell.object_slot = static_cast<uint8_t>(floor_slot);
  if (slot < SLOT_WEAPON) {
    item_record& item = pack.inventory[slot];
    if (drop_all || item.count == 1) {
      remove_pack_slot(slot);
    } else {
      // The copy still carries the count of the whole stack. The other branch leaves the weight to
      // remove_pack_slot, so only this one subtracts it here.
      dropped.count = 1;
      --item.count;
      pack.carried_weight -= item.weight;
    }
    char text[OBJDES_SIZE];
    objdes(text, dropped, 1);
    show_message_f("Dropped %s", text);
  } else {
    // NO_SLOT leaves the pack letter out of the message, as the item now lies on the floor.
    remove_equipment(slot, NO_SLOT);
  }
  weight_changed();
  return true;
}

void remove_equipment(int slot, int pack_slot) {
  if (!is_equipment_slot(slot) || !item_in_use(pack.inventory[slot])) return;
  item_record& item = pack.inventory[slot];
  --pack.equip_count;
  // When the item went into the pack, pack_add has already counted its weight there, so this
  // subtraction keeps the total right.
  pack.carried_weight -= stack_weight(item);
  weight_changed();
  const char* how = "Was wearing ";
  if (slot == SLOT_WEAPON || slot == SLOT_SPARE_WEAPON) how = "Was wielding ";
  else if (slot == SLOT_LIGHT) how = "Light source was ";
  char text[OBJDES_SIZE];
  objdes(text, item, 1);
  if (pack_slot >= 0) show_message_f("%s%s (%c)", how, text, 'a' + pack_slot);
  else show_message_f("%s%s", how, text);
  // The spare weapon gave nothing while it hung at the side.
  if (slot != SLOT_SPARE_WEAPON) apply_item_bonuses(item, -1);
  // The record is blanked last, because the message and the bonuses above still read it.
  blank_item(item);
}

void apply_item_bonuses(const item_record& item, int factor) {
  // The changes are differences, so wearing and removing must be paired, with special unchanged in
  // between: a special of 2 gives 2 with factor 1 and -2 with factor -1.
  const int16_t v = static_cast<int16_t>(item.special * factor);
  const uint32_t flags = item.flags;
  player_record_type& p = player.record;
  player_condition_type& c = player.condition;
  for (int s = 0; s < STAT_COUNT; ++s) {
    // The shift relies on the statistics' flag bits lying side by side, in the order of the
    // statistic numbers.
    if (flags & (PROP_STR << s)) add_stat_modifier(s, v);
  }
  if (flags & PROP_SEARCH) {
    add_to(p.search_skill, v);
    // Frequency moves against the skill: a special of 2 raises search_skill by 2 and lowers
    // search_frequency by 2. Speed below is negated in the same way.
    add_to(p.search_frequency, -v);
  }
  if (flags & PROP_STEALTH) add_to(p.stealth, v);
  if (flags & PROP_SPEED) shift_speed(static_cast<int16_t>(-v));
  // Blindness and fear strike only when the item is put on; taking it off does not shorten either
  // count.
  if ((flags & PROP_BLIND) && factor > 0) add_to(c.blind_count, 1000);
  if ((flags & PROP_TIMID) && factor > 0) add_to(c.fear_count, 50);
  if (flags & PROP_INFRA) add_to(c.infravision, v);
}

void compute_bonuses() {
  player_record_type& p = player.record;
  player_condition_type& c = player.condition;
  // Must come before the abilities are cleared, since it reads them to undo the digestion change
  // of the last run. The matching call at the end applies the new ones.
  adjust_digestion(-1);
  clear_equipment_abilities(c);

  const int16_t old_shown_ac = p.shown_armour_class;
  p.to_hit_bonus = to_hit_adjust();
  p.to_damage_bonus = damage_adjust();
  p.to_ac_bonus = armour_adjust();
  p.armour_class = 0;
  p.shown_to_hit = p.to_hit_bonus;
  p.shown_to_damage = p.to_damage_bonus;
  p.shown_to_ac = p.to_ac_bonus;
  p.shown_armour_class = 0;
  for (int slot = SLOT_WEAPON; slot <= LAST_ACTIVE_SLOT; ++slot) {
    if (item_in_use(pack.inventory[slot])) add_equipment_values(pack.inventory[slot], p);
  }
  // The shown armour includes its bonus; the real one keeps them apart.
  add_to(p.shown_armour_class, p.shown_to_ac);

  if (pack.heavy_weapon) {
    // Strength 10 lifts 150, so a weapon of 180 lowers the shown to-hit by 30. The real
    // to_hit_bonus is not changed here.
    add_to(p.shown_to_hit, player.stat_use[STAT_STR] * WIELD_WEIGHT_PER_STRENGTH - pack.inventory[SLOT_WEAPON].weight);
  }
  // The turn loop adds the armour of invulnerability and blessing when it
  // sets their status bits and takes it away when it clears them; counting
  // it here by the same bits keeps it counted once.
  if (c.status & STATUS_INVULNERABLE) {
    add_to(p.armour_class, 100);
    add_to(p.shown_armour_class, 100);
  }
  if (c.status & STATUS_BLESSED) {
    add_to(p.armour_class, 2);
    add_to(p.shown_armour_class, 2);
  }
  // The clearing above also dropped sight given by a running effect, so it is restored from the
  // counter.
  if (c.detect_invisible_count > 0) c.see_invisible = 1;
  if (p.shown_armour_class != old_shown_ac) c.status |= STATUS_REDRAW_AC;

  uint32_t worn_flags = 0;
  for (int slot = SLOT_WEAPON; slot <= LAST_ACTIVE_SLOT; ++slot) {
    const item_record& item = pack.inventory[slot];
    if (!item_in_use(item)) continue;
    worn_flags |= item.flags;
    // For these items special names the statistic to sustain. That differs between items, so it is
    // read one by one, while the flags can be joined and handled at once.
    if (item.flags & PROP_SUSTAIN) set_sustain(item.special, c);
  }
  set_abilities_from(worn_flags, c);
  adjust_digestion(1);
}

int32_t weight_limit() {
  // Strength 16 and a body weight of 150 give 2080 + 150 = 2230. Strength 18 with 700 would give
  // 3040 and is held to 3000.
  const int32_t limit = player.stat_use[STAT_STR] * CARRY_WEIGHT_PER_STRENGTH + player.record.weight;
  return limit > WEIGHT_LIMIT_MAX ? WEIGHT_LIMIT_MAX : limit;
}

void check_burden() {
  const item_record& weapon = pack.inventory[SLOT_WEAPON];
  const bool wielding = item_in_use(weapon);
  if (wielding && player.stat_use[STAT_STR] * WIELD_WEIGHT_PER_STRENGTH < weapon.weight) {
    if (!pack.heavy_weapon) {
      show_message("You have trouble wielding such a heavy weapon.");
      // Set before the recomputation, which reads it to decide on the to-hit penalty. It also
      // keeps the message from coming back at each check.
      pack.heavy_weapon = 1;
      compute_bonuses();
    }
  } else if (pack.heavy_weapon) {
    pack.heavy_weapon = 0;
    // Taking the weapon off ends the heavy state too, but then without a message.
    if (wielding) show_message("You are strong enough to wield your weapon.");
    compute_bonuses();
  }

  const int32_t limit = weight_limit();
  // Dividing by limit + 1 makes the first unit too many count: with a limit of 2230, a load of
  // 2231 gives 1 and 4462 gives 2.
  const int16_t overload =
      pack.carried_weight > limit ? static_cast<int16_t>(pack.carried_weight / (limit + 1)) : int16_t{0};
  if (overload != pack.slowness) {
    if (overload > pack.slowness) show_message("Your pack is so heavy that it slows you down.");
    else show_message("You move more easily under the weight of your pack.");
    // Only the difference from the steps already taken is applied, so going from 2 to 1 shifts by
    // -1. pack.slowness must change along with it, or the same steps would be counted again.
    shift_speed(static_cast<int16_t>(overload - pack.slowness));
    pack.slowness = overload;
  }
  player.condition.status &= ~STATUS_CHECK_WEIGHT;
}

const char* describe_place(int slot) {
  switch (slot) {
    case SLOT_WEAPON: return "wielding";
    case SLOT_HEAD: return "wearing on your head";
    case SLOT_NECK: return "wearing around your neck";
    case SLOT_BODY: return "wearing on your body";
    case SLOT_ARM: return "wearing on your arm";
    case SLOT_HANDS: return "wearing on your hands";
    case SLOT_RIGHT_HAND: return "wearing on your right hand";
    case SLOT_LEFT_HAND: return "wearing on your left hand";
    case SLOT_FEET: return "wearing on your feet";
    case SLOT_CLOAK: return "wearing about your body";
    case SLOT_LIGHT: return "using to light the way";
    case SLOT_SPARE_WEAPON: return "holding ready by your side";
    default: return "carrying in your pack";
  }
}

int wear_slot(uint8_t category) {
  switch (category) {
    case CAT_SHOT:
    case CAT_BOLT:
    case CAT_ARROW:
    case CAT_SPIKE:
    case CAT_LAUNCHER:
    case CAT_HAFTED:
    case CAT_POLEARM:
    case CAT_SWORD:
    case CAT_DIGGER: return SLOT_WEAPON;
    case CAT_LIGHT: return SLOT_LIGHT;
    case CAT_BOOTS: return SLOT_FEET;
    case CAT_GLOVES: return SLOT_HANDS;
    case CAT_CLOAK: return SLOT_CLOAK;
    case CAT_HELM: return SLOT_HEAD;
    case CAT_SHIELD: return SLOT_ARM;
    case CAT_HARD_ARMOUR:
    case CAT_SOFT_ARMOUR: return SLOT_BODY;
    case CAT_AMULET: return SLOT_NECK;
    // The left hand is not returned here, so a caller that wants it has to choose it itself.
    case CAT_RING: return SLOT_RIGHT_HAND;
    default: return NO_SLOT;
  }
}

// Counts the used slots before this one: two of them give 'c'. The slot itself is not tested, and
// show_equipment hands out its letters in the same order.
char equipment_letter(int slot) {
  int used = 0;
  for (int i = SLOT_WEAPON; i < slot && i < INVENTORY_SIZE; ++i) {
    if (item_in_use(pack.inventory[i])) ++used;
  }
  return static_cast<char>('a' + used);
}

int equipment_slot_at(int index) {
  if (index < 0) return NO_SLOT;
  for (int slot = SLOT_WEAPON; slot < INVENTORY_SIZE; ++slot) {
    // The index drops only at used slots, because the second test is skipped for empty ones. Index
    // 2 thus passes two used slots and returns the third.
    if (item_in_use(pack.inventory[slot]) && index-- == 0) return slot;
  }
  return NO_SLOT;
}

bool inventory_empty() { return pack.count == 0 && pack.equip_count == 0; }

void describe_as_question(char* out, const item_record& item) {
  objdes(out, item, 1);
  const std::size_t n = std::strlen(out);
  // "a Dagger." becomes "a Dagger?". Without a full stop the mark is appended, provided both it
  // and the terminator still fit in the buffer.
  if (n > 0 && out[n - 1] == '.') {
    out[n - 1] = '?';
  } else if (n + 1 < static_cast<std::size_t>(OBJDES_SIZE)) {
    out[n] = '?';
    out[n + 1] = '\0';
  }
}

bool confirm_item(const char* verb, int slot) {
  // Equipment slots are accepted as well, and a slot out of range counts as a no without asking.
  if (slot < 0 || slot >= INVENTORY_SIZE) return false;
  char text[OBJDES_SIZE];
  describe_as_question(text, pack.inventory[slot]);
  // The extra 32 bytes take a verb of up to 31 characters and the blank beside the longest
  // description; snprintf cuts anything longer.
  char question[OBJDES_SIZE + 32];
  std::snprintf(question, sizeof question, "%s %s", verb, text);
  return ask_yes_no(question);
}
