/*
 * Lets the player use a staff from the pack and carries out what its flags ask for. use_command
 * picks the staff, tests the device skill, takes a charge and then walks the 32 flag bits, passing
 * each set one to staff_effect. That switch calls the matching effect and turns its outcome into
 * an effect_seen value. The outcomes are folded into one noticed flag, which goes to learn_by_use
 * at the end.
 */
#include "magic/staffs.h"

#include <cstdint>

#include "data/creature_record.h"
#include "frame/terminal.h"
#include "magic/beams.h"
#include "magic/item_effects.h"
#include "magic/item_use.h"
#include "magic/mass_effects.h"
#include "magic/player_effects.h"
#include "magic/terrain_effects.h"
#include "objects/flavors.h"
#include "objects/inventory.h"
#include "objects/inventory_screens.h"
#include "objects/item.h"
#include "objects/naming.h"
#include "player/player.h"
#include "player/turn.h"
#include "world/monster_list.h"
#include "world/random.h"

namespace {

// A staff is a little harder to use than a wand.
constexpr int STAFF_PENALTY = 5;
// The bit no staff needs: it does nothing.
constexpr int NOTHING_BIT = 31;

// One to four summoning attempts, each from the player's own cell.
bool summon_monsters() {
  // The limit is drawn afresh on each pass: the first attempt is certain, and the second, third
  // and fourth follow with chances of 3, 2 and 1 in 4.
  bool any = false;
  for (int16_t k = 0; random_upto(4) > k; ++k) {
    int16_t y = player.row, x = player.col;
    if (summon_near(y, x, false)) any = true;
  }
  return any;
}

// A counter of a condition the turn loop announces; noticed when it was
// not already in force.
bool lengthen(int16_t& count, int32_t turns) {
  // Read before the turns are added, as the count would no longer be zero afterwards.
  const bool was_clear = count == 0;
  add_to_count(count, turns);
  return was_clear;
}

effect_seen staff_effect(int bit) {
  const int16_t y = player.row, x = player.col;
  player_condition_type& c = player.condition;
  switch (bit) {
    case 0: return seen_if(illuminate_area(y, x));
    case 1: return seen_if(detect_doors_stairs());
    case 2: return seen_if(detect_traps());
    case 3: return seen_if(detect_treasure());
    case 4: return seen_if(detect_objects());
    case 5: teleport_player(100); return effect_seen::yes;
    case 6: earthquake(); return effect_seen::yes;
    case 7: return seen_if(summon_monsters());
    case 9: destruction(y, x); return effect_seen::yes;
    case 10: starlight(y, x); return effect_seen::yes;
    case 11: return seen_if(speed_all_monsters(1));
    case 12: return seen_if(speed_all_monsters(-1));
    case 13: return seen_if(sleep_all_monsters());
    case 14: return seen_if(heal_player(random_upto(8)));
    case 15: return seen_if(detect_invisible());
    // Lasts 16 to 45 turns, added to what is left of an earlier haste.
    case 16: return seen_if(lengthen(c.haste_count, random_upto(30) + 15));
    case 17: return seen_if(lengthen(c.slow_count, random_upto(30) + 15));
    case 18: return seen_if(mass_polymorph());
    case 19: {
      const bool removed = remove_curse();
      // A blind player gets no message, yet the removal still counts as seen.
      if (removed && c.blind_count < 1) show_message("The staff glows blue for a moment..");
      return seen_if(removed);
    }
    case 20: return seen_if(detect_evil());
    // One use ends at most one of the three.
    case 21: return seen_if(cure_blindness() || cure_poison() || cure_confusion());
    case 22: return seen_if(dispel_creatures(DEF_EVIL, 60));
    case 24: return seen_if(darken_area(y, x));
    case NOTHING_BIT: return effect_seen::no_change;
    default:
      show_message("Internal error in staffs()");
      return effect_seen::no_change;
  }
}

}  // namespace

void use_command() {
  // The turn stays free until a staff has been chosen, so an empty pack, no staffs or a cancelled
  // choice cost nothing.
  turn.free_turn = 1;
  if (pack.count == 0) {
    show_message("But you are not carrying anything.");
    return;
  }
  int first, last;
  if (!pack_category_span(CAT_STAFF, -1, first, last)) {
    show_message("You are not carrying any staffs.");
    return;
  }
  int slot;
  if (!choose_item(slot, "Use which staff?", first, last, nullptr)) return;
  turn.free_turn = 0;
  item_record& staff = pack.inventory[slot];
  // Failing the device test costs the turn but no charge.
  if (!device_works(staff, STAFF_PENALTY)) {
    show_message("You failed to use the staff properly.");
    return;
  }
  if (staff.special <= 0) {
    show_message("The staff has no charges left.");
    if (!is_identified(staff)) staff.ident = static_cast<uint8_t>(staff.ident | IDENT_SENSED_EMPTY);
    return;
  }
  // The charge is spent before the effects run, whether or not they achieve anything.
  staff.special = static_cast<int16_t>(staff.special - 1);
  bool noticed = false;
  uint32_t bits = staff.flags;
  for (int bit = 0; bit < 32; ++bit) {
    // The unsigned 1u matters for bit 31, which a signed int cannot hold as a positive value.
    if ((bits & (1u << bit)) == 0) continue;
    noticed = after_effect(noticed, staff_effect(bit));
  }
  learn_by_use(slot, noticed);
  describe_charges(slot);
}
