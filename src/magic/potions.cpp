/*
 * Lets the player choose a potion from the pack and applies what its flag bits stand for. Each set
 * bit becomes an effect number, which potion_effect turns into a change to the player, often
 * through player_effects. Every effect answers whether it was noticed, and one noticed effect is
 * enough for the whole potion to count as noticed when learn_by_use is called. The potion leaves
 * the pack last, because the steps before it still use its slot.
 */
#include "magic/potions.h"

#include <cstdint>

#include "frame/terminal.h"
#include "magic/food.h"
#include "magic/item_use.h"
#include "magic/player_effects.h"
#include "objects/inventory.h"
#include "objects/inventory_screens.h"
#include "objects/item.h"
#include "objects/naming.h"
#include "player/player.h"
#include "player/stats.h"
#include "player/status.h"
#include "player/turn.h"
#include "world/random.h"

namespace {

constexpr int32_t EXPERIENCE_GAIN_MAX = 100000;
constexpr int16_t SALT_WATER_FOOD = 150;
constexpr int16_t SALT_WATER_PARALYSIS = 4;
// Effects 1..32 are the first category's bits, 33..64 the second's.
constexpr int SECOND_CATEGORY_FIRST_EFFECT = 33;

bool raise_with(int stat, const char* text) {
  // A statistic that cannot rise gives no message and goes unnoticed.
  if (!raise_stat(stat)) return false;
  show_message(text);
  return true;
}

// A condition that starts with a message the first time: noticed only then;
// the counter grows either way.
bool start_condition(int16_t& count, int32_t turns, const char* text) {
  // The test comes before the count grows; afterwards it would never find 0. A second dose
  // therefore lengthens the condition silently and returns false.
  const bool was_clear = count == 0;
  if (was_clear) show_message(text);
  add_to_count(count, turns);
  return was_clear;
}

// A timed boon: noticed when it was not already in force.
bool add_boon(int16_t& count, int32_t turns) {
  const bool was_clear = count == 0;
  add_to_count(count, turns);
  return was_clear;
}

bool gain_experience() {
  int32_t& experience = player.record.experience;
  if (experience >= EXPERIENCE_CAP) return false;
  // Experience 100 gains 60 and becomes 160. The limit begins to bite just above 199980, where
  // half plus 10 is exactly 100000.
  int32_t gain = experience / 2 + 10;
  if (gain > EXPERIENCE_GAIN_MAX) gain = EXPERIENCE_GAIN_MAX;
  experience += gain;
  show_message("You feel more experienced.");
  check_experience();
  return true;
}

bool drain_experience() {
  const int32_t experience = player.record.experience;
  if (experience <= 0) return false;
  show_message("You feel your memories fade.");
  int32_t extra;
  if (experience <= INT16_MAX) {
    // With experience 1000 the extra is 0..200, on top of the fixed fifth taken below, so 200..400
    // is lost in all.
    extra = random_upto(static_cast<int16_t>(experience)) / 5;
  } else {
    // The draw is limited to the generator's range; extra stays between 0
    // and a fifth of the experience.
    int32_t t = INT32_MAX / experience;
    // For experience 100000, t is 21474 and the extra runs from 0 to 20000. The limit matters from
    // 32768 to 65535, where the quotient would not fit the generator's 16-bit argument.
    if (t > INT16_MAX) t = INT16_MAX;
    // The product is taken in 64 bits, and multiplying before dividing keeps the precision that a
    // small t would otherwise lose.
    extra = static_cast<int32_t>(int64_t{random_upto(static_cast<int16_t>(t))} * experience / (5 * int64_t{t}));
  }
  lose_experience(experience / 5 + extra);
  return true;
}

bool salt_water() {
  player_condition_type& c = player.condition;
  (void)cure_poison();
  // Food is only ever lowered here; a hungrier player keeps what is left. Paralysis is set
  // outright rather than added to, so earlier turns of it are replaced.
  if (c.food > SALT_WATER_FOOD) c.food = SALT_WATER_FOOD;
  c.paralysis_count = SALT_WATER_PARALYSIS;
  show_message("The potion makes you vomit!");
  return true;
}

bool restore_mana() {
  if (player.record.mana >= player.record.max_mana) return false;
  player.record.mana = player.record.max_mana;
  show_message("Your feel your head clear.");
  draw_mana();
  return true;
}

// One potion effect by its number; true when the player noticed it.
bool potion_effect(int effect) {
  player_condition_type& c = player.condition;
  // The numbers are fixed by bit positions in the potion's flags, so renumbering a case changes
  // what existing potions do. Numbers without a case, such as 25, 32 and 33, fall to the error
  // message and count as unnoticed.
  switch (effect) {
    case 1: return raise_with(STAT_STR, "Wow!  What bulging muscles!");
    // Losing a statistic is noticed even when it is sustained, since lose_str shows a message
    // either way.
    case 2: lose_str(); return true;
    case 3: return restore_stat_with(STAT_STR, "You feel warm all over.");
    case 4: return raise_with(STAT_INT, "Aren't you brilliant!");
    case 5: lose_int(); return true;
    case 6: return restore_stat_with(STAT_INT, "You have have a warm feeling.");
    case 7: return raise_with(STAT_WIS, "You suddenly have a profound thought!");
    case 8: lose_wis(); return true;
    case 9: return restore_stat_with(STAT_WIS, "You feel your wisdom returning.");
    case 10: return raise_with(STAT_CHR, "Gee, ain't you cute!");
    case 11: lose_chr(); return true;
    case 12: return restore_stat_with(STAT_CHR, "You feel your looks returning.");
    case 13: return heal_player(roll_dice(2, 7));
    case 14: return heal_player(roll_dice(4, 7));
    case 15: return heal_player(roll_dice(6, 7));
    case 16: return heal_player(1000);
    case 17: return raise_with(STAT_CON, "You feel tingly for a moment.");
    case 18: return gain_experience();
    case 19:
      // Free action stops the sleep without a word, so the potion teaches nothing by this effect.
      // Otherwise the player is held for 5..8 turns.
      if (c.free_action) return false;
      show_message("You fall asleep.");
      add_to_count(c.paralysis_count, random_upto(4) + 4);
      return true;
    case 20: return start_condition(c.blind_count, random_upto(100) + 100, "You are covered by a veil of darkness.");
    case 21:
      return start_condition(c.confusion_count, random_upto(20) + 12, "Hey!  This is good stuff!  * Hick! *");
    case 22: return start_condition(c.poison_count, random_upto(15) + 10, "You feel very sick.");
    case 23: return add_boon(c.haste_count, random_upto(25) + 15);
    case 24: return add_boon(c.slow_count, random_upto(25) + 15);
    case 26: return raise_with(STAT_DEX, "You feel more limber!");
    case 27: return restore_stat_with(STAT_DEX, "You feel less clumsy.");
    case 28: return restore_stat_with(STAT_CON, "You feel your health returning!");
    case 29: return cure_blindness();
    case 30: return cure_confusion();
    case 31: return cure_poison();
    case 34: return drain_experience();
    case 35: return salt_water();
    case 36: return add_boon(c.invulnerable_count, random_upto(10) + 10);
    case 37: return add_boon(c.hero_count, random_upto(25) + 25);
    case 38: return add_boon(c.super_hero_count, random_upto(25) + 25);
    case 39: return cure_fear();
    case 40: return restore_experience();
    case 41: return add_boon(c.heat_resist_count, random_upto(10) + 10);
    case 42: return add_boon(c.cold_resist_count, random_upto(10) + 10);
    case 43: {
      // add_detect_invisible returns nothing, so whether the sight is new has to be read before
      // the call.
      const bool was_clear = c.detect_invisible_count == 0;
      add_detect_invisible(static_cast<int16_t>(random_upto(12) + 12));
      return was_clear;
    }
    case 44: return slow_poison();
    case 45: return cure_poison();
    case 46: return restore_mana();
    case 47: return start_condition(c.infravision_count, random_upto(100) + 100, "Your eyes begin to tingle.");
    default:
      show_message("Internal error in potion()");
      return false;
  }
}

}  // namespace

void quaff_command() {
  // The turn is free until a potion is really chosen, so an empty pack, a lack of potions or a
  // cancelled choice costs no time.
  turn.free_turn = 1;
  if (pack.count == 0) {
    show_message("But you are not carrying anything.");
    return;
  }
  int first, last;
  if (!pack_category_span(CAT_POTION1, CAT_POTION2, first, last)) {
    show_message("You are not carrying any potions.");
    return;
  }
  int slot;
  if (!choose_item(slot, "Quaff which potion?", first, last, nullptr)) return;
  turn.free_turn = 0;
  bool noticed = false;
  const item_record& potion = pack.inventory[slot];
  const uint32_t bits = potion.flags;
  // Bit 0 of a second-category potion is effect 33 and its bit 2 is effect 35, the salt water; bit
  // 12 of a first-category one is effect 13.
  const int base = potion.category == CAT_POTION2 ? SECOND_CATEGORY_FIRST_EFFECT : 1;
  // A potion without flags runs no effect, yet counts as noticed.
  if (bits == 0) {
    show_message("You feel less thirsty.");
    noticed = true;
  }
  for (int bit = 0; bit < 32; ++bit) {
    // All set bits take effect, lowest first. An earlier noticed effect does not stop later ones,
    // because the flag is not part of the condition.
    if ((bits & (1u << bit)) != 0 && potion_effect(base + bit)) noticed = true;
  }
  learn_by_use(slot, noticed);
  // Food is added after the effects, so salt water first cuts the store to 150 and the potion's
  // own value then comes on top.
  add_food(pack.inventory[slot].special);
  describe_remaining(slot);
  pack_remove_one(slot);
}
