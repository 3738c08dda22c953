/*
 * Checks the help that names a map symbol, by queueing the symbol as a key, calling
 * identify_symbol and reading the top row. A table of expected lines covers the fixed answers,
 * while the vein, the player's name and the unused characters are tested apart because they depend
 * on an option, on the player or on having no entry. The recall tests count unread keys to tell
 * how many questions and pages took one. The last test goes through the command table instead of
 * calling the help directly.
 */
#include "wizard/symbol_help.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "data/creatures.h"
#include "frame/game.h"
#include "player/options.h"
#include "player/player.h"
#include "player/command_table.h"
#include "player/turn.h"
#include "support/game_test.h"

namespace {

// Every character the help knows and the line it shows.
const std::map<char, std::string> expected_lines = {
    {' ', "  - An open pit."},
    {'!', "! - A potion."},
    {'"', "\" - An amulet, periapt, or necklace."},
    {'#', "# - A stone wall."},
    {'$', "$ - Treasure."},
    {'&', "& - Treasure chest."},
    {'\'', "' - An open door."},
    {'(', "( - Soft armor."},
    {')', ") - A shield."},
    {'*', "* - Gems."},
    {'+', "+ - A closed door."},
    {',', ", - Food or mushroom patch."},
    {'-', "- - A wand"},
    {'.', ". - Floor."},
    {'/', "/ - A pole weapon."},
    {'1', "1 - Entrance to General Store."},
    {'2', "2 - Entrance to Armory."},
    {'3', "3 - Entrance to Weaponsmith."},
    {'4', "4 - Entrance to Temple."},
    {'5', "5 - Entrance to Alchemy shop."},
    {'6', "6 - Entrance to Magic-Users store."},
    {':', ": - Rubble."},
    {';', "; - A loose rock."},
    {'<', "< - An up staircase."},
    {'=', "= - A ring."},
    {'>', "> - A down staircase."},
    {'?', "? - A scroll."},
    {'A', "A - Giant Ant Lion."},
    {'B', "B - The Balrog."},
    {'C', "C - Gelatinous Cube."},
    {'D', "D - An Ancient Dragon (Beware)."},
    {'E', "E - Elemental."},
    {'F', "F - Giant Fly."},
    {'G', "G - Ghost."},
    {'H', "H - Hobgoblin."},
    {'J', "J - Jelly."},
    {'K', "K - Killer Beetle."},
    {'L', "L - Lich."},
    {'M', "M - Mummy."},
    {'O', "O - Ooze."},
    {'P', "P - Giant humanoid."},
    {'Q', "Q - Quylthulg (Pulsing Flesh Mound)."},
    {'R', "R - Reptile."},
    {'S', "S - Giant Scorpion."},
    {'T', "T - Troll."},
    {'U', "U - Umber Hulk."},
    {'V', "V - Vampire."},
    {'W', "W - Wight or Wraith."},
    {'X', "X - Xorn."},
    {'Y', "Y - Yeti."},
    {'[', "[ - Hard armor."},
    {'\\', "\\ - A hafted weapon."},
    {']', "] - Misc. armor."},
    {'^', "^ - A trap."},
    {'_', "_ - A staff."},
    {'a', "a - Giant Ant."},
    {'b', "b - Giant Bat."},
    {'c', "c - Giant Centipede."},
    {'d', "d - Dragon."},
    {'e', "e - Floating Eye."},
    {'f', "f - Giant Frog"},
    {'g', "g - Golem."},
    {'h', "h - Harpy."},
    {'i', "i - Icky Thing."},
    {'j', "j - Jackal."},
    {'k', "k - Kobold."},
    {'l', "l - Giant Louse."},
    {'m', "m - Mold."},
    {'n', "n - Naga."},
    {'o', "o - Orc or Ogre."},
    {'p', "p - Person (Humanoid)."},
    {'q', "q - Quasit."},
    {'r', "r - Rodent."},
    {'s', "s - Skeleton."},
    {'t', "t - Giant Tick."},
    {'w', "w - Worm or Worm Mass."},
    {'y', "y - Yeek."},
    {'z', "z - Zombie."},
    {'{', "{ - Arrow, bolt, or bullet."},
    {'|', "| - A sword or dagger."},
    {'}', "} - Bow, crossbow, or sling."},
    {'~', "~ - Miscellaneous item."},
};

constexpr const char RECALL_QUESTION[] = "You recall those details? [y/n]";

class SymbolHelpTest : public GameTest {
 protected:
  // The top line after asking about key, the keys after it answering
  // whatever comes next.
  std::string ask(char key, const std::string& then = "") {
    // The symbol comes first in the queue, so the help reads it before the answers in then.
    headless_set_keys(std::string(1, key) + then);
    identify_symbol();
    return row(0);
  }
};

}  // namespace

TEST_F(SymbolHelpTest, EveryListedCharacterShowsItsLine) {
  for (const auto& [key, line] : expected_lines) {
    const std::string shown = ask(key);
    // The blank's line starts with the blank itself.
    std::string want = line;
    while (!want.empty() && want.back() == ' ') want.pop_back();
    EXPECT_EQ(shown, want) << "key '" << key << "'";
    // symbol_text is compared with the whole line and not with the trimmed one, so the text and
    // its display are checked separately.
    EXPECT_EQ(symbol_text(static_cast<unsigned char>(key)), line) << "key '" << key << "'";
  }
}

TEST_F(SymbolHelpTest, VeinsPlayerAndUnusedCharacters) {
  // The line for '%' follows this option, so the same key is asked with it on and then off.
  opt.highlight_seams = 1;
  EXPECT_EQ(ask('%'), "% - A magma or quartz vein.");
  opt.highlight_seams = 0;
  EXPECT_EQ(ask('%'), "% - Not used.");
  // The line for '@' is the player's name, so a known one is set before asking.
  std::snprintf(player.record.name, sizeof player.record.name, "%s", "Gwenna");
  EXPECT_EQ(ask('@'), "Gwenna");
  // None of these characters is in the table above. The last is control code 1, so a failure
  // prints the key as a number.
  for (char key : std::string("INZuvx0789`\x01")) EXPECT_EQ(ask(key), "Not Used.") << int(key);
  EXPECT_EQ(ask('\x1b'), "") << "ESC shows nothing";
}

TEST_F(SymbolHelpTest, OffersRecallOnlyOfKnownKinds) {
  // Nothing is known of any kobold yet: the line alone, no question.
  EXPECT_EQ(ask('k', "y"), "k - Kobold.");
  // The y is still unread, so no question was there to take it.
  EXPECT_EQ(headless_keys_left(), 1u);

  // In wizard mode every kind is known; 'n' ends after the question.
  player.wizard_mode = 1;
  const std::string shown = ask('B', "n");
  EXPECT_EQ(shown.substr(0, 15), "B - The Balrog.");
  // "B - The Balrog." fills the first 15 columns and the question starts at column 40, so the row
  // is compared in two pieces and the gap between them is left unchecked.
  EXPECT_EQ(shown.substr(40), RECALL_QUESTION);
  EXPECT_EQ(headless_keys_left(), 0u);
}

TEST_F(SymbolHelpTest, RecallGoesFromTheDeepestKindAndEscEndsTheSeries) {
  player.wizard_mode = 1;
  int kinds = 0;
  // The number of pages to expect is counted from the creature table, so the test follows the
  // table when kinds are added or removed.
  for (int k = 0; k < CREATURE_KIND_COUNT; ++k) kinds += creature_table[k].symbol == 'p';
  // With more than three kinds there are pages left after the second, so it is the ESC that ends
  // the series and not the end of the kinds.
  ASSERT_GT(kinds, 3);
  // y, then a space at each page but the second, which gets ESC.
  headless_set_keys(std::string("py ") + "\x1b" + "     ");
  identify_symbol();
  // The p, the y, one space and the ESC are the four keys read, which leaves the five spaces.
  EXPECT_EQ(headless_keys_left(), 5u) << "two pages were shown, then the series ended";
  // Every page shown was put back: the line of the symbol remains.
  EXPECT_EQ(row(0).substr(0, 22), "p - Person (Humanoid).");

  // Spaces at every page walk through every kind drawn with 'p'.
  headless_set_keys(std::string("pY") + std::string(static_cast<size_t>(kinds), ' ') + "!");
  identify_symbol();
  EXPECT_EQ(headless_keys_left(), 1u);
}

TEST_F(SymbolHelpTest, SlashKeyIsTheSymbolHelpAndTakesNoTime) {
  headless_set_keys("$");
  perform_command('/');
  EXPECT_EQ(row(0), "$ - Treasure.");
  // A free turn of 1 marks a command that costs the player no game time.
  EXPECT_EQ(turn.free_turn, 1);
}
