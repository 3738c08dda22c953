// The monsters' share of a game turn: as many moves as each one's speed
// allows, waking, recovering, breeding, digging out of rock, staggering,
// spells, walking at or around the player, doors, runes, eating and picking
// up; and whether the player can see each monster.
#pragma once

#include <cstdint>

// Monsters farther than this are never seen.
constexpr int16_t MONSTER_SIGHT_LIMIT = 20;
// Breeding stops once more bred monsters than this live on the level.
constexpr int16_t BREEDING_LIMIT = 75;
// Breeders multiply only on moves when the rest count is a multiple of
// this; the chance is 1 in this times the monsters around.
constexpr int16_t BREEDING_RATE = 7;
// A rune of protection breaks when 1 in this is below the creature's level.
constexpr int16_t RUNE_STRENGTH = 3000;
// Directions a move tries, best first.
constexpr int MOVE_CHOICES = 5;

struct monster_pass_state {
  // Move bits seen during the current move; merged into the creature's memory
  // when the player sees the monster.
  uint32_t learned_moves = 0;
  int16_t depth = 0;
  bool operator==(const monster_pass_state&) const = default;
};
inline monster_pass_state pass;

// Every monster's moves for one game turn, or with false only whether the
// player can see it. A pass started while one is running only refreshes
// what the player sees.
void monster_pass(bool with_moves);
// How many moves a monster of this stored speed makes this game turn.
int16_t moves_this_turn(int16_t speed);

void update_visibility(int16_t index);
// Whether the player sees a monster standing in (row, col).
bool monster_visible_at(int row, int col);

// One move of an awake monster.
void monster_act(int16_t index);
// The five directions at the player, best first.
void choose_directions(int16_t index, int (&directions)[MOVE_CHOICES]);
// Tries the first count (at most five) directions in turn until one of them
// uses up the move.
void try_moves(int16_t index, const int* directions, int count);
// A new monster of the kind next to (row, col) from the monster in slot
// index (0 when none bred it); true when the player sees it.
bool breed_monster(int row, int col, uint16_t kind, int16_t index);
