/*
 * Checks what the game draws about the character by reading back the cells of a headless terminal:
 * the status column at the left, the condition fields on row 23, and the full character screen
 * with its key loop. The tests fill global state, call a draw function and compare rows or cell
 * ranges. Fields are often drawn over a row of X, which shows both that old text is blanked and
 * that neighbouring cells are left alone. The review tests queue keys and save the screen at each
 * wait, since the final screen cannot show the prompts in between.
 */
#include "player/status.h"

#include <cstring>
#include <string>
#include <vector>

#include "frame/game.h"
#include "frame/terminal.h"
#include "player/options.h"
#include "player/player.h"
#include "support/game_test.h"
#include "support/process.h"

namespace {

const std::string ESC = "\x1b";

// A screen row built from texts at the given columns.
std::string placed(std::initializer_list<std::pair<int, const char*>> items) {
  // Pads with blanks up to the column, then writes over what is there. row() drops trailing
  // blanks, so the last item of an expected row ends in visible text.
  std::string line;
  for (const auto& [col, text] : items) {
    if (line.size() < static_cast<std::size_t>(col)) line.resize(static_cast<std::size_t>(col), ' ');
    line.replace(static_cast<std::size_t>(col), std::strlen(text), text);
  }
  return line;
}

// Screen text of one row from a column, untrimmed.
std::string cells(int r, int col, int length) { return console_row_text(r).substr(col, length); }

class StatusTest : public GameTest {};

// Levels 1 to 40 take a title from the class. Level 0 gives a fixed title, and levels above 40
// give one chosen by is_male, so even level 500 has a defined answer.
TEST_F(StatusTest, Titles) {
  const struct {
    uint8_t class_index;
    uint16_t level;
    uint8_t male;
    const char* title;
  // clang-format off
  } cases[] = {
      {0, 1, 1, "Rookie"},        {0, 40, 1, "Lord Noble"},     {2, 8, 1, "Priest (1st)"},
      {2, 16, 0, "Priest (9th)"}, {2, 17, 1, "Curate (1st)"},   {3, 40, 1, "Guildsmaster"},
      {4, 1, 1, "Runner (1st)"},  {4, 40, 1, "Ranger Lord"},    {5, 11, 1, "Protector-1"},
      {5, 18, 1, "Protector-8"},  {5, 19, 1, "Defender-1"},     {5, 40, 0, "High Lord"},
      {1, 0, 1, "Babe in arms"},  {1, 41, 1, "**KING**"},       {1, 41, 0, "**QUEEN**"},
      {1, 500, 0, "**QUEEN**"},
  };
  // clang-format on
  for (const auto& c : cases) {
    player.record.class_index = c.class_index;
    player.record.level = c.level;
    player.record.is_male = c.male;
    EXPECT_STREQ(character_title(), c.title) << int{c.class_index} << " at " << c.level;
  }
}

// The word follows value / step, truncated toward zero: -11 / 12 is 0 and still Bad, while -12 /
// 12 is -1 and Very Bad. At the upper end 107 / 12 = 8 is Excellent and 108 / 12 = 9 is Superb, as
// are larger quotients.
TEST_F(StatusTest, AbilityWords) {
  const struct {
    int32_t value;
    int32_t step;
    const char* word;
  // clang-format off
  } cases[] = {
      {-12, 12, "Very Bad"}, {-11, 12, "Bad"},      {0, 12, "Bad"},        {23, 12, "Bad"},
      {24, 12, "Poor"},      {36, 12, "Fair"},      {59, 12, "Fair"},      {60, 12, "Good"},
      {72, 12, "Very Good"}, {84, 12, "Excellent"}, {107, 12, "Excellent"}, {108, 12, "Superb"},
      {-1, 1, "Very Bad"},   {9, 1, "Superb"},      {1000, 6, "Superb"},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_STREQ(rate_ability(c.value, c.step), c.word) << c.value << "/" << c.step;
}

TEST_F(StatusTest, StatusColumnOfAMadeCharacter) {
  player.record.race_index = 5;   // Dwarf
  player.record.class_index = 2;  // Priest
  player.record.level = 8;
  const uint8_t stats[STAT_COUNT] = {45, 118, 18, 19, 3, 117};
  std::memcpy(player.stat_use, stats, sizeof player.stat_use);
  player.record.experience = 1234;
  player.record.mana = 7;
  player.record.max_hp = 120;
  player.record.hp = -3;
  player.record.shown_armour_class = 15;
  player.record.gold = 987654;
  put_text("XXXXXXXXXXXXXXXX", 2, 0);

  draw_status_display();
  EXPECT_EQ(row(2), "Dwarf        XXX");  // the field is blanked 13 wide first
  EXPECT_EQ(row(3), "Priest");
  EXPECT_EQ(row(4), "Priest (1st)");
  EXPECT_EQ(row(6), "STR :  18/27");
  EXPECT_EQ(row(7), "INT : 18/100");
  EXPECT_EQ(row(8), "WIS :     18");
  EXPECT_EQ(row(9), "DEX :  18/01");
  EXPECT_EQ(row(10), "CON :      3");
  EXPECT_EQ(row(11), "CHR :  18/99");
  EXPECT_EQ(row(13), "LEV :      8");
  EXPECT_EQ(row(14), "EXP :   1234");
  EXPECT_EQ(row(15), "MANA:      7");
  EXPECT_EQ(row(16), "MHP :    120");
  EXPECT_EQ(row(17), "CHP :     -3");
  EXPECT_EQ(row(19), "AC  :     15");
  EXPECT_EQ(row(20), "GOLD: 987654");
  EXPECT_EQ(row(22), "");

  // Updates write the value only.
  blank_screen();
  // The labels were wiped and must stay away. The three calls write right-aligned into columns 6
  // to 11, so the 9 lands in column 11.
  player.record.level = 9;
  draw_level();
  draw_gold();
  draw_hp();
  EXPECT_EQ(row(13), std::string(11, ' ') + "9");
  EXPECT_EQ(row(20), std::string(6, ' ') + "987654");
  EXPECT_EQ(row(17), std::string(10, ' ') + "-3");
}

// The rows run in order of precedence: wizard mode, having been a wizard, resurrected, duplicate,
// winner. The winner's word therefore needs all the no-score flags here to be clear. Wizard mode
// without NO_SCORE_WIZARD draws nothing.
TEST_F(StatusTest, WizardAndWinnerIndicator) {
  const struct {
    int16_t flags;
    int16_t wizard;
    int16_t winner;
    const char* shown;
  } cases[] = {
      {NO_SCORE_WIZARD, 1, 0, "Is wizard"},
      {NO_SCORE_WIZARD, 0, 1, "Was wizard"},
      {NO_SCORE_WIZARD | NO_SCORE_RESURRECTED, 0, 0, "Was wizard"},
      {NO_SCORE_RESURRECTED | NO_SCORE_DUPLICATE, 0, 1, "Resurrected"},
      {NO_SCORE_DUPLICATE, 0, 1, "Duplicate"},
      {0, 0, 1, "*Winner*"},
      {0, 1, 0, "unchanged"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("row " + std::to_string(&c - &cases[0]));
    player.no_score_flags = c.flags;
    player.wizard_mode = c.wizard;
    game.winner_flag = c.winner;
    blank_screen();
    put_text("unchanged", 22, 0);
    // Where a word is expected the marker is erased first, since leftover letters would spoil the
    // comparison. In the last case it must survive, which proves that nothing was written.
    if (std::strcmp(c.shown, "unchanged") != 0) erase_line(22);
    draw_winner_indicator();
    EXPECT_EQ(row(22), c.shown);
  }
}

// Each field has a fixed column and width on row 23. Weak wins over Hungry and is padded to the
// same six cells, so changing between them leaves no tail.
TEST_F(StatusTest, ConditionWords) {
  const struct {
    uint32_t bit;
    void (*draw)();
    int col;
    const char* word;
  // clang-format off
  } cases[] = {
      {STATUS_HUNGRY, draw_hunger, 0, "Hungry"},  {STATUS_WEAK, draw_hunger, 0, "Weak  "},
      {STATUS_HUNGRY | STATUS_WEAK, draw_hunger, 0, "Weak  "},
      {STATUS_BLIND, draw_blindness, 7, "Blind"},  {STATUS_CONFUSED, draw_confusion, 13, "Confused"},
      {STATUS_AFRAID, draw_fear, 22, "Afraid"},    {STATUS_POISONED, draw_poison, 29, "Poisoned"},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE("row " + std::to_string(&c - &cases[0]));
    const int width = static_cast<int>(std::strlen(c.word));
    put_text(std::string(78, 'X').c_str(), 23, 0);
    player.condition.status = c.bit;
    c.draw();
    EXPECT_EQ(cells(23, c.col, width + 1), std::string(c.word) + "X") << c.word;
    player.condition.status = 0;
    c.draw();
    EXPECT_EQ(cells(23, c.col, width + 1), std::string(static_cast<std::size_t>(width), ' ') + "X") << c.word;
    if (c.col > 0) {
      EXPECT_EQ(cells(23, c.col - 1, 1), "X");
    }
  }
}

// Paralysis comes first, then resting, a repeat count, and searching. A paralysis count of 1
// already shows as blank, and a negative rest count shows as *. STATUS_REDRAW_REPEAT ends up set
// while the field shows a repeat, even if show_counts hides the number. It is cleared otherwise,
// which the last row checks by starting with it set.
TEST_F(StatusTest, StateIndicatorFillsItsField) {
  const struct {
    int16_t paralysis;
    uint32_t status;
    int16_t rest;
    int16_t repeat;
    int16_t show_counts;
    const char* field;
    bool repeat_bit;
  } cases[] = {
      {2, 0, 0, 0, 1, "Paralysed ", false},
      {2, STATUS_RESTING, 5, 3, 1, "Paralysed ", false},
      {1, 0, 0, 0, 1, "          ", false},
      {0, STATUS_RESTING, -1, 0, 1, "Rest *    ", false},
      {0, STATUS_RESTING, 25, 0, 1, "Rest 25   ", false},
      {0, STATUS_RESTING, 25, 0, 0, "Rest      ", false},
      {0, STATUS_RESTING, 32766, 0, 1, "Rest 32766", false},
      {0, STATUS_RESTING | STATUS_SEARCHING, 5, 4, 1, "Rest 5    ", false},
      {0, 0, 0, 12, 1, "Repeat 12 ", true},
      {0, 0, 0, 12, 0, "Repeat    ", true},
      {0, 0, 0, 999, 1, "Repeat 999", true},
      {0, STATUS_SEARCHING, 0, 12, 1, "Search 12 ", true},
      {0, STATUS_SEARCHING, 0, 12, 0, "Search    ", true},
      {0, STATUS_SEARCHING, 0, 0, 1, "Searching ", false},
      {0, STATUS_REDRAW_REPEAT, 0, 0, 1, "          ", false},
  };
  for (const auto& c : cases) {
    put_text(std::string(78, 'X').c_str(), 23, 0);
    player.condition.paralysis_count = c.paralysis;
    player.condition.status = c.status;
    player.condition.rest_count = c.rest;
    term.repeat_count = c.repeat;
    opt.show_counts = c.show_counts;
    draw_state();
    // Columns 38 to 47 are the field. One X on each side is read along with them to catch a write
    // that is too wide.
    EXPECT_EQ(cells(23, 37, 12), std::string("X") + c.field + "X") << c.field;
    EXPECT_EQ((player.condition.status & STATUS_REDRAW_REPEAT) != 0, c.repeat_bit) << c.field;
  }
}

TEST_F(StatusTest, ShorterStateWordLeavesNoTail) {
  // With counts hidden, Rest covers four of the nine letters of Searching, so the padding to ten
  // cells has to wipe the other five.
  opt.show_counts = 0;
  player.condition.status = STATUS_SEARCHING;
  draw_state();
  EXPECT_EQ(cells(23, 38, 10), "Searching ");
  player.condition.status = STATUS_RESTING;
  player.condition.rest_count = 10;
  draw_state();
  EXPECT_EQ(cells(23, 38, 10), "Rest      ");
}

// The word depends on speed_adjust, less one while searching: 2 or more is Very Slow, 1 Slow, 0
// blank, -1 Fast, -2 or less Very Fast. So 1 with searching counts as 0 and shows blank, and 0
// with searching counts as -1 and shows Fast.
TEST_F(StatusTest, SpeedIndicator) {
  const struct {
    int16_t speed;
    uint32_t status;
    const char* word;
  // clang-format off
  } cases[] = {
      {5, 0, "Very Slow"},  {2, 0, "Very Slow"}, {1, 0, "Slow     "}, {0, 0, "         "},
      {-1, 0, "Fast     "}, {-2, 0, "Very Fast"}, {-9, 0, "Very Fast"},
      // Searching's own slowdown of one is not shown.
      {1, STATUS_SEARCHING, "         "}, {0, STATUS_SEARCHING, "Fast     "},
      {2, STATUS_SEARCHING, "Slow     "}, {3, STATUS_SEARCHING, "Very Slow"},
  };
  // clang-format on
  for (const auto& c : cases) {
    put_text(std::string(78, 'X').c_str(), 23, 0);
    player.condition.speed_adjust = c.speed;
    player.condition.status = c.status;
    draw_speed();
    EXPECT_EQ(cells(23, 48, 11), std::string("X") + c.word + "X") << c.speed;
  }
}

TEST_F(StatusTest, StudyAndDepth) {
  player.condition.new_spells = 2;
  player.condition.status = STATUS_REDRAW_STUDY;
  draw_study();
  EXPECT_EQ(cells(23, 59, 5), "Study");
  EXPECT_EQ(player.condition.status & STATUS_REDRAW_STUDY, 0u);
  player.condition.new_spells = 0;
  draw_study();
  EXPECT_EQ(cells(23, 59, 5), "     ");

  put_text("Study", 23, 59);
  player.dungeon_level = 30;
  draw_depth();
  EXPECT_EQ(row(23), placed({{59, "Study"}, {65, "1500 feet"}}));
  // Going from 1500 feet to 50 feet shortens the text, so the old tail has to be blanked. Each
  // dungeon level counts as 50 feet.
  player.dungeon_level = 1;
  draw_depth();
  EXPECT_EQ(row(23), placed({{59, "Study"}, {65, "50 feet"}}));
  player.dungeon_level = 3;
  draw_depth();
  EXPECT_EQ(row(23), placed({{59, "Study"}, {65, "150 feet"}}));
  player.dungeon_level = 0;
  draw_depth();
  EXPECT_EQ(row(23), placed({{59, "Study"}, {65, "Town level"}}));
}

TEST_F(StatusTest, FullDisplayDrawsOnlyTheConditionsInForce) {
  player.record.level = 1;
  put_text(std::string(78, 'X').c_str(), 23, 0);
  draw_status_display();
  // Only the study field is always drawn.
  EXPECT_EQ(row(23), std::string(59, 'X') + "     " + std::string(14, 'X'));

  // Searching alone: the state shows, the speed (0 once searching is
  // taken off) does not.
  put_text(std::string(78, 'X').c_str(), 23, 0);
  player.condition.status = STATUS_SEARCHING | STATUS_BLIND;
  player.condition.speed_adjust = 1;
  draw_status_display();
  EXPECT_EQ(cells(23, 0, 7), "XXXXXXX");
  EXPECT_EQ(cells(23, 7, 5), "Blind");
  EXPECT_EQ(cells(23, 38, 10), "Searching ");
  EXPECT_EQ(cells(23, 49, 9), "XXXXXXXXX");

  // Hasted while searching.
  player.condition.speed_adjust = 0;
  draw_status_display();
  EXPECT_EQ(cells(23, 49, 9), "Fast     ");
}

// A Dwarf Priest of level 5 with drained strength, its values chosen so the
// ability words can be worked out by hand.
class StatusScreenTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // Without this flag the character screen draws its labels but no values.
    game.character_ready = 1;
    std::strcpy(player.record.name, "Thorin Oakenshield");
    player.record.race_index = 5;
    player.record.class_index = 2;
    player.record.is_male = 1;
    player.record.age = 50;
    player.record.height = 48;
    player.record.weight = 150;
    player.record.social_class = 45;
    const uint8_t stats[STAT_COUNT] = {45, 10, 16, 18, 17, 8};
    std::memcpy(player.stat_use, stats, sizeof player.stat_use);
    std::memcpy(player.stat_cur, stats, sizeof player.stat_cur);
    std::memcpy(player.stat_max, stats, sizeof player.stat_max);
    // A maximum above the current 45 makes the screen add a second figure, 60 - 18 = 42, shown as
    // 18/42. The other statistics equal their maximum and show one figure.
    player.stat_max[STAT_STR] = 60;
    player.record.shown_to_hit = 3;
    player.record.shown_to_damage = -1;
    player.record.shown_to_ac = 2;
    player.record.shown_armour_class = 12;
    player.record.level = 5;
    player.record.experience = 150;
    player.record.max_experience = 200;
    // Level 5 needs 100 at factor 100, so factor 140 makes the Exp to Adv. figure 140.
    player.record.exp_factor = 140;
    player.record.gold = 321;
    player.record.max_hp = 40;
    player.record.hp = 33;
    player.record.max_mana = 6;
    player.record.mana = 4;
    player.record.fight_skill = 63;
    player.record.shoot_skill = 35;
    player.record.to_hit_bonus = 1;
    player.record.save_skill = 39;
    player.record.stealth = 1;
    player.record.disarm_skill = 27;
    player.record.search_frequency = 32;
    player.record.search_skill = 23;
    // Shown as 50 feet, ten for each point.
    player.condition.infravision = 5;
  }
};

TEST_F(StatusScreenTest, WholeScreen) {
  put_text("left from before", 0, 0);
  show_character_screen();
  EXPECT_EQ(row(0), "");
  EXPECT_EQ(row(2), placed({{1, "Name        :"}, {15, "Thorin Oakenshield"}, {38, "Age          :     50"},
                            {61, "STR : "}, {66, " 18/27"}, {73, " 18/42"}}));
  EXPECT_EQ(row(3), placed({{1, "Race        :"}, {15, "Dwarf"}, {38, "Height       :     48"}, {61, "INT : "},
                            {66, "    10"}}));
  EXPECT_EQ(row(4), placed({{1, "Sex         :"}, {15, "Male"}, {38, "Weight       :    150"}, {61, "WIS : "},
                            {66, "    16"}}));
  EXPECT_EQ(row(5), placed({{1, "Class       :"}, {15, "Priest"}, {38, "Social Class :     45"}, {61, "DEX : "},
                            {66, "    18"}}));
  // Six statistics need rows 2 to 7, two more than the personal details beside them, so these two
  // rows hold a statistic alone.
  EXPECT_EQ(row(6), placed({{61, "CON : "}, {66, "    17"}}));
  EXPECT_EQ(row(7), placed({{61, "CHR : "}, {66, "     8"}}));
  EXPECT_EQ(row(8), "");
  EXPECT_EQ(row(9), placed({{1, "+ To Hit    :      3"}, {29, "Level      :      5"},
                            {52, "Max Hit Points :     40"}}));
  EXPECT_EQ(row(10), placed({{1, "+ To Damage :     -1"}, {29, "Experience :    150"},
                             {52, "Cur Hit Points :     33"}}));
  EXPECT_EQ(row(11), placed({{1, "+ To AC     :      2"}, {29, "Max Exp    :    200"},
                             {52, "Max Mana       :      6"}}));
  EXPECT_EQ(row(12), placed({{1, "  Total AC  :     12"}, {29, "Exp to Adv.:    140"},
                             {52, "Cur Mana       :      4"}}));
  EXPECT_EQ(row(13), placed({{29, "Gold       :    321"}}));
  EXPECT_EQ(row(14), "");
  EXPECT_EQ(row(15), placed({{25, "(Miscellaneous Abilities)"}}));
  // Fighting 63 + 3 + 2 x 5 = 76: 6. Stealth 1 + 1: 2. Perception 40 - 32: 2.
  EXPECT_EQ(row(16), placed({{1, "Fighting    :"}, {15, "Very Good"}, {28, "Stealth     :"}, {42, "Poor"},
                             {55, "Perception  :"}, {69, "Poor"}}));
  // Bows 35 + 3 + 10 = 48: 4. Disarming 2 x 4 + 27 + 1 + 3 x 5 / 3 = 41: 5.
  // Searching 23: 3.
  EXPECT_EQ(row(17), placed({{1, "Bows/Throw  :"}, {15, "Fair"}, {28, "Disarming   :"}, {42, "Good"},
                             {55, "Searching   :"}, {69, "Fair"}}));
  // Saving 2 + 39 + 3 x 5 / 3 = 46: 7. Device 1 + 39 + 4 x 5 / 3 = 46: 7.
  EXPECT_EQ(row(18), placed({{1, "Saving Throw:"}, {15, "Excellent"}, {28, "Magic Device:"}, {42, "Excellent"},
                             {55, "Infra-Vision:"}, {69, "50 feet"}}));
  for (int r = 19; r < SCREEN_ROWS; ++r) EXPECT_EQ(row(r), "") << r;
}

// The level is held within 1 to 40 for the lookup: 0 gives level 1's figure and 41 gives level
// 40's. Level 39 with factor 165 is 5000000 x 165 / 100 = 8250000.
TEST_F(StatusScreenTest, ExpToAdvanceStaysInTheTable) {
  const struct {
    uint16_t level;
    uint8_t factor;
    const char* shown;
  // clang-format off
  } cases[] = {
      {1, 100, "Exp to Adv.:     10"},        {40, 100, "Exp to Adv.: 10000000"},
      {41, 100, "Exp to Adv.: 10000000"},     {0, 100, "Exp to Adv.:     10"},
      {39, 165, "Exp to Adv.: 8250000"},
  };
  // clang-format on
  for (const auto& c : cases) {
    player.record.level = c.level;
    player.record.exp_factor = c.factor;
    erase_line(12);
    draw_character_numbers();
    // A number has six columns after a blank and runs on to the right when longer, so 21 cells are
    // read to fit 10000000. Just the length of the expected text is compared.
    EXPECT_EQ(cells(12, 29, 21).substr(0, std::strlen(c.shown)), c.shown) << c.level;
  }
}

TEST_F(StatusScreenTest, BeforeACharacterExistsOnlyLabels) {
  game.character_ready = 0;
  show_character_screen();
  // The item at column 37 stretches the expected text to 38 cells, the whole width before the next
  // label, so a race name at column 15 would show up as a difference.
  EXPECT_EQ(row(3).substr(0, 38), placed({{1, "Race        :"}, {37, " "}}));
  EXPECT_EQ(cells(2, 14, 24), std::string(24, ' '));
}

TEST_F(StatusScreenTest, BackgroundLines) {
  std::strcpy(player.record.history[0], "First line.");
  std::strcpy(player.record.history[1], std::string(60, 'y').c_str());
  // history[2] and history[3] are empty and belong to rows 17 and 18. The junk shows that the row
  // of an empty line is still wiped.
  put_text("junk on row eighteen", 18, 0);
  draw_character_background();
  EXPECT_EQ(row(14), placed({{27, "Character Background"}}));
  EXPECT_EQ(row(15), placed({{10, "First line."}}));
  EXPECT_EQ(row(16), std::string(10, ' ') + std::string(60, 'y'));
  EXPECT_EQ(row(17), "");
  EXPECT_EQ(row(18), "");
}

// The screen each time the character screen waits for a key.
std::vector<std::string> waits;
// The cursor position at each wait, kept index for index with waits.
std::vector<std::pair<int, int>> cursors;
// Runs through the key hook when a key is awaited, before that key is acted on, so waits[i] is the
// screen that was up when key i of the input was taken.
void note_wait() {
  waits.push_back(headless_screen_text());
  int r, c;
  console_cursor(r, c);
  cursors.push_back({r, c});
}

std::string waited_row(std::size_t i, int r) {
  // Each row in the saved text is SCREEN_COLS characters and one separator, hence the + 1.
  // Trailing blanks are cut so that the result compares like that of row().
  std::string line = waits[i].substr(static_cast<std::size_t>(r) * (SCREEN_COLS + 1), SCREEN_COLS);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

class StatusReviewTest : public StatusScreenTest {
 protected:
  // Clears the recordings first, because they are shared by the whole file and one test calls this
  // several times. The key queue must be empty at the end: leftover keys mean that the review
  // returned too early.
  void review(const std::string& keys) {
    waits.clear();
    cursors.clear();
    headless_set_keys(keys);
    headless_set_key_hook(note_wait);
    review_character();
    headless_set_key_hook(nullptr);
    EXPECT_EQ(headless_keys_left(), 0u) << "keys left after " << keys;
  }
  // The hook is global, so it is taken off here too in case a test ended inside review.
  void TearDown() override {
    headless_set_key_hook(nullptr);
    StatusScreenTest::TearDown();
  }
};

const char* const REVIEW_PROMPT = "  <f>ile character description. <c>hange character name.";

TEST_F(StatusReviewTest, FinishingKeys) {
  for (const std::string& key : {std::string("\r"), std::string("\n"), ESC, std::string(" ")}) {
    review(key);
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_EQ(waited_row(0, 21), REVIEW_PROMPT);
    EXPECT_EQ(waited_row(0, 2).substr(0, 33), " Name        : Thorin Oakenshield");
  }
  // Neither x nor q is a command here: each rings and the prompt waits again, which gives three
  // waits with the ESC. The bell count is compared as a difference so that rings from the reviews
  // above do not matter.
  int bells = headless_bell_count();
  review("xq" + ESC);
  EXPECT_EQ(headless_bell_count() - bells, 2);
  ASSERT_EQ(waits.size(), 3u);
  EXPECT_EQ(waited_row(2, 21), REVIEW_PROMPT);
}

TEST_F(StatusReviewTest, ChangingTheName) {
  review("cZed\r");
  EXPECT_STREQ(player.record.name, "Zed");
  // waits[0] is the prompt that took the c, and waits[1] is the wait for Z, the first letter of
  // the name.
  EXPECT_EQ(waited_row(1, 21), "  Enter your player's name  [press <RETURN> when finished]");
  // The two blanks after Zed show that the longer old name was wiped.
  EXPECT_EQ(row(2).substr(0, 20), " Name        : Zed  ");
}

TEST_F(StatusReviewTest, FilePromptAsksAgainUntilWritten) {
  // An empty name, then a file that cannot be made: both go back to the
  // prompt; the failure is reported on the message line.
  review("f\rf/nonexistent/out\r ");
  EXPECT_EQ(waited_row(1, 0), "File name:");
  EXPECT_EQ(cursors[1], std::make_pair(0, 10));
  EXPECT_EQ(waited_row(2, 21), REVIEW_PROMPT);
  EXPECT_EQ(waited_row(3, 0), "File name:");
  // Three waits take f, the empty name's return and the second f. The path of 16 characters and
  // its return take 17, and the last wait is for the space that ends the review. That makes 21, so
  // index 20 is the prompt after the failure.
  EXPECT_EQ(waits.size(), 3u + 17u + 1u);
  EXPECT_EQ(waited_row(20, 21), REVIEW_PROMPT);
  EXPECT_EQ(waited_row(20, 0).substr(0, 33), "Can't open file /nonexistent/out:");
  EXPECT_EQ(headless_bell_count(), 0);
}

TEST_F(StatusReviewTest, FilingWritesTheSheet) {
  scratch_dir dir;
  std::string path = dir.path() + "/sheet.txt";
  review("f" + path + "\r");
  EXPECT_TRUE(dir.exists("sheet.txt"));
  // Looking for the name inside tells a written sheet from an empty file.
  EXPECT_NE(dir.read("sheet.txt").find("Thorin Oakenshield"), std::string::npos);
}

}  // namespace
