#include "magic/spell_effects.h"

#include <algorithm>
#include <iterator>

#include "data/classes.h"
#include "data/creatures.h"
#include "data/spells.h"
#include "magic/beams.h"
#include "magic/bolts.h"
#include "magic/item_effects.h"
#include "magic/mass_effects.h"
#include "magic/monster_bolts.h"
#include "magic/monster_effects.h"
#include "magic/player_effects.h"
#include "magic/terrain_effects.h"
#include "objects/inventory.h"
#include "objects/item.h"
#include "player/commands.h"
#include "player/player.h"
#include "player/turn.h"
#include "world/random.h"

namespace {

// The categories a prayer of curse lifting reaches: missiles, lights,
// weapons, armour and jewellery.
constexpr uint8_t UNCURSE_FIRST_CATEGORY = CAT_SHOT;
constexpr uint8_t UNCURSE_LAST_CATEGORY = CAT_LAST_WEARABLE;

// One spell or prayer: whether it is aimed, and what it does (with the
// direction when aimed).
struct spell_effect_row {
  bool aimed;
  void (*effect)(int direction);
};

int16_t level() { return static_cast<int16_t>(player.record.level); }

// Timed effects grow without passing their 16 bits.
void extend(int16_t& counter, int32_t turns) {
  counter = static_cast<int16_t>(std::min<int32_t>(int32_t{counter} + turns, INT16_MAX));
}

void uncurse(int first, int last, bool any_category) {
  for (int slot = first; slot <= last; ++slot) {
    item_record& item = pack.inventory[slot];
    if (any_category || (item.category >= UNCURSE_FIRST_CATEGORY && item.category <= UNCURSE_LAST_CATEGORY))
      item.flags &= ~PROP_CURSED;
  }
}

// clang-format off
constexpr spell_effect_row magic_effects[] = {
  // aimed  effect                                                                       spell
  {true,  [](int d) { cast_bolt(ELEMENT_MAGIC_MISSILE, d, player.row, player.col, roll_dice(2, 6), "Magic Missile"); }},  // 0
  {false, [](int) { (void)detect_monsters(); }},                                         // 1 Detect Monsters
  {false, [](int) { teleport_player(10); }},                                             // 2 Phase Door
  {false, [](int) { (void)illuminate_area(player.row, player.col); }},                   // 3 Light Area
  {false, [](int) { (void)heal_player(roll_dice(4, 4)); }},                              // 4 Cure Light Wounds
  {false, [](int) { (void)detect_doors_stairs(); (void)detect_traps(); }},               // 5 Find Hidden Traps/Doors
  {true,  [](int d) { cast_ball(ELEMENT_POISON_GAS, d, player.row, player.col, 12, "Stinking Cloud"); }},  // 6
  {true,  [](int d) { (void)confuse_bolt(d, player.row, player.col); }},                 // 7 Confusion
  {true,  [](int d) { cast_bolt(ELEMENT_LIGHTNING, d, player.row, player.col, roll_dice(4, 8), "Lightning Bolt"); }},  // 8
  {false, [](int) { (void)destroy_traps_doors(); }},                                     // 9 Trap/Door Destruction
  {true,  [](int d) { (void)sleep_bolt(d, player.row, player.col); }},                   // 10 Sleep I
  {false, [](int) { (void)cure_poison(); }},                                             // 11 Cure Poison
  {false, [](int) { teleport_player(static_cast<int16_t>(5 * level())); }},              // 12 Teleport Self
  {false, [](int) { uncurse(SLOT_WEAPON, INVENTORY_SIZE - 1, true); }},                  // 13 Remove Curse
  {true,  [](int d) { cast_bolt(ELEMENT_FROST, d, player.row, player.col, roll_dice(6, 8), "Frost Bolt"); }},  // 14
  {true,  [](int d) { (void)stone_to_mud(d, player.row, player.col); }},                 // 15 Turn Stone to Mud
  {false, [](int) { create_food(); }},                                                   // 16 Create Food
  {false, [](int) { (void)recharge_item(20); }},                                         // 17 Recharge Item I
  {false, [](int) { (void)sleep_adjacent(player.row, player.col); }},                    // 18 Sleep II
  {true,  [](int d) { (void)polymorph_bolt(d, player.row, player.col); }},               // 19 Polymorph Other
  {false, [](int) { (void)identify_item(); }},                                           // 20 Identify
  {false, [](int) { (void)sleep_all_monsters(); }},                                      // 21 Sleep III
  {true,  [](int d) { cast_bolt(ELEMENT_FIRE, d, player.row, player.col, roll_dice(9, 8), "Fire Bolt"); }},  // 22
  {true,  [](int d) { (void)speed_bolt(d, player.row, player.col, -1); }},               // 23 Slow Monster
  {true,  [](int d) { cast_ball(ELEMENT_FROST, d, player.row, player.col, 48, "Frost Ball"); }},  // 24
  {false, [](int) { (void)recharge_item(60); }},                                         // 25 Recharge Item II
  {true,  [](int d) { (void)teleport_away_bolt(d, player.row, player.col); }},           // 26 Teleport Other
  {false, [](int) { extend(player.condition.haste_count, random_upto(20) + level()); }}, // 27 Haste Self
  {true,  [](int d) { cast_ball(ELEMENT_FIRE, d, player.row, player.col, 72, "Fire Ball"); }},  // 28
  {false, [](int) { destruction(player.row, player.col); }},                             // 29 Word of Destruction
  {false, [](int) { (void)genocide(); }},                                                // 30 Genocide
};
// clang-format on
static_assert(std::size(magic_effects) == SPELL_COUNT);

// clang-format off
constexpr spell_effect_row prayer_effects[] = {
  // aimed  effect                                                                       prayer
  {false, [](int) { (void)detect_evil(); }},                                             // 0 Detect Evil
  {false, [](int) { (void)heal_player(roll_dice(3, 3)); }},                              // 1 Cure Light Wounds
  {false, [](int) { add_blessing(static_cast<int16_t>(random_upto(12) + 12)); }},        // 2 Bless
  {false, [](int) { (void)cure_fear(); }},                                               // 3 Remove Fear
  {false, [](int) { (void)illuminate_area(player.row, player.col); }},                   // 4 Call Light
  {false, [](int) { (void)detect_traps(); }},                                            // 5 Find Traps
  {false, [](int) { (void)detect_doors_stairs(); }},                                     // 6 Detect Doors/Stairs
  {false, [](int) { (void)slow_poison(); }},                                             // 7 Slow Poison
  {true,  [](int d) { (void)confuse_bolt(d, player.row, player.col); }},                 // 8 Blind Creature
  {false, [](int) { teleport_player(static_cast<int16_t>(3 * level())); }},              // 9 Portal
  {false, [](int) { (void)heal_player(roll_dice(4, 4)); }},                              // 10 Cure Medium Wounds
  {false, [](int) { add_blessing(static_cast<int16_t>(random_upto(24) + 24)); }},        // 11 Chant
  {false, [](int) { (void)sleep_adjacent(player.row, player.col); }},                    // 12 Sanctuary
  {false, [](int) { create_food(); }},                                                   // 13 Create Food
  {false, [](int) { uncurse(0, INVENTORY_SIZE - 1, false); }},                           // 14 Remove Curse
  {false, [](int) {                                                                      // 15 Resist Heat and Cold
     extend(player.condition.heat_resist_count, random_upto(10) + 10);
     extend(player.condition.cold_resist_count, random_upto(10) + 10);
   }},
  {false, [](int) { (void)cure_poison(); }},                                             // 16 Neutralize Poison
  {true,  [](int d) {                                                                    // 17 Orb of Draining
     cast_ball(ELEMENT_HOLY, d, player.row, player.col, static_cast<int16_t>(roll_dice(3, 6) + level()), "Black Sphere");
   }},
  {false, [](int) { (void)heal_player(roll_dice(8, 4)); }},                              // 18 Cure Serious Wounds
  {false, [](int) { add_detect_invisible(static_cast<int16_t>(random_upto(24) + 24)); }},  // 19 Sense Invisible
  {false, [](int) { (void)protect_from_evil(); }},                                       // 20 Protection from Evil
  {false, [](int) { earthquake(); }},                                                    // 21 Earthquake
  {false, [](int) { map_surroundings(); }},                                              // 22 Sense Surroundings
  {false, [](int) { (void)heal_player(roll_dice(16, 4)); }},                             // 23 Cure Critical Wounds
  {false, [](int) { (void)turn_undead(); }},                                             // 24 Turn Undead
  {false, [](int) { add_blessing(static_cast<int16_t>(random_upto(48) + 48)); }},        // 25 Prayer
  {false, [](int) { (void)dispel_creatures(DEF_UNDEAD, static_cast<int16_t>(3 * level())); }},  // 26 Dispel Undead
  {false, [](int) { (void)heal_player(200); }},                                          // 27 Heal
  {false, [](int) { (void)dispel_creatures(DEF_EVIL, static_cast<int16_t>(3 * level())); }},    // 28 Dispel Evil
  {false, [](int) { warding_rune(); }},                                                  // 29 Glyph of Warding
  {false, [](int) {                                                                      // 30 Holy Word
     (void)dispel_creatures(DEF_EVIL, static_cast<int16_t>(4 * level()));
     (void)cure_fear();
     (void)cure_poison();
     (void)heal_player(1000);
   }},
};
// clang-format on
static_assert(std::size(prayer_effects) == SPELL_COUNT);

}  // namespace

bool cast_spell_effect(uint8_t spell_type, int spell_index) {
  if (spell_index < 0 || spell_index >= SPELL_COUNT) return true;
  if (spell_type != SPELL_TYPE_MAGIC && spell_type != SPELL_TYPE_PRAYER) return true;
  const spell_effect_row& row =
      spell_type == SPELL_TYPE_PRAYER ? prayer_effects[spell_index] : magic_effects[spell_index];
  int direction = 0;
  // Giving up the question makes the turn free; the caster pays nothing.
  if (row.aimed && !ask_direction(nullptr, direction)) return false;
  row.effect(direction);
  return true;
}
