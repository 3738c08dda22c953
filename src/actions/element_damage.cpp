/*
 * Applies elemental attacks to the player, to worn armour and to the pack. Fire, cold, lightning
 * and acid lower the damage by the player's resistances, call take_damage, then put the pack at
 * risk through harm_pack. Acid and corrosion first let damage_armour pick a worn piece, and its
 * answer decides how much reaches the player. Poison leaves armour and pack alone and lengthens
 * the poison count instead.
 */
#include "actions/element_damage.h"

#include <algorithm>
#include <iterator>

#include "frame/terminal.h"
#include "objects/inventory.h"
#include "objects/naming.h"
#include "player/player.h"
#include "player/turn.h"
#include "world/random.h"

namespace {

// Worn armour that an element can reach, in the order the choice counts.
constexpr int ARMOUR_SLOTS[] = {SLOT_BODY, SLOT_ARM, SLOT_CLOAK, SLOT_HANDS, SLOT_HEAD, SLOT_FEET};

constexpr int16_t FIRE_PACK_PERCENT = 3;
constexpr int16_t COLD_PACK_PERCENT = 5;
constexpr int16_t LIGHTNING_PACK_PERCENT = 3;
constexpr int16_t ACID_PACK_PERCENT = 3;
constexpr int16_t CORROSION_PACK_PERCENT = 5;
constexpr int16_t CORROSION_DAMAGE_SIDES = 8;

// A timed counter grows without passing the top of its range.
int16_t add_to_count(int16_t count, int32_t amount) {
  // The sum is made in 32 bits, so a count near INT16_MAX stops there instead of wrapping to a
  // negative number.
  return static_cast<int16_t>(std::min<int32_t>(int32_t{count} + amount, INT16_MAX));
}

// One message covers the whole pass, however many items were lost.
void harm_pack(item_predicate harmed, int16_t percent, const char* message) {
  if (damage_pack(harmed, percent) > 0) show_message(message);
}

}  // namespace

bool damage_armour(uint32_t resist_bits) {
  int candidates[std::size(ARMOUR_SLOTS)];
  int16_t count = 0;
  for (int slot : ARMOUR_SLOTS) {
    // Worn pieces are packed to the front of the list, so the draw gives them equal chances: with
    // three worn, each has one in three.
    if (pack.inventory[slot].category != CAT_NOTHING) candidates[count++] = slot;
  }
  if (count == 0) return false;
  item_record& item = pack.inventory[candidates[random_upto(count) - 1]];
  char name[OBJDES_SIZE];
  if (item.flags & resist_bits) {
    objdes(name, item, 0);
    show_message_f("Your %s resists damage!", name);
    return true;
  }
  // A piece whose armour total is zero or less cannot shield the player. Base 2 with -1 still
  // takes a blow and drops to a total of 0; the next blow on it returns false.
  if (int32_t{item.base_ac} + item.to_ac > 0) {
    objdes(name, item, 0);
    show_message_f("Your %s is damaged!", name);
    item.to_ac = static_cast<int16_t>(item.to_ac - 1);
    // The bonuses depend on worn items, so they are worked out again after the change.
    compute_bonuses();
    return true;
  }
  return false;
}

int16_t damage_pack(item_predicate harmed, int16_t percent) {
  int16_t destroyed = 0;
  // A slot emptied by the loss takes the next item, which this pass skips.
  for (int slot = 0; slot < pack.count; ++slot) {
    // One draw is made per slot, not per item in the stack.
    if (harmed(pack.inventory[slot]) && random_upto(100) < percent) {
      pack_remove_one(slot);
      ++destroyed;
    }
  }
  return destroyed;
}

void fire_damage(int16_t damage, const char* cause) {
  // The two protections multiply: 90 becomes 30 with one and 10 with both. Small damage can round
  // down to 0, but the pack is still at risk.
  if (player.condition.resist_fire) damage = static_cast<int16_t>(damage / 3);
  if (player.condition.heat_resist_count > 0) damage = static_cast<int16_t>(damage / 3);
  take_damage(damage, cause);
  harm_pack(harmed_by_fire, FIRE_PACK_PERCENT, "There is smoke coming from your pack!");
}

void cold_damage(int16_t damage, const char* cause) {
  if (player.condition.resist_cold) damage = static_cast<int16_t>(damage / 3);
  if (player.condition.cold_resist_count > 0) damage = static_cast<int16_t>(damage / 3);
  take_damage(damage, cause);
  harm_pack(harmed_by_cold, COLD_PACK_PERCENT, "Something shatters inside your pack!");
}

void lightning_damage(int16_t damage, const char* cause) {
  if (player.condition.resist_lightning) damage = static_cast<int16_t>(damage / 3);
  take_damage(damage, cause);
  harm_pack(harmed_by_lightning, LIGHTNING_PACK_PERCENT, "There are sparks coming from your pack!");
}

void acid_damage(int16_t damage, const char* cause) {
  // The divisor runs from 1 to 4. Damage of 60 stays 60 with no protection, and becomes 30 with
  // armour, 20 with resistance and 15 with both.
  int16_t shield = damage_armour(PROP_RES_ACID) ? 1 : 0;
  if (player.condition.resist_acid) shield = static_cast<int16_t>(shield + 2);
  take_damage(static_cast<int16_t>(damage / (shield + 1)), cause);
  harm_pack(harmed_by_acid, ACID_PACK_PERCENT, "There is an acrid smell coming from your pack!");
}

void poison_damage(int16_t damage, const char* cause) {
  take_damage(damage, cause);
  // A harmless dose still poisons for the base time; no die has fewer than
  // one side.
  const int16_t extra = random_upto(std::max<int16_t>(damage, 1));
  // A dose of 20 adds 13 to 32 turns to the count, on top of poison already there.
  player.condition.poison_count = add_to_count(player.condition.poison_count, 12 + extra);
}

void corrosion(const char* cause) {
  // Armour that takes the blow spares the player entirely; the pack is tested in either case.
  if (!damage_armour(PROP_RES_ACID)) take_damage(random_upto(CORROSION_DAMAGE_SIDES), cause);
  harm_pack(harmed_by_corrosion, CORROSION_PACK_PERCENT, "There is an acrid smell coming from your pack.");
}
