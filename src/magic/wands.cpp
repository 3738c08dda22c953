/*
 * Carries out the aiming of a wand, from the choice of item to the learning that follows. The
 * wand's flags word is a set of effect bits, which the command takes lowest first and hands one at
 * a time to a switch that fires the matching bolt, beam or ball from the player's square. The
 * answers are gathered into one noticed flag, which decides what is learnt once all bits are done.
 * The free-turn flag is shared with the turn loop and must be right at each early return.
 */
#include "magic/wands.h"

#include <cstdint>

#include "data/element_traits.h"
#include "data/spells.h"
#include "frame/terminal.h"
#include "magic/beams.h"
#include "magic/bolts.h"
#include "magic/item_use.h"
#include "magic/monster_bolts.h"
#include "objects/flavors.h"
#include "objects/inventory.h"
#include "objects/inventory_screens.h"
#include "objects/item.h"
#include "objects/naming.h"
#include "player/commands.h"
#include "player/player.h"
#include "player/turn.h"
#include "world/random.h"

namespace {

// Rows of spell_names whose texts the wands' bolts share.
constexpr int SPELL_MAGIC_MISSILE = 0;
constexpr int SPELL_STINKING_CLOUD = 6;
constexpr int SPELL_LIGHTNING_BOLT = 8;
constexpr int SPELL_FROST_BOLT = 14;
constexpr int SPELL_FIRE_BOLT = 22;
constexpr int SPELL_FIRE_BALL = 28;

constexpr int WAND_OF_WONDER = 23;
// Wonder stands for one of the effects below its own bit.
constexpr int16_t WONDER_CHOICES = 23;

// Fires the effect numbered by bit, 0 to 22. Bolts and balls that show themselves report yes
// outright, while the others pass on whether their own routine saw something happen.
effect_seen wand_effect(int bit, int direction) {
  const int16_t y = player.row, x = player.col;
  switch (bit) {
    case 0:
      show_message("A line of blue shimmering light appears.");
      light_beam(direction, y, x);
      return effect_seen::yes;
    case 1: cast_bolt(ELEMENT_LIGHTNING, direction, y, x, roll_dice(4, 8), spell_names[SPELL_LIGHTNING_BOLT]); return effect_seen::yes;
    case 2: cast_bolt(ELEMENT_FROST, direction, y, x, roll_dice(6, 8), spell_names[SPELL_FROST_BOLT]); return effect_seen::yes;
    case 3: cast_bolt(ELEMENT_FIRE, direction, y, x, roll_dice(9, 8), spell_names[SPELL_FIRE_BOLT]); return effect_seen::yes;
    case 4: return seen_if(stone_to_mud(direction, y, x));
    case 5: return seen_if(polymorph_bolt(direction, y, x));
    // The amount is negated, so the bolt carries -4 to -24.
    case 6: return seen_if(damage_bolt(direction, y, x, static_cast<int16_t>(-roll_dice(4, 6))));
    case 7: return seen_if(speed_bolt(direction, y, x, 1));
    case 8: return seen_if(speed_bolt(direction, y, x, -1));
    case 9: return seen_if(confuse_bolt(direction, y, x));
    case 10: return seen_if(sleep_bolt(direction, y, x));
    case 11: return seen_if(drain_life_bolt(direction, y, x));
    case 12: return seen_if(door_destruction_line(direction, y, x));
    case 13: cast_bolt(ELEMENT_MAGIC_MISSILE, direction, y, x, roll_dice(2, 6), spell_names[SPELL_MAGIC_MISSILE]); return effect_seen::yes;
    case 14: return seen_if(build_wall(direction, y, x));
    case 15: return seen_if(clone_bolt(direction, y, x));
    case 16: return seen_if(teleport_away_bolt(direction, y, x));
    case 17: return seen_if(disarm_line(direction, y, x));
    case 18: cast_ball(ELEMENT_LIGHTNING, direction, y, x, 32, "Lightning Ball"); return effect_seen::yes;
    case 19: cast_ball(ELEMENT_FROST, direction, y, x, 48, "Cold Ball"); return effect_seen::yes;
    case 20: cast_ball(ELEMENT_FIRE, direction, y, x, 72, spell_names[SPELL_FIRE_BALL]); return effect_seen::yes;
    case 21: cast_ball(ELEMENT_POISON_GAS, direction, y, x, 12, spell_names[SPELL_STINKING_CLOUD]); return effect_seen::yes;
    case 22: cast_ball(ELEMENT_ACID, direction, y, x, 60, "Acid Ball"); return effect_seen::yes;
    default:
      show_message("Internal error in wands()");
      return effect_seen::no_change;
  }
}

// Bits must not be zero, or the loop finds nothing to stop at and shifts past the width of the
// word. For binary 1100 it returns 2.
int lowest_bit(uint32_t bits) {
  int bit = 0;
  while ((bits & (1u << bit)) == 0) ++bit;
  return bit;
}

}  // namespace

void aim_command() {
  // Set first so that the refusals below, and backing out of the item choice, cost no time.
  turn.free_turn = 1;
  if (pack.count == 0) {
    show_message("But you are not carrying anything.");
    return;
  }
  int first, last;
  if (!pack_category_span(CAT_WAND, -1, first, last)) {
    show_message("You are not carrying any wands.");
    return;
  }
  int slot;
  if (!choose_item(slot, "Aim which wand?", first, last, nullptr)) return;
  turn.free_turn = 0;
  int direction;
  if (!ask_direction(nullptr, direction)) {
    turn.free_turn = 1;
    return;
  }
  // Confusion overrides the direction already asked for. A 5 is rolled again, which leaves the
  // eight others equally likely.
  if (player.condition.confusion_count > 0) {
    show_message("You are confused.");
    do {
      direction = random_upto(9);
    } while (direction == 5);
  }
  item_record& wand = pack.inventory[slot];
  // A failed attempt takes the turn but leaves the charge, since the count drops only further
  // down.
  if (!device_works(wand, 0)) {
    show_message("You failed to use the wand properly.");
    return;
  }
  if (wand.special <= 0) {
    show_message("The wand has no charges left.");
    if (!is_identified(wand)) wand.ident = static_cast<uint8_t>(wand.ident | IDENT_SENSED_EMPTY);
    return;
  }
  wand.special = static_cast<int16_t>(wand.special - 1);
  bool noticed = false;
  uint32_t bits = wand.flags;
  while (bits != 0) {
    int bit = lowest_bit(bits);
    bits &= ~(1u << bit);
    // Wonder rolls 1 to 23 and subtracts one, so a roll of 7 gives bit 6. Bit 23 itself cannot
    // come up, so the loop ends after the chosen effect.
    if (bit == WAND_OF_WONDER) {
      // The chosen effect joins the bits still to come, as if the wand
      // were of that kind.
      bits = 1u << (random_upto(WONDER_CHOICES) - 1);
      continue;
    }
    noticed = after_effect(noticed, wand_effect(bit, direction));
  }
  learn_by_use(slot, noticed);
  describe_charges(slot);
}
