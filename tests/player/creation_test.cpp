/*
 * Drives character creation on the headless console and checks its screens, its results and its
 * use of the random generator. Some tests feed scripted keys to create_character while a hook
 * copies the screen at every key wait; others call a single stage, such as roll_base_stats or
 * apply_class, on a player filled in by hand. Where the draws matter, a test makes them itself
 * from a known state, sets that state again, runs the stage, and compares both the result and the
 * generator's final state. Player, generator, console and snapshots are shared globals, so seeds
 * and player fields must be set before the stage that reads them.
 */
#include "player/creation.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "data/classes.h"
#include "data/races.h"
#include "frame/terminal.h"
#include "player/player.h"
#include "player/stats.h"
#include "player/status.h"
#include "support/game_test.h"
#include "world/random.h"

namespace {

// Kept apart from the key strings because a hex escape takes in every hex digit after it: written
// inside one literal, the 'a' that picks a class after ESC would become part of the escape.
const std::string ESC = "\x1b";

// What the next random_upto (n) will give, without taking it.
int16_t next_draw(int16_t n) {
  // Drawing and then putting the state back leaves the generator as it was, so the code under test
  // makes the very same draw next.
  uint32_t saved = rng.state;
  int16_t r = random_upto(n);
  rng.state = saved;
  return r;
}

// The screen and cursor each time the game waits for a key.
struct snapshot {
  // Rows follow one another with one separator character after each, so row r starts at r *
  // (SCREEN_COLS + 1).
  std::string screen;
  int row;
  int col;
  // A running total, not the bells of this key alone; tests subtract the counts of neighbouring
  // snapshots.
  int bells;
};
// Filled by take_snapshot in key order, so the index of a snapshot is the index of the key about
// to be read. A new run empties it first.
std::vector<snapshot> snapshots;

// Runs before the key is taken: the effect of key n, a bell included, is first seen in snapshot n
// + 1, and what the last key does is in no snapshot.
void take_snapshot() {
  snapshot s;
  s.screen = headless_screen_text();
  console_cursor(s.row, s.col);
  s.bells = headless_bell_count();
  snapshots.push_back(s);
}

// Row r of a snapshot, trailing blanks removed.
std::string row_of(const snapshot& s, int r) {
  // The step from row to row counts the separator, but the length taken does not. With the 81 used
  // by the tests below, row 2 starts at 162.
  std::string line = s.screen.substr(static_cast<std::size_t>(r) * (SCREEN_COLS + 1), SCREEN_COLS);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

// A screen row built from texts at the given columns, trailing blanks
// removed as row_of removes them.
std::string placed(std::initializer_list<std::pair<int, const char*>> items) {
  std::string line;
  for (const auto& [col, text] : items) {
    // Pads only up to the column, so items go from left to right. "a) Human" at 2 ends before
    // column 10, and blanks fill the gap up to the next item at 17. A text placed over an earlier
    // one replaces it.
    if (line.size() < static_cast<std::size_t>(col)) line.resize(static_cast<std::size_t>(col), ' ');
    line.replace(static_cast<std::size_t>(col), std::strlen(text), text);
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

// Gives the tests a fixed login name, because a name prompt left with ESC falls back on USER, and
// puts the real one back afterwards.
class CreationTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    snapshots.clear();
    const char* user = std::getenv("USER");
    had_user_ = user != nullptr;
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    if (user) saved_user_ = user;
    setenv("USER", "tester", 1);
  }
  void TearDown() override {
    // The hook goes first, so that no key read after this test adds to the snapshots.
    headless_set_key_hook(nullptr);
    if (had_user_) {
      setenv("USER", saved_user_.c_str(), 1);
    } else {
      unsetenv("USER");
    }
    GameTest::TearDown();
  }

  // Runs the whole creation on the keys, watching every key read.
  static void create_with_keys(const std::string& keys) {
    // Snapshots are emptied and both keys and hook are in place before creation starts, since the
    // race menu already waits for the first key.
    snapshots.clear();
    headless_set_keys(keys);
    headless_set_key_hook(take_snapshot);
    create_character();
    headless_set_key_hook(nullptr);
    // A key left over means a prompt was skipped or ended early, and then the snapshot indices
    // used by the tests would name the wrong prompts.
    EXPECT_EQ(headless_keys_left(), 0u);
  }

  // Tells a USER that was unset from one that was set but empty, so that TearDown restores either
  // case exactly.
  bool had_user_ = false;
  std::string saved_user_;
};

// race, sex, accept, class, name by ESC, the closing key
const std::string HUMAN_WARRIOR_KEYS = "am" + ESC + "a" + ESC + " ";

// Six keys give six waits: race, sex, accept, class, name and the closing prompt, in snapshots 0
// to 5.
TEST_F(CreationTest, MenusStandWhereTheyBelong) {
  seed_generators(123);
  create_with_keys(HUMAN_WARRIOR_KEYS);
  // Asserted rather than expected, because the indexing below would run past the end of a shorter
  // vector.
  ASSERT_EQ(snapshots.size(), 6u);

  const snapshot& race = snapshots[0];
  EXPECT_EQ(row_of(race, 2), " Name        :");
  EXPECT_EQ(row_of(race, 3), " Race        :");
  EXPECT_EQ(row_of(race, 4), " Sex         :");
  EXPECT_EQ(row_of(race, 5), " Class       :");
  EXPECT_EQ(row_of(race, 20), "  Choose a race (? for Help):");
  // Menu items stand 15 columns apart starting at column 2, five to a row; the sixth goes on to
  // row 22.
  EXPECT_EQ(row_of(race, 21),
            placed({{2, "a) Human"}, {17, "b) Half-Elf"}, {32, "c) Elf"}, {47, "d) Halfling"}, {62, "e) Gnome"}}));
  EXPECT_EQ(row_of(race, 22), placed({{2, "f) Dwarf"}, {17, "g) Half-Orc"}, {32, "h) Half-Troll"}}));
  EXPECT_EQ(race.row, 20);
  // The cursor waits one blank after the prompt: the text with its indent is 29 characters long,
  // filling columns 0 to 28, so the key is awaited at column 30.
  EXPECT_EQ(race.col, 30);

  const snapshot& sex = snapshots[1];
  EXPECT_EQ(row_of(sex, 3).substr(0, 20), " Race        : Human");
  EXPECT_EQ(row_of(sex, 20), "  Choose a sex (? for Help):");
  EXPECT_EQ(row_of(sex, 21), "  m) Male       f) Female");
  EXPECT_EQ(row_of(sex, 22), "");
  EXPECT_EQ(sex.row, 20);
  EXPECT_EQ(sex.col, 29);

  const snapshot& roll = snapshots[2];
  // Only the left part of the row is compared, since the rolled values are now on the screen
  // beside these labels.
  EXPECT_EQ(row_of(roll, 4).substr(0, 19), " Sex         : Male");
  EXPECT_EQ(row_of(roll, 20), "  Hit space to reroll or ESC to accept characteristics:");
  EXPECT_EQ(row_of(roll, 14), placed({{27, "Character Background"}}));
  EXPECT_EQ(roll.row, 20);
  EXPECT_EQ(roll.col, 56);

  const snapshot& cls = snapshots[3];
  EXPECT_EQ(row_of(cls, 20), "  Choose a class (? for Help):");
  EXPECT_EQ(row_of(cls, 21),
            placed({{2, "a) Warrior"}, {17, "b) Mage"}, {32, "c) Priest"}, {47, "d) Rogue"}, {62, "e) Ranger"}}));
  EXPECT_EQ(row_of(cls, 22), "  f) Paladin");
  EXPECT_EQ(cls.row, 20);
  EXPECT_EQ(cls.col, 31);

  const snapshot& name = snapshots[4];
  // Social Class stands on this same row from column 38, so the comparison stops after the class
  // name.
  EXPECT_EQ(row_of(name, 5).substr(0, 22), " Class       : Warrior");
  EXPECT_EQ(row_of(name, 21), "  Enter your player's name  [press <RETURN> when finished]");
  // The name field is the 23 columns from 15 to 37, just before Age at column 38. It has to be
  // blank, with the cursor at its start, before a name is typed.
  EXPECT_EQ(name.screen.substr(2 * 81 + 15, 23), std::string(23, ' '));
  EXPECT_EQ(name.row, 2);
  EXPECT_EQ(name.col, 15);
  // The class stage replaced the background with the abilities.
  EXPECT_EQ(row_of(name, 14), "");
  EXPECT_EQ(row_of(name, 15), placed({{25, "(Miscellaneous Abilities)"}}));

  const snapshot& last = snapshots[5];
  EXPECT_EQ(row_of(last, 2).substr(0, 21), " Name        : tester");
  EXPECT_EQ(row_of(last, 21), "");
  EXPECT_EQ(row_of(last, 23), placed({{10, "[Press any key to continue, or Q to exit.]"}}));
  EXPECT_EQ(std::string(player.record.name), "tester");
}

TEST_F(CreationTest, ShowsTheRolledCharacteristicsBeforeTheClass) {
  seed_generators(123);
  create_with_keys(HUMAN_WARRIOR_KEYS);
  // The accept prompt showed the race-stage values; the class changed the
  // statistics afterwards, so compare with what was rolled: the history
  // and the physique do not change with the class.
  const snapshot& roll = snapshots[2];
  // The heading is on row 14, so the history lines take the rows from 15 on, indented to column
  // 10. Unused lines are empty and match a blank row.
  for (int i = 0; i < HISTORY_LINES; ++i) {
    EXPECT_EQ(row_of(roll, 15 + i), placed({{10, player.record.history[i]}}));
  }
  char text[40];
  std::snprintf(text, sizeof text, "Age          : %6d", player.record.age);
  // Taken from the raw screen by offset, as other columns share the row: row 2, column 38 is
  // character 200.
  EXPECT_EQ(roll.screen.substr(2 * 81 + 38, std::strlen(text)), text);
  std::snprintf(text, sizeof text, "Social Class : %6d", player.record.social_class);
  EXPECT_EQ(roll.screen.substr(5 * 81 + 38, std::strlen(text)), text);
  EXPECT_EQ(roll.screen.substr(2 * 81 + 61, 6), "STR : ");
  EXPECT_EQ(roll.screen.substr(9 * 81 + 1, 13), "+ To Hit    :");
}

// Each key that a prompt refuses must ring once and leave the same prompt waiting, so it costs one
// extra snapshot.
TEST_F(CreationTest, WrongKeysRingAndHelpIsShown) {
  // An array and not a literal pointer, because mkdtemp writes the chosen name over the X's.
  char dir_template[] = "/tmp/quarn-creation-XXXXXX";
  ASSERT_NE(mkdtemp(dir_template), nullptr);
  std::string dir = dir_template;
  std::string help = dir + "/welcome.hlp";
  std::FILE* f = std::fopen(help.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("Welcome, new adventurer.\n", f);
  std::fclose(f);
  char old_dir[4096];
  ASSERT_NE(getcwd(old_dir, sizeof old_dir), nullptr);
  // The help page is looked up from the working directory, so moving here makes the game show the
  // file just written.
  ASSERT_EQ(chdir(dir.c_str()), 0);

  seed_generators(5);
  // 'A' is not a race letter, 'i' is past the last race, '?' shows help,
  // the help page waits for a key, 'x' at the sex prompt, 'q' at the
  // reroll prompt.
  create_with_keys("Ai? a" "xm" "q" + ESC + "a" + ESC + " ");
  // Moves back and cleans up before the checks, since a failed ASSERT leaves the test at once and
  // would strand later tests in this directory. The file goes before the directory, as rmdir
  // removes only an empty one.
  ASSERT_EQ(chdir(old_dir), 0);
  std::remove(help.c_str());
  rmdir(dir.c_str());

  // Twelve keys: three at the race menu, one on the help page, one more at the race menu, two for
  // sex, two at the reroll prompt, then class, name and closing.
  ASSERT_EQ(snapshots.size(), 12u);
  EXPECT_EQ(snapshots[1].bells - snapshots[0].bells, 1);  // after 'A'
  EXPECT_EQ(snapshots[2].bells - snapshots[1].bells, 1);  // after 'i'
  const snapshot& page = snapshots[3];
  EXPECT_EQ(row_of(page, 0), "Welcome, new adventurer.");
  EXPECT_EQ(row_of(page, 23), placed({{23, "[Press any key to continue.]"}}));
  // Leaving the help page has to bring back the creation screen: the race prompt is on row 20
  // again and the page's text is gone from row 0.
  const snapshot& back = snapshots[4];
  EXPECT_EQ(row_of(back, 20), "  Choose a race (? for Help):");
  EXPECT_EQ(row_of(back, 0), "");
  EXPECT_EQ(snapshots[6].bells - snapshots[5].bells, 1);  // after 'x'
  EXPECT_EQ(snapshots[8].bells - snapshots[7].bells, 1);  // after 'q'
  EXPECT_EQ(player.record.race_index, 0);
  EXPECT_EQ(player.record.is_male, 1);
}

TEST_F(CreationTest, ClassesAreThoseTheRaceAllows) {
  seed_generators(77);
  // Half-Troll, female; 'c' is past the two classes it may follow.
  create_with_keys("hf" + ESC + "cb" + ESC + " ");
  // The refused 'c' is read at snapshot 3 and the accepted 'b' at snapshot 4, which puts the name
  // prompt at snapshot 5.
  const snapshot& cls = snapshots[3];
  EXPECT_EQ(row_of(cls, 21), placed({{2, "a) Warrior"}, {17, "b) Priest"}}));
  EXPECT_EQ(row_of(cls, 22), "");
  EXPECT_EQ(snapshots[4].bells - snapshots[3].bells, 1);
  EXPECT_EQ(player.record.race_index, 7);
  // Letters count only the classes on offer, while the record holds the index among all classes:
  // b) is Priest here, yet Priest is class 2, as Mage is left out.
  EXPECT_EQ(player.record.class_index, 2);
  EXPECT_EQ(player.record.is_male, 0);
  EXPECT_EQ(row_of(snapshots[5], 5).substr(0, 21), " Class       : Priest");
  EXPECT_EQ(row_of(snapshots[5], 4).substr(0, 21), " Sex         : Female");

  // A Halfling may be a Warrior, a Mage or a Rogue: the Rogue is c).
  player = {};
  // The generator runs on from the first character without a new seed; nothing checked below
  // depends on what is rolled.
  create_with_keys("dm" + ESC + "c" + ESC + " ");
  EXPECT_EQ(row_of(snapshots[3], 21), placed({{2, "a) Warrior"}, {17, "b) Mage"}, {32, "c) Rogue"}}));
  EXPECT_EQ(player.record.class_index, 3);
  // The sums are written as race share plus class share: 110 and 0 here, 6 and 6 for the hit die.
  EXPECT_EQ(player.record.exp_factor, 110 + 0);
  EXPECT_EQ(player.record.hit_die, 6 + 6);
}

// Everything creation makes, as one comparable text.
std::string character_fingerprint() {
  std::string out;
  // The comma after every number keeps neighbours apart; without it 1 then 23 would read the same
  // as 12 then 3.
  auto add = [&out](long v) { out += std::to_string(v) + ","; };
  for (int s = 0; s < STAT_COUNT; ++s) {
    add(player.stat_max[s]);
    add(player.stat_cur[s]);
    add(player.stat_use[s]);
  }
  for (int16_t hp : player.hp_table) add(hp);
  const player_record_type& p = player.record;
  // Brings fields of different widths to one type for the list, and the braces refuse a field that
  // would not fit in a long.
  for (long v : {long{p.is_male}, long{p.gold}, long{p.age}, long{p.height}, long{p.weight}, long{p.level},
                 long{p.search_skill}, long{p.search_frequency}, long{p.fight_skill}, long{p.shoot_skill},
                 long{p.max_hp}, long{p.hp}, long{p.to_hit_bonus}, long{p.to_damage_bonus}, long{p.armour_class},
                 long{p.to_ac_bonus}, long{p.shown_to_hit}, long{p.shown_to_damage}, long{p.shown_armour_class},
                 long{p.shown_to_ac}, long{p.disarm_skill}, long{p.save_skill}, long{p.social_class},
                 long{p.stealth}, long{p.class_index}, long{p.race_index}, long{p.hit_die}, long{p.exp_factor},
                 long{player.condition.infravision}})
    add(v);
  for (const auto& line : p.history) out += std::string(line) + "|";
  out += p.name;
  return out;
}

// Rolls once directly to learn where one roll leaves the generator, then compares a character
// rerolled once with one rolled a single time from that point.
TEST_F(CreationTest, RerollRepeatsEveryDraw) {
  // The generator state after one roll of a male Human.
  rng_set_state(4242);
  // Stands in for the race and sex menus, which are not run here; the roll depends on both
  // choices.
  player.record.race_index = 0;
  player.record.is_male = 1;
  roll_characteristics();
  const uint32_t after_one_roll = rng_get_state();
  const std::string first_history = std::string(player.record.history[0]) + player.record.history[1] +
                                    player.record.history[2] + player.record.history[3];

  // A reroll from the start state ...
  player = {};
  rng_set_state(4242);
  // The space after "am" asks for one reroll, and ESC then accepts the second roll.
  create_with_keys("am " + ESC + "a" + ESC + " ");
  const std::string rerolled = character_fingerprint();
  const snapshot& shown = snapshots[3];  // the accept prompt after the reroll

  // ... makes the character that a single roll from the later state makes.
  player = {};
  rng.state = after_one_roll;
  create_with_keys("am" + ESC + "a" + ESC + " ");
  // Equality shows two things: the reroll starts exactly where the first roll ended, with no draw
  // added or skipped, and nothing of the first roll, such as a bonus added twice, stays in the
  // character.
  EXPECT_EQ(character_fingerprint(), rerolled);

  // The second roll is not the first one again, and the screen shows it.
  std::string second_history = std::string(player.record.history[0]) + player.record.history[1] +
                               player.record.history[2] + player.record.history[3];
  EXPECT_NE(second_history, first_history);
  for (int i = 0; i < HISTORY_LINES; ++i) EXPECT_EQ(row_of(shown, 15 + i), placed({{10, player.record.history[i]}}));
}

TEST_F(CreationTest, SameSeedAndKeysGiveTheSameScreens) {
  // An Elf, female, rerolled twice, then a Mage with a typed name. Every letter of the name is a
  // key wait too, so the echo is compared letter by letter.
  const std::string keys = "cf  " + ESC + "bZora\r ";
  seed_generators(123);
  create_with_keys(keys);
  // A copy, since the second run empties the shared vector.
  std::vector<snapshot> first = snapshots;
  // Read separately because no snapshot is taken after the last key.
  std::string first_final = headless_screen_text();

  // Closing the console, resetting the game and opening the console again gives the second run a
  // fresh start, so a difference can't come from what the first run left behind.
  console_close();
  reset_game_state();
  ASSERT_TRUE(console_open_backend(console_backend::headless));
  setenv("USER", "tester", 1);
  seed_generators(123);
  create_with_keys(keys);
  ASSERT_EQ(snapshots.size(), first.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(snapshots[i].screen, first[i].screen) << "at key " << i;
    EXPECT_EQ(snapshots[i].row, first[i].row);
    EXPECT_EQ(snapshots[i].col, first[i].col);
  }
  EXPECT_EQ(headless_screen_text(), first_final);
  EXPECT_EQ(std::string(player.record.name), "Zora");
  EXPECT_EQ(player.record.race_index, 2);
  EXPECT_EQ(player.record.class_index, 1);
}

TEST_F(CreationTest, NewHumanWarriorStatusDisplay) {
  seed_generators(123);
  create_with_keys(HUMAN_WARRIOR_KEYS);
  // A new Warrior: level 1, no experience or mana, full hit points of the
  // hit die (10 + 9) and the constitution adjustment.
  EXPECT_EQ(player.record.level, 1);
  EXPECT_EQ(player.record.hit_die, 19);
  // The first level's hit points are the whole die and not a roll, so the value is known for any
  // seed.
  EXPECT_EQ(player.record.max_hp, 19 + hp_adjust());
  EXPECT_EQ(player.record.hp, player.record.max_hp);
  EXPECT_EQ(player.record.fight_skill, 70);
  EXPECT_EQ(player.record.shoot_skill, 55);
  EXPECT_EQ(player.record.save_skill, 18);
  EXPECT_EQ(player.record.stealth, 1);
  EXPECT_EQ(player.record.search_frequency, 38);
  EXPECT_EQ(player.record.search_skill, 14);
  EXPECT_EQ(player.record.exp_factor, 100);
  EXPECT_EQ(player.record.armour_class, 0);
  // Bare armour is 0, which leaves the statistics' adjustment as the whole of the shown value.
  EXPECT_EQ(player.record.shown_armour_class, armour_adjust());

  // Creation left its own screen behind; without blanking it, the checks for empty rows 22 and 23
  // would see old text.
  blank_screen();
  draw_status_display();
  EXPECT_EQ(row(2), "Human");
  EXPECT_EQ(row(3), "Warrior");
  EXPECT_EQ(row(4), "Rookie");
  const char* labels[] = {"STR : ", "INT : ", "WIS : ", "DEX : ", "CON : ", "CHR : "};
  for (int s = 0; s < STAT_COUNT; ++s) {
    char value[STAT_TEXT_SIZE];
    stat_text(player.stat_use[s], value);
    EXPECT_EQ(row(6 + s), std::string(labels[s]) + value);
  }
  EXPECT_EQ(row(13), "LEV :      1");
  EXPECT_EQ(row(14), "EXP :      0");
  EXPECT_EQ(row(15), "MANA:      0");
  char text[32];
  std::snprintf(text, sizeof text, "MHP : %6d", player.record.max_hp);
  EXPECT_EQ(row(16), text);
  // Formats max_hp for the current hit points as well, because a new character is unhurt.
  std::snprintf(text, sizeof text, "CHP : %6d", player.record.max_hp);
  EXPECT_EQ(row(17), text);
  std::snprintf(text, sizeof text, "AC  : %6d", armour_adjust());
  EXPECT_EQ(row(19), text);
  std::snprintf(text, sizeof text, "GOLD: %6d", player.record.gold);
  EXPECT_EQ(row(20), text);
  EXPECT_EQ(row(22), "");
  EXPECT_EQ(row(23), "");
  // The gold depends on the rolls, so only the lower limit that starting_gold keeps is checked
  // here.
  EXPECT_GE(player.record.gold, 80);
}

TEST_F(CreationTest, NameFromTheLoginName) {
  // ESC takes USER, without its control characters.
  setenv("USER", "Ann\x07ie\tB", 1);
  headless_set_keys(ESC);
  ask_character_name();
  EXPECT_STREQ(player.record.name, "AnnieB");
  EXPECT_EQ(row(2), placed({{15, "AnnieB"}}));

  // An empty name does the same; a typed one is kept.
  headless_set_keys("\r");
  ask_character_name();
  EXPECT_STREQ(player.record.name, "AnnieB");
  headless_set_keys("Bob\r");
  ask_character_name();
  EXPECT_STREQ(player.record.name, "Bob");
  // Blanks alone count as no name. The name before this was "Bob", so getting "AnnieB" shows that
  // the login name is used and not the previous one.
  headless_set_keys("   \r");
  ask_character_name();
  EXPECT_STREQ(player.record.name, "AnnieB");

  unsetenv("USER");
  headless_set_keys(ESC);
  ask_character_name();
  EXPECT_STREQ(player.record.name, "player");

  // Nothing printable in USER is no name at all.
  setenv("USER", "\x01\x02\x7f", 1);
  headless_set_keys(ESC);
  ask_character_name();
  EXPECT_STREQ(player.record.name, "player");
  // Both prompt rows have to be blank again once the name is taken.
  EXPECT_EQ(row(20), "");
  EXPECT_EQ(row(21), "");
}

// Two limits apply to the 36 characters: the record keeps 26, ending at 'z', while the screen
// shows only 23, ending at 'w' in column 37.
TEST_F(CreationTest, LongLoginNameIsCutToTheNameAndKeptInItsField) {
  std::string user = "abcdefghijklmnopqrstuvwxyz0123456789";
  setenv("USER", user.c_str(), 1);
  // Labels and physique are drawn first so that a name running past its field would overwrite the
  // "Ag" of Age at column 38 and be noticed.
  draw_character_labels();
  draw_character_physique();
  headless_set_keys(ESC);
  ask_character_name();
  EXPECT_EQ(std::string(player.record.name), user.substr(0, 26));
  EXPECT_EQ(row(2).substr(0, 40), placed({{1, "Name        :"}, {15, "abcdefghijklmnopqrstuvw"}, {38, "Ag"}}));
}

TEST_F(CreationTest, BaseStatsComeFromEighteenDice) {
  for (uint32_t seed = 1; seed <= 500; ++seed) {
    rng_set_state(seed * 104729);
    int dice[18];
    int total;
    do {
      total = 0;
      // Each statistic takes three dice in turn, of 3, 4 and 5 sides. With the 5 added below, it
      // lies between 5 + 3 = 8 and 5 + 12 = 17. All eighteen are thrown again when the total is
      // outside 43 to 53.
      for (int i = 0; i < 18; ++i) total += dice[i] = random_upto(static_cast<int16_t>(i % 3 + 3));
    } while (total < 43 || total > 53);
    uint32_t after = rng_get_state();

    rng_set_state(seed * 104729);
    roll_base_stats();
    // Equal states show that the same draws were used, including those of rejected throws, which
    // the statistics alone would not reveal.
    ASSERT_EQ(rng_get_state(), after);
    int sum = 0;
    for (int s = 0; s < STAT_COUNT; ++s) {
      ASSERT_EQ(player.stat_max[s], 5 + dice[3 * s] + dice[3 * s + 1] + dice[3 * s + 2]);
      ASSERT_GE(player.stat_max[s], 8);
      ASSERT_LE(player.stat_max[s], 17);
      sum += player.stat_max[s];
    }
    // Six statistics add 6 * 5 = 30 to the dice, so totals of 43 to 53 become sums of 73 to 83.
    ASSERT_GE(sum, 73);
    ASSERT_LE(sum, 83);
  }
}

// Above 18 the stored number is 18 plus the hundredths, so 18/01 is 19 and 18/100 is 118. The rows
// sit on both sides of each change of rule: 87 gains 6 to 20, but 88 gains only 3 to 8. The ends
// hold: 118 does not rise and 3 does not fall.
TEST_F(CreationTest, AdjustingARolledStat) {
  // from, amount, die drawn (0 for none), sign, added to the draw, and
  // the lowest result allowed.
  const struct {
    uint8_t from;
    int16_t amount;
    int16_t die;
    int sign;
    int extra;
    int floor;
  // clang-format off
  } cases[] = {
      {17, 1, 0, 1, 1, 0},   {18, 1, 15, 1, 5, 0},  {87, 1, 15, 1, 5, 0},  {88, 1, 6, 1, 2, 0},
      {107, 1, 6, 1, 2, 0},  {108, 1, 0, 1, 1, 0},  {117, 1, 0, 1, 1, 0},  {118, 1, 0, 1, 0, 0},
      {118, -1, 0, -1, 1, 0}, {109, -1, 0, -1, 1, 0}, {108, -1, 6, -1, 2, 0}, {89, -1, 6, -1, 2, 0},
      {88, -1, 15, -1, 5, 18}, {40, -1, 15, -1, 5, 18}, {19, -1, 15, -1, 5, 18}, {18, -1, 0, -1, 1, 0},
      {4, -1, 0, -1, 1, 0},  {3, -1, 0, -1, 0, 0},   {12, 0, 0, 1, 0, 0},
  };
  // clang-format on
  rng_set_state(999);
  for (const auto& c : cases) {
    SCOPED_TRACE("row " + std::to_string(&c - &cases[0]));
    // The generator is not seeded again between trials, so a row that draws meets different
    // numbers.
    for (int trial = 0; trial < 20; ++trial) {
      player.stat_max[STAT_WIS] = c.from;
      // Looked up before the call, and the state is noted after that, so the peek itself can't
      // count as a draw.
      int draw = c.die ? next_draw(c.die) : 0;
      uint32_t before = rng_get_state();
      adjust_rolled_stat(STAT_WIS, c.amount);
      // From 40, a draw of 15 gives 40 - 20 = 20. From 19, even the smallest loss of 6 gives 13,
      // and the floor lifts it to 18.
      int expected = std::max(c.floor, c.from + c.sign * (draw + c.extra));
      ASSERT_EQ(player.stat_max[STAT_WIS], expected) << int{c.from} << " by " << c.amount;
      if (c.die == 0) {
        ASSERT_EQ(rng_get_state(), before) << "no draw for " << int{c.from};
      } else {
        ASSERT_NE(rng_get_state(), before);
      }
    }
  }
}

TEST_F(CreationTest, RolledStatTellingValues) {
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    rng_set_state(seed);
    // A Dwarf's strength of 17 with its +2: 18, then 18/06 to 18/20.
    player.stat_max[STAT_STR] = 17;
    // An amount of 2 is two single steps, each by the rule for the value reached: 17 to 18 without
    // a draw, then 18 plus 6 to 20.
    adjust_rolled_stat(STAT_STR, 2);
    EXPECT_GE(player.stat_max[STAT_STR], 24);
    EXPECT_LE(player.stat_max[STAT_STR], 38);
    // 18/01 to 18/05 always fall to 18 in one step.
    for (uint8_t v = 19; v <= 23; ++v) {
      player.stat_max[STAT_INT] = v;
      adjust_rolled_stat(STAT_INT, -1);
      EXPECT_EQ(player.stat_max[STAT_INT], 18);
    }
  }
}

TEST_F(CreationTest, RollingTakesTheRaceAndItsDrawsInOrder) {
  rng_set_state(31337);
  player.record.race_index = 7;  // Half-Troll
  player.record.is_male = 0;
  roll_base_stats();
  // The order of the statistics matters: an adjustment draws whenever it steps within the range
  // above 18, which shifts every later draw.
  for (int s = 0; s < STAT_COUNT; ++s) adjust_rolled_stat(s, race_table[7].stat_adjust[s]);
  // Saved because the player is cleared before the real roll.
  uint8_t adjusted[STAT_COUNT];
  std::memcpy(adjusted, player.stat_max, sizeof adjusted);
  roll_background();
  std::string history = player.record.history[0];
  // Separate statements fix the order of age, height and weight, which has to be the order of the
  // draws in the roll.
  int16_t age = static_cast<int16_t>(20 + random_upto(10));
  int16_t height = random_normal(84, 8);
  int16_t weight = random_normal(225, 40);
  uint32_t after = rng_get_state();

  player = {};
  rng_set_state(31337);
  player.record.race_index = 7;
  player.record.is_male = 0;
  roll_characteristics();
  EXPECT_EQ(rng_get_state(), after);
  for (int s = 0; s < STAT_COUNT; ++s) {
    EXPECT_EQ(player.stat_max[s], adjusted[s]);
    EXPECT_EQ(player.stat_cur[s], adjusted[s]);
    EXPECT_EQ(player.stat_use[s], adjusted[s]);
  }
  EXPECT_EQ(std::string(player.record.history[0]), history);
  EXPECT_EQ(player.record.age, age);
  EXPECT_EQ(player.record.height, height);
  EXPECT_EQ(player.record.weight, weight);
  EXPECT_EQ(player.record.level, 1);
  EXPECT_EQ(player.record.fight_skill, 20);
  EXPECT_EQ(player.record.shoot_skill, -10);
  EXPECT_EQ(player.record.search_skill, -1);
  EXPECT_EQ(player.record.search_frequency, 5);
  EXPECT_EQ(player.record.stealth, -2);
  EXPECT_EQ(player.record.save_skill, -8);
  EXPECT_EQ(player.record.hit_die, 12);
  EXPECT_EQ(player.record.exp_factor, 120);
  EXPECT_EQ(player.condition.infravision, 3);
  EXPECT_EQ(player.record.disarm_skill, -5 + disarm_adjust());
  EXPECT_EQ(player.record.to_damage_bonus, damage_adjust());
  EXPECT_EQ(player.record.to_hit_bonus, to_hit_adjust());
  // Before a class is chosen, the adjustment sits in armour_class and to_ac_bonus is 0. After
  // apply_class it is the other way round, as the Warrior test below shows.
  EXPECT_EQ(player.record.armour_class, armour_adjust());
  EXPECT_EQ(player.record.to_ac_bonus, 0);
}

// A Human of known rolls becomes a Warrior: every statistic step is below
// 18 (no draws), so the values are worked out by hand.
TEST_F(CreationTest, WarriorStageWorkedByHand) {
  // In the order STR, INT, WIS, DEX, CON, CHR. The class adds 5, -2, -2, 2, 2 and -1; strength
  // takes its five steps from 13 to 17, each starting below 18, and ends at 18.
  const uint8_t rolled[STAT_COUNT] = {13, 10, 10, 14, 12, 10};
  for (int s = 0; s < STAT_COUNT; ++s) player.stat_max[s] = player.stat_cur[s] = player.stat_use[s] = rolled[s];
  player.record.race_index = 0;
  // What the race stage leaves behind. apply_class builds on it: the die of 10 grows by the
  // Warrior's 9 to 19.
  player.record.hit_die = 10;
  player.record.exp_factor = 100;
  player.record.level = 1;
  rng_set_state(2024);
  apply_class(0);

  const uint8_t expected[STAT_COUNT] = {18, 8, 8, 16, 14, 9};
  for (int s = 0; s < STAT_COUNT; ++s) {
    EXPECT_EQ(player.stat_max[s], expected[s]) << s;
    EXPECT_EQ(player.stat_use[s], expected[s]) << s;
  }
  EXPECT_EQ(player.record.to_damage_bonus, 3);  // strength 18
  EXPECT_EQ(player.record.to_hit_bonus, 2);     // dexterity 16 and strength 18
  EXPECT_EQ(player.record.to_ac_bonus, 1);      // dexterity 16
  EXPECT_EQ(player.record.armour_class, 0);
  EXPECT_EQ(player.record.shown_to_damage, 3);
  EXPECT_EQ(player.record.shown_to_hit, 2);
  EXPECT_EQ(player.record.shown_to_ac, 1);
  // Armour 0 and the bonus of 1 together.
  EXPECT_EQ(player.record.shown_armour_class, 1);
  EXPECT_EQ(player.record.hit_die, 19);
  EXPECT_EQ(player.record.max_hp, 19);  // constitution 14 adds nothing
  EXPECT_EQ(player.record.hp, 19);
  EXPECT_EQ(player.record.fight_skill, 70);
  EXPECT_EQ(player.record.disarm_skill, 25);
  EXPECT_EQ(player.record.class_index, 0);
  EXPECT_EQ(player.hp_table[0], 19);
  // Each level adds one roll of the 19-sided die to the entry before, so neighbours differ by 1 to
  // 19.
  for (int i = 1; i < MAX_PLAYER_LEVEL; ++i) {
    EXPECT_GE(player.hp_table[i] - player.hp_table[i - 1], 1);
    EXPECT_LE(player.hp_table[i] - player.hp_table[i - 1], 19);
  }
  // For a die of 19 the last entry must lie from 310 to 490. The same formula gives the 115 and
  // 165 used for a die of 6 in the next test.
  EXPECT_GE(player.hp_table[39], 15 * 19 + 25);
  EXPECT_LE(player.hp_table[39], 25 * 19 + 15);
}

// The hit-point table is rolled whole, again and again, until its last
// entry lies within the bounds of the die.
TEST_F(CreationTest, HitPointTableRerollsWhole) {
  int rerolled = 0;
  for (uint32_t seed = 1; seed <= 400; ++seed) {
    // A Halfling Mage: hit die 6.
    player = {};
    for (int s = 0; s < STAT_COUNT; ++s) player.stat_max[s] = player.stat_cur[s] = player.stat_use[s] = 10;
    player.record.race_index = 3;
    player.record.hit_die = 6;
    player.record.level = 1;
    rng_set_state(seed);
    // The Mage's statistic steps on values of 10 draw nothing.
    int16_t table[MAX_PLAYER_LEVEL];
    int tries = 0;
    do {
      ++tries;
      // The first entry is the full die and takes no draw, even when the table is rolled again.
      table[0] = 6;
      for (int i = 1; i < MAX_PLAYER_LEVEL; ++i) table[i] = static_cast<int16_t>(table[i - 1] + random_upto(6));
    } while (table[39] < 115 || table[39] > 165);
    // Counts the seeds whose first table was refused; the check after the loop makes sure that the
    // rerolling was exercised at all.
    if (tries > 1) ++rerolled;
    uint32_t after = rng_get_state();

    rng_set_state(seed);
    apply_class(1);
    ASSERT_EQ(rng_get_state(), after);
    ASSERT_EQ(std::memcmp(player.hp_table, table, sizeof table), 0) << "seed " << seed;
  }
  EXPECT_GT(rerolled, 0);
}

TEST_F(CreationTest, StartingGoldWorkedByHand) {
  // social class, STR INT WIS DEX CON CHR, female, gold before the roll of 1..25
  const struct {
    int16_t social;
    uint8_t stats[STAT_COUNT];
    bool female;
    // 325 plus 6 per point of social class, less the price of the statistics. A 10 costs nothing
    // and a 17 costs 35, while charisma works the other way, so 18 in both strength and charisma
    // cancels out. A female gets 50 more. The last row comes to 235.
    int32_t base;
  } cases[] = {
      {50, {10, 10, 10, 10, 10, 10}, false, 325 + 300},
      {50, {10, 10, 10, 10, 10, 10}, true, 325 + 300 + 50},
      {50, {18, 10, 10, 10, 10, 18}, false, 325 + 300},
      {20, {17, 17, 17, 17, 17, 3}, false, 325 + 120 - 35 - 5 * 35},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("row " + std::to_string(&c - &cases[0]));
    player.record.social_class = c.social;
    player.record.is_male = c.female ? 0 : 1;
    std::memcpy(player.stat_max, c.stats, sizeof player.stat_max);
    rng_set_state(777);
    int16_t draw = next_draw(25);
    starting_gold();
    EXPECT_EQ(player.record.gold, c.base + draw);
  }
  // Five statistics of 18/50 cost more than anything: at least 80.
  player.record.social_class = 1;
  // 68 is 18/50. With social class 1 there is only 325 + 6 = 331 before the prices, so the limit
  // decides the result and the roll need not be known.
  const uint8_t dear[STAT_COUNT] = {68, 68, 68, 68, 68, 10};
  std::memcpy(player.stat_max, dear, sizeof player.stat_max);
  starting_gold();
  EXPECT_EQ(player.record.gold, 80);
}

}  // namespace
