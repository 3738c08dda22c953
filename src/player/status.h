// What the player sees of the character: the status column on the left of
// the play screen, the condition line at the bottom, the title, and the
// full character screen.
#pragma once

#include <cstdint>

// Width of a status-column field and of the state indicator.
constexpr int STATUS_FIELD_WIDTH = 13;
constexpr int STATE_FIELD_WIDTH = 10;
// Columns of the name on the character screen: the name entry is this wide.
constexpr int NAME_FIELD_WIDTH = 23;

// Writes STATUS_FIELD_WIDTH spaces at the position, then the text.
void status_field(const char* text, int row, int col);

// The title for the character's class and level; "Babe in arms" before
// level 1 and a crown above level 40.
const char* character_title();

// The word for an ability: value / step from "Very Bad" to "Superb".
// step is positive.
const char* rate_ability(int32_t value, int32_t step);

// The status column, one operation per item, each writing only its item.
void draw_race_name();
void draw_class_name();
void draw_title();
void draw_stat(int s);
void draw_level();
void draw_experience();
void draw_mana();
void draw_max_hp();
void draw_hp();
void draw_armour_class();
void draw_gold();
void draw_winner_indicator();

// The condition line, one operation per item.
void draw_hunger();
void draw_blindness();
void draw_confusion();
void draw_fear();
void draw_poison();
void draw_state();
void draw_speed();
void draw_study();
void draw_depth();

// The whole status column, and the condition words that are in force.
void draw_status_display();

// The character screen, by blocks, so that creation can redraw a part.
void draw_character_labels();      // "Name", "Race", "Sex", "Class"
void draw_character_identity();    // the labels, and their values once made
void draw_character_name();
void draw_character_physique();    // age, height, weight, social class
void draw_character_stats();       // statistics and the bonus lines
void draw_character_numbers();     // level, experience, gold, hit points, mana
// The words of the eight ability ratings, as the character screen and the
// character sheet show them.
struct ability_words {
  const char* fighting;
  const char* shooting;
  const char* saving;
  const char* stealth;
  const char* disarming;
  const char* device;
  const char* perception;
  const char* searching;
};
ability_words character_ability_words();
void draw_character_abilities();   // clears from row 14
void draw_character_background();  // rows 14 to 18

// The full character screen on a cleared screen.
void show_character_screen();
// The character screen with the prompt to file the character or rename it.
void review_character();

