/*
 * Feeds the player and carries out whatever else a piece of food does. eat_command picks the item,
 * runs food_effect for each bit set in its flags, and passes on to learn_by_use whether anything
 * was noticed. Only then does it add the nourishment and take one piece from the pack. add_food
 * needs no item: it works on the player's food and slowness counters alone.
 */
#include "magic/food.h"

#include "frame/terminal.h"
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
#include "world/view.h"

namespace {

constexpr int BLOATED_FRACTION = 50;


// One food effect; true when the player noticed it.
bool food_effect(int bit, int16_t level) {
  player_condition_type& c = player.condition;
  switch (bit) {
    case 0:
      // Poison shows no message here but still counts as noticed. The food's level lengthens it:
      // level 5 adds 6 to 15.
      add_to_count(c.poison_count, random_upto(10) + level);
      return true;
    case 1:
      add_to_count(c.blind_count, random_upto(250) + 10 * level + 100);
      draw_status_display();
      draw_map();
      show_message("A veil of darkness surrounds you.");
      return true;
    case 2:
      add_to_count(c.fear_count, random_upto(10) + level);
      show_message("You feel terrified!");
      return true;
    case 3:
      add_to_count(c.confusion_count, random_upto(10) + level);
      show_message("You feel drugged.");
      return true;
    case 4:
      add_to_count(c.hallucination_count, random_upto(200) + 25 * level + 200);
      show_message("You feel drugged.");
      return true;
    case 5: return cure_poison();
    case 6: return cure_blindness();
    case 7:
      // A count of 0 or 1 is left alone and not noticed; a longer fear is cut to 1.
      if (c.fear_count <= 1) return false;
      c.fear_count = 1;
      return true;
    case 8: return cure_confusion();
    case 9: lose_str(); return true;
    case 10: lose_con(); return true;
    case 15: return restore_stat_with(STAT_STR, "You feel your strength returning.");
    case 16: return restore_stat_with(STAT_CON, "You feel your health returning.");
    case 17: return restore_stat_with(STAT_INT, "Your head spins a moment.");
    case 18: return restore_stat_with(STAT_WIS, "You feel your wisdom returning.");
    case 19: return restore_stat_with(STAT_DEX, "You feel more dextrous.");
    case 20: return restore_stat_with(STAT_CHR, "Your skin stops itching.");
    case 21: return heal_player(random_upto(6));
    case 22: return heal_player(random_upto(12));
    case 23: return heal_player(random_upto(18));
    case 25: return heal_player(roll_dice(3, 12));
    case 26:
      take_damage(random_upto(18), "poisonous food.");
      return true;
    default:
      show_message("Internal error in eat()");
      return false;
  }
}

}  // namespace

void add_food(int16_t n) {
  player_condition_type& c = player.condition;
  // A counter below zero starts from empty, so the whole meal counts.
  if (c.food < 0) c.food = 0;
  // Worked in 32 bits: a large meal on a full stomach passes the counter's
  // range before the excess is cut back.
  int32_t food = int32_t{c.food} + n;
  if (food > FOOD_MAX) {
    show_message("You are bloated from overeating.");
    // The excess is never more than this meal. From 14000, a meal of 2000 has an excess of 1000:
    // slowness rises by 20 and food ends at 15020. From 15500, a meal of 1000 is all excess:
    // slowness again rises by 20 and food ends at 15520.
    const int32_t excess = food - FOOD_MAX < n ? food - FOOD_MAX : n;
    add_to_count(c.slow_count, excess / BLOATED_FRACTION);
    if (excess == n)
      food = food - n + excess / BLOATED_FRACTION;
    else
      food = FOOD_MAX + excess / BLOATED_FRACTION;
  } else if (food > FOOD_FULL) {
    show_message("You are full.");
  }
  c.food = static_cast<int16_t>(food);
}

void eat_command() {
  // The turn stays free until an item is chosen, so each early return costs no time.
  turn.free_turn = 1;
  if (pack.count == 0) {
    show_message("But you are not carrying anything.");
    return;
  }
  int first, last;
  if (!pack_category_span(CAT_FOOD, -1, first, last)) {
    show_message("You are not carrying any food.");
    return;
  }
  int slot;
  if (!choose_item(slot, "Eat what?", first, last, nullptr)) return;
  turn.free_turn = 0;
  bool noticed = false;
  const item_record& food = pack.inventory[slot];
  uint32_t bits = food.flags;
  const int16_t level = food.level;
  for (int bit = 0; bit < 32; ++bit) {
    // Once set, noticed stays set, and later bits still take effect.
    if ((bits & (1u << bit)) != 0 && food_effect(bit, level)) noticed = true;
  }
  learn_by_use(slot, noticed);
  // Read through slot again, because learn_by_use may have moved the item and the reference food
  // may no longer stand for it.
  add_food(pack.inventory[slot].special);
  player.condition.status &= ~(STATUS_HUNGRY | STATUS_WEAK);
  draw_hunger();
  // Comes before the removal, while slot still holds the item that was eaten.
  describe_remaining(slot);
  pack_remove_one(slot);
}
