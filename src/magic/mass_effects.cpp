/*
 * Applies one effect to many monsters at once: detecting, removing, speeding, slowing, sleeping,
 * changing, dispelling or turning them. Everything runs through for_monsters_downward, directly or
 * through for_monsters_in_sight, which adds a line of sight test from the player. Each effect is a
 * function given a list index that sets a flag in the enclosing call, and that flag is the result.
 * An index is good only during its own visit, because removals reorder the list.
 */
#include "magic/mass_effects.h"

#include "actions/combat.h"
#include "creatures/memory.h"
#include "creatures/monster_turns.h"
#include "data/creatures.h"
#include "frame/terminal.h"
#include "magic/monster_bolts.h"
#include "magic/monster_effects.h"
#include "player/player.h"
#include "world/cave.h"
#include "world/lists.h"
#include "world/monster_list.h"
#include "world/random.h"
#include "world/map_colours.h"
#include "world/view.h"

namespace {

// Compared with >, so a monster exactly 20 away is still removed.
constexpr uint8_t GENOCIDE_DISTANCE = 20;
// Compared with >=, so a monster exactly 20 away is left alone.
constexpr uint8_t POLYMORPH_DISTANCE = 20;
constexpr int16_t TURN_UNDEAD_DIE = 5;

const creature_record& creature_of(int16_t index) { return creature_table[lists.monster_list[index].kind]; }

// Calls visit (index) for each live monster from the top slot down. A
// monster removed on the way takes the last record into its slot, which
// has been visited already; a monster added on the way lands above the
// slots still to come and is not visited.
template <typename Visit>
void for_monsters_downward(Visit visit) {
  for (int16_t i = static_cast<int16_t>(lists.monster_top - 1); i >= FIRST_MONSTER_SLOT; --i) {
    // A visit may shrink the list, so i is checked against the current top each time. Records with
    // negative hit points are dead and are skipped.
    if (i >= lists.monster_top || lists.monster_list[i].hit_points < 0) continue;
    visit(i);
  }
}

template <typename Visit>
void for_monsters_in_sight(Visit visit) {
  for_monsters_downward([&](int16_t i) {
    const monster_record& m = lists.monster_list[i];
    if (line_of_sight(player.row, player.col, m.row, m.column)) visit(i);
  });
}

template <typename Wanted>
bool detect(Wanted wanted, const char* found_message) {
  bool found = false;
  for_monsters_downward([&](int16_t i) {
    monster_record& m = lists.monster_list[i];
    // Monsters off the shown part of the map are passed over and do not count as found.
    if (!cell_on_view(m.row, m.column) || !wanted(creature_of(i))) return;
    m.visible = 1;
    put_map_char(static_cast<uint8_t>(creature_of(i).symbol), m.row, m.column, creature_colour(creature_of(i)));
    found = true;
  });
  if (found) {
    show_message(found_message);
    // The player takes the monsters in before they hide again.
    show_message(nullptr);
    // Run only after the pause, since it would end the display the player is meant to see.
    monster_pass(false);
  }
  return found;
}

}  // namespace

bool detect_monsters() {
  return detect([](const creature_record& c) { return !(c.move_flags & MOVE_INVISIBLE); },
                "You sense the presence of monsters!");
}

bool detect_invisible() {
  return detect([](const creature_record& c) { return (c.move_flags & MOVE_INVISIBLE) != 0; },
                "You sense the presence of invisible creatures!");
}

bool detect_evil() {
  return detect([](const creature_record& c) { return (c.defense_flags & DEF_EVIL) != 0; },
                "You sense the presence of evil!");
}

bool genocide() {
  int key;
  // Without a key the list is not touched.
  if (!ask_key("Which type of creature do you wish exterminated?", key)) return false;
  bool removed = false;
  for_monsters_downward([&](int16_t i) {
    const creature_record& c = creature_of(i);
    if (c.symbol != key) return;
    // A winning creature stays and does not count as removed, so the result is false if only such
    // creatures matched.
    if (c.move_flags & WINS_GAME) {
      show_message_f("The %s is unaffected.", c.name);
      return;
    }
    remove_monster(i);
    removed = true;
  });
  return removed;
}

bool mass_genocide() {
  bool removed = false;
  for_monsters_downward([&](int16_t i) {
    if (lists.monster_list[i].distance > GENOCIDE_DISTANCE || (creature_of(i).move_flags & WINS_GAME)) return;
    remove_monster(i);
    removed = true;
  });
  return removed;
}

bool speed_all_monsters(int16_t change) {
  bool noticed = false;
  for_monsters_in_sight([&](int16_t i) {
    monster_record& m = lists.monster_list[i];
    const monster_name_text name = monster_name_start(i);
    // Speeding up has no resistance test and wakes the monster; a change of zero or less takes the
    // slowing branches.
    if (change > 0) {
      change_monster_speed(i, change);
      m.sleep = 0;
      if (m.visible) {
        show_message_f("%s starts moving faster.", name.text);
        noticed = true;
      }
    } else if (monster_resists_slow(i)) {
      // Only a visible monster is woken by a slowing that it resists; an unseen one sleeps on.
      if (m.visible) {
        m.sleep = 0;
        show_message_f("%s is unaffected.", name.text);
      }
    } else {
      change_monster_speed(i, change);
      m.sleep = 0;
      if (m.visible) {
        show_message_f("%s starts moving slower.", name.text);
        noticed = true;
      }
    }
  });
  return noticed;
}

bool sleep_all_monsters() {
  bool noticed = false;
  for_monsters_in_sight([&](int16_t i) {
    monster_record& m = lists.monster_list[i];
    const monster_name_text name = monster_name_start(i);
    if (!monster_resists_sleep(i)) {
      // Unseen monsters fall asleep too, but only visible ones make the result true.
      m.sleep = MAGIC_SLEEP_TURNS;
      if (m.visible) {
        show_message_f("%s falls asleep.", name.text);
        noticed = true;
      }
    } else if (m.visible) {
      // Resistance is learned only from a monster the player can see.
      learn_no_sleep(i);
      show_message_f("%s is unaffected.", name.text);
    }
  });
  return noticed;
}

bool mass_polymorph() {
  bool placed = false;
  for_monsters_downward([&](int16_t i) {
    if (lists.monster_list[i].distance >= POLYMORPH_DISTANCE || (creature_of(i).move_flags & WINS_GAME)) return;
    if (polymorph_monster(i)) placed = true;
  });
  return placed;
}

bool dispel_creatures(uint16_t bits, int16_t damage) {
  bool hit = false;
  for_monsters_in_sight([&](int16_t i) {
    // Copied along with the name before the hit, because a kill can put another monster's record
    // at index i.
    const uint16_t kind = lists.monster_list[i].kind;
    const uint16_t shared = creature_table[kind].defense_flags & bits;
    if (shared == 0) return;
    // Only the flags that both the spell and the creature have are learned, not all those in bits.
    recall.memory[kind].seen_defenses |= shared;
    const monster_name_text name = monster_name_start(i);
    // Each monster gets its own roll from 1 to damage, so two of a kind can fare differently.
    if (monster_take_hit(i, random_upto(damage)) != MONSTER_LIVES) {
      announce_kill(name, " dissolves!");
    } else {
      show_message_f("%s shudders.", name.text);
    }
    hit = true;
  });
  return hit;
}

bool turn_undead() {
  bool noticed = false;
  for_monsters_in_sight([&](int16_t i) {
    monster_record& m = lists.monster_list[i];
    const creature_record& c = creature_of(i);
    if (!(c.defense_flags & DEF_UNDEAD)) return;
    const monster_name_text name = monster_name_start(i);
    // A player of level 10 turns undead up to level 10 without fail; those of level 11 or more are
    // turned 1 time in 5.
    if (c.level < player.record.level + 1 || random_upto(TURN_UNDEAD_DIE) == 1) {
      if (m.visible) {
        show_message_f("%s runs frantically!", name.text);
        recall.memory[m.kind].seen_defenses |= DEF_UNDEAD;
        noticed = true;
      }
      // Set for unseen monsters as well, though these neither teach the player anything nor make
      // the result true.
      m.confused = 1;
    } else if (m.visible) {
      show_message_f("%s is unaffected.", name.text);
    }
  });
  return noticed;
}
