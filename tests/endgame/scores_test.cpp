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

namespace {

struct plain_entry {
  int32_t points;
  const char* name;
  char sex;
  uint8_t race;
  uint8_t cls;
  uint8_t level;
  const char* cause;
};

// One entry as the file holds it, built from the layout by hand: a zero
// byte, then each of the 72 plain bytes XORed into the running chain.
std::string encode(const plain_entry& e) {
  uint8_t plain[72] = {};
  for (int i = 0; i < 4; ++i) plain[i] = static_cast<uint8_t>(static_cast<uint32_t>(e.points) >> (8 * i));
  plain[15] = e.level;
  plain[17] = static_cast<uint8_t>(e.sex);
  plain[18] = e.race;
  plain[19] = e.cls;
  for (int i = 0; e.name[i] != '\0' && i < 26; ++i) plain[20 + i] = static_cast<uint8_t>(e.name[i]);
  for (int i = 0; e.cause[i] != '\0' && i < 24; ++i) plain[47 + i] = static_cast<uint8_t>(e.cause[i]);
  std::string stored(1, '\0');
  uint8_t chain = 0;
  for (uint8_t p : plain) {
    chain ^= p;
    stored.push_back(static_cast<char>(chain));
  }
  return stored;
}

std::string version(int major, int minor, int patch) {
  return std::string{static_cast<char>(major), static_cast<char>(minor), static_cast<char>(patch)};
}

// The screens shown while the list waited for its keys.
std::vector<std::string> pages;
void remember_page() { pages.push_back(headless_screen_text()); }

std::string row_of(const std::string& screen, int r) {
  std::string s = screen.substr(static_cast<std::size_t>(r) * 81, 80);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

constexpr const char* HEADING = "Rank  Points Name              Sex Race       Class  Lvl Killed By";

class Scores : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    pages.clear();
    headless_set_key_hook(remember_page);
    set_text_field(score_file_path, PATH_TEXT_SIZE, (dir.path() + "/scores").c_str());
  }
  void TearDown() override {
    headless_set_key_hook(nullptr);
    GameTest::TearDown();
  }
  scratch_dir dir;
};

TEST_F(Scores, OneLinePerEntryUnderTheHeading) {
  dir.write("scores", version(5, 3, 1) + encode({12345, "Ardith", 'F', 2, 1, 12, "Grip, Farmer Maggot's Dog"}) +
                          encode({-7, "A very long name indeed, yes", 'M', 7, 5, 3, "(saved)"}));
  headless_set_keys(" ");
  show_scores();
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
  for (int i = 0; i < 21; ++i) file += encode({1000 - i, "Hero", 'M', 0, 0, 1, "a kobold"});
  dir.write("scores", file);
  headless_set_keys("  ");
  show_scores();
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(row_of(pages[0], 2).substr(0, 12), "1       1000");
  EXPECT_EQ(row_of(pages[0], 21).substr(0, 12), "20       981");
  EXPECT_EQ(row_of(pages[1], 0), HEADING);
  EXPECT_EQ(row_of(pages[1], 2).substr(0, 12), "21       980");
  EXPECT_EQ(row_of(pages[1], 3), "");
}

TEST_F(Scores, EscapeEndsTheListing) {
  std::string file = version(5, 3, 1);
  for (int i = 0; i < 45; ++i) file += encode({100, "Hero", 'M', 0, 0, 1, "a kobold"});
  dir.write("scores", file);
  headless_set_keys("\x1b ");
  show_scores();
  EXPECT_EQ(pages.size(), 1u);
  EXPECT_EQ(headless_keys_left(), 1u);
}

TEST_F(Scores, EmptyFileShowsNothing) {
  dir.write("scores", "");
  show_scores();
  EXPECT_TRUE(pages.empty());
  EXPECT_EQ(row(0), "");
}

TEST_F(Scores, VersionsFromFiveTwoTwoToFiveThreeOne) {
  struct {
    std::string bytes;
    bool accepted;
  } cases[] = {
      {version(5, 2, 2), true},  {version(5, 3, 0), true},  {version(5, 3, 1), true},
      {version(5, 2, 1), false}, {version(5, 3, 2), false}, {version(4, 3, 1), false},
      {version(6, 2, 2), false}, {version(5, 1, 9), false},
  };
  for (const auto& c : cases) {
    reset_game_state();
    set_text_field(score_file_path, PATH_TEXT_SIZE, (dir.path() + "/scores").c_str());
    pages.clear();
    dir.write("scores", c.bytes + encode({5, "Hero", 'M', 0, 0, 1, "a kobold"}));
    headless_set_keys(" ");
    show_scores();
    // A refused file waits only at the "-more-" of its message.
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(row_of(pages[0], 0) == HEADING, c.accepted) << int(c.bytes[1]) << "." << int(c.bytes[2]);
    if (!c.accepted) {
      EXPECT_STREQ(message_history[message_history_index],
                   "Sorry. This scorefile is from a different version of quarn.");
    }
  }
}

TEST_F(Scores, MissingFileIsReported) {
  headless_set_keys(" ");
  show_scores();
  EXPECT_EQ(std::string(message_history[message_history_index]),
            "Error opening score file \"" + dir.path() + "/scores\"\n");
  EXPECT_EQ(message_pending, 0);
}

}  // namespace
