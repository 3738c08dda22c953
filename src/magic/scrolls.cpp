/*
 * Reads a scroll from the pack and carries out what it does. The command refuses a player who
 * cannot read, has a scroll chosen, then runs one effect for each bit set in its flags, with the
 * two scroll categories mapped onto one run of effect numbers. Each result is folded into a single
 * noticed flag, which decides how the scroll is learned. An effect may rearrange the pack, so the
 * scroll is looked up again before it is learned and used up.
 */
#include "magic/scrolls.h"

#include <cstdint>

#include "data/armour_orders.h"
#include "data/creature_record.h"
#include "frame/terminal.h"
#include "magic/item_effects.h"
#include "magic/item_use.h"
#include "magic/mass_effects.h"
#include "magic/monster_effects.h"
#include "magic/player_effects.h"
#include "magic/terrain_effects.h"
#include "objects/flavors.h"
#include "objects/inventory.h"
#include "objects/inventory_screens.h"
#include "objects/item.h"
#include "objects/naming.h"
#include "player/player.h"
#include "player/turn.h"
#include "world/cave.h"
#include "world/monster_list.h"
#include "world/random.h"

namespace {

// Effects 1..32 are the first category's bits, 33..64 the second's.
constexpr int SECOND_CATEGORY_FIRST_EFFECT = 33;
constexpr int16_t RECHARGE_POWER = 60;
constexpr int16_t AGGRAVATE_DISTANCE = 20;

// Equipment slots lie outside the range counted by pack.count, so an empty one is known by its
// category alone.
bool worn(int slot) { return pack.inventory[slot].category != CAT_NOTHING; }

// Callers use this before they alter the item, so the message names it as it was.
void describe_glow(const item_record& item, const char* how) {
  char name[OBJDES_SIZE];
  objdes(name, item, 0);
  show_message_f("Your %s %s", name, how);
}

// attempts tries of enchant on the field; true when any took.
bool enchant_times(int16_t& field, int attempts) {
  // A success does not end the loop: the remaining tries still run and may change the field again.
  bool any = false;
  for (int i = 0; i < attempts; ++i) {
    if (enchant(field)) any = true;
  }
  return any;
}

// The end of every enchantment: success lifts the curse.
void finish_enchanting(item_record& item, bool succeeded) {
  if (succeeded) {
    item.flags &= ~PROP_CURSED;
    compute_bonuses();
  } else {
    show_message("The enchantment fails.");
  }
}

// One try on one field, to_hit or to_dam. With no weapon wielded nothing is shown and nothing
// changes.
effect_seen enchant_weapon(bool to_hit) {
  item_record& weapon = pack.inventory[SLOT_WEAPON];
  if (!worn(SLOT_WEAPON)) return effect_seen::no_change;
  describe_glow(weapon, "glows faintly!");
  finish_enchanting(weapon, enchant(to_hit ? weapon.to_hit : weapon.to_dam));
  return effect_seen::yes;
}

effect_seen enchant_armour() {
  const int slot = choose_armour();
  if (slot == NO_SLOT) return effect_seen::no_change;
  item_record& armour = pack.inventory[slot];
  describe_glow(armour, "glows faintly!");
  finish_enchanting(armour, enchant(armour.to_ac));
  return effect_seen::yes;
}

// The greater enchantments make a further attempt when a fresh draw of
// random_upto (2) comes out 2.
effect_seen greatly_enchant_weapon() {
  item_record& weapon = pack.inventory[SLOT_WEAPON];
  if (!worn(SLOT_WEAPON)) return effect_seen::no_change;
  describe_glow(weapon, "glows brightly!");
  // Two to four tries in all, one or two for each field. A single success among them is enough to
  // lift the curse.
  bool any = enchant(weapon.to_hit);
  if (random_upto(2) == 2 && enchant(weapon.to_hit)) any = true;
  if (enchant(weapon.to_dam)) any = true;
  if (random_upto(2) == 2 && enchant(weapon.to_dam)) any = true;
  finish_enchanting(weapon, any);
  return effect_seen::yes;
}

effect_seen greatly_enchant_armour() {
  const int slot = choose_armour();
  if (slot == NO_SLOT) return effect_seen::no_change;
  item_record& armour = pack.inventory[slot];
  describe_glow(armour, "glows brightly!");
  // Two tries are certain here, and the draw below may add a third.
  bool any = enchant_times(armour.to_ac, 2);
  if (random_upto(2) == 2 && enchant(armour.to_ac)) any = true;
  finish_enchanting(armour, any);
  return effect_seen::yes;
}

// Two draws of 1 to 5, both negated, so the result runs from -10 to -2; draws of 1 and 5 give -6.
int16_t curse_penalty() { return static_cast<int16_t>(-random_upto(5) - random_upto(5)); }

effect_seen curse_weapon() {
  item_record& weapon = pack.inventory[SLOT_WEAPON];
  if (!worn(SLOT_WEAPON)) return effect_seen::no_change;
  describe_glow(weapon, "glows black, fades.");
  weapon.ego_index = 0;
  // The penalties replace the old values instead of lowering them, so a fine weapon ends as badly
  // off as a plain one.
  weapon.to_hit = curse_penalty();
  weapon.to_dam = curse_penalty();
  // What the old abilities gave goes before they are replaced by the curse.
  apply_item_bonuses(weapon, -1);
  // A plain assignment: every other property bit is lost along with the old abilities.
  weapon.flags = PROP_CURSED;
  compute_bonuses();
  return effect_seen::yes;
}

effect_seen curse_armour() {
  const int slot = choose_armour_to_curse();
  if (slot == NO_SLOT) return effect_seen::no_change;
  item_record& armour = pack.inventory[slot];
  describe_glow(armour, "glows black, fades.");
  // Has to run while the old flags are still in place, since they tell which bonuses to take back.
  apply_item_bonuses(armour, -1);
  armour.ego_index = 0;
  armour.flags = PROP_CURSED;
  armour.to_ac = curse_penalty();
  compute_bonuses();
  return effect_seen::yes;
}

// One to three summoning attempts, each from the player's own cell.
bool summon_with(bool (*summon)(int16_t&, int16_t&)) {
  int16_t y = player.row, x = player.col;
  bool any = summon(y, x);
  // A fresh draw is made at each test. The second attempt needs a 2 or 3, the third needs a 3, and
  // at k = 3 no draw can pass. With even draws that gives one attempt in 3/9 of readings, two in
  // 4/9 and three in 2/9.
  for (int16_t k = 1; random_upto(3) > k; ++k) {
    // The summoner takes the cell by reference and may move it, so it is set back before each
    // attempt.
    y = player.row;
    x = player.col;
    if (summon(y, x)) any = true;
  }
  return any;
}

bool summon_awake(int16_t& y, int16_t& x) { return summon_near(y, x, false); }
bool summon_undead(int16_t& y, int16_t& x) { return summon_undead_near(y, x); }

void teleport_level() {
  // The draw of 1 or 2 becomes a step of -1 or +1. Going up from level 1 gives 0, which is raised
  // to 1, so the scroll never leads out of the dungeon.
  const int32_t level = int32_t{player.dungeon_level} + 2 * random_upto(2) - 3;
  player.dungeon_level = static_cast<int16_t>(level < 1 ? 1 : level);
  turn.leave_level_flag = 1;
}

// The touch is a single flag and does not add up: a second scroll read while it is set goes
// unnoticed.
effect_seen monster_confusion() {
  if (player.condition.confusing_touch) return effect_seen::no;
  show_message("Your hands begin to glow.");
  player.condition.confusing_touch = 1;
  return effect_seen::yes;
}

void word_of_recall() {
  // The delay is 26 to 55. A count already running is neither restarted nor cancelled, though the
  // message appears all the same.
  if (player.condition.recall_count == 0) player.condition.recall_count = static_cast<int16_t>(random_upto(30) + 25);
  show_message("The air about you becomes charged.");
}

// Runs one numbered effect and tells whether the player noticed it. Only the identify and recharge
// cases write used_up; the others leave the caller's value alone.
effect_seen scroll_effect(int effect, bool& used_up) {
  // Read afresh on each call, so an effect that follows a teleport in the same scroll works from
  // the new cell.
  const int16_t y = player.row, x = player.col;
  switch (effect) {
    case 1: return enchant_weapon(true);
    case 2: return enchant_weapon(false);
    case 3: return enchant_armour();
    case 4:
      show_message("This is an identify scroll.");
      // The message has already given the scroll away, so it counts as noticed even when it is not
      // used up.
      used_up = identify_item();
      return effect_seen::yes;
    case 5: {
      const bool removed = remove_curse();
      if (removed) show_message("You feel as if someone is watching over you.");
      return seen_if(removed);
    }
    case 6: return seen_if(illuminate_area(y, x));
    case 7: return seen_if(summon_with(summon_awake));
    case 8: teleport_player(10); return effect_seen::yes;
    case 9: teleport_player(100); return effect_seen::yes;
    case 10: teleport_level(); return effect_seen::yes;
    case 11: return monster_confusion();
    case 12: map_surroundings(); return effect_seen::yes;
    case 13: return seen_if(sleep_adjacent(y, x));
    case 14: warding_rune(); return effect_seen::yes;
    case 15: return seen_if(detect_treasure());
    case 16: return seen_if(detect_objects());
    case 17: return seen_if(detect_traps());
    case 18: return seen_if(detect_doors_stairs());
    case 19:
      show_message("This is a mass genocide scroll.");
      return seen_if(mass_genocide());
    case 20: return seen_if(detect_invisible());
    case 21: {
      const bool stirred = aggravate_monsters(AGGRAVATE_DISTANCE);
      if (stirred) show_message("There is a high pitched humming noise.");
      return seen_if(stirred);
    }
    case 22: return seen_if(create_traps());
    case 23: return seen_if(destroy_traps_doors());
    case 24: return seen_if(create_doors());
    case 25:
      show_message("This is a Recharge-Item scroll.");
      used_up = recharge_item(RECHARGE_POWER);
      return effect_seen::yes;
    case 26:
      show_message("This is a genocide scroll.");
      return seen_if(genocide());
    case 27: return seen_if(darken_area(y, x));
    case 28: return seen_if(protect_from_evil());
    case 29: create_food(); return effect_seen::yes;
    case 30: return seen_if(dispel_creatures(DEF_UNDEAD, 60));
    case 33: return greatly_enchant_weapon();
    case 34: return curse_weapon();
    case 35: return greatly_enchant_armour();
    case 36: return curse_armour();
    case 37: return seen_if(summon_with(summon_undead));
    // The three blessings add 7 to 18, 13 to 36 and 25 to 72.
    case 38: add_blessing(static_cast<int16_t>(random_upto(12) + 6)); return effect_seen::yes;
    case 39: add_blessing(static_cast<int16_t>(random_upto(24) + 12)); return effect_seen::yes;
    case 40: add_blessing(static_cast<int16_t>(random_upto(48) + 24)); return effect_seen::yes;
    case 41: word_of_recall(); return effect_seen::yes;
    case 42: destruction(y, x); return effect_seen::yes;
    default:
      show_message("Internal error in scroll()");
      return effect_seen::no_change;
  }
}

const char* reading_refusal() {
  if (player.condition.blind_count > 0) return "You can't see to read the scroll.";
  if ((cave.grid[player.row][player.col].flags & (CELL_PERM_LIT | CELL_TEMP_LIT)) == 0)
    return "You have no light to read by.";
  if (player.condition.confusion_count > 0) return "You are too confused to read a scroll.";
  return nullptr;
}

// The slot is checked against pack.count first, because the pack may have shrunk since the scroll
// was chosen.
bool same_scroll(int slot, uint8_t category, uint32_t flags) {
  return slot >= 0 && slot < pack.count && pack.inventory[slot].category == category && pack.inventory[slot].flags == flags;
}

// Where the scroll read from slot lies once its effect is over: an item
// identified may have joined a stack below it. Looked for downward from the
// old slot, then upward; NO_SLOT when it is gone.
int find_scroll_again(int slot, uint8_t category, uint32_t flags) {
  // If slot 5 was read and only five items remain, the search starts at slot 4, the last one
  // filled.
  for (int s = slot < pack.count ? slot : pack.count - 1; s >= 0; --s) {
    if (same_scroll(s, category, flags)) return s;
  }
  for (int s = slot + 1; s < pack.count; ++s) {
    if (same_scroll(s, category, flags)) return s;
  }
  return NO_SLOT;
}

}  // namespace

int choose_armour() {
  int worn_slots[ARMOUR_SLOT_COUNT];
  int count = 0;
  for (int slot : armour_pick_order) {
    if (worn(slot)) worn_slots[count++] = slot;
  }
  if (count == 0) return NO_SLOT;
  // Draws run from 1, so three worn pieces give indexes 0 to 2. The test for none worn must come
  // first.
  int chosen = worn_slots[random_upto(static_cast<int16_t>(count)) - 1];
  // A cursed piece overrides the random pick, and the first one in this order wins.
  for (int slot : armour_curse_order) {
    if (worn(slot) && (pack.inventory[slot].flags & PROP_CURSED) != 0) {
      chosen = slot;
      break;
    }
  }
  return chosen;
}

// Walks the worn pieces in a fixed order, giving each a one in three chance, or one in four for
// the body slot. If all are passed over, the first worn piece is taken. With two pieces, neither
// on the body, the first is hit 7 times in 9.
int choose_armour_to_curse() {
  int first_worn = NO_SLOT;
  for (int slot : armour_curse_order) {
    if (!worn(slot)) continue;
    if (first_worn == NO_SLOT) first_worn = slot;
    if (random_upto(slot == SLOT_BODY ? 4 : 3) == 1) return slot;
  }
  return first_worn;
}

void read_command() {
  // Set at the start so that every refusal or cancelled choice below costs no time.
  turn.free_turn = 1;
  if (const char* refusal = reading_refusal()) {
    show_message(refusal);
    return;
  }
  if (pack.count == 0) {
    show_message("You are not carrying anything!");
    return;
  }
  int first, last;
  if (!pack_category_span(CAT_SCROLL1, CAT_SCROLL2, first, last)) {
    show_message("You are not carrying any scrolls!");
    return;
  }
  int slot;
  if (!choose_item(slot, "Read which scroll?", first, last, nullptr)) return;
  turn.free_turn = 0;
  bool used_up = true;
  bool noticed = false;
  // Copied before any effect runs: the loop and the later search both need the scroll as it was
  // when read.
  const uint8_t category = pack.inventory[slot].category;
  const uint32_t bits = pack.inventory[slot].flags;
  // Bit 3 of the first category is effect 4, and bit 9 of the second is effect 42.
  const int base = category == CAT_SCROLL2 ? SECOND_CATEGORY_FIRST_EFFECT : 1;
  for (int bit = 0; bit < 32; ++bit) {
    if ((bits & (1u << bit)) == 0) continue;
    noticed = after_effect(noticed, scroll_effect(base + bit, used_up));
  }
  if (!same_scroll(slot, category, bits)) slot = find_scroll_again(slot, category, bits);
  // With no such scroll left in the pack there is nothing to learn from or remove.
  if (slot == NO_SLOT) return;
  learn_by_use(slot, noticed);
  if (used_up) {
    // Comes before the removal, while the slot is sure to hold the scroll.
    describe_remaining(slot);
    pack_remove_one(slot);
  }
}
