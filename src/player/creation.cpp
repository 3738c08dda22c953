/*
 * Builds a new character on one screen, in stages that each write into the shared player object.
 * Race and sex come first because the rolls read them. The race stage assigns its values, so a
 * reroll starts afresh, while the class stage adds to what it finds and must run once, after the
 * last reroll. Gold comes after both, since it reads the final statistics and the social class.
 */
#include "player/creation.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "data/backgrounds.h"
#include "data/classes.h"
#include "data/races.h"
#include "endgame/finish.h"
#include "files/help.h"
#include "frame/terminal.h"
#include "player/stats.h"
#include "player/status.h"
#include "world/random.h"

namespace {

constexpr int MENU_ROW = 20;
constexpr int MENU_SPACING = 15;
constexpr int MENU_LAST_COLUMN = 70;
constexpr int HISTORY_WIDTH = HISTORY_LINE_SIZE - 1;
constexpr const char* HELP_FILE = "welcome.hlp";


// Lists the choices as "a) name", "b) name" ... under the prompt and waits
// for one of their letters. Returns the position of the choice.
int choose_from_menu(const char* prompt, const char* const names[], int count, int cursor_col) {
  clear_from_row(MENU_ROW);
  put_text(prompt, MENU_ROW, 2);
  int row = MENU_ROW + 1;
  int col = 2;
  for (int i = 0; i < count; ++i) {
    char text[32];
    std::snprintf(text, sizeof text, "%c) %s", 'a' + i, names[i]);
    put_text(text, row, col);
    col += MENU_SPACING;
    // Columns run 2, 17, 32, 47, 62; the next would be 77, past 70, so a row holds five choices.
    if (col > MENU_LAST_COLUMN) {
      col = 2;
      ++row;
    }
  }
  for (;;) {
    move_cursor(MENU_ROW, cursor_col);
    int key = read_key();
    // Only lower-case letters within the count are taken: three choices accept a to c. There is no
    // way to cancel, so the caller gets a valid position.
    if (key >= 'a' && key < 'a' + count) return key - 'a';
    if (key == '?') {
      show_help_file(HELP_FILE);
    } else {
      bell();
    }
  }
}

void choose_race() {
  const char* names[RACE_COUNT];
  for (int r = 0; r < RACE_COUNT; ++r) names[r] = race_table[r].name;
  int r = choose_from_menu("Choose a race (? for Help):", names, RACE_COUNT, 30);
  player.record.race_index = static_cast<uint8_t>(r);
  put_text(race_table[r].name, 3, 15);
}

void choose_sex() {
  clear_from_row(MENU_ROW);
  put_text("Choose a sex (? for Help):", MENU_ROW, 2);
  put_text("m) Male       f) Female", MENU_ROW + 1, 2);
  for (;;) {
    move_cursor(MENU_ROW, 29);
    int key = read_key();
    if (key == 'm' || key == 'M') {
      player.record.is_male = 1;
      put_text("Male", 4, 15);
      return;
    }
    if (key == 'f' || key == 'F') {
      player.record.is_male = 0;
      put_text("Female", 4, 15);
      return;
    }
    if (key == '?') {
      show_help_file(HELP_FILE);
    } else {
      bell();
    }
  }
}

void draw_rolled_characteristics() {
  draw_character_background();
  draw_character_physique();
  draw_character_stats();
}

// Each space replaces the whole roll, and ESC keeps the one last drawn; an earlier roll cannot be
// brought back.
void accept_characteristics() {
  clear_from_row(MENU_ROW);
  put_text("Hit space to reroll or ESC to accept characteristics: ", MENU_ROW, 2);
  for (;;) {
    move_cursor(MENU_ROW, 56);
    int key = read_key();
    if (key == KEY_ESCAPE) return;
    if (key == ' ') {
      roll_characteristics();
      draw_rolled_characteristics();
    } else {
      bell();
    }
  }
}

// Only the classes the race allows are offered, lettered in table order.
uint8_t choose_class() {
  const char* names[CLASS_COUNT];
  // Maps menu positions back to table rows. If a race allows only rows 0 and 3, they are lettered
  // a and b, and b is position 1, which gives row 3.
  uint8_t classes[CLASS_COUNT];
  int count = 0;
  for (int c = 0; c < CLASS_COUNT; ++c) {
    if (player_race().allowed_classes & (1u << c)) {
      names[count] = class_table[c].name;
      classes[count] = static_cast<uint8_t>(c);
      ++count;
    }
  }
  uint8_t c = classes[choose_from_menu("Choose a class (? for Help):", names, count, 31)];
  put_text(class_table[c].name, 5, 15);
  return c;
}

// A new character has nothing drained, so the current value starts equal to the maximum. It is set
// before compute_stat_use derives the value the rules read, and the bonuses are worked out only
// after that.
void set_rolled_stats() {
  for (int s = 0; s < STAT_COUNT; ++s) {
    player.stat_cur[s] = player.stat_max[s];
    compute_stat_use(s);
  }
}

// Needs the final hit die, with the class adjustment already in it. Entries are cumulative and
// only the last is tested, so a total out of range means rolling the whole table again. A die of
// 10 accepts a last entry from 175 to 265.
void roll_hp_table() {
  const int die = player.record.hit_die;
  const int lowest = 15 * die + 25;
  const int highest = 25 * die + 15;
  do {
    player.hp_table[0] = static_cast<int16_t>(die);
    for (int i = 1; i < MAX_PLAYER_LEVEL; ++i) {
      player.hp_table[i] = static_cast<int16_t>(player.hp_table[i - 1] + random_upto(static_cast<int16_t>(die)));
    }
  } while (player.hp_table[MAX_PLAYER_LEVEL - 1] < lowest || player.hp_table[MAX_PLAYER_LEVEL - 1] > highest);
}

int16_t sum16(int32_t a, int32_t b) { return static_cast<int16_t>(a + b); }

// The gold a statistic costs: more for every point above 10.
int32_t stat_cost(int s) { return 5 * int32_t{player.stat_max[s]} - 50; }

}  // namespace

void roll_base_stats() {
  int dice[3 * STAT_COUNT];
  int total;
  do {
    total = 0;
    for (int i = 0; i < 3 * STAT_COUNT; ++i) {
      // Each statistic gets one die of 3, one of 4 and one of 5 sides, as i % 3 runs through 0, 1
      // and 2. The limit on the total covers all 18 dice, so the six statistics together come to
      // 73 to 83 once each has its 5 added.
      dice[i] = random_upto(static_cast<int16_t>(i % 3 + 3));
      total += dice[i];
    }
  } while (total < 43 || total > 53);
  for (int s = 0; s < STAT_COUNT; ++s) {
    player.stat_max[s] = static_cast<uint8_t>(5 + dice[3 * s] + dice[3 * s + 1] + dice[3 * s + 2]);
  }
}

// The size of a step depends on the value it starts from, so steps are taken one at a time: 16
// raised by 3 goes to 17, to 18, then up by a roll plus 5. Only one of the two loops runs, by the
// sign of the amount. Since the larger steps are rolled, lowering does not exactly undo raising. A
// value of 118 is not raised, nor one of 3 lowered.
void adjust_rolled_stat(int stat, int16_t amount) {
  int v = player.stat_max[stat];
  for (int i = 0; i < amount; ++i) {
    if (v <= 17) {
      v += 1;
    } else if (v <= 87) {
      v += random_upto(15) + 5;
    } else if (v <= 107) {
      v += random_upto(6) + 2;
    } else if (v <= 117) {
      v += 1;
    }
  }
  for (int i = 0; i > amount; --i) {
    if (v > 108) {
      v -= 1;
    } else if (v >= 89) {
      v -= random_upto(6) + 2;
    } else if (v >= 19) {
      int b = random_upto(15);
      // A drop from the percentile range stops at 18: from 25 with a roll of 10 the result would
      // be 10, so 18 is kept. Lower values are reached by later steps of 1.
      v = v - (b + 5) >= 18 ? v - (b + 5) : 18;
    } else if (v >= 4) {
      v -= 1;
    }
  }
  player.stat_max[stat] = static_cast<uint8_t>(v);
}

// Race and sex must be set before this. Values from the race are assigned rather than added, which
// lets accept_characteristics call it again and again without anything building up.
void roll_characteristics() {
  const race_record& race = player_race();
  roll_base_stats();
  for (int s = 0; s < STAT_COUNT; ++s) adjust_rolled_stat(s, race.stat_adjust[s]);
  set_rolled_stats();

  player.record.search_skill = race.search;
  player.record.fight_skill = race.fight;
  player.record.shoot_skill = race.shoot;
  player.record.search_frequency = race.search_frequency;
  player.record.stealth = race.stealth;
  player.record.save_skill = race.save;
  player.record.hit_die = race.hit_die;
  player.record.exp_factor = race.exp_factor;
  player.condition.infravision = race.infravision;
  player.record.level = 1;
  // These bonuses come after set_rolled_stats because they depend on the statistics. The class
  // stage works them out again once it has changed those.
  player.record.to_damage_bonus = damage_adjust();
  player.record.to_hit_bonus = to_hit_adjust();
  player.record.armour_class = armour_adjust();
  player.record.to_ac_bonus = 0;

  roll_background();

  player.record.age = static_cast<uint16_t>(race.base_age + random_upto(race.age_range));
  if (player.record.is_male) {
    player.record.height = static_cast<uint16_t>(random_normal(race.male_height_base, race.male_height_spread));
    player.record.weight = static_cast<uint16_t>(random_normal(race.male_weight_base, race.male_weight_spread));
  } else {
    player.record.height =
        static_cast<uint16_t>(random_normal(race.female_height_base, race.female_height_spread));
    player.record.weight =
        static_cast<uint16_t>(random_normal(race.female_weight_base, race.female_weight_spread));
  }
  player.record.disarm_skill = sum16(race.disarm, disarm_adjust());
}

void roll_background() {
  // Each race starts its chain at its own chart: race 0 at chart 1, race 2 at chart 7. A next
  // chart of 0 ends the chain.
  int chart = 3 * player.record.race_index + 1;
  int32_t social = random_upto(4);
  int pos = 0;
  std::string text;
  while (chart >= 1) {
    while (pos < BACKGROUND_COUNT && background_table[pos].chart != chart) ++pos;
    if (pos == BACKGROUND_COUNT) break;
    // Within the chart the first entry whose limit reaches the roll is taken, so limits must rise:
    // with limits 20, 60 and 100, a roll of 45 takes the second.
    int roll = random_upto(100);
    while (pos < BACKGROUND_COUNT - 1 && background_table[pos].roll < roll) ++pos;
    const background_record& entry = background_table[pos];
    text += entry.text;
    // Bonuses are stored with an offset: one below BACKGROUND_SOCIAL_BIAS lowers the social class,
    // one above it raises it.
    social += entry.social_bonus - BACKGROUND_SOCIAL_BIAS;
    // The search only moves forward, so a chart with a lower number has to be looked for from the
    // start of the table.
    if (entry.next_chart < chart) pos = 0;
    chart = entry.next_chart;
  }
  split_background(text.c_str(), player.record.history);
  // Limited only after the whole chain, so a passing sum outside 1 to 100 can still be brought
  // back by later entries.
  if (social > 100) social = 100;
  if (social < 1) social = 1;
  player.record.social_class = static_cast<int16_t>(social);
}

void split_background(const char* text, char (&lines)[HISTORY_LINES][HISTORY_LINE_SIZE]) {
  // The zeros also terminate the lines: memcpy adds no terminator, and at most 60 of the 61 bytes
  // are filled.
  std::memset(lines, 0, sizeof lines);
  while (*text == ' ') ++text;
  int length = static_cast<int>(std::strlen(text));
  while (length > 0 && text[length - 1] == ' ') --length;
  for (int line = 0; line < HISTORY_LINES && length > 0; ++line) {
    int cut = length;
    int next = length;
    if (length > HISTORY_WIDTH && line < HISTORY_LINES - 1) {
      // The text never begins with a space here, so a search that ends at 0 has found none.
      int space = HISTORY_WIDTH - 1;
      while (space > 0 && text[space] != ' ') --space;
      // A piece with no space to break at is cut at the field's end.
      if (space == 0) space = HISTORY_WIDTH;
      // The line ends at cut and the next begins at next; the spaces between belong to neither, so
      // no line starts or ends with a blank.
      cut = space;
      while (cut > 0 && text[cut - 1] == ' ') --cut;
      next = space;
      while (next < length && text[next] == ' ') ++next;
    }
    // Matters for the last line, which takes all the remaining text unbroken and loses whatever is
    // past 60 characters.
    if (cut > HISTORY_WIDTH) cut = HISTORY_WIDTH;
    std::memcpy(lines[line], text, static_cast<std::size_t>(cut));
    text += next;
    length -= next;
  }
}

// Adds to the values roll_characteristics left, so a second call would count the class twice. An
// index out of range uses row 0 for the adjustments.
void apply_class(uint8_t c) {
  const class_record& cls = class_table[c < CLASS_COUNT ? c : 0];
  for (int s = 0; s < STAT_COUNT; ++s) adjust_rolled_stat(s, cls.stat_adjust[s]);
  set_rolled_stats();

  player.record.to_damage_bonus = damage_adjust();
  player.record.to_hit_bonus = to_hit_adjust();
  player.record.to_ac_bonus = armour_adjust();
  player.record.armour_class = 0;
  player.record.shown_to_damage = player.record.to_damage_bonus;
  player.record.shown_to_hit = player.record.to_hit_bonus;
  player.record.shown_to_ac = player.record.to_ac_bonus;
  player.record.shown_armour_class = sum16(player.record.armour_class, player.record.shown_to_ac);

  // The die must be complete before the hit points and the table, which both start from its full
  // value.
  player.record.hit_die = static_cast<uint8_t>(player.record.hit_die + cls.hit_die_adjust);
  player.record.max_hp = sum16(hp_adjust(), player.record.hit_die);
  player.record.hp = player.record.max_hp;
  player.record.hp_fraction = 0;
  roll_hp_table();

  player.record.fight_skill = sum16(player.record.fight_skill, cls.fight);
  player.record.shoot_skill = sum16(player.record.shoot_skill, cls.shoot);
  player.record.search_skill = sum16(player.record.search_skill, cls.search);
  player.record.disarm_skill = sum16(player.record.disarm_skill, cls.disarm);
  player.record.search_frequency = sum16(player.record.search_frequency, cls.search_frequency);
  player.record.stealth = sum16(player.record.stealth, cls.stealth);
  player.record.save_skill = sum16(player.record.save_skill, cls.save);
  player.record.exp_factor = static_cast<uint8_t>(player.record.exp_factor + cls.exp_factor);
  player.record.class_index = c;
}

void starting_gold() {
  // A point above 10 costs 5 gold and one below gives 5 back: 16 costs 30, 8 returns 10. Charisma
  // works the other way and adds gold. Percentile values count in full, so 18/50, stored as 68,
  // costs 290.
  int32_t gold = 325 + random_upto(25) + 6 * int32_t{player.record.social_class} + stat_cost(STAT_CHR) -
                 stat_cost(STAT_STR) - stat_cost(STAT_INT) - stat_cost(STAT_WIS) - stat_cost(STAT_CON) -
                 stat_cost(STAT_DEX);
  if (!player.record.is_male) gold += 50;
  // Applied last, so high statistics can never leave less than 80.
  if (gold < 80) gold = 80;
  player.record.gold = gold;
}

// USER comes from outside the game: only its printable characters are
// kept, as many as a name holds.
void default_character_name(char (&name)[PLAYER_NAME_SIZE]) {
  const char* user = std::getenv("USER");
  int n = 0;
  // Characters that are dropped do not advance n, so they use up none of the name's length; the
  // bound keeps a byte for the terminator.
  for (const char* p = user ? user : ""; *p != '\0' && n < PLAYER_NAME_SIZE - 1; ++p) {
    unsigned char ch = static_cast<unsigned char>(*p);
    if (ch >= 32 && ch <= 126) name[n++] = static_cast<char>(ch);
  }
  name[n] = '\0';
  if (n == 0) std::snprintf(name, sizeof name, "player");
}

void ask_character_name() {
  erase_line(21);
  put_text("Enter your player's name  [press <RETURN> when finished]", 21, 2);
  put_text("                       ", 2, 15);
  // A separate buffer, so that a cancelled entry leaves nothing in the record.
  char typed[PLAYER_NAME_SIZE] = "";
  if (read_text_field(typed, 2, 15, NAME_FIELD_WIDTH) && typed[0] != '\0') {
    std::snprintf(player.record.name, sizeof player.record.name, "%s", typed);
  } else {
    default_character_name(player.record.name);
    draw_character_name();
  }
  clear_from_row(20);
}

void create_character() {
  blank_screen();
  draw_character_labels();
  choose_race();
  choose_sex();
  roll_characteristics();
  draw_rolled_characteristics();
  accept_characteristics();
  apply_class(choose_class());
  starting_gold();
  // Drawn again because the class has changed the statistics shown during the rolls.
  draw_character_stats();
  draw_character_numbers();
  draw_character_abilities();
  ask_character_name();
  wait_key_or_quit(23);
}
