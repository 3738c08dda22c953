// Magic that acts on monsters: the elements' effects on them, how monsters
// are named in its messages, their saving throws, breath over an area,
// moving a monster away, putting the monsters around a cell to sleep, and
// stirring up the level.
#pragma once

#include <cstdint>

#include "data/element_traits.h"

// The traits of an element code. An unknown code is reported on the message
// line and gives false; the caller then does nothing.
[[nodiscard]] bool get_flags(int16_t element, element_traits& traits);

// The damage of a bolt or ball of the element on the monster in this slot:
// double on a kind it hurts most, a quarter (truncated) on a kind that
// breathes it; the player learns which of the two it was.
int32_t element_damage(const element_traits& traits, int16_t index, int16_t damage);

// A monster as messages name it: "The Kobold" / "the Kobold" when it is
// seen, else "It" / "it". Longest creature name and article fit.
constexpr int MONSTER_NAME_SIZE = 40;
struct monster_name_text {
  char text[MONSTER_NAME_SIZE];
};
monster_name_text monster_name_start(int16_t index);
monster_name_text monster_name_mid(int16_t index);

// Saving throws of the monster in this slot; true when it shrugs the
// effect off. Each draws once from the generator.
bool monster_resists_sleep(int16_t index);  // also confusion
bool monster_resists_slow(int16_t index);   // also polymorph

// How long a monster put to sleep by magic sleeps.
constexpr int16_t MAGIC_SLEEP_TURNS = 500;
// A seen monster that shrugged off sleep because it never sleeps teaches
// the player so.
void learn_no_sleep(int16_t index);
// Speed up or down, kept within its 16 bits.
void change_monster_speed(int16_t index, int16_t change);

// A kill by magic: "<name><words>" and the experience brought up to date.
void announce_kill(const monster_name_text& name, const char* words);

// A breath of the element over the cells within 2 of (row, col) that the
// centre can see: floor objects the element destroys, monsters and the
// player are hurt, less with distance. cause is kept as the player's cause
// of death; breather is the breathing monster's slot, so that a monster at
// or below it is only marked dead while the monster pass runs.
void breath_area(int16_t element, int16_t row, int16_t col, int16_t damage, const char* cause,
                 int16_t breather);

// Moves the monster to a random free cell about distance away.
void teleport_monster(int16_t index, int16_t distance);

// Wakes every monster and hastens those within distance that are not
// already fast. True, with a message, when any was hastened.
bool aggravate_monsters(int16_t distance);

// Every monster in the 3 x 3 block around (row, col) may fall asleep; each
// one is told of, seen or not. True when any fell asleep.
bool sleep_adjacent(int16_t row, int16_t col);
