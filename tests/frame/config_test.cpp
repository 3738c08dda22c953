// The configuration file: where it is found and what each line does.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "frame/config.h"
#include "frame/game.h"
#include "support/game_test.h"
#include "support/process.h"

namespace {

// Runs read_config_file on small QUARN.CNF files and checks the warnings, the messages and the
// settings left in config and game. Each test works inside a scratch directory with PATH pointed
// at a place that does not exist, so only files the test itself makes can be found. read_with()
// writes the file, reads it and hands back what went to stderr. Settings stay in the global state
// between reads, so loops over several cases call reset_game_state before each one. TearDown
// restores the directory and PATH.
class Config : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_EQ(getcwd(old_cwd, sizeof old_cwd), old_cwd);
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    const char* path = std::getenv("PATH");
    old_path = path ? path : "";
    setenv("PATH", "/nonexistent", 1);
    // Starts from 1 so that a test can tell a line that leaves the key set alone from one that
    // switches it to 0.
    game.roguelike_keys = 1;
  }
  void TearDown() override {
    ASSERT_EQ(chdir(old_cwd), 0);
    setenv("PATH", old_path.c_str(), 1);
    GameTest::TearDown();
  }
  // Reads the file with the given text; returns what went to stderr.
  std::string read_with(const std::string& text) {
    dir.write("QUARN.CNF", text);
    // googletest allows one capture per stream at a time, so both captures started here must be
    // ended before the next call. The stdout text is dropped because only warnings matter to the
    // callers.
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    read_config_file();
    (void)testing::internal::GetCapturedStdout();
    return testing::internal::GetCapturedStderr();
  }
  scratch_dir dir;
  char old_cwd[4096];
  std::string old_path;
};

TEST_F(Config, MissingFileKeepsTheDefaults) {
  testing::internal::CaptureStderr();
  read_config_file();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "QUARN warning: Can't find configuration file `QUARN.CNF'\n");
  EXPECT_STREQ(config.score_file_path, "scores");
  EXPECT_STREQ(game.default_save_name, "QUARN.SAV");
  EXPECT_EQ(game.roguelike_keys, 1);
}

TEST_F(Config, FoundHereSaysSo) {
  dir.write("QUARN.CNF", "");
  testing::internal::CaptureStdout();
  read_config_file();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Reading configuration from QUARN.CNF\n");
}

// A # opens a comment only in the first column; an indented one is reported as an unknown line.
// The CR of a CR LF ending does not show up in the warning. An unknown KEYBOARD value and a SAVE
// name that starts with a semicolon pass without a warning and change nothing.
TEST_F(Config, LinesAndTheirWarnings) {
  struct {
    const char* text;
    const char* warning;
  } cases[] = {
      {"# a comment\n\n   \n", ""},
      {"  # indented\n", "QUARN warning: Unknown configuration line: `  # indented'\n"},
      {"PALETTE red\r\n", "QUARN warning: Unknown configuration line: `PALETTE red'\n"},
      {"GRAPHICS 5\n", "QUARN warning: GRAPHICS did not contain 2 values\n"},
      {"SAVE\n", "QUARN warning: SAVE option requires a filename\n"},
      {"SCORE\n", "QUARN warning: SCORE option requires a filename\n"},
      {"KEYBOARD\n", "QUARN warning: KEYBOARD option requires a value\n"},
      {"KEYBOARD emacs\n", ""},
      {"SAVE ;a\n", ""},
  };
  for (auto c : cases) {
    // The reset also undoes the key set chosen in SetUp, so it is set to 1 again before each case.
    reset_game_state();
    game.roguelike_keys = 1;
    EXPECT_EQ(read_with(c.text), c.warning) << c.text;
    EXPECT_EQ(game.roguelike_keys, 1) << c.text;
    EXPECT_STREQ(game.default_save_name, "QUARN.SAV") << c.text;
  }
}

TEST_F(Config, SettingsTakeEffect) {
  // Keywords and the KEYBOARD value match in any case. The save name ends at the semicolon, so
  // "game.sav;n" gives "game.sav".
  EXPECT_EQ(read_with("graphics 219 250\nsave game.sav;n\nscore /var/games/quarn.scores\n"
                      "keyboard vms\nibmbios\nRawIO\n"),
            "");
  EXPECT_EQ(config.wall_char, 219);
  EXPECT_EQ(config.floor_char, 250);
  EXPECT_STREQ(game.default_save_name, "game.sav");
  EXPECT_STREQ(config.score_file_path, "/var/games/quarn.scores");
  EXPECT_EQ(game.roguelike_keys, 0);
  EXPECT_EQ(config.ibmbios_mode, 1);
  EXPECT_EQ(config.rawio_mode, 1);
}

// COLOR, spelt either way and in any case, turns colour on; NO_COLOR set to
// anything turns it off again, whatever the file says.
TEST_F(Config, ColourKeywordAndNoColour) {
  struct {
    const char* text;
    const char* no_colour;  // nullptr: unset
    int16_t on;
  // clang-format off
  } cases[] = {
      {"", nullptr, 0},          {"COLOR\n", nullptr, 1},  {"colour\n", nullptr, 1},
      {"Colour on\n", nullptr, 1}, {"COLOR\n", "1", 0},     {"COLOUR\n", "", 1},
  };
  // clang-format on
  for (auto c : cases) {
    reset_game_state();
    // An empty NO_COLOR is treated like an unset one: the last case sets it to "" and still
    // expects colour on.
    if (c.no_colour)
      setenv("NO_COLOR", c.no_colour, 1);
    else
      unsetenv("NO_COLOR");
    EXPECT_EQ(read_with(c.text), "") << c.text;
    EXPECT_EQ(config.colour_on, c.on) << c.text << " NO_COLOR=" << (c.no_colour ? c.no_colour : "(unset)");
  }
  unsetenv("NO_COLOR");
}

TEST_F(Config, LaterLinesOverride) {
  EXPECT_EQ(read_with("KEYBOARD VMS\nKEYBOARD Rogue\nSCORE one\nSCORE two\nGRAPHICS 1 2\nGRAPHICS 291 46\n"), "");
  EXPECT_EQ(game.roguelike_keys, 1);
  EXPECT_STREQ(config.score_file_path, "two");
  // Only the low byte of a GRAPHICS value is kept: 291 - 256 = 35, which is the code of '#'.
  EXPECT_EQ(config.wall_char, 291 & 0xFF);
  EXPECT_EQ(config.floor_char, '.');
}

// Directory a has no file, so the search must go on to b. The element is tried with and without
// its closing slash, and both must give a path with exactly one. The SCORE line has no name and
// sets nothing, so the score and save paths checked here are the defaults with the found directory
// put in front.
TEST_F(Config, FoundAlongPathGivesTheDirectory) {
  std::filesystem::create_directories(dir.path() + "/a");
  std::filesystem::create_directories(dir.path() + "/b");
  dir.write("b/QUARN.CNF", "SCORE\n");
  for (std::string element : {dir.path() + "/b", dir.path() + "/b/"}) {
    reset_game_state();
    setenv("PATH", (dir.path() + "/a:" + element).c_str(), 1);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    read_config_file();
    std::string out = testing::internal::GetCapturedStdout();
    (void)testing::internal::GetCapturedStderr();
    std::string home = dir.path() + "/b/";
    EXPECT_EQ(out, "Reading configuration from " + home + "QUARN.CNF\n");
    EXPECT_EQ(std::string(config.score_file_path), home + "scores");
    EXPECT_EQ(std::string(game.default_save_name), home + "QUARN.SAV");
  }
}

TEST_F(Config, OverlongLinesAreCut) {
  std::string line = "SCORE " + std::string(600, 'x') + "\n";
  EXPECT_EQ(read_with(line), "");
  // A line is cut at 511 characters. "SCORE " takes 6 of them, so 505 of the 600 x's remain, and
  // the empty warning shows that the cut-off tail is not read as a line of its own.
  EXPECT_EQ(std::string(config.score_file_path).size(), 511u - 6u);
}

}  // namespace

namespace {

// Each warning uses up 2 of the pause allowance, so three bad lines take 6. With 2000 lines it
// must stop at 0 and not go below, while every warning is still printed.
TEST_F(Config, ManyBadLinesAreAllReportedButTheirPausesStopAtTheLimit) {
  std::string text;
  for (int i = 0; i < 3; ++i) text += "NONSENSE\n";
  std::string err = read_with(text);
  EXPECT_EQ(config.warning_pause_left, CONFIG_WARNING_PAUSE_LIMIT - 3 * 2);
  reset_game_state();
  text.clear();
  for (int i = 0; i < 2000; ++i) text += "NONSENSE\n";
  err = read_with(text);
  EXPECT_EQ(config.warning_pause_left, 0);
  std::size_t warnings = 0;
  // The first search uses the full text to check the wording; later ones start one past the last
  // hit, so no warning is counted twice.
  for (std::size_t at = err.find("QUARN warning: Unknown configuration line: `NONSENSE'\n"); at != std::string::npos;
       at = err.find("QUARN warning: Unknown", at + 1))
    ++warnings;
  EXPECT_EQ(warnings, 2000u);
}

TEST_F(Config, ADirectoryOrAFifoIsNoConfigurationFile) {
  std::filesystem::create_directory(dir.path() + "/QUARN.CNF");
  testing::internal::CaptureStderr();
  read_config_file();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "QUARN warning: Can't find configuration file `QUARN.CNF'\n");
  std::filesystem::remove(dir.path() + "/QUARN.CNF");
  // Opening a FIFO for reading normally blocks until a writer comes, so a reader that took it for
  // a plain file could hang here. The directory had to be removed first because both use the same
  // name.
  ASSERT_EQ(mkfifo((dir.path() + "/QUARN.CNF").c_str(), 0600), 0);
  testing::internal::CaptureStderr();
  read_config_file();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "QUARN warning: Can't find configuration file `QUARN.CNF'\n");
}

}  // namespace
