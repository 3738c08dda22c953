// The tombstone, its character-record question, and the winner's crown.
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "endgame/finish.h"
#include "frame/game.h"
#include "frame/terminal.h"
#include "player/player.h"
#include "player/status.h"
#include "support/game_test.h"
#include "support/process.h"

namespace {

// Keys handed out one at a time as the game asks for them, so that the
// discarding of waiting keys before a question cannot swallow them; the
// screen is kept as it stood when the game asked for key number capture_at.
struct key_feed {
  std::string keys;
  // Index of the next key to hand out. It equals keys.size() once every key has been used.
  std::size_t next = 0;
  // Counts requests, not keys, so it goes on rising after the keys have run out.
  int reads = 0;
  // Counted from 1: the default keeps the screen of the first request.
  int capture_at = 1;
  std::string captured;
};
// Global because the hook is a plain function without arguments and has nowhere else to find its
// state.
key_feed feed;

void feed_one_key() {
  // The count goes up and the screen is taken before a key is added, so the capture shows the
  // question and not its answer.
  if (++feed.reads == feed.capture_at) feed.captured = headless_screen_text();
  // A key is added only when none is waiting, so the queue holds one at most and a flush ahead of
  // the next question finds nothing to discard. When the keys have run out, nothing is added.
  if (headless_keys_left() == 0 && feed.next < feed.keys.size()) headless_add_keys(feed.keys.substr(feed.next++, 1));
}

void feed_keys(const std::string& keys, int capture_at = 1) {
  // A fresh feed also clears the count and the captured screen, which matters where one test shows
  // several stones.
  feed = key_feed{};
  feed.keys = keys;
  feed.capture_at = capture_at;
  headless_set_key_hook(feed_one_key);
}

// One row of a remembered screen, trailing blanks removed.
std::string row_of(const std::string& screen, int r) {
  std::string s = screen.substr(static_cast<std::size_t>(r) * 81, 80);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string spaces(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// The stone's 31-column field, worked out from its rule: 15 - n / 2 blanks
// before, 16 - (n - n / 2) after.
std::string field(const std::string& text) {
  const int n = static_cast<int>(text.size());
  // The n / 2 terms cancel, leaving 31 columns. "Ardith" has n = 6: 12 blanks, 6 letters, 13
  // blanks. The text may have 31 characters at most, as 32 would make the first count negative.
  return spaces(15 - n / 2) + text + spaces(16 - (n - n / 2));
}

class Tombstone : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    game.character_ready = 1;
    game.turn = 500;
    std::snprintf(player.record.name, PLAYER_NAME_SIZE, "%s", "Ardith");
    player.record.is_male = 0;
    player.record.class_index = 2;  // Priest
    player.record.level = 7;
    player.record.experience = 1234;
    player.record.max_experience = 1234;
    player.record.gold = 567;
    player.dungeon_level = 3;
    set_death_cause("a Cave spider");
  }
  void TearDown() override {
    headless_set_key_hook(nullptr);
    GameTest::TearDown();
  }
};

TEST_F(Tombstone, StoneCarriesTheCharacter) {
  // ESC turns down the character record, so the stone is still on the screen when the rows are
  // read.
  feed_keys("\x1b");
  show_tombstone();
  // Asked of the game instead of spelled out, so the test does not depend on the wording of the
  // titles.
  std::string title = character_title();
  EXPECT_EQ(row(1), spaces(15) + "_______________________");
  EXPECT_EQ(row(2), spaces(14) + "/" + spaces(23) + "\\         ___");
  EXPECT_EQ(row(3), spaces(13) + "/" + spaces(25) + "\\ ___   /   \\      ___");
  EXPECT_EQ(row(4), spaces(12) + "/            RIP            \\   \\  :   :     /   \\");
  EXPECT_EQ(row(5), spaces(11) + "/" + spaces(29) + "\\  : _;,,,;_    :   :");
  EXPECT_EQ(row(6), spaces(10) + "/" + field("Ardith") + "\\,;_          _;,,,;_");
  // The slanted sides leave exactly 31 columns on this row, so the field touches both edges. The
  // straight rows below have a blank on either side.
  EXPECT_EQ(row(7), spaces(9) + "|               the               |   ___");
  EXPECT_EQ(row(8), spaces(9) + "| " + field(title) + " |  /   \\");
  EXPECT_EQ(row(9), spaces(9) + "|" + spaces(33) + "|  :   :");
  EXPECT_EQ(row(10), spaces(9) + "| " + field("Priest") + " | _;,,,;_   ____");
  EXPECT_EQ(row(11), spaces(9) + "| " + field("Level : 7") + " |          /    \\");
  EXPECT_EQ(row(12), spaces(9) + "| " + field("1234 Exp") + " |          :    :");
  EXPECT_EQ(row(13), spaces(9) + "| " + field("567 Au") + " |          :    :");
  EXPECT_EQ(row(14), spaces(9) + "| " + field("Died on Level : 3") + " |         _;,,,,;_");
  EXPECT_EQ(row(15), spaces(9) + "|            killed by            |");
  EXPECT_EQ(row(16), spaces(9) + "| " + field("a Cave spider.") + " |");
  char date[16];
  current_date_text(date);
  EXPECT_EQ(row(17), spaces(9) + "| " + field(date) + " |");
  EXPECT_EQ(row(18), spaces(8) + "*|   *     *     *    *   *     *  | *");
  EXPECT_EQ(row(19), "________)/\\\\_)_/___(\\/___(//_\\)/_\\//__\\\\(/_|_)_______");
  EXPECT_EQ(row(22), "Character record?");
  EXPECT_EQ(row(23), "(ESC to abort, return to print on screen, or file name)");
}

TEST_F(Tombstone, WinnerIsMagnificentRoyalty) {
  // Winning replaces both the title and the class name, so the Priest of SetUp must not appear.
  game.winner_flag = 1;
  for (uint8_t male : {uint8_t{1}, uint8_t{0}}) {
    player.record.is_male = male;
    feed_keys("\x1b");
    show_tombstone();
    EXPECT_EQ(row(8), spaces(9) + "| " + field("Magnificent") + " |  /   \\");
    EXPECT_EQ(row(10), spaces(9) + "| " + field(male ? "*King*" : "*Queen*") + " | _;,,,;_   ____");
  }
}

TEST_F(Tombstone, CauseOfThirtyOrThirtyOneFillsTheField) {
  // The full stop counts towards the width. A cause of 30 makes 31 characters with 0 blanks on
  // both sides; 29 makes 30, with 0 before and 1 after. A cause of 31 makes 32, for which the rule
  // gives -1 before; the expected row has one blank there, and this pushes the border out.
  struct {
    std::size_t length;
    std::string expected;
  } cases[] = {
      // 30 characters and the full stop: no blank on either side.
      {30, "| " + std::string(30, 'x') + ". |"},
      // 29 and the stop: one blank after.
      {29, "| " + std::string(29, 'x') + ".  |"},
      // 31 and the stop: the right border moves one column out.
      {31, "|  " + std::string(31, 'x') + ". |"},
  };
  for (const auto& c : cases) {
    set_death_cause(std::string(c.length, 'x').c_str());
    feed_keys("\x1b");
    show_tombstone();
    EXPECT_EQ(row(16), spaces(9) + c.expected) << c.length;
  }
}

TEST_F(Tombstone, DateIsTheFirstTenCharactersOfTheCalendarText) {
  char date[16];
  current_date_text(date);
  std::time_t now = std::time(nullptr);
  std::string calendar = std::ctime(&now);
  // The calendar text starts with weekday, month and day, as in "Sun Sep 16", which is ten
  // characters; the time and year are left off.
  EXPECT_EQ(std::string(date), calendar.substr(0, 10));
}

TEST_F(Tombstone, RecordWrittenToAFile) {
  scratch_dir dir;
  std::string path = dir.path() + "/ardith.txt";
  feed_keys(path + "\r");
  show_tombstone();
  EXPECT_TRUE(dir.exists("ardith.txt"));
  // One request per character of the path and one for Return, so nothing further was asked once
  // the file was written.
  EXPECT_EQ(feed.reads, static_cast<int>(path.size()) + 1);
}

TEST_F(Tombstone, RecordThatCannotBeWrittenAsksAgain) {
  scratch_dir dir;
  std::string path = dir.path() + "/no/such/dir/sheet.txt";
  // Return makes the game try the path, whose directories do not exist; the ESC is for the
  // question that must then come back.
  feed_keys(path + "\r\x1b");
  show_tombstone();
  // Keys are handed out only on request, so the ESC can be used up only if the game asked once
  // more.
  EXPECT_EQ(feed.next, feed.keys.size()) << "the question came back for the ESC";
  EXPECT_EQ(std::string(term.message_history[term.message_history_index]), "Can't open file " + path + ":");
}

TEST_F(Tombstone, RecordOnScreenOffersToSkipTheInventory) {
  // The second key answers the inventory question.
  feed_keys("\r\x1b", 2);
  show_tombstone();
  EXPECT_EQ(row_of(feed.captured, 23), "Type ESC to skip the inventory:");
  // Return alone chooses the screen and ESC skips the inventory, so the record ends after two
  // requests.
  EXPECT_EQ(feed.reads, 2);
}

class Crown : public Tombstone {};

TEST_F(Crown, RetirementRaisesTheCharacterAndDrawsTheCrown) {
  player.record.is_male = 1;
  player.record.level = 38;
  player.record.gold = 1000;
  player.record.experience = 900000;
  player.record.max_experience = 900000;
  player.dungeon_level = 40;
  // The game pauses once on the crown, and the default capture keeps the screen as it stood then.
  feed_keys(" ");
  retire_winner();
  EXPECT_EQ(player.dungeon_level, 0);
  EXPECT_STREQ(game.death_cause, "Ripe Old Age");
  // Retirement adds 40 levels, 250000 gold and 5000000 experience: 38 + 40 = 78, 1000 + 250000 =
  // 251000, 900000 + 5000000 = 5900000.
  EXPECT_EQ(player.record.level, 78);
  EXPECT_EQ(player.record.gold, 251000);
  EXPECT_EQ(player.record.max_experience, 5900000);
  EXPECT_EQ(player.record.experience, 5900000);

  const std::string& s = feed.captured;
  EXPECT_EQ(row_of(s, 0), "");
  EXPECT_EQ(row_of(s, 1), spaces(34) + "#");
  EXPECT_EQ(row_of(s, 2), spaces(32) + "#####");
  EXPECT_EQ(row_of(s, 3), spaces(34) + "#");
  EXPECT_EQ(row_of(s, 4), spaces(28) + ",,,  $$$  ,,,");
  EXPECT_EQ(row_of(s, 5), spaces(24) + ",,=$   \"$$$$$\"   $=,,");
  EXPECT_EQ(row_of(s, 6), spaces(22) + ",$$        $$$        $$,");
  EXPECT_EQ(row_of(s, 7), spaces(22) + "*>         <*>         <*");
  EXPECT_EQ(row_of(s, 8), spaces(22) + "$$         $$$         $$");
  EXPECT_EQ(row_of(s, 9), spaces(22) + "\"$$" + spaces(8) + "$$$" + spaces(8) + "$$\"");
  EXPECT_EQ(row_of(s, 10), spaces(23) + "\"$$" + spaces(7) + "$$$" + spaces(7) + "$$\"");
  EXPECT_EQ(row_of(s, 11), spaces(24) + "*#########*#########*");
  EXPECT_EQ(row_of(s, 12), spaces(24) + "*#########*#########*");
  EXPECT_EQ(row_of(s, 15), spaces(26) + "Veni, Vidi, Vici!");
  EXPECT_EQ(row_of(s, 16), spaces(21) + "I came, I saw, I conquered!");
  EXPECT_EQ(row_of(s, 17), spaces(22) + "All Hail the Mighty King!");
  EXPECT_EQ(row_of(s, 23), spaces(23) + "[Press any key to continue.]");
}

TEST_F(Crown, DrainedExperienceComesBackFirst) {
  player.record.is_male = 0;
  // Drained far below the maximum. Experience must first rise to 5000 and then gain 5000000;
  // adding to the drained value would give 5000100.
  player.record.experience = 100;
  player.record.max_experience = 5000;
  feed_keys("  ");
  retire_winner();
  EXPECT_EQ(player.record.max_experience, 5005000);
  EXPECT_EQ(player.record.experience, 5005000);
  EXPECT_EQ(row_of(feed.captured, 17), spaces(22) + "All Hail the Mighty Queen!");
}

TEST_F(Crown, GoldAtTheTopOfItsRangeWraps) {
  player.record.gold = INT32_MAX - 100;
  player.record.max_experience = INT32_MAX - 100;
  player.record.experience = INT32_MAX - 100;
  feed_keys(" ");
  retire_winner();
  // The sum wraps as a 32-bit number: 100 steps reach INT32_MAX, one more reaches INT32_MIN, and
  // the remaining 250000 - 101 = 249899 count up from there.
  EXPECT_EQ(player.record.gold, INT32_MIN + 249899);
  // Same count with the larger bonus: 5000000 - 101 = 4999899.
  EXPECT_EQ(player.record.max_experience, INT32_MIN + 4999899);
  EXPECT_EQ(player.record.experience, player.record.max_experience);
}

}  // namespace
