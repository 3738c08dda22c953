// Every key of both key sets that the command tables list reaches its
// command: none of them falls through to the help hint.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "frame/terminal.h"
#include "player/command_table.h"
#include "player/commands.h"
#include "player/turn.h"
#include "player/turn_fixture.h"

namespace {

constexpr uint8_t ctrl(char c) { return static_cast<uint8_t>(c & 0x1F); }

const std::set<std::string> hints = {"Type '?' for help.", "Type '?' or '\\' for help.", "Type '?' or ^H for help."};

// Keys typed in the original set, as its translation table lists them;
// of the keys it leaves unchanged, 'A' is no command in either set.
const std::string original_keys = std::string("12346789.TBLSabfhjltux5") + char(ctrl('K')) + char(ctrl('H')) +
                                  char(ctrl('J')) + char(ctrl('M')) + char(ctrl('B')) + char(ctrl('L')) +
                                  char(ctrl('U'));
const std::string unchanged_keys = std::string() + char(ctrl('A')) + char(ctrl('D')) + char(ctrl('E')) +
                                   char(ctrl('F')) + char(ctrl('G')) + char(ctrl('I')) + char(ctrl('P')) +
                                   char(ctrl('T')) + char(ctrl('W')) + " +-/:<=>?@CDEFGMRVcdeimopqrsvw{";

// Keys that leave the process or start a shell are reached the same way,
// but are not run here.
bool runs_elsewhere(uint8_t key) { return key == ctrl('X') || key == '!' || key == '$'; }

class CommandKeysTest : public TurnLevelTest {
 protected:
  // Types key (with the answers that cancel whatever it asks) in the key
  // set given, and returns the internal command and the last message.
  std::string type(uint8_t key, bool roguelike, uint8_t& internal) {
    game.roguelike_keys = roguelike ? 1 : 0;
    player.wizard_mode = 1;
    player.no_score_flags = NO_SCORE_WIZARD;
    term.message_pending = 0;
    term.input_eof_count = 0;
    term.message_history[term.message_history_index][0] = '\0';
    // '.' and 'T' of the original set ask for a direction first.
    const bool asks_direction = !roguelike && (key == '.' || key == 'T');
    headless_set_keys(std::string(1, char(key)) + (asks_direction ? "6" : "") + std::string(12, '\x1b'));
    internal = read_command_key();
    if (!runs_elsewhere(internal)) perform_command(internal);
    place_player(START_ROW, START_COL);
    return term.message_history[term.message_history_index];
  }
};

}  // namespace

TEST_F(CommandKeysTest, EveryRoguelikeKeyReachesItsCommand) {
  for (const command_row& row : command_rows()) {
    uint8_t internal;
    const std::string message = type(row.key, true, internal);
    EXPECT_EQ(internal, row.key);
    EXPECT_EQ(hints.count(message), 0u) << "key " << int(row.key) << ": " << message;
  }
}

TEST_F(CommandKeysTest, EveryOriginalKeyReachesItsCommand) {
  for (uint8_t key : original_keys + unchanged_keys) {
    uint8_t internal;
    const std::string message = type(key, false, internal);
    EXPECT_NE(find_command_row(internal), nullptr) << "key " << int(key) << " -> " << int(internal);
    EXPECT_EQ(hints.count(message), 0u) << "key " << int(key) << ": " << message;
  }
}

TEST_F(CommandKeysTest, KeysOfNoCommandGiveTheHint) {
  const struct {
    uint8_t key;
    bool roguelike;
    bool wizard;
    const char* hint;
  // clang-format off
  } cases[] = {
      {'A', true, false, "Type '?' for help."},
      {'A', true, true, "Type '?' or '\\' for help."},
      {'Q', false, false, "Type '?' for help."},
      {'Q', false, true, "Type '?' or ^H for help."},
      {'&', true, false, "Type '?' for help."},  // a wizard key, wizard mode off
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE("row " + std::to_string(&c - &cases[0]));
    game.roguelike_keys = c.roguelike ? 1 : 0;
    player.wizard_mode = c.wizard ? 1 : 0;
    headless_set_keys(std::string(1, char(c.key)));
    term.message_pending = 0;
    perform_command(read_command_key());
    EXPECT_EQ(row(0), c.hint) << int(c.key);
    EXPECT_EQ(turn.free_turn, 1);
  }
}
