// The character sheet file.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "files/character_sheet.h"
#include "frame/terminal.h"
#include "objects/inventory.h"
#include "player/player.h"
#include "support/game_test.h"
#include "support/process.h"

namespace {

// Builds one known character and checks the text file that write_character_sheet makes of it.
// SetUp fills the player record and stats, the tests write into a scratch directory, and read()
// takes the whole file back as one string for comparing. The tests cover the layout for a
// character with no equipment or objects, the question asked before a file is replaced, and a path
// that cannot be opened. Outcomes are also read from the newest entry of the terminal's message
// history.
class CharacterSheet : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    game.character_ready = 1;
    std::snprintf(player.record.name, PLAYER_NAME_SIZE, "%s", "Ardith");
    player.record.is_male = 0;
    player.record.age = 19;
    player.record.level = 1;
    player.record.max_hp = 12;
    player.record.hp = 12;
    player.record.gold = 345;
    for (auto& s : player.stat_use) s = 10;
    // Points above 18 are the part after the slash: 68 - 18 = 50, so the sheet must show 18/50 and
    // not 68.
    player.stat_use[STAT_STR] = 68;  // 18/50
  }
  std::string read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  scratch_dir dir;
};

TEST_F(CharacterSheet, LayoutOfAnEmptyHandedCharacter) {
  std::string path = dir.path() + "/ardith.txt";
  ASSERT_TRUE(write_character_sheet(path.c_str()));
  std::string text = read(path);
  EXPECT_EQ(text.substr(0, 3), "\f\n\n");
  EXPECT_NE(text.find(" Name        : Ardith                  Age          :     19   STR :  18/50\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(" Sex         : Female "), std::string::npos);
  EXPECT_NE(text.find("                             Gold       :    345\n\n"), std::string::npos) << text;
  EXPECT_NE(text.find("(Miscellaneous Abilities)\n\n"), std::string::npos);
  EXPECT_NE(text.find("\n  [Character's Equipment List]\n\n  Character has no equipment in use.\n"),
            std::string::npos);
  // A form feed starts the inventory on a new page and another ends the file, even when both lists
  // are empty.
  EXPECT_NE(text.find("\f\n\n  [General Inventory List]\n\n  Character has no objects in inventory.\n\f"),
            std::string::npos);
  EXPECT_EQ(text.back(), '\f');
  EXPECT_STREQ(term.message_history[term.message_history_index], "Completed.");
}

TEST_F(CharacterSheet, ExistingFileIsReplacedOnlyOnYes) {
  std::string path = dir.path() + "/kept.txt";
  dir.write("kept.txt", "old");
  // The n refuses the replacement, so the call returns false and the old text must survive byte
  // for byte.
  headless_set_keys("n ");
  EXPECT_FALSE(write_character_sheet(path.c_str()));
  EXPECT_EQ(read(path), "old");
  EXPECT_EQ(std::string(term.message_history[term.message_history_index]), "Can't open file " + path + ":");
  headless_set_keys(" y");
  EXPECT_TRUE(write_character_sheet(path.c_str()));
  EXPECT_NE(read(path), "old");
}

TEST_F(CharacterSheet, UnwritablePlaceIsReported) {
  // The parent directories do not exist, so the file cannot be created and the call must return
  // false.
  EXPECT_FALSE(write_character_sheet((dir.path() + "/no/such/dir/sheet.txt").c_str()));
}

}  // namespace
