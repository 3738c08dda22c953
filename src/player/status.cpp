/*
 * Draws the player's state as text at fixed screen positions: a status column on rows 2 to 22, a
 * condition line on row 23, and a separate character screen built from blocks. The functions read
 * the player and game state directly; draw_state and draw_study also update their redraw bits.
 * Numbers are padded to six columns, so redrawing a single item covers the value that
 * draw_status_display wrote beside its label. review_character wraps the character screen in a key
 * loop.
 */
#include "player/status.h"

#include "files/character_sheet.h"

#include <cstdio>
#include <cstring>

#include "data/classes.h"
#include "data/races.h"
#include "data/titles.h"
#include "frame/game.h"
#include "frame/terminal.h"
#include "player/creation.h"
#include "player/options.h"
#include "player/player.h"
#include "player/stats.h"
#include "world/map_colours.h"

namespace {

// Six characters each, so in the status column the value starts at column 6.
constexpr const char* stat_labels[STAT_COUNT] = {"STR : ", "INT : ", "WIS : ", "DEX : ", "CON : ", "CHR : "};
// The items share this row by fixed columns: hunger at 0, the condition words from 7, state 38,
// speed 49, study 59 and depth 65. A changed word must still end before its neighbour begins.
constexpr int CONDITION_ROW = 23;




// "label: value" with the value right-aligned in six columns.
void put_labelled(const char* label, long value, int row, int col) {
  char text[48];
  std::snprintf(text, sizeof text, "%s: %6ld", label, value);
  put_text(text, row, col);
}

void put_number(long value, int row, int col) {
  char text[24];
  std::snprintf(text, sizeof text, "%6ld", value);
  put_text(text, row, col);
}

// A number of the status column in the colour of how low it runs; plain
// while colour is off.
void colour_number(int row, uint8_t attr) { colour_cells(row, 6, 6, attr); }

// Both draw_hp and draw_max_hp come here, because the colour depends on both numbers.
void colour_hp() { colour_number(17, low_value_colour(player.record.hp, player.record.max_hp)); }

void put_stat_value(uint8_t value, int row, int col) {
  char text[STAT_TEXT_SIZE];
  stat_text(value, text);
  put_text(text, row, col);
}

// One word of the condition line, or as many blanks as the word is long.
void put_condition_word(bool shown, const char* word, int col) {
  char blanks[16];
  // The width argument pads an empty string to the length of the word, which must stay under 16 to
  // fit.
  std::snprintf(blanks, sizeof blanks, "%*s", static_cast<int>(std::strlen(word)), "");
  put_text(shown ? word : blanks, CONDITION_ROW, col);
}

bool status_bit(uint32_t bit) { return (player.condition.status & bit) != 0; }

// Searching slows the player by one, but that slowdown is not shown.
int shown_speed() {
  // Positive values mean slow, so the searching penalty is subtracted: 1 while searching shows as
  // 0.
  int v = player.condition.speed_adjust;
  if (status_bit(STATUS_SEARCHING)) v -= 1;
  return v;
}

}  // namespace

void status_field(const char* text, int row, int col) {
  put_text("             ", row, col);
  put_text(text, row, col);
}

const char* character_title() {
  int level = player.record.level;
  if (level < 1) return "Babe in arms";
  if (level > MAX_PLAYER_LEVEL) return player.record.is_male ? "**KING**" : "**QUEEN**";
  int c = player.record.class_index;
  // The two level tests above keep level - 1 inside the table, and a class index past its end
  // reads row 0.
  return title_table[c < CLASS_COUNT ? c : 0][level - 1];
}

const char* rate_ability(int32_t value, int32_t step) {
  // Division truncates toward zero: with step 12, -11 still gives 0 and "Bad", and only -12 or
  // less gives "Very Bad". A quotient of 9 or more is "Superb".
  int32_t q = value / (step > 0 ? step : 1);
  if (q < 0) return "Very Bad";
  switch (q) {
    case 0:
    case 1:
      return "Bad";
    case 2:
      return "Poor";
    case 3:
    case 4:
      return "Fair";
    case 5:
      return "Good";
    case 6:
      return "Very Good";
    case 7:
    case 8:
      return "Excellent";
    default:
      return "Superb";
  }
}

void draw_race_name() { status_field(player_race().name, 2, 0); }
void draw_class_name() { status_field(player_class().name, 3, 0); }
void draw_title() { status_field(character_title(), 4, 0); }

void draw_stat(int s) {
  // The value shown is stat_use, after modifiers, so compute_stat_use has to run before this.
  put_text(stat_labels[s], 6 + s, 0);
  put_stat_value(player.stat_use[s], 6 + s, 6);
}

void draw_level() { put_number(player.record.level, 13, 6); }
void draw_experience() { put_number(player.record.experience, 14, 6); }
void draw_mana() {
  put_number(player.record.mana, 15, 6);
  colour_number(15, low_value_colour(player.record.mana, player.record.max_mana));
}
void draw_max_hp() {
  put_number(player.record.max_hp, 16, 6);
  colour_hp();
}
void draw_hp() {
  put_number(player.record.hp, 17, 6);
  colour_hp();
}
void draw_armour_class() { put_number(player.record.shown_armour_class, 19, 6); }
void draw_gold() { put_number(player.record.gold, 20, 6); }

// The first matching case hides the later ones, so a winner with the wizard flag shows as a
// wizard. When no case matches, the field is left as it is, not blanked.
void draw_winner_indicator() {
  const char* text = nullptr;
  if (player.no_score_flags & NO_SCORE_WIZARD) {
    text = player.wizard_mode ? "Is wizard  " : "Was wizard ";
  } else if (player.no_score_flags & NO_SCORE_RESURRECTED) {
    text = "Resurrected";
  } else if (player.no_score_flags & NO_SCORE_DUPLICATE) {
    text = "Duplicate";
  } else if (game.winner_flag) {
    text = "*Winner*   ";
  }
  if (text) put_text(text, 22, 0);
}

void draw_hunger() {
  const char* text = "      ";
  // Weak is tested first, so it wins when both bits are set. The blanks cover either word once
  // hunger has passed.
  if (status_bit(STATUS_WEAK)) {
    text = "Weak  ";
  } else if (status_bit(STATUS_HUNGRY)) {
    text = "Hungry";
  }
  put_text(text, CONDITION_ROW, 0);
}

void draw_blindness() { put_condition_word(status_bit(STATUS_BLIND), "Blind", 7); }
void draw_confusion() { put_condition_word(status_bit(STATUS_CONFUSED), "Confused", 13); }
void draw_fear() { put_condition_word(status_bit(STATUS_AFRAID), "Afraid", 22); }
void draw_poison() { put_condition_word(status_bit(STATUS_POISONED), "Poisoned", 29); }

// The whole field is always written, so a short word never leaves the tail
// of a longer one behind it.
void draw_state() {
  // Cleared here and set again in the repeat branch, so the count is redrawn while a command
  // repeats and the first draw after the last one drops the bit.
  player.condition.status &= ~STATUS_REDRAW_REPEAT;
  char word[32] = "";
  // Paralysis outranks resting, then repeating, then searching. A count of 1 falls through to the
  // others.
  if (player.condition.paralysis_count > 1) {
    std::snprintf(word, sizeof word, "Paralysed");
  } else if (status_bit(STATUS_RESTING)) {
    // A negative count shows as a star, whatever show_counts says.
    if (player.condition.rest_count < 0) {
      std::snprintf(word, sizeof word, "Rest *");
    } else if (opt.show_counts) {
      std::snprintf(word, sizeof word, "Rest %-5d", player.condition.rest_count);
    } else {
      std::snprintf(word, sizeof word, "Rest");
    }
  } else if (term.repeat_count > 0) {
    if (opt.show_counts) {
      std::snprintf(word, sizeof word, "Repeat %-3d", term.repeat_count);
    } else {
      std::snprintf(word, sizeof word, "Repeat");
    }
    player.condition.status |= STATUS_REDRAW_REPEAT;
    // Both words have six letters, so the count behind them stays: "Repeat 12" becomes "Search
    // 12".
    if (status_bit(STATUS_SEARCHING)) std::memcpy(word, "Search", 6);
  } else if (status_bit(STATUS_SEARCHING)) {
    std::snprintf(word, sizeof word, "Searching");
  }
  char field[STATE_FIELD_WIDTH + 1];
  std::snprintf(field, sizeof field, "%-*.*s", STATE_FIELD_WIDTH, STATE_FIELD_WIDTH, word);
  put_text(field, CONDITION_ROW, 38);
}

void draw_speed() {
  int v = shown_speed();
  const char* text = "         ";
  if (v >= 2) {
    text = "Very Slow";
  } else if (v == 1) {
    text = "Slow     ";
  } else if (v == -1) {
    text = "Fast     ";
  } else if (v <= -2) {
    text = "Very Fast";
  }
  put_text(text, CONDITION_ROW, 49);
}

void draw_study() {
  put_condition_word(player.condition.new_spells != 0, "Study", 59);
  player.condition.status &= ~STATUS_REDRAW_STUDY;
}

void draw_depth() {
  // The texts vary in length, so the rest of the row is cleared first. Level 3 then reads "150
  // feet".
  clear_line_from(CONDITION_ROW, 65);
  if (player.dungeon_level == 0) {
    put_text("Town level", CONDITION_ROW, 65);
    return;
  }
  char text[24];
  std::snprintf(text, sizeof text, "%ld feet", long{player.dungeon_level} * 50);
  put_text(text, CONDITION_ROW, 65);
}

void draw_status_display() {
  draw_race_name();
  draw_class_name();
  draw_title();
  for (int s = 0; s < STAT_COUNT; ++s) draw_stat(s);
  put_labelled("LEV ", player.record.level, 13, 0);
  put_labelled("EXP ", player.record.experience, 14, 0);
  put_labelled("MANA", player.record.mana, 15, 0);
  put_labelled("MHP ", player.record.max_hp, 16, 0);
  put_labelled("CHP ", player.record.hp, 17, 0);
  colour_hp();
  colour_number(15, low_value_colour(player.record.mana, player.record.max_mana));
  put_labelled("AC  ", player.record.shown_armour_class, 19, 0);
  put_labelled("GOLD", player.record.gold, 20, 0);
  draw_winner_indicator();
  // Conditions that are off are skipped, not blanked, so an old word stays unless the row was
  // cleared before. draw_study writes either way. The depth is not drawn here; enter_level does
  // that.
  if (status_bit(STATUS_HUNGRY | STATUS_WEAK)) draw_hunger();
  if (status_bit(STATUS_BLIND)) draw_blindness();
  if (status_bit(STATUS_CONFUSED)) draw_confusion();
  if (status_bit(STATUS_AFRAID)) draw_fear();
  if (status_bit(STATUS_POISONED)) draw_poison();
  if (status_bit(STATUS_SEARCHING | STATUS_RESTING)) draw_state();
  if (shown_speed() != 0) draw_speed();
  draw_study();
}

void draw_character_labels() {
  put_text("Name        :", 2, 1);
  put_text("Race        :", 3, 1);
  put_text("Sex         :", 4, 1);
  put_text("Class       :", 5, 1);
}

void draw_character_identity() {
  draw_character_labels();
  if (!game.character_ready) return;
  draw_character_name();
  put_text(player_race().name, 3, 15);
  put_text(player.record.is_male ? "Male" : "Female", 4, 15);
  put_text(player_class().name, 5, 15);
}

// A name may be longer than its field; the rest of it would run into the
// age column.
void draw_character_name() {
  char text[NAME_FIELD_WIDTH + 1];
  std::snprintf(text, sizeof text, "%.*s", NAME_FIELD_WIDTH, player.record.name);
  put_text(text, 2, 15);
}

void draw_character_physique() {
  put_labelled("Age          ", player.record.age, 2, 38);
  put_labelled("Height       ", player.record.height, 3, 38);
  put_labelled("Weight       ", player.record.weight, 4, 38);
  put_labelled("Social Class ", player.record.social_class, 5, 38);
}

void draw_character_stats() {
  for (int s = 0; s < STAT_COUNT; ++s) {
    put_text(stat_labels[s], s + 2, 61);
    put_stat_value(player.stat_use[s], s + 2, 66);
    // The second figure appears only for a drained statistic. The test compares stat_cur with
    // stat_max, so a modifier that lowers stat_use alone does not trigger it.
    if (player.stat_cur[s] < player.stat_max[s]) put_stat_value(player.stat_max[s], s + 2, 73);
  }
  put_labelled("+ To Hit    ", player.record.shown_to_hit, 9, 1);
  put_labelled("+ To Damage ", player.record.shown_to_damage, 10, 1);
  put_labelled("+ To AC     ", player.record.shown_to_ac, 11, 1);
  put_labelled("  Total AC  ", player.record.shown_armour_class, 12, 1);
}

void draw_character_numbers() {
  put_labelled("Level      ", player.record.level, 9, 29);
  put_labelled("Experience ", player.record.experience, 10, 29);
  put_labelled("Max Exp    ", player.record.max_experience, 11, 29);
  // This is a total, not a remainder: the experience at which the level is left, by the same rule
  // check_experience uses.
  put_labelled("Exp to Adv.", static_cast<long>(experience_threshold(player.record.level)), 12, 29);
  put_labelled("Gold       ", player.record.gold, 13, 29);
  put_labelled("Max Hit Points ", player.record.max_hp, 9, 52);
  put_labelled("Cur Hit Points ", player.record.hp, 10, 52);
  put_labelled("Max Mana       ", player.record.max_mana, 11, 52);
  put_labelled("Cur Mana       ", player.record.mana, 12, 52);
}

ability_words character_ability_words() {
  const int32_t level = player.record.level;
  const class_level_record& gains = player_class_levels();
  const int32_t to_hit = player.record.to_hit_bonus;
  // With skill 40, a bonus of 5 and a class gain of 4 at level 5, this is 40 + 15 + 20 = 75, and
  // 75 / 12 = 6 rates "Very Good".
  const int32_t fighting = player.record.fight_skill + 3 * to_hit + gains.fight * level;
  const int32_t shooting = player.record.shoot_skill + 3 * to_hit + gains.shoot * level;
  // The same sum that saving_throw rolls against; change both together or the word no longer
  // matches the odds.
  const int32_t saving = spell_stat_adjust(STAT_WIS) + player.record.save_skill + gains.save * level / 3;
  const int32_t stealth = player.record.stealth + 1;
  const int32_t disarming = 2 * disarm_adjust() + player.record.disarm_skill + spell_stat_adjust(STAT_INT) +
                            gains.disarm * level / 3;
  // Starts from save_skill, the same base as saving, but takes intelligence in place of wisdom and
  // its own class gain.
  const int32_t device = spell_stat_adjust(STAT_INT) + player.record.save_skill + gains.device * level / 3;
  // A lower search_frequency is better, so it is turned round: 25 gives 15, and 15 / 3 = 5 is
  // "Good". The floor of zero keeps perception from rating "Very Bad".
  int32_t perception = 40 - player.record.search_frequency;
  if (perception < 0) perception = 0;
  ability_words words;
  words.fighting = rate_ability(fighting, 12);
  words.shooting = rate_ability(shooting, 12);
  words.saving = rate_ability(saving, 6);
  words.stealth = rate_ability(stealth, 1);
  words.disarming = rate_ability(disarming, 8);
  words.device = rate_ability(device, 6);
  words.perception = rate_ability(perception, 3);
  words.searching = rate_ability(player.record.search_skill, 6);
  return words;
}

void draw_character_abilities() {
  const ability_words words = character_ability_words();
  // The character background uses the same rows, so it is wiped before the ratings go in.
  clear_from_row(14);
  put_text("(Miscellaneous Abilities)", 15, 25);
  put_text("Fighting    :", 16, 1);
  put_text("Bows/Throw  :", 17, 1);
  put_text("Saving Throw:", 18, 1);
  put_text("Stealth     :", 16, 28);
  put_text("Disarming   :", 17, 28);
  put_text("Magic Device:", 18, 28);
  put_text("Perception  :", 16, 55);
  put_text("Searching   :", 17, 55);
  put_text("Infra-Vision:", 18, 55);
  put_text(words.fighting, 16, 15);
  put_text(words.shooting, 17, 15);
  put_text(words.saving, 18, 15);
  put_text(words.stealth, 16, 42);
  put_text(words.disarming, 17, 42);
  put_text(words.device, 18, 42);
  put_text(words.perception, 16, 69);
  put_text(words.searching, 17, 69);
  char infra[24];
  std::snprintf(infra, sizeof infra, "%d feet", player.condition.infravision * 10);
  put_text(infra, 18, 69);
}

void draw_character_background() {
  put_text("Character Background", 14, 27);
  for (int i = 0; i < HISTORY_LINES; ++i) {
    // History lines vary in length and may replace the abilities on these rows, so each row is
    // erased before its text is put.
    erase_line(15 + i);
    put_text(player.record.history[i], 15 + i, 10);
  }
}

void show_character_screen() {
  blank_screen();
  draw_character_identity();
  draw_character_physique();
  draw_character_stats();
  draw_character_numbers();
  draw_character_abilities();
}

// Loops until a rename, a leaving key or a successful filing. Only the prompt row is rewritten
// each round; the character above it is not redrawn.
void review_character() {
  show_character_screen();
  for (;;) {
    erase_line(21);
    put_text("<f>ile character description. <c>hange character name.", 21, 2);
    int key = read_key();
    if (key == 'c') {
      ask_character_name();
      return;
    }
    if (key == KEY_LINE_FEED || key == KEY_RETURN || key == KEY_ESCAPE || key == ' ') return;
    if (key == 'f') {
      prompt_text("File name:", 0, 0);
      char path[64] = "";
      // The tests run left to right: a refused entry or an empty name never reaches
      // write_character_sheet, and a failed write brings the prompt back.
      if (read_text_field(path, 0, 10, 60) && path[0] != '\0' && write_character_sheet(path)) return;
    } else {
      bell();
    }
  }
}

