/*
 * Compares the command table with key lists written out by hand, so that a row added, lost or
 * changed shows up as a mismatch. The lists hold the player keys, those among them that take no
 * game time, the wizard keys, and the keys that accept a count. Other tests send the original keys
 * through their translation and expect a row at the other end, and check that walking, running and
 * tunnelling keys agree on a direction. A new command needs its key in the lists as well as a row.
 */
#include "player/command_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "player/commands.h"
#include "support/game_test.h"

namespace {

// Keeps the low five bits, so the letter may be in either case: 'H' (0x48) and 'h' (0x68) both
// give 8.
constexpr uint8_t ctrl(char c) { return static_cast<uint8_t>(c & 0x1F); }

// Every internal command key the game has, and which of them
// never take game time.
const std::string player_keys = std::string("hjklyubnHJKLYUBN") +
                                char(ctrl('H')) + char(ctrl('J')) + char(ctrl('M')) + char(ctrl('K')) +
                                char(ctrl('L')) + char(ctrl('Y')) + char(ctrl('U')) + char(ctrl('B')) +
                                char(ctrl('N')) + ".<>#sRCDEFGMPQSTVWXZcdefimopqrtwxz{/?v=!$-" +
                                char(ctrl('P')) + char(ctrl('W')) + char(ctrl('X')) + char(27) + ' ';
const std::string free_keys = std::string("#CMPQVWx{/?v=!$") + char(ctrl('P')) + char(ctrl('W')) +
                              char(ctrl('X')) + char(27) + ' ';
// A key may not be both here and in player_keys: WizardRowsAndFreeRows wants the wizard mark set
// for one list and clear for the other.
const std::string wizard_keys = std::string() + char(ctrl('A')) + char(ctrl('D')) + char(ctrl('E')) +
                                char(ctrl('F')) + char(ctrl('G')) + char(ctrl('I')) + char(ctrl('O')) +
                                char(ctrl('T')) + "&*:+@\\";
const std::string count_keys = std::string() + char(ctrl('B')) + char(ctrl('D')) + char(ctrl('G')) +
                               char(ctrl('H')) + char(ctrl('J')) + char(ctrl('K')) + char(ctrl('L')) +
                               char(ctrl('N')) + char(ctrl('P')) + char(ctrl('U')) + char(ctrl('Y')) +
                               char(27) + " +-.BDHJKLNRSUYbfhjklnosuy";

}  // namespace

TEST(CommandTable, HoldsEveryListedKeyOnceAndNothingElse) {
  std::set<uint8_t> listed(player_keys.begin(), player_keys.end());
  listed.insert(wizard_keys.begin(), wizard_keys.end());
  std::set<uint8_t> rows;
  for (const command_row& row : command_rows()) {
    EXPECT_TRUE(rows.insert(row.key).second) << "key " << int(row.key) << " has two rows";
    EXPECT_TRUE(listed.count(row.key)) << "key " << int(row.key) << " is no command of the game";
  }
  // The loop above catches rows that are not listed; this one catches listed keys without a row.
  for (uint8_t key : listed) EXPECT_TRUE(rows.count(key)) << "key " << int(key) << " has no row";
}

TEST(CommandTable, WizardRowsAndFreeRows) {
  for (uint8_t key : wizard_keys) {
    const command_row* row = find_command_row(key);
    ASSERT_NE(row, nullptr) << int(key);
    EXPECT_TRUE(row->wizard) << int(key);
    EXPECT_EQ(row->time, COMMAND_FREE) << int(key);
  }
  for (uint8_t key : player_keys) {
    const command_row* row = find_command_row(key);
    ASSERT_NE(row, nullptr) << int(key);
    EXPECT_FALSE(row->wizard) << int(key);
    if (free_keys.find(char(key)) != std::string::npos) {
      EXPECT_EQ(row->time, COMMAND_FREE) << int(key);
    }
  }
}

TEST(CommandTable, ExactlyTheListedKeysTakeACount) {
  // Going through every byte value also catches a key that accepts a count without being listed.
  for (int key = 0; key < 256; ++key) {
    const bool listed = count_keys.find(char(key)) != std::string::npos;
    EXPECT_EQ(command_takes_count(static_cast<uint8_t>(key)), listed) << "key " << key;
  }
}

TEST_F(GameTest, EveryOriginalKeyLandsOnACommandOrOnNone) {
  for (int key = 0; key < 256; ++key) {
    if (key == '.' || key == 'T') continue;  // these ask for a direction first
    // A key that stands for no command comes back as '~'.
    const uint8_t internal = translate_original_key(static_cast<uint8_t>(key));
    // 'A' passes through untranslated but is no command in either set.
    if (internal == '~' || internal == 'A') continue;
    EXPECT_NE(find_command_row(internal), nullptr) << "original key " << key << " -> " << int(internal);
  }
}

TEST(CommandTable, MoveRunAndTunnelKeysShareTheirDirection) {
  const struct {
    char letter;
    int direction;
  } cases[] = {{'h', 4}, {'j', 2}, {'k', 8}, {'l', 6}, {'y', 7}, {'u', 9}, {'b', 1}, {'n', 3}};
  for (auto c : cases) {
    EXPECT_EQ(command_direction(static_cast<uint8_t>(c.letter)), c.direction) << c.letter;
    // Subtracting 32 gives the capital: 'h' (0x68) becomes 'H' (0x48).
    EXPECT_EQ(command_direction(static_cast<uint8_t>(c.letter - 32)), c.direction) << c.letter;
    EXPECT_EQ(command_direction(ctrl(c.letter)), c.direction) << c.letter;
  }
  // Ctrl-M is the carriage return; it points down, as 'j' does.
  EXPECT_EQ(command_direction(ctrl('M')), 2);
  EXPECT_EQ(command_direction('x'), 0);
}
