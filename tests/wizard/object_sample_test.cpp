/*
 * Runs the wizard's object sampling command on prepared keys and reads back the text file it
 * writes. The fixture gives each test its own temporary directory, turns wizard mode on and feeds
 * level, count and file name to the command as one string. The tests then look at the message on
 * the top row, the lines of the file and the number of keys left unread, which tells how far the
 * command went in its questions.
 */
#include "wizard/object_sample.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "player/command_table.h"
#include "frame/terminal.h"
#include "player/player.h"
#include "support/game_test.h"
#include "world/lists.h"
#include "world/random.h"

namespace {

// 'O' is 0x4F, and its low five bits give 0x0F, the code of Ctrl-O.
constexpr uint8_t CTRL_O = 'O' & 0x1F;

// clang-format off
// Charges a new wand is made with: base + 1..spread, by its name.
const std::map<std::string, std::pair<int, int>> wand_charges = {
    {"Light", {7, 16}},           {"Lightning Bolts", {7, 14}}, {"Frost Bolts", {7, 11}},
    {"Fire Bolts", {7, 14}},      {"Stone-to-Mud", {4, 7}},     {"Polymorph", {7, 14}},
    {"Heal Monster", {13, 32}},   {"Haste Monster", {13, 32}},  {"Slow Monster", {7, 16}},
    {"Confuse Monster", {7, 18}}, {"Sleep Monster", {13, 22}},  {"Drain Life", {4, 6}},
    {"Trap/Door Destruction", {7, 14}}, {"Magic Missile", {7, 16}}, {"Wall Building", {4, 8}},
    {"Clone Monster", {4, 8}},    {"Teleport Away", {7, 11}},   {"Disarming", {5, 9}},
    {"Lightning Balls", {5, 12}}, {"Cold Balls", {3, 8}},       {"Fire Balls", {3, 6}},
    {"Stinking Cloud", {7, 14}},  {"Acid Balls", {3, 7}},       {"Wonder", {13, 24}},
};
// clang-format on

std::vector<std::string> lines_of(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class ObjectSampleTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    char dir[] = "/tmp/quarn-sample-XXXXXX";
    // mkdtemp writes the name it chose over the six X's, so dir has to be a writable array and not
    // a pointer to a literal.
    ASSERT_NE(mkdtemp(dir), nullptr);
    dir_ = dir;
    player.wizard_mode = 1;
    player.dungeon_level = 1;
  }
  void TearDown() override {
    std::system(("rm -rf " + dir_).c_str());
    GameTest::TearDown();
  }
  std::string path(const char* name) const { return dir_ + "/" + name; }

  // The wizard command with the three answers; the keys after them go to
  // whatever is asked next.
  void sample(const std::string& level, const std::string& count, const std::string& file,
              const std::string& then = "") {
    // The Return ends each of the three answers; then is added without one, because it holds
    // single keys.
    command(level + "\r" + count + "\r" + file + "\r" + then);
  }

  // As the turn loop gives each command: the last message already read.
  static void command(const std::string& keys) {
    term.message_pending = 0;
    headless_set_keys(keys);
    perform_command(CTRL_O);
  }

  std::string dir_;
};

}  // namespace

TEST_F(ObjectSampleTest, LevelOneSampleHasItsHeaderCountsAndRanges) {
  seed_generators(4711);
  const int16_t top = lists.object_top;
  sample("1", "400", path("level1"), " ");
  EXPECT_EQ(row(0), "Completed.");
  EXPECT_EQ(lists.object_top, top) << "the floor record is given back";

  const std::vector<std::string> lines = lines_of(path("level1"));
  // Five header lines and one line for each of the 400 objects. The assertion stops the test
  // before lines[0] to lines[4] are read from a file that is too short.
  ASSERT_EQ(lines.size(), 405u);
  EXPECT_EQ(lines[0], "*** Random Object Sampling:");
  EXPECT_EQ(lines[1], "*** 400 objects");
  EXPECT_EQ(lines[2], "*** For Level 1");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4], "");

  const std::regex line_form(R"((\d+) (.+)\.)");
  const std::regex missiles(R"(^(\d+) .*(Arrow|Bolt|Shot|Pebble|Iron Spike)s?\b.*)");
  const std::regex wand(R"(Wand of (.+) \((\d+) charges\))");
  int shallow = 0, missile_stacks = 0, wands = 0;
  for (std::size_t i = 5; i < lines.size(); ++i) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines[i], m, line_form)) << lines[i];
    const int level = std::stoi(m[1]);
    // Now and then a deeper object: never past the deepest level of kinds.
    EXPECT_LE(level, 50) << lines[i];
    // The comparison adds 1 for an object of level 0 or 1 and 0 for a deeper one.
    shallow += level <= 1;
    const std::string name = m[2];
    // The matches in w point into name, so name must be a string that lives as long as they are
    // read.
    std::smatch w;
    if (std::regex_search(name, w, wand)) {
      ++wands;
      // The pair holds the lowest and the highest count, both allowed: {7, 16} for Light accepts 7
      // to 16 charges. A wand missing from the table stops the test before its range is used.
      const auto range = wand_charges.find(w[1]);
      ASSERT_NE(range, wand_charges.end()) << lines[i];
      const int charges = std::stoi(w[2]);
      EXPECT_GE(charges, range->second.first) << lines[i];
      EXPECT_LE(charges, range->second.second) << lines[i];
    }
    std::smatch s;
    if (std::regex_match(name, s, missiles)) {
      ++missile_stacks;
      // Seven rolls of a six-sided die.
      const int count = std::stoi(s[1]);
      EXPECT_GE(count, 7) << lines[i];
      EXPECT_LE(count, 42) << lines[i];
    }
  }
  // Eleven times in twelve the level stays 1, and then every kind is of
  // level 0 or 1.
  EXPECT_GE(shallow, 400 * 85 / 100);
  EXPECT_GT(missile_stacks, 0);
  EXPECT_GT(wands + missile_stacks, 0);
}

TEST_F(ObjectSampleTest, SameSeedSameSample) {
  seed_generators(99);
  sample("5", "50", path("one"), " ");
  // The first sample has drawn from the generators, so they are seeded again to start the second
  // from the same state.
  seed_generators(99);
  sample("5", "50", path("two"), " ");
  EXPECT_EQ(lines_of(path("one")), lines_of(path("two")));
  EXPECT_EQ(lines_of(path("one")).size(), 55u);
}

TEST_F(ObjectSampleTest, ParametersOutOfRangeAreRefused) {
  const struct {
    const char* level;
    const char* count;
  } cases[] = {{"1", "0"}, {"1", "-3"}, {"-1", "5"}, {"1201", "5"}, {"99999999999", "5"}, {"1", ""}};
  for (const auto& c : cases) {
    command(std::string(c.level) + "\r" + c.count + "\r" + "never\r");
    EXPECT_EQ(row(0), "Parameters no good.") << c.level << " " << c.count;
    // "never\r" is six keys. If all six are left, the refusal came before the file name was read.
    EXPECT_EQ(headless_keys_left(), 6u) << "no file name was asked";
  }
  // The largest sample is cut to ten thousand.
  sample("1200", "4294967297", path("big"), " ");
  const std::vector<std::string> lines = lines_of(path("big"));
  ASSERT_EQ(lines.size(), 10005u);
  EXPECT_EQ(lines[1], "*** 10000 objects");
  EXPECT_EQ(lines[2], "*** For Level 1200");
}

TEST_F(ObjectSampleTest, AnExistingFileIsReplacedOnlyWhenTheWizardSaysSo) {
  {
    std::ofstream(path("kept")) << "precious\n";
  }
  // The n answers the question about replacing the file, and the old line must still be there
  // afterwards.
  sample("1", "3", path("kept"), "n");
  EXPECT_EQ(row(0), "File could not be opened.");
  EXPECT_EQ(lines_of(path("kept")), std::vector<std::string>{"precious"});

  sample("1", "3", path("kept"), "y ");
  EXPECT_EQ(row(0), "Completed.");
  // Five header lines and three objects: the old line is gone and nothing was appended to it.
  EXPECT_EQ(lines_of(path("kept")).size(), 8u);

  // ESC at the level or the count, or an empty name, writes nothing.
  command("\x1b");
  command("1\r\x1b");
  sample("1", "3", "");
  EXPECT_EQ(headless_keys_left(), 0u);
  EXPECT_EQ(access(path("").c_str(), F_OK), 0) << "the directory itself is still there";
}
