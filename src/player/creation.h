// Making a new character: race and sex, rolled statistics and background
// (rerolled as often as the player wants), class, gold and name, all on
// the character screen.
#pragma once

#include <cstdint>

#include "player/player.h"

// The whole creation, from the cleared screen to "[Press any key to
// continue, or Q to exit.]". On return the character exists except for its
// equipment, food and spells.
void create_character();

// Rolls the base statistics into player.stat_max: six sums of three dice plus 5,
// from 18 dice rolled until their total is 43 to 53.
void roll_base_stats();
// Moves player.stat_max[stat] by |amount| rolled steps, up or down.
void adjust_rolled_stat(int stat, int16_t amount);
// Everything the race gives and the rolls after it: statistics, skills,
// background, age, height and weight. A reroll repeats all of it.
void roll_characteristics();
// Social class and the four history lines, from the race's chain of
// background charts.
void roll_background();
// Breaks a background into the history lines: at most 60 characters a
// line, broken at the last space that keeps a line within 60. Lines that
// receive no text are left empty.
void split_background(const char* text, char (&lines)[HISTORY_LINES][HISTORY_LINE_SIZE]);
// The class stage: statistics, bonuses, hit points and the hit-point table,
// skills and experience factor for class c, which the race allows.
void apply_class(uint8_t c);
void starting_gold();
// Asks for the name; ESC or an empty name takes the login name.
void ask_character_name();
// The name given when the player gives none: the printable part of USER,
// or "player".
void default_character_name(char (&name)[PLAYER_NAME_SIZE]);
