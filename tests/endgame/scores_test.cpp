// The score list read from the shared score file.
#include "endgame/scores.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "frame/config.h"
#include "frame/game.h"
#include "frame/terminal.h"
#include "support/game_test.h"
#include "support/process.h"
#include "support/score_bytes.h"

namespace {

// A level-1 human male warrior named Hero, killed by a kobold.
plain_score_entry hero(int32_t points) {
  return {.points = points, .level = 1, .sex = 'M', .race = 0, .cls = 0, .name = "Hero", .cause = "a kobold"};
}

std::string version(int major, int minor, int patch) {
  // Built from a list of characters, so a zero byte counts as well: version(5, 3, 0) is still
  // three bytes long.
  return std::string{static_cast<char>(major), static_cast<char>(minor), static_cast<char>(patch)};
}

// The screens shown while the list waited for its keys.
std::vector<std::string> pages;
// Runs when the game asks for a key, at which point the page is fully drawn and not yet replaced
// by the next one.
void remember_page() { pages.push_back(headless_screen_text()); }

std::string row_of(const std::string& screen, int r) {
  // The screen text has 81 characters per row, 80 columns and a separator, so row 2 starts at 162.
  std::string s = screen.substr(static_cast<std::size_t>(r) * 81, 80);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

constexpr const char* HEADING = "Rank  Points Name              Sex Race       Class  Lvl Killed By";

class Scores : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The list is global and outlives a test, so it starts empty for each one.
    pages.clear();
    headless_set_key_hook(remember_page);
    set_text_field(config.score_file_path, PATH_TEXT_SIZE, (dir.path() + "/scores").c_str());
  }
  void TearDown() override {
    // Unhooked so that later tests with another fixture do not go on adding pages here.
    headless_set_key_hook(nullptr);
    GameTest::TearDown();
  }
  scratch_dir dir;
};

TEST_F(Scores, OneLinePerEntryUnderTheHeading) {
  const plain_score_entry ardith = {.points = 12345, .level = 12, .sex = 'F', .race = 2, .cls = 1,
                                    .name = "Ardith", .cause = "Grip, Farmer Maggot's Dog"};
  // Covers the awkward cases: negative points, and a name of 28 characters of which the list shows
  // 19, "A very long name in".
  const plain_score_entry long_name = {.points = -7, .level = 3, .sex = 'M', .race = 7, .cls = 5,
                                       .name = "A very long name indeed, yes", .cause = "(saved)"};
  dir.write("scores", version(5, 3, 1) + encode_score_entry(ardith) + encode_score_entry(long_name));
  headless_set_keys(" ");
  show_scores();
  // One page is kept per key request, so the count shows that the list paused exactly once.
  ASSERT_EQ(pages.size(), 1u);
  const std::string& s = pages[0];
  EXPECT_EQ(row_of(s, 0), HEADING);
  EXPECT_EQ(row_of(s, 1), "");
  // "%-4d%8ld %-19.19s %c %-10.10s %-7.7s%3d %-22.22s"; the stored cause
  // holds at most 24 characters and the list shows 22 of them.
  EXPECT_EQ(row_of(s, 2), "1      12345 Ardith              F Elf        Mage    12 Grip, Farmer Maggot's");
  EXPECT_EQ(row_of(s, 3), "2         -7 A very long name in M Half-Troll Paladin  3 (saved)");
  EXPECT_EQ(row_of(s, 4), "");
  EXPECT_EQ(row_of(s, 23), std::string(23, ' ') + "[Press any key to continue.]");
}

TEST_F(Scores, TwentyOneEntriesMakeTwoPages) {
  std::string file = version(5, 3, 1);
  // Rank n has 1001 - n points, so rank 20 must show 981 and rank 21 must show 980.
  for (int i = 0; i < 21; ++i) file += encode_score_entry(hero(1000 - i));
  dir.write("scores", file);
  // One key for each page.
  headless_set_keys("  ");
  show_scores();
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(row_of(pages[0], 2).substr(0, 12), "1       1000");
  // Twenty entries fill rows 2 to 21, so the twenty-first opens a new page under its own heading.
  EXPECT_EQ(row_of(pages[0], 21).substr(0, 12), "20       981");
  EXPECT_EQ(row_of(pages[1], 0), HEADING);
  EXPECT_EQ(row_of(pages[1], 2).substr(0, 12), "21       980");
  EXPECT_EQ(row_of(pages[1], 3), "");
}

TEST_F(Scores, EscapeEndsTheListing) {
  std::string file = version(5, 3, 1);
  // 45 entries would take three pages if the listing went on.
  for (int i = 0; i < 45; ++i) file += encode_score_entry(hero(100));
  dir.write("scores", file);
  headless_set_keys("\x1b ");
  show_scores();
  EXPECT_EQ(pages.size(), 1u);
  // The space behind the ESC must still be waiting, which shows that no second page asked for a
  // key.
  EXPECT_EQ(headless_keys_left(), 1u);
}

TEST_F(Scores, EmptyFileShowsNothing) {
  dir.write("scores", "");
  show_scores();
  EXPECT_TRUE(pages.empty());
  // Not even the heading is drawn when there is nothing to list.
  EXPECT_EQ(row(0), "");
}

TEST_F(Scores, VersionsFromFiveTwoTwoToFiveThreeOne) {
  struct {
    std::string bytes;
    bool accepted;
  // clang-format off
  } cases[] = {
      {version(5, 2, 2), true},  {version(5, 3, 0), true},  {version(5, 3, 1), true},
      {version(5, 2, 1), false}, {version(5, 3, 2), false}, {version(4, 3, 1), false},
      {version(6, 2, 2), false}, {version(5, 1, 9), false},
  };
  // clang-format on
  for (const auto& c : cases) {
    // c refers to the array element itself, so the difference of the addresses is the row number.
    SCOPED_TRACE("row " + std::to_string(&c - &cases[0]));
    // Starts each row without the screen and messages of the one before. The reset is why the file
    // path is set again.
    reset_game_state();
    set_text_field(config.score_file_path, PATH_TEXT_SIZE, (dir.path() + "/scores").c_str());
    pages.clear();
    dir.write("scores", c.bytes + encode_score_entry(hero(5)));
    headless_set_keys(" ");
    show_scores();
    // A refused file waits only at the "-more-" of its message.
    ASSERT_EQ(pages.size(), 1u);
    // Accepted or refused, one key is asked for, so the heading on the captured screen tells the
    // two apart.
    EXPECT_EQ(row_of(pages[0], 0) == HEADING, c.accepted) << int(c.bytes[1]) << "." << int(c.bytes[2]);
    if (!c.accepted) {
      EXPECT_STREQ(term.message_history[term.message_history_index],
                   "Sorry. This scorefile is from a different version of quarn.");
    }
  }
}

TEST_F(Scores, MissingFileIsReported) {
  // Answers the pause after the error message. No test file was written, so the path from SetUp
  // leads nowhere.
  headless_set_keys(" ");
  show_scores();
  EXPECT_EQ(std::string(term.message_history[term.message_history_index]),
            "Error opening score file \"" + dir.path() + "/scores\"\n");
  // Nothing pending means that the message was acknowledged and not left waiting for a later
  // screen.
  EXPECT_EQ(term.message_pending, 0);
}

}  // namespace
