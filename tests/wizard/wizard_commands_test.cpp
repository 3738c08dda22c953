/*
 * Drives the wizard commands through perform_command with all their answers queued beforehand,
 * then checks the player, the floor, the monster list or the screen. The character editor and the
 * item form ask a fixed series of questions, so each test builds its key string in exactly that
 * order, and one answer too many or too few would shift all the later ones. Unread keys, bells and
 * the top row show where a form stopped or asked again. Every command is also expected to leave
 * the turn free.
 */
#include "wizard/character_edit.h"
#include "wizard/item_create.h"
#include "wizard/level_light.h"

#include <gtest/gtest.h>

#include <string>

#include "actions/moving.h"
#include "objects/inventory.h"
#include "player/command_table.h"
#include "player/status.h"
#include "player/turn.h"
#include "player/turn_fixture.h"
#include "world/floor_list.h"

namespace {

// Keeps the low five bits, as a terminal does for a control key: 'E' is 0x45 and becomes 5.
constexpr uint8_t ctrl(char c) { return static_cast<uint8_t>(c & 0x1F); }

// A field answer: the text typed and the Return that ends it.
std::string a(const std::string& text) { return text + "\r"; }

// Adds wizard mode to the level of TurnLevelTest and sets the no-score flag along with it, so that
// each command starts from a character who is already a wizard.
class WizardTest : public TurnLevelTest {
 protected:
  void SetUp() override {
    TurnLevelTest::SetUp();
    player.wizard_mode = 1;
    player.no_score_flags = NO_SCORE_WIZARD;
  }

  // Runs one wizard command key with the keys typed into it.
  void command(uint8_t key, const std::string& keys) {
    // Cleared before the keys are queued, so that a message left from an earlier command does not
    // count as unread when this one begins.
    term.message_pending = 0;
    headless_set_keys(keys);
    perform_command(key);
    EXPECT_EQ(turn.free_turn, 1) << "wizard commands take no time";
    // Reset after the check, so that the next command in the same test has to set it again and
    // cannot pass on the old value.
    turn.free_turn = 0;
  }
};

// Answers to every question of the character editor but the speed, which
// ends on the first key that is neither + nor -.
std::string editor_answers(const std::string& stats, const std::string& hp, const std::string& mana,
                           const std::string& gold, const std::string& skills, const std::string& weight) {
  // stats and skills must arrive with a Return after each of their six answers, while the single
  // fields get theirs here. The order is the order of the questions.
  return stats + a(hp) + a(mana) + a(gold) + skills + a(weight);
}

std::string six(const std::string& text) {
  std::string out;
  for (int i = 0; i < 6; ++i) out += a(text);
  return out;
}

}  // namespace

TEST_F(WizardTest, EditedCharacterShowsOnTheCharacterScreen) {
  // Starting with the current value below the maximum lets the test see that an accepted answer
  // sets both.
  player.stat_cur[STAT_STR] = 8;  // drained below its maximum of 10
  // The six statistics are asked as strength, intelligence, wisdom, dexterity, constitution and
  // charisma. 3 and 118 are accepted, while 2 and 119 leave the old 10 in place, and so does the 0
  // read from an empty answer. The keys after the weight belong to the speed: two plus signs and a
  // minus give -2 + 1 = -1, and the x ends the question.
  command(ctrl('E'), editor_answers(a("18") + a("119") + a("") + a("3") + a("118") + a("2"), "250", "40", "12345",
                                    a("55") + a("7") + a("60") + a("101") + a("70") + a("80"), "180") +
                         "++-x");
  EXPECT_EQ(player.stat_max[STAT_STR], 18);
  EXPECT_EQ(player.stat_cur[STAT_STR], 18);
  EXPECT_EQ(player.stat_max[STAT_INT], 10) << "119 is out of range";
  EXPECT_EQ(player.stat_max[STAT_WIS], 10) << "an empty answer reads 0";
  EXPECT_EQ(player.stat_max[STAT_DEX], 3);
  EXPECT_EQ(player.stat_max[STAT_CON], 118);
  EXPECT_EQ(player.stat_max[STAT_CHR], 10) << "2 is out of range";
  EXPECT_EQ(player.record.max_hp, 250);
  EXPECT_EQ(player.record.hp, 250);
  EXPECT_EQ(player.record.max_mana, 40);
  EXPECT_EQ(player.record.gold, 12345);
  EXPECT_EQ(player.record.search_skill, 55);
  EXPECT_EQ(player.record.stealth, 7);
  EXPECT_EQ(player.record.disarm_skill, 60);
  EXPECT_EQ(player.record.save_skill, 0) << "a save above 100 is ignored";
  EXPECT_EQ(player.record.fight_skill, 70);
  EXPECT_EQ(player.record.shoot_skill, 80);
  EXPECT_EQ(player.record.weight, 180);
  EXPECT_EQ(player.condition.speed_adjust, -1) << "two faster, one slower";
  EXPECT_EQ(headless_keys_left(), 0u);

  show_character_screen();
  EXPECT_NE(row(2).find("STR :    18"), std::string::npos) << row(2);
  EXPECT_NE(row(5).find("DEX :     3"), std::string::npos) << row(5);
  // A statistic above 18 is shown as 18 and the excess after a slash, so 118 appears as 18/100.
  EXPECT_NE(row(6).find("CON :18/100"), std::string::npos) << row(6);
  EXPECT_NE(row(4).find("Weight       :    180"), std::string::npos) << row(4);
  EXPECT_NE(row(13).find("Gold       :  12345"), std::string::npos) << row(13);
  EXPECT_NE(row(9).find("Max Hit Points :    250"), std::string::npos) << row(9);
  EXPECT_NE(row(11).find("Max Mana       :     40"), std::string::npos) << row(11);
}

TEST_F(WizardTest, EditorRefusesAnswersOutsideTheirFields) {
  // Values that differ from the refused answers, so that a field overwritten by one of them shows
  // up below.
  player.record.max_hp = player.record.hp = 20;
  player.record.gold = 77;
  player.record.stealth = 2;
  player.record.weight = 150;
  const struct {
    const char* what;
    std::string keys;
  } cases[] = {
      // Five digits past the field: never wrapped into a small number.
      {"hit points 40000", six("") + a("40000") + "\x1b"},
      {"hit points 0", six("") + a("0") + "\x1b"},
      {"hit points -5", six("") + a("-5") + "\x1b"},
      {"mana 99999", six("") + a("") + a("99999") + "\x1b"},
      {"mana -1", six("") + a("") + a("-1") + "\x1b"},
      {"gold -1", six("") + a("") + a("") + a("-1") + "\x1b"},
      {"stealth 19", six("") + a("") + a("") + a("") + a("") + a("19") + "\x1b"},
      {"stealth -2", six("") + a("") + a("") + a("") + a("") + a("-2") + "\x1b"},
      {"empty answers", editor_answers(six(""), "", "", "", six(""), "") + "x"},
  };
  // The empty answers in front of each tested one step over the earlier fields: for stealth, the
  // six statistics, then hit points, mana, gold and the first skill. The ESC after it leaves the
  // editor at the next question. Since every case must change nothing, the cases can share one
  // player.
  for (const auto& c : cases) {
    command(ctrl('E'), c.keys);
    EXPECT_EQ(player.record.max_hp, 20) << c.what;
    EXPECT_EQ(player.record.hp, 20) << c.what;
    EXPECT_EQ(player.record.max_mana, 0) << c.what;
    EXPECT_EQ(player.record.gold, 77) << c.what;
    EXPECT_EQ(player.record.stealth, 2) << c.what;
    EXPECT_EQ(player.record.weight, 150) << c.what;
    // A count of 0 shows that the editor went on past the refused answer and took the closing key
    // as well.
    EXPECT_EQ(headless_keys_left(), 0u) << c.what;
  }
  // ESC at the first question ends the editor there.
  command(ctrl('E'), "\x1b" + a("5"));
  // The 5 and its Return stay in the queue, as no second question read them.
  EXPECT_EQ(headless_keys_left(), 2u);
}

TEST_F(WizardTest, CreatedItemLiesUnderThePlayerAndGoesIntoThePack) {
  // Something already lies there: it is replaced.
  constexpr uint16_t RATION = 21;
  // A ration in the player's cell takes a floor record first, so the count of records below can
  // tell a replacement from an addition.
  place_object(START_ROW, START_COL, RATION);
  // After the opening space come category 23, the symbol, sub-kind 3, weight 12, count 1, dice 1
  // and 4, to-hit 5 and to-dam 7. Four zeros follow, the last of them for the flags, then cost 100
  // and level 4.
  const std::string form = std::string(" ") + a("23") + a("|") + a("3") + a("12") + a("1") + a("1") + a("4") +
                           a("5") + a("7") + a("0") + a("0") + a("0") + a("0") + a("100") + a("4");
  command('@', form + "y");
  EXPECT_EQ(row(0), "Allocated.");
  // object_top is one past the last record in use and the first record is slot 1, so 2 means a
  // single object on the floor.
  EXPECT_EQ(lists.object_top, 2) << "the ration was deleted, the item took its place";
  const item_record& made = lists.floor_item_list[cave.grid[START_ROW][START_COL].object_slot];
  EXPECT_EQ(made.category, CAT_SWORD);
  EXPECT_EQ(made.sub_kind, 3);
  EXPECT_EQ(made.symbol, '|');
  EXPECT_EQ(made.to_hit, 5);
  EXPECT_EQ(made.to_dam, 7);
  EXPECT_EQ(made.cost, 100);
  EXPECT_EQ(made.level, 4);
  EXPECT_EQ(made.ident, IDENT_KNOWN | IDENT_STORE);
  EXPECT_STREQ(made.inscription, "wizard item");

  // Step off and back on: the item is picked up.
  headless_set_keys("");
  move_player(6, false);
  move_player(4, true);
  // Stops the test when nothing was picked up, since the lines below read the first pack slot.
  ASSERT_EQ(pack.count, 1);
  EXPECT_EQ(pack.inventory[0].category, CAT_SWORD);
  EXPECT_EQ(pack.inventory[0].damage_dice[0], 1);
  EXPECT_EQ(pack.inventory[0].damage_dice[1], 4);
  EXPECT_NE(row(0).find("You have a Dagger (Stiletto) (1d4) "), std::string::npos) << row(0);
  EXPECT_NE(row(0).find(" {wizard item}. (a)"), std::string::npos) << row(0);
}

TEST_F(WizardTest, ItemFormAsksAgainForWhatNoObjectCouldBe) {
  // Category 99 and sub-kind 200 of a sword name nothing; a weight past
  // its field and a count of 0 are refused; each is asked again.
  const std::string form = std::string(" ") + a("99") + a("x") + a("0") + a("23") + a("|") + a("200") + a("23") +
                           a("|") + a("3") + a("40000") + a("12") + a("0") + a("300") + a("2") + a("1") + a("4") +
                           a("0") + a("0") + a("0") + a("0") + a("70000") + a("0") + a("-1") + a("0") + a("0") +
                           a("256") + a("0");
  // The bell count runs on from earlier commands, so only the difference is compared.
  const int bells = headless_bell_count();
  command('@', form + "y");
  EXPECT_EQ(row(0), "Allocated.");
  // One bell for each refusal: the category 99 form, sub-kind 200, weight 40000, counts 0 and 300,
  // 70000 just before the flags, -1 for the flags and 256 for the level. Each bad answer is
  // followed by a good one, so the form still reaches its end.
  EXPECT_EQ(headless_bell_count() - bells, 8);
  const item_record& made = lists.floor_item_list[cave.grid[START_ROW][START_COL].object_slot];
  EXPECT_EQ(made.sub_kind, 3);
  EXPECT_EQ(made.weight, 12);
  EXPECT_EQ(made.count, 2);
  EXPECT_EQ(made.special, 0);
  EXPECT_EQ(made.flags, 0u);
  EXPECT_EQ(made.level, 0);

  // ESC anywhere in the form leaves nothing; "n" at the end neither.
  command('@', std::string(" ") + a("23") + "\x1b");
  command('@', form + "n");
  EXPECT_EQ(row(0), "Aborted.");
  // Still 2, as after the first form: the item made there remains and neither of the two
  // broken-off forms added another.
  EXPECT_EQ(lists.object_top, 2);
}

TEST_F(WizardTest, ItemFormReadsEachAnswerAtItsColumn) {
  // The answers of a whole form, in the order asked; the one at index
  // stops with ESC after "12", leaving the question on the top line.
  const std::string answers[] = {"23", "|", "3", "12", "1", "1", "4", "5", "7", "0", "0", "0", "0", "100", "4"};
  const struct {
    int index;
    const char* top_line;
  // clang-format off
  } cases[] = {
      {5, "Damage (dice): 12"},
      {6, "Damage (sides): 12"},
      {12, "Flags (In HEX): 12"},
      {13, "Cost : 12"},
      {14, "Level :   12"},
  };
  // clang-format on
  for (const auto& c : cases) {
    std::string keys = " ";
    // Gives the answers before the tested question. For index 5 these are 23, |, 3, 12 and 1, so
    // the next question is the number of dice.
    for (int i = 0; i < c.index; ++i) keys += a(answers[i]);
    // No Return follows the 12, so the question and the typed digits are still on the top row when
    // the ESC ends the form.
    command('@', keys + "12\x1b");
    EXPECT_EQ(row(0), c.top_line);
    EXPECT_EQ(headless_keys_left(), 0u);
  }
}

TEST_F(WizardTest, LevelLightStaysOnTheLevel) {
  // Floor along the level's edge: its 3 x 3 blocks reach past the grid.
  for (int x = 0; x < cave.level_cols; ++x) cave.grid[0][x].feature = FEAT_DARK_FLOOR;
  for (int y = 0; y < cave.level_rows; ++y) cave.grid[y][cave.level_cols - 1].feature = FEAT_DARK_FLOOR;
  // Marked as remembered beforehand, so that the second use of the command has something to forget
  // in this cell.
  cave.grid[HALL_TOP][HALL_LEFT].flags |= CELL_REMEMBERED;
  // Only the feature of this copy is compared later. The cell lies next to the floor at row 0,
  // column 0, so its light may rightly change, but what it is made of may not.
  const cave_cell beyond = cave.grid[1][0];

  command('*', "");
  EXPECT_TRUE(cave.grid[0][0].flags & CELL_PERM_LIT);
  // This cell touches the hall's corner only diagonally, so it is lit by the block around a floor
  // cell and not as floor itself.
  EXPECT_TRUE(cave.grid[HALL_TOP - 1][HALL_LEFT - 1].flags & CELL_PERM_LIT) << "the wall beside the hall";
  EXPECT_FALSE(cave.grid[HALL_TOP - 2][HALL_LEFT].flags & CELL_PERM_LIT) << "two cells from any floor";
  EXPECT_TRUE(cave.grid[cave.level_rows - 1][cave.level_cols - 1].flags & CELL_PERM_LIT);
  EXPECT_EQ(beyond.feature, cave.grid[1][0].feature);

  // Standing in light now: everything goes dark and is forgotten.
  command('*', "");
  // Both flags are tested in one mask, so either of them left set fails the check.
  EXPECT_FALSE(cave.grid[HALL_TOP][HALL_LEFT].flags & (CELL_PERM_LIT | CELL_REMEMBERED));
  EXPECT_FALSE(cave.grid[0][0].flags & CELL_PERM_LIT);
  EXPECT_FALSE(cave.grid[START_ROW][START_COL].flags & CELL_PERM_LIT);
}

TEST_F(WizardTest, CureRestoresEveryStatistic) {
  // Every current value is put below the 10 expected afterwards, so a statistic the cure passes
  // over would stay at 5.
  for (int s = 0; s < STAT_COUNT; ++s) player.stat_cur[s] = 5;
  player.condition.blind_count = 30;
  player.condition.poison_count = 9;
  command(ctrl('A'), "");
  for (int s = 0; s < STAT_COUNT; ++s) EXPECT_EQ(player.stat_cur[s], 10) << s;
  // The counts are cut to 1 and not to 0, which leaves the ending of each condition to the normal
  // turn.
  EXPECT_EQ(player.condition.blind_count, 1) << "ends on the next turn";
  EXPECT_EQ(player.condition.poison_count, 1);
}

TEST_F(WizardTest, PlacingObjectsAndSummoning) {
  // Asks for four objects. With slot 1 as the first record, the bounds 2 and 5 stand for one to
  // four placed, so some of the tries may fail.
  term.repeat_count = 4;
  command(ctrl('G'), "");
  EXPECT_GE(lists.object_top, 2);
  EXPECT_LE(lists.object_top, 5);
  const int16_t monsters = lists.monster_top;
  command('&', "");
  // Exactly one monster must have been added. It is then the last record, at monster_top - 1, and
  // the assertion keeps the lines below from reading an older one.
  ASSERT_EQ(lists.monster_top, monsters + 1);
  const monster_record& m = lists.monster_list[lists.monster_top - 1];
  // At most one row and one column away: the eight cells around the start also count when they are
  // diagonal.
  EXPECT_LE(std::abs(m.row - START_ROW), 1);
  EXPECT_LE(std::abs(m.column - START_COL), 1);
}
