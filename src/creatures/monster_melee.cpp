/*
 * Plays out one monster's round of attacks on the player. The round walks the creature's attack
 * list: each attack is tested for a hit, announced, given rolled damage and then applied through a
 * switch on its effect, with helpers for thefts, drains and feasts on the pack. One attack_state
 * carries the monster's slot, its wording, the damage and what the player could notice from step
 * to step. Results land in the player's condition and pack, the monster's own record and the
 * recall memory. The round stops as soon as the game is over.
 */
#include "creatures/monster_melee.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "actions/combat.h"
#include "actions/element_damage.h"
#include "creatures/memory.h"
#include "data/creatures.h"
#include "data/monster_attacks.h"
#include "frame/terminal.h"
#include "magic/monster_effects.h"
#include "magic/player_effects.h"
#include "objects/flavors.h"
#include "objects/inventory.h"
#include "player/player.h"
#include "player/stats.h"
#include "player/status.h"
#include "player/turn.h"
#include "world/lists.h"
#include "world/random.h"

namespace {

// A thief who gets away vanishes this far.
constexpr int16_t THIEF_ESCAPE_DISTANCE = 20;
// How far a call for help carries.
constexpr int16_t CALL_HELP_DISTANCE = 20;
// A dexterity check against this die keeps the thief's hands off.
constexpr int16_t THEFT_DEXTERITY_DIE = 124;

// The equipment a disenchanting touch may reach, by a roll of 1 to 7.
constexpr int DISENCHANT_SLOTS[] = {SLOT_WEAPON, SLOT_BODY, SLOT_ARM, SLOT_CLOAK,
                                    SLOT_HANDS, SLOT_HEAD, SLOT_FEET};

// clang-format off
constexpr const char* INSULTS[] = {
  "insults you!", "insults your mother!", "gives you the finger!",
  "humiliates you!", "wets on your leg!", "defiles you!",
  "dances around you!", "makes obscene gestures!", "moons you!!!",
};
// clang-format on

struct attack_state {
  // Slot in the monster list; effects that move, feed or confuse the monster reach its record
  // through it.
  int16_t index;
  const creature_record& creature;
  // Borrowed from buffers in monster_melee, so the state must not outlive that call. The text ends
  // in a space, and messages join their verb straight onto it.
  const char* desc;
  const char* cause;
  bool visible;    // as the monster was at the start of its attacks
  // Starts equal to visible for each attack that lands; the effects may clear it but never set it.
  bool noticed;    // the player can tell what this attack did
  int16_t damage;
};

// Dice sized by a level or a count: a level-0 creature still throws a
// one-sided die, never one of no sides.
int16_t roll_upto(int32_t n) {
  return random_upto(static_cast<int16_t>(std::clamp<int32_t>(n, 1, INT16_MAX)));
}

// The sum is made in 32 bits and then capped, so 32760 plus 20 gives 32767 instead of wrapping to
// a negative count, which would read as no affliction at all.
int16_t add_to_count(int16_t count, int32_t amount) {
  return static_cast<int16_t>(std::min<int32_t>(int32_t{count} + amount, INT16_MAX));
}

int16_t armour_value() {
  return static_cast<int16_t>(
      std::clamp<int32_t>(int32_t{player.record.armour_class} + player.record.to_ac_bonus, INT16_MIN, INT16_MAX));
}

bool armour_test(int16_t power, int16_t level) {
  return roll_to_hit(power, level, 0, armour_value(), SKILL_SAVE);
}

// The effect, not the method, sets the power put against the armour, from 60 for a plain blow down
// to -3 for weakening. An effect not listed here cannot land.
bool attack_hits(uint8_t effect, int16_t level) {
  switch (effect) {
    case MELEE_ATTACK: return armour_test(60, level);
    case MELEE_WEAKEN: return armour_test(-3, level);
    case MELEE_CONFUSE:
    case MELEE_TERRIFY:
    case MELEE_FLAMES:
    case MELEE_FREEZE:
    case MELEE_LIGHTNING: return armour_test(10, level);
    case MELEE_ACID:
    case MELEE_CORRODE:
    case MELEE_LOSE_DEX:
    case MELEE_LOSE_CON: return armour_test(0, level);
    case MELEE_BLIND:
    case MELEE_PARALYSE:
    case MELEE_LOSE_INT:
    case MELEE_LOSE_WIS: return armour_test(2, level);
    // Thieves are matched against the player's level instead of the armour, and the attack fails
    // when there is nothing to take. For goods this also guarantees steal_things a pack slot to
    // pick from.
    case MELEE_STEAL_MONEY:
      return roll_to_hit(5, level, 0, static_cast<int16_t>(player.record.level), SKILL_SAVE) &&
             player.record.gold > 0;
    case MELEE_STEAL_THINGS:
      return roll_to_hit(2, level, 0, static_cast<int16_t>(player.record.level), SKILL_SAVE) &&
             pack.count > 0;
    case MELEE_POISON:
    case MELEE_LOSE_EXP:
    case MELEE_EAT_FOOD:
    case MELEE_EAT_LIGHT: return armour_test(5, level);
    case MELEE_CALL_HELP:
    // These two involve no contest: a call for help needs no contact, and a repelled attack must
    // get through so that its message is shown.
    case MELEE_REPELLED: return true;
    case MELEE_DISENCHANT: return armour_test(20, level);
    case MELEE_EAT_CHARGES: return armour_test(15, level) && pack.count > 0;
    default: return false;
  }
}

// The words after the attacker's description; null when the method shows
// nothing or its own text.
const char* method_text(uint8_t method) {
  switch (method) {
    case METHOD_HIT: return "hits you.";
    case METHOD_BITE: return "bites you.";
    case METHOD_CLAW: return "claws you.";
    case METHOD_STING: return "stings you.";
    case METHOD_TOUCH: return "touches you.";
    case METHOD_GAZE: return "gazes at you.";
    case METHOD_BREATHE: return "breathes on you.";
    case METHOD_SPIT: return "spits on you.";
    case METHOD_WAIL: return "makes a horrible wail.";
    case METHOD_CRAWL: return "crawls on you.";
    case METHOD_SPORES: return "releases a cloud of spores.";
    case METHOD_BEG: return "begs you for money.";
    case METHOD_CRUSH: return "crushes you.";
    case METHOD_TRAMPLE: return "tramples you.";
    case METHOD_DROOL: return "drools on you.";
    case METHOD_INSULT: return INSULTS[random_upto(static_cast<int16_t>(std::size(INSULTS))) - 1];
    case METHOD_REPELLED: return "is repelled.";
    default: return nullptr;
  }
}

void show_method(uint8_t method, const char* desc) {
  if (method == METHOD_SLIME) {
    show_message("You've been slimed!");
    return;
  }
  if (const char* text = method_text(method)) show_message_f("%s%s", desc, text);
}

// The stat drains: a sustained statistic shows its own words and is kept.
void drain_stat(attack_state& a, int stat, uint8_t sustained, const char* kept, const char* lowered) {
  // The damage is dealt whether or not the statistic is sustained; sustaining saves only the
  // statistic.
  take_damage(a.damage, a.cause);
  if (sustained) {
    show_message(kept);
    return;
  }
  show_message(lowered);
  lower_stat(stat);
}

// After a theft the thief may vanish with the loot.
void thief_escape(attack_state& a) {
  // An even chance. Both thefts end here even when the player kept hold of the goods, so a thief
  // can also vanish with nothing.
  if (random_upto(2) != 1) return;
  show_message("There is a puff of smoke!");
  teleport_monster(a.index, THIEF_ESCAPE_DISTANCE);
}

bool theft_resisted() {
  // A paralysed player fails without a roll. Otherwise the draw of 1 to 124 must fall below the
  // dexterity: at 18, the draws 1 to 17 save the goods.
  return player.condition.paralysis_count < 1 && random_upto(THEFT_DEXTERITY_DIE) < player.stat_use[STAT_DEX];
}

void steal_money(attack_state& a) {
  if (theft_resisted()) {
    show_message("You quickly protect your money pouch!");
  } else {
    // A tenth of the gold plus 1 to 25: 100 gold loses 11 to 35. With 5 gold the tenth is 0 and
    // the draw alone may exceed the purse, hence the floor at zero on the next line.
    const int32_t amount = player.record.gold / 10 + random_upto(25);
    player.record.gold = amount > player.record.gold ? 0 : player.record.gold - amount;
    show_message("Your purse feels lighter.");
    draw_gold();
  }
  thief_escape(a);
}

void steal_things(attack_state& a) {
  if (theft_resisted()) {
    show_message("You grab hold of your backpack!");
  } else {
    pack_remove_one(roll_upto(pack.count) - 1);
    show_message("Your backpack feels lighter.");
  }
  thief_escape(a);
}

void disenchant(attack_state& a) {
  // The roll of 1 to 7 less one indexes the slot table, so each listed place is equally likely.
  item_record& item = pack.inventory[DISENCHANT_SLOTS[random_upto(static_cast<int16_t>(std::size(DISENCHANT_SLOTS))) - 1]];
  bool dropped = false;
  for (int16_t* bonus : {&item.to_hit, &item.to_dam, &item.to_ac}) {
    // Only positive bonuses are worn down, by 1 or 2 each and not below zero: a +1 that draws 2
    // ends at 0. Penalties stay as they are.
    if (*bonus <= 0) continue;
    *bonus = static_cast<int16_t>(std::max(*bonus - random_upto(2), 0));
    dropped = true;
  }
  // With no bonus to lose there is no message, and the attack does not count as noticed.
  if (!dropped) {
    a.noticed = false;
    return;
  }
  show_message("There is a static feeling in the air.");
  // The player's totals must follow the item's lowered bonuses.
  compute_bonuses();
}

void eat_food(attack_state& a) {
  // Takes one item from the first slot that holds food. The return matters, since the removal may
  // shift the slots the loop is walking.
  for (int slot = 0; slot < pack.count; ++slot) {
    if (pack.inventory[slot].category == CAT_FOOD) {
      pack_remove_one(slot);
      show_message("It got at your rations!");
      return;
    }
  }
  a.noticed = false;
}

void eat_light(attack_state& a) {
  item_record& light = pack.inventory[SLOT_LIGHT];
  if (light.special <= 0) {
    a.noticed = false;
    return;
  }
  // Burns off 251 to 500 turns of light: 1000 drops to between 500 and 749. The floor of 1 means
  // this attack never puts the light out by itself.
  light.special = static_cast<int16_t>(std::max(light.special - 250 - random_upto(250), 1));
  // A blind player loses the fuel all the same but cannot see it happen.
  if (player.condition.blind_count < 1) {
    show_message("Your light dims.");
  } else {
    a.noticed = false;
  }
}

void eat_charges(attack_state& a) {
  item_record& item = pack.inventory[roll_upto(pack.count) - 1];
  // One random pack slot is tried; anything but a staff or wand with charges left ends the attempt
  // unnoticed.
  if ((item.category != CAT_STAFF && item.category != CAT_WAND) || item.special <= 0) {
    a.noticed = false;
    return;
  }
  monster_record& m = lists.monster_list[a.index];
  // The feast may pass the monster's maximum, but not the range of its hit points.
  const int32_t gained = int32_t{a.creature.level} * item.special;
  m.hit_points = static_cast<int16_t>(std::min<int32_t>(int32_t{m.hit_points} + gained, INT16_MAX));
  item.special = 0;
  // The player has felt the energy go, so an unidentified item is marked as known to be empty.
  if (!is_identified(item)) item.ident |= IDENT_SENSED_EMPTY;
  show_message("Energy drains from your pack!");
}

// Carries out one attack that has landed. Most cases deal the damage first, so a sustained
// statistic or a successful saving throw spares the player the side effect but not the wound.
// Cases that leave nothing to see clear noticed, which monster_melee reads afterwards.
void apply_effect(attack_state& a, uint8_t effect) {
  player_condition_type& p = player.condition;
  const int16_t level = a.creature.level;
  switch (effect) {
    case MELEE_ATTACK: {
      // Armour softens a blow to nothing at best; it never heals.
      const int32_t reduced = a.damage - int32_t{armour_value()} * a.damage / 200;
      take_damage(static_cast<int16_t>(std::clamp<int32_t>(reduced, 0, INT16_MAX)), a.cause);
      break;
    }
    case MELEE_WEAKEN:
      take_damage(a.damage, a.cause);
      if (p.sustain_str) {
        show_message("You feel weaker for a moment, but it passes.");
      } else if (random_upto(2) == 1) {
        show_message("You feel weaker.");
        lower_stat(STAT_STR);
      } else {
        a.noticed = false;
      }
      break;
    case MELEE_CONFUSE:
      take_damage(a.damage, a.cause);
      if (random_upto(2) == 1) {
        // A fresh confusion lasts 3 plus a draw up to the level, so 4 to 13 at level 10. One
        // already running grows by 3 alone, and without a message it goes unnoticed.
        if (p.confusion_count > 0) {
          a.noticed = false;
        } else {
          show_message("You feel confused.");
          p.confusion_count = add_to_count(p.confusion_count, roll_upto(level));
        }
        p.confusion_count = add_to_count(p.confusion_count, 3);
      } else {
        a.noticed = false;
      }
      break;
    case MELEE_TERRIFY:
      take_damage(a.damage, a.cause);
      if (saving_throw()) {
        // Fear already in force is prolonged by 3; only new fear takes the level into account.
        show_message("You resist the effects!");
      } else if (p.fear_count > 0) {
        p.fear_count = add_to_count(p.fear_count, 3);
        a.noticed = false;
      } else {
        show_message("You are suddenly afraid!");
        p.fear_count = add_to_count(p.fear_count, 3 + roll_upto(level));
      }
      break;
    case MELEE_FLAMES:
      show_message("You are enveloped in flames!");
      fire_damage(a.damage, a.cause);
      break;
    case MELEE_ACID:
      show_message("You are covered in acid!");
      acid_damage(a.damage, a.cause);
      break;
    case MELEE_FREEZE:
      show_message("You are covered with frost!");
      cold_damage(a.damage, a.cause);
      break;
    case MELEE_LIGHTNING:
      show_message("Lightning strikes you!");
      lightning_damage(a.damage, a.cause);
      break;
    case MELEE_CORRODE:
      show_message("A stinging red gas swirls about you.");
      corrosion(a.cause);
      take_damage(a.damage, a.cause);
      break;
    case MELEE_BLIND:
      take_damage(a.damage, a.cause);
      // First blindness runs 10 plus a draw up to the level, 11 to 20 at level 10; a repeat adds 5
      // and goes unnoticed.
      if (p.blind_count > 0) {
        p.blind_count = add_to_count(p.blind_count, 5);
        a.noticed = false;
      } else {
        p.blind_count = add_to_count(p.blind_count, 10 + roll_upto(level));
        show_message("Your eyes begin to sting.");
      }
      break;
    case MELEE_PARALYSE:
      take_damage(a.damage, a.cause);
      if (saving_throw()) {
        show_message("You resist the effects!");
      } else if (p.paralysis_count < 1) {
        if (p.free_action) {
          show_message("You are unaffected.");
        } else {
          p.paralysis_count = add_to_count(roll_upto(level), 3);
          show_message("You are paralyzed.");
        }
      } else {
        a.noticed = false;
      }
      break;
    case MELEE_STEAL_MONEY: steal_money(a); break;
    case MELEE_STEAL_THINGS: steal_things(a); break;
    case MELEE_POISON:
      take_damage(a.damage, a.cause);
      show_message("You feel very sick.");
      // Unlike the other afflictions, poison adds its full amount each time, whatever is already
      // running.
      p.poison_count = add_to_count(p.poison_count, roll_upto(level) + 5);
      break;
    case MELEE_LOSE_DEX:
      drain_stat(a, STAT_DEX, p.sustain_dex, "You feel clumsy for a moment, but it passes.", "You feel more clumsy.");
      break;
    case MELEE_LOSE_CON:
      drain_stat(a, STAT_CON, p.sustain_con, "Your body resists the effects of the disease.", "Your health is damaged!");
      break;
    case MELEE_LOSE_INT:
      take_damage(a.damage, a.cause);
      // Shown whether or not the statistic is sustained, which is why this drain does not go
      // through drain_stat.
      show_message("You have trouble thinking clearly.");
      if (p.sustain_int) {
        show_message("But your mind quickly clears.");
      } else {
        lower_stat(STAT_INT);
      }
      break;
    case MELEE_LOSE_WIS:
      drain_stat(a, STAT_WIS, p.sustain_wis, "Your wisdom is sustained.", "Your wisdom is drained.");
      break;
    case MELEE_LOSE_EXP:
      show_message("You feel your life draining away!");
      // The rolled damage plus 2 for each full hundred of experience: 1050 gives 10 * 2 = 20 on
      // top. Below 100 the division leaves only the roll.
      lose_experience(a.damage + (player.record.experience / 100) * 2);
      break;
    case MELEE_CALL_HELP: aggravate_monsters(CALL_HELP_DISTANCE); break;
    case MELEE_DISENCHANT: disenchant(a); break;
    case MELEE_EAT_FOOD: eat_food(a); break;
    case MELEE_EAT_LIGHT: eat_light(a); break;
    case MELEE_EAT_CHARGES: eat_charges(a); break;
    // Repelled attacks end here, so they are never noticed.
    default: a.noticed = false; break;
  }
}

// The glow of a confusing touch goes with the first blow that lands.
void confusing_touch(attack_state& a) {
  // The glow is spent before the test, so it is lost even on a monster that proves immune.
  player.condition.confusing_touch = 0;
  show_message("Your hands stop glowing.");
  const bool no_sleep = (a.creature.defense_flags & DEF_NO_SLEEP) != 0;
  // The draw of 1 to 40 must reach the level to confuse: level 1 always succumbs, level 20 escapes
  // 19 times in 40, and above level 40 nothing works.
  if (random_upto(40) < a.creature.level || no_sleep) {
    show_message_f("%sis unaffected.", a.desc);
  } else {
    show_message_f("%sappears confused.", a.desc);
    lists.monster_list[a.index].confused = 1;
  }
  // One time in four the player learns from this whether the kind has the sleep immunity; the mask
  // adds nothing for a kind without it.
  if (a.visible && !game.over && random_upto(4) == 1) {
    recall.memory[lists.monster_list[a.index].kind].seen_defenses |= a.creature.defense_flags & DEF_NO_SLEEP;
  }
}

}  // namespace

void describe_attacker(int16_t index, char (&desc)[MONSTER_DESC_SIZE], char (&cause)[MONSTER_DESC_SIZE]) {
  const monster_record& m = lists.monster_list[index];
  const creature_record& c = creature_table[m.kind];
  if (m.visible) {
    std::snprintf(desc, sizeof desc, "The %s ", c.name);
  } else {
    std::snprintf(desc, sizeof desc, "It ");
  }
  // The cause names the creature even when the player never saw it, unlike the description above.
  if (c.move_flags & WINS_GAME) {
    std::snprintf(cause, sizeof cause, "The %s", c.name);
  } else {
    // The test for an empty name is needed because strchr also finds the closing null and would
    // report it as a vowel.
    const bool vowel = c.name[0] != '\0' && std::strchr("aeiouAEIOU", c.name[0]) != nullptr;
    std::snprintf(cause, sizeof cause, "%s %s", vowel ? "an" : "a", c.name);
  }
}

void monster_melee(int16_t index) {
  if (game.over) return;
  char desc[MONSTER_DESC_SIZE];
  char cause[MONSTER_DESC_SIZE];
  describe_attacker(index, desc, cause);
  const monster_record& m = lists.monster_list[index];
  const creature_record& c = creature_table[m.kind];
  monster_memory_record& memory = recall.memory[m.kind];
  // Visibility is copied here because an effect may move the monster in the middle of its round;
  // what the player learns rests on the view at the start.
  attack_state a{index, c, desc, cause, m.visible != 0, false, 0};
  // A zero ends the creature's list, so attacks must be stored without gaps.
  for (int slot = 0; slot < CREATURE_ATTACK_SLOTS && c.attacks[slot] != 0 && !game.over; ++slot) {
    const monster_attack_record& attack = monster_attack_table[c.attacks[slot]];
    uint8_t effect = attack.attack_effect;
    uint8_t method = attack.attack_method;
    // Protection turns away evil creatures up to the player's own level: at level 9, creature
    // level 9 is repelled and 10 is not.
    if (player.condition.protect_evil_count > 0 && (c.defense_flags & DEF_EVIL) &&
        player.record.level + 1 > c.level) {
      if (a.visible) memory.seen_defenses |= DEF_EVIL;
      effect = MELEE_REPELLED;
      method = METHOD_REPELLED;
    }
    if (!attack_hits(effect, c.level)) {
      // Only these plain physical methods report a miss; others fail silently and leave the
      // player's rest or repetition undisturbed.
      if (method == METHOD_HIT || method == METHOD_BITE || method == METHOD_CLAW || method == METHOD_KICK) {
        interrupt_activity(true, false);
        show_message_f("%smisses you.", desc);
      }
      continue;
    }
    interrupt_activity(true, false);
    show_method(method, desc);
    a.noticed = a.visible;
    a.damage = roll_dice(attack.dice_count, attack.dice_sides);
    apply_effect(a, effect);
    if (player.condition.confusing_touch && method != METHOD_REPELLED) confusing_touch(a);
    // An attack the player already knows is counted even when this one went unnoticed or came
    // unseen; a first sighting must be noticed. Repelled attacks are left out both ways.
    if (a.noticed || (memory.attack_counts[slot] != 0 && effect != MELEE_REPELLED)) {
      memory_count_up(memory.attack_counts[slot]);
    }
    // The loop ends once the game is over, so one death is counted once.
    if (a.visible && game.over) memory_count_up(memory.deaths);
  }
}
