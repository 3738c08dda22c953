// The help pager and the news screen.
#include "files/help.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frame/terminal.h"
#include "support/game_test.h"
#include "support/process.h"

namespace {

// The screens shown while the game waited for its keys.
std::vector<std::string> pages;
// Runs as the key hook, so each wait for a key adds one screen and pages.size() also counts the
// waits.
void remember_page() { pages.push_back(headless_screen_text()); }

// The screen text holds 80 columns and one separator per row, so row r starts at r * 81: row 2
// starts at 162. Trailing blanks are dropped, which makes an empty row compare equal to "".
std::string row_of(const std::string& screen, int r) {
  std::string s = screen.substr(static_cast<std::size_t>(r) * 81, 80);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string numbered_lines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\n";
  return text;
}

const std::string PRESS_ANY_KEY = std::string(23, ' ') + "[Press any key to continue.]";

class Help : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    pages.clear();
    headless_set_key_hook(remember_page);
    // The help and news files are opened by bare names, so the test moves into its scratch
    // directory and must remember where it came from.
    ASSERT_EQ(getcwd(old_cwd, sizeof old_cwd), old_cwd);
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
  }
  void TearDown() override {
    headless_set_key_hook(nullptr);
    // The old directory comes back before the fixture's members are destroyed, so the scratch
    // directory is no longer the current one when dir goes away.
    ASSERT_EQ(chdir(old_cwd), 0);
    GameTest::TearDown();
  }
  scratch_dir dir;
  char old_cwd[4096];
};

// Row 23 is kept for the prompt, which leaves 23 rows of text: 30 lines make one page of 23 and
// one of 7.
TEST_F(Help, LongFileIsShownTwentyThreeLinesAPage) {
  dir.write("origcmds.hlp", numbered_lines(30));
  put_text("the map", 5, 20);
  headless_set_keys("  ");
  show_help_file("origcmds.hlp");
  ASSERT_EQ(pages.size(), 2u);
  for (int r = 0; r < 23; ++r) EXPECT_EQ(row_of(pages[0], r), "line " + std::to_string(r + 1));
  EXPECT_EQ(row_of(pages[0], 23), PRESS_ANY_KEY);
  for (int r = 0; r < 7; ++r) EXPECT_EQ(row_of(pages[1], r), "line " + std::to_string(r + 24));
  for (int r = 7; r < 23; ++r) EXPECT_EQ(row_of(pages[1], r), "") << r;
  EXPECT_EQ(row_of(pages[1], 23), PRESS_ANY_KEY);
  EXPECT_EQ(row(5), std::string(20, ' ') + "the map") << "the screen comes back";
}

TEST_F(Help, EscapeOnAnyPageStops) {
  dir.write("roglcmds.hlp", numbered_lines(60));
  // Sixty lines would need three pages and three keys. Escape as the first key leaves one page
  // seen and two keys unread; as the second key, two pages and one key.
  for (const char* keys : {"\x1b  ", " \x1b "}) {
    pages.clear();
    headless_set_keys(keys);
    show_help_file("roglcmds.hlp");
    EXPECT_EQ(pages.size(), keys[0] == '\x1b' ? 1u : 2u);
    EXPECT_EQ(headless_keys_left(), keys[0] == '\x1b' ? 2u : 1u);
  }
}

TEST_F(Help, MissingFileSaysSoOnTheTopLine) {
  put_text("the map", 5, 20);
  show_help_file("owizcmds.hlp");
  EXPECT_TRUE(pages.empty());
  EXPECT_EQ(row(0), "Can not find help file \"owizcmds.hlp\".");
  EXPECT_EQ(row(5), std::string(20, ' ') + "the map");
}

TEST_F(Help, NewsIsShownUntilAKey) {
  dir.write("news", "Welcome to the caves.\n\nMind the dragons.\n");
  headless_set_keys("x");
  show_news();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(row_of(pages[0], 0), "Welcome to the caves.");
  EXPECT_EQ(row_of(pages[0], 1), "");
  EXPECT_EQ(row_of(pages[0], 2), "Mind the dragons.");
  EXPECT_EQ(row_of(pages[0], 23), PRESS_ANY_KEY);
  // The remembered page still has the prompt, but the live screen must have lost it once the key
  // is read.
  EXPECT_EQ(row(23), "");
  EXPECT_EQ(headless_keys_left(), 0u);
}

TEST_F(Help, MissingNewsIsSkipped) {
  put_text("kept", 3, 3);
  headless_set_keys("x");
  show_news();
  EXPECT_TRUE(pages.empty());
  // The key is still queued, which shows that a missing news file causes no wait.
  EXPECT_EQ(headless_keys_left(), 1u);
  EXPECT_EQ(row(3), "   kept");
}

// The pager and the news screen never write the last column, so a shipped
// line of 80 characters or more would lose its end.
TEST(ShippedText, EveryLineFitsInSeventyNineColumns) {
  const std::filesystem::path share = std::filesystem::path(QUARN_SOURCE_DIR) / "share";
  // Without these two checks a wrong or empty directory would let the loop below pass with nothing
  // tested.
  ASSERT_TRUE(std::filesystem::is_regular_file(share / "news"));
  ASSERT_TRUE(std::filesystem::is_regular_file(share / "roglcmds.hlp"));
  for (const auto& entry : std::filesystem::directory_iterator(share)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      // getline strips only the newline, so the carriage return of a CR LF line is removed before
      // its width is measured.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      EXPECT_LE(line.size(), 79u) << entry.path().filename().string() << " line " << number << ": " << line;
    }
  }
}

}  // namespace
