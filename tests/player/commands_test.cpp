// Reading command keys in both key sets, and the small commands of the
// dispatcher.
#include <initializer_list>
#include <string>

#include "frame/game.h"
#include "frame/terminal.h"
#include "objects/item.h"
#include "player/command_table.h"
#include "player/commands.h"
#include "player/options.h"
#include "player/player.h"
#include "player/turn.h"
#include "support/game_test.h"
#include "world/cave.h"
#include "world/floor_list.h"
#include "world/lists.h"

namespace {

// The mask drops the case bit as well: 'K' (0x4B) and 'k' (0x6B) both become 0x0B.
constexpr uint8_t ctrl(char c) { return static_cast<uint8_t>(c & 0x1F); }

// Puts a ready character with the roguelike keys on a corridor square at row 10, column 10. The
// tests then queue keys and call the reader or the dispatcher directly, without the turn loop, so
// whatever that loop would set between commands has to be set by hand.
class Commands : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    game.character_ready = 1;  // the end of the keys answers ESC, not the exit
    game.roguelike_keys = 1;
    player.row = 10;
    player.col = 10;
    // The player's own square carries monster slot 1; StayInPlaceWithACountRests expects to find
    // it still there.
    cave.grid[10][10].monster_slot = 1;
    cave.grid[10][10].feature = FEAT_CORRIDOR;
  }
};

// In the roguelike set digits start a count by themselves; the original set needs '#' first. A
// count of 0 means 99, a fourth digit changes nothing (1234 stays 123), and backspace or delete
// drops the last digit, so 12 becomes 1. A space ends the count, which lets a digit be the
// command: in "#2 2" the second 2 is translated to 'j'. Escape gives up both count and command.
TEST_F(Commands, CountsInBothKeySets) {
  struct {
    int16_t roguelike;
    const char* keys;
    uint8_t command;
    int16_t count;
  // clang-format off
  } cases[] = {
      {1, "15s", 's', 15},       {0, "#15 s", 's', 15},   {1, "0s", 's', 99},      {0, "# s", 's', 99},
      {1, "3R", 'R', 3},          {1, "1234s", 's', 123},  {1, "12\bs", 's', 1},    {1, "9\x7f" "2o", 'o', 2},
      {1, "4 j", 'j', 4},         {0, "#3\x1b", ' ', 0},   {1, "s", 's', 0},        {0, "#2 2", 'j', 2},
  };
  // clang-format on
  for (auto c : cases) {
    // The reset also undoes what SetUp chose, so the ready flag and the key set are set again for
    // each row.
    reset_game_state();
    game.character_ready = 1;
    game.roguelike_keys = c.roguelike;
    headless_set_keys(c.keys);
    uint8_t command = read_command_key();
    EXPECT_EQ(command, c.command) << c.keys;
    EXPECT_EQ(term.repeat_count, c.count) << c.keys;
  }
}

// A command that takes no count is not run once instead: the reader hands back ' ', clears the
// count and makes the turn free.
TEST_F(Commands, CountBeforeACommandWithoutOne) {
  headless_set_keys("5i");
  EXPECT_EQ(read_command_key(), ' ');
  EXPECT_EQ(turn.free_turn, 1);
  EXPECT_EQ(term.repeat_count, 0);
  EXPECT_STREQ(term.message_history[term.message_history_index], "Invalid command with a count.");
}

TEST_F(Commands, ControlPrefix) {
  struct {
    const char* keys;
    uint8_t command;
  } cases[] = {{"^k", ctrl('K')}, {"^P", ctrl('P')}, {"^\x1b", ' '}, {"^1", ' '}};
  // Either case of the letter works, and escape backs out with ' '. The row with '1' has to stay
  // last, since the message checked after the loop is the one it causes.
  for (auto c : cases) {
    headless_set_keys(c.keys);
    EXPECT_EQ(read_command_key(), c.command) << c.keys;
  }
  EXPECT_STREQ(term.message_history[term.message_history_index], "Type ^ <letter> for a control char");
}

TEST_F(Commands, OriginalKeysTranslate) {
  struct {
    uint8_t key;
    uint8_t command;
  } cases[] = {{'1', 'b'}, {'9', 'u'}, {'5', '.'}, {'B', 'f'},   {'L', 'W'},         {'S', '#'},
               {'a', 'z'}, {'x', 'X'}, {'Q', '~'}, {27, '~'},    {ctrl('K'), 'Q'},    {ctrl('H'), '\\'},
               {'0', '~'}, {'i', 'i'}, {200, '~'}, {124, '~'},   {ctrl('M'), '+'},    {ctrl('U'), '&'}};
  for (auto c : cases) EXPECT_EQ(translate_original_key(c.key), c.command) << int(c.key);
  // '.' and 'T' read a direction before they can be translated. '4' is left, so '.' becomes the
  // run key 'H'; '3' is down and right, so 'T' becomes the tunnel key ctrl('N'). Escape at the
  // question gives ' '.
  game.roguelike_keys = 0;
  headless_set_keys("4");
  EXPECT_EQ(translate_original_key('.'), 'H');
  headless_set_keys("3");
  EXPECT_EQ(translate_original_key('T'), ctrl('N'));
  headless_set_keys("\x1b");
  EXPECT_EQ(translate_original_key('.'), ' ');
}

TEST_F(Commands, WhichCommandsTakeACount) {
  for (uint8_t key : std::initializer_list<uint8_t>{'s', 'R', '.', 'o', 'D', 'S', ctrl('P'), ' ', 27, ctrl('G'), '-'})
    EXPECT_TRUE(command_takes_count(key)) << int(key);
  for (uint8_t key : std::initializer_list<uint8_t>{'i', 'e', 'Q', 'C', '<', 'q', 'r', ctrl('X')}) EXPECT_FALSE(command_takes_count(key)) << int(key);
}

TEST_F(Commands, DirectionQuestion) {
  int direction = 0;
  game.roguelike_keys = 1;
  term.opt_beep = 1;
  // 5 is no direction for this question: it rings the bell once and the question stays open until
  // 'k' answers 8.
  headless_set_keys("5k");
  ASSERT_TRUE(ask_direction(nullptr, direction));
  EXPECT_EQ(direction, 8);
  EXPECT_EQ(headless_bell_count(), 1);
  // A repeated command takes the remembered direction without asking.
  turn.use_last_direction = 1;
  // With no keys queued, the 8 can only come from the remembered direction.
  headless_set_keys("");
  ASSERT_TRUE(ask_direction(nullptr, direction));
  EXPECT_EQ(direction, 8);
  turn.use_last_direction = 0;
  // Cancelling makes the turn free but leaves the repeat count as it was.
  term.repeat_count = 7;
  headless_set_keys("\x1b");
  EXPECT_FALSE(ask_direction(nullptr, direction));
  EXPECT_EQ(turn.free_turn, 1);
  EXPECT_EQ(term.repeat_count, 7);
  // Unlike ask_direction, this question accepts the player's own square, which is direction 5.
  headless_set_keys(".");
  ASSERT_TRUE(get_any_direction(nullptr, direction));
  EXPECT_EQ(direction, 5);
}

// The command itself uses the first of the three turns, so 3 - 1 = 2 are left to rest.
TEST_F(Commands, StayInPlaceWithACountRests) {
  term.repeat_count = 3;
  perform_command('.');
  EXPECT_EQ(player.condition.rest_count, 2);
  EXPECT_TRUE(player.condition.status & STATUS_RESTING);
  EXPECT_EQ(cave.grid[10][10].monster_slot, 1);
}

// '*' is stored as -32767. 40000 does not fit the int16_t counter (it would wrap to -25536) and is
// refused with a message, as are 99999 and -5. Zero and an empty answer cancel without a word.
// Each refusal or cancel leaves the turn free.
TEST_F(Commands, RestAnswers) {
  struct {
    const char* keys;
    int16_t rest;
    bool free;
    const char* message;
  // clang-format off
  } cases[] = {
      {"*\r", -32767, false, nullptr},     {"25\r", 25, false, nullptr},
      {"40000\r", 0, true, "Invalid rest count."}, {"99999\r", 0, true, "Invalid rest count."},
      {"0\r", 0, true, nullptr},           {"\r", 0, true, nullptr},
      {"-5\r", 0, true, "Invalid rest count."},
  };
  // clang-format on
  for (auto c : cases) {
    reset_game_state();
    game.character_ready = 1;
    headless_set_keys(c.keys);
    perform_command('R');
    EXPECT_EQ(player.condition.rest_count, c.rest) << c.keys;
    EXPECT_EQ(turn.free_turn != 0, c.free) << c.keys;
    // After the reset the history index is 0, so finding it still 0 shows that nothing was said.
    if (c.message) EXPECT_STREQ(term.message_history[term.message_history_index], c.message) << c.keys;
    else EXPECT_EQ(term.message_history_index, 0) << c.keys;
  }
}

TEST_F(Commands, Stairs) {
  player.dungeon_level = 3;
  perform_command('<');
  EXPECT_EQ(turn.free_turn, 1);
  EXPECT_EQ(turn.leave_level_flag, 0);
  EXPECT_STREQ(term.message_history[term.message_history_index], "I see no up staircase here.");

  int16_t slot = take_object_slot();
  // Slot 0 in a square means no object there, so the stair needs a slot above 0 to be found.
  ASSERT_GT(slot, 0);
  lists.floor_item_list[slot].category = CAT_DOWN_STAIR;
  cave.grid[10][10].object_slot = static_cast<uint8_t>(slot);
  // The refused '<' left this at 1; without clearing it, the check below would not tell whether
  // '>' itself takes the turn.
  turn.free_turn = 0;
  headless_set_keys(" ");
  perform_command('>');
  EXPECT_EQ(player.dungeon_level, 4);
  EXPECT_EQ(turn.leave_level_flag, 1);
  EXPECT_EQ(turn.free_turn, 0);
  EXPECT_STREQ(term.message_history[term.message_history_index], "You pass through a one-way door.");
}

// Keys typed before the question are thrown away; the answer comes after.
std::string answer_after_flush;
// Key hook that queues the answer only once the earlier keys are gone, and then empties it so that
// it is given a single time.
void give_answer() {
  if (headless_keys_left() == 0 && !answer_after_flush.empty()) {
    headless_add_keys(answer_after_flush);
    answer_after_flush.clear();
  }
}

TEST_F(Commands, QuitAsksFirst) {
  headless_set_key_hook(give_answer);
  // If these early keys reached the question, the first 'y' would end the game and the check for
  // game.over being 0 would fail.
  headless_set_keys("yyy");
  answer_after_flush = "n";
  perform_command('Q');
  EXPECT_EQ(game.over, 0);
  answer_after_flush = "y";
  perform_command('Q');
  // The hook outlives the command, so it is taken out before anything else reads keys.
  headless_set_key_hook(nullptr);
  EXPECT_EQ(game.over, 1);
  EXPECT_EQ(turn.leave_level_flag, 1);
  EXPECT_STREQ(game.death_cause, "Quitting");
}

TEST_F(Commands, WizardModeConfirmation) {
  // The space is used up before the question; the second key is the answer.
  headless_set_keys(" n");
  EXPECT_FALSE(confirm_wizard_mode());
  EXPECT_EQ(player.no_score_flags, 0);
  headless_set_keys(" y");
  EXPECT_TRUE(confirm_wizard_mode());
  EXPECT_EQ(player.no_score_flags, NO_SCORE_WIZARD);
  EXPECT_EQ(row(22).substr(0, 9), "Is wizard");
  headless_set_keys(" ");
  EXPECT_FALSE(confirm_wizard_mode());
  // Once marked, no question is asked again.
  headless_set_keys(" ");
  EXPECT_TRUE(confirm_wizard_mode());
  EXPECT_EQ(headless_keys_left(), 0u);
}

// The hint depends on the mode: with wizard mode on it also names the wizard help key, which is
// the backslash in the roguelike set.
TEST_F(Commands, UnknownKeysPointToHelp) {
  perform_command('~');
  EXPECT_EQ(turn.free_turn, 1);
  EXPECT_STREQ(term.message_history[term.message_history_index], "Type '?' for help.");
  player.wizard_mode = 1;
  game.roguelike_keys = 1;
  headless_set_keys(" ");
  perform_command('~');
  EXPECT_STREQ(term.message_history[term.message_history_index], "Type '?' or '\\' for help.");
}

TEST_F(Commands, OldMessages) {
  // Spaces to get past the pauses between one message and the next.
  headless_set_keys(std::string(30, ' '));
  for (int i = 1; i <= 5; ++i) show_message(("note " + std::to_string(i)).c_str());
  term.message_pending = 0;
  perform_command(ctrl('P'));
  EXPECT_EQ(row(0), ">note 5");
  // A second Ctrl-P lists all 22 slots, the newest on row 21.
  turn.last_command = ctrl('P');
  headless_set_keys("x");
  // Static, because a lambda passed as a plain hook can't capture locals. The hook copies the rows
  // while the list is on the screen; with note 5 on row 21, note 1 is four rows higher, on row 17.
  static std::string row21, row17;
  headless_set_key_hook([] {
    row21 = console_row_text(21);
    row17 = console_row_text(17);
  });
  perform_command(ctrl('P'));
  headless_set_key_hook(nullptr);
  EXPECT_EQ(row21.substr(0, 6), "note 5");
  EXPECT_EQ(row17.substr(0, 6), "note 1");
}

// When the save does not succeed, the death cause must read as it does for a living character and
// the game must not be marked over, or play could not go on.
TEST_F(Commands, SaveFailureKeepsPlaying) {
  headless_set_keys(" ");
  perform_command(ctrl('X'));
  EXPECT_STREQ(game.death_cause, "(alive and well)");
  EXPECT_EQ(game.over, 0);
}

}  // namespace

#include "data/object_kinds.h"
#include "objects/inventory.h"

namespace {

// Gives the lowest kind number of the category, or KIND_NOTHING if the table has none, so the item
// a test gets depends on the table's order.
uint16_t first_kind_of(uint8_t category) {
  for (uint16_t k = 0; k < OBJECT_KIND_COUNT; ++k)
    if (object_kind_table[k].category == category) return k;
  return KIND_NOTHING;
}

// Adds a pack to fill and a door to the right of the player, for the commands that use up items.
class ItemCommands : public Commands {
 protected:
  void give(uint8_t category, uint8_t count, int16_t special) {
    item_record item;
    make_item(item, first_kind_of(category));
    item.count = count;
    item.special = special;
    ASSERT_NE(pack_add(item), NO_SLOT);
  }
  // Makes a closed door on the first call and returns the same object on later ones. The reference
  // points into the floor list, so a test can change the door in place and read what a command did
  // to it.
  item_record& door_east() {
    cave.grid[10][11].feature = FEAT_BLOCKED;
    if (cave.grid[10][11].object_slot == 0) {
      int16_t slot = take_object_slot();
      make_item(lists.floor_item_list[slot], KIND_CLOSED_DOOR);
      cave.grid[10][11].object_slot = static_cast<uint8_t>(slot);
    }
    return lists.floor_item_list[cave.grid[10][11].object_slot];
  }
};

// A spike adds 190 / (10 + how stuck the door is) + 1, in whole numbers. The lock of 5 first
// becomes -5, then 190 / 15 + 1 = 13 makes it -18; the second spike adds only 190 / 28 + 1 = 7,
// giving -25.
TEST_F(ItemCommands, EachSpikeJamsLess) {
  give(CAT_SPIKE, 2, 0);
  item_record& door = door_east();
  door.special = 5;  // locked: the lock turns into sticking first
  headless_set_keys("l");
  perform_command('S');
  EXPECT_EQ(turn.free_turn, 0);
  EXPECT_EQ(door.special, -5 - (190 / 15 + 1));
  EXPECT_EQ(pack.inventory[0].count, 1);
  headless_set_keys(" l");
  perform_command('S');
  EXPECT_EQ(door.special, -18 - (190 / 28 + 1));
  // Using the last spike removes the whole entry from the pack, not just its count.
  EXPECT_EQ(pack.count, 0);
  headless_set_keys(" l");
  perform_command('S');
  EXPECT_EQ(turn.free_turn, 1);
  EXPECT_STREQ(term.message_history[term.message_history_index], "But you have no spikes.");
}

TEST_F(ItemCommands, SpikeNeedsAClosedDoor) {
  give(CAT_SPIKE, 1, 0);
  headless_set_keys("l");
  perform_command('S');
  EXPECT_STREQ(term.message_history[term.message_history_index], "That isn't a door!");
  // The first 'S' found no object on this square. Now door_east() puts a closed door there and
  // make_item turns that same object into an open one.
  make_item(door_east(), KIND_OPEN_DOOR);
  headless_set_keys(" l");
  perform_command('S');
  EXPECT_STREQ(term.message_history[term.message_history_index], "The door must be closed first.");
  EXPECT_EQ(turn.free_turn, 1);
  // Neither refusal uses up the spike.
  EXPECT_EQ(pack.inventory[0].count, 1);
}

// The flask's special value is the oil it adds. Half is exactly 7500, so 7500 and 7100 get
// different messages, and the lamp holds at most 15000: 10000 + 7500 = 17500 is cut to that.
TEST_F(ItemCommands, FillingTheLamp) {
  struct {
    int16_t lamp;
    int16_t flask;
    int16_t after;
    const char* last;
  } cases[] = {
      {5000, 7500, 12500, "Your lamp is more than half full."},
      {0, 7500, 7500, "Your lamp is half full."},
      {100, 7000, 7100, "Your lamp is less than half full."},
      {10000, 7500, 15000, "Your lamp is full."},
  };
  for (auto c : cases) {
    reset_game_state();
    game.character_ready = 1;
    make_item(pack.inventory[SLOT_LIGHT], first_kind_of(CAT_LIGHT));
    // Set by hand so that the test has a lamp whichever light comes first in the kind table.
    pack.inventory[SLOT_LIGHT].sub_kind = 0;
    pack.inventory[SLOT_LIGHT].special = c.lamp;
    give(CAT_FLASK, 2, c.flask);
    headless_set_keys("    ");
    perform_command('F');
    EXPECT_EQ(pack.inventory[SLOT_LIGHT].special, c.after);
    EXPECT_EQ(pack.inventory[0].count, 1);
    // The history is a ring, and the line about the flasks left comes after the one about the
    // lamp. Adding the size before taking 1 away keeps the index from going negative when the
    // newest message is in slot 0.
    const int previous = (term.message_history_index + MESSAGE_HISTORY_SIZE - 1) % MESSAGE_HISTORY_SIZE;
    EXPECT_STREQ(term.message_history[previous], c.last);
    EXPECT_STREQ(term.message_history[term.message_history_index], "You have a Flask of oil.");
  }
}

// The lamp is checked before the oil: with neither, the complaint is about the lamp.
TEST_F(ItemCommands, FillingNeedsALampAndOil) {
  perform_command('F');
  EXPECT_STREQ(term.message_history[term.message_history_index], "But you are not using a lamp.");
  make_item(pack.inventory[SLOT_LIGHT], first_kind_of(CAT_LIGHT));
  pack.inventory[SLOT_LIGHT].sub_kind = 0;
  headless_set_keys(" ");
  perform_command('F');
  EXPECT_STREQ(term.message_history[term.message_history_index], "You have no oil.");
  EXPECT_EQ(turn.free_turn, 1);
}

}  // namespace

namespace {

class WizardCommands : public Commands {
 protected:
  void SetUp() override {
    Commands::SetUp();
    player.wizard_mode = 1;
    player.dungeon_level = 5;
  }
};

// Every row starts on level 5, so a 5 in the result means the command was refused or cancelled. A
// typed number too big for 32 bits still ends at 99, and an empty answer goes to level 0. A repeat
// count replaces the question, but there 150 leads to level 0, not 99.
TEST_F(WizardCommands, GoToLevelReadsWideAndLimits) {
  struct {
    const char* keys;
    int16_t count;
    int16_t level;
    bool leaves;
  // clang-format off
  } cases[] = {
      {"12\r", 0, 12, true},         {"9999999999\r", 0, 99, true}, {"\r", 0, 0, true},
      {"-3\r", 0, 5, false},         {"\x1b", 0, 5, false},         {"", 40, 40, true},
      {"", 150, 0, true},
  };
  // clang-format on
  for (auto c : cases) {
    player.dungeon_level = 5;
    turn.leave_level_flag = 0;
    term.repeat_count = c.count;
    headless_set_keys(c.keys);
    // 0x04 is Ctrl-D.
    perform_command(0x04);
    EXPECT_EQ(player.dungeon_level, c.level) << c.keys << " " << c.count;
    EXPECT_EQ(turn.leave_level_flag != 0, c.leaves) << c.keys;
  }
}

TEST_F(WizardCommands, GainExperience) {
  player.record.experience = 0;
  player.record.level = 1;
  player.record.exp_factor = 100;
  perform_command('+');
  EXPECT_EQ(player.record.experience, 1);
  perform_command('+');
  EXPECT_EQ(player.record.experience, 2);
  // A count replaces the experience instead of adding to it: 2 becomes 7, not 9. It is cleared
  // afterwards, so the command is not repeated seven times.
  term.repeat_count = 7;
  perform_command('+');
  EXPECT_EQ(player.record.experience, 7);
  EXPECT_EQ(term.repeat_count, 0);
}

}  // namespace

#include "player/turn_fixture.h"
#include "world/random.h"

namespace {

// Whole turns on a small level: commands that take game time use up a
// repeat count one turn at a time.
class CommandTurns : public TurnLevelTest {
 protected:
  void SetUp() override {
    TurnLevelTest::SetUp();
    enter_level();
  }
  // No wandering monster in the turns played: its arrival would end the
  // repetition.
  static void quiet_seed() {
    // Tries seeds in turn until twenty draws in a row avoid a 1, which covers the sixteen turns
    // played.
    for (uint32_t seed = 1;; ++seed) {
      rng_set_state(seed);
      bool quiet = true;
      for (int turn = 0; turn < 20; ++turn) quiet = quiet && random_upto(160) != 1;
      if (quiet) {
        // The trial draws have moved the generator on, so the seed is set again for play to start
        // from the same numbers.
        rng_set_state(seed);
        return;
      }
    }
  }
};

TEST_F(CommandTurns, ACountedSearchTakesOneTurnForEachSearch) {
  const struct {
    int16_t roguelike;
    const char* keys;
  } cases[] = {{1, "15s"}, {0, "#15 s"}};
  for (const auto& c : cases) {
    SCOPED_TRACE("row " + std::to_string(&c - &cases[0]));
    game.roguelike_keys = c.roguelike;
    game.turn = 0;
    // The row before ran out of keys, so its end-of-input count is cleared along with the turn
    // counter.
    term.input_eof_count = 0;
    quiet_seed();
    headless_set_keys(c.keys);
    play_level();
    // Fifteen searches, then the turn that met the end of the keys.
    EXPECT_EQ(game.turn, 16) << c.keys;
    EXPECT_EQ(player.row, START_ROW);
    EXPECT_EQ(player.col, START_COL);
  }
}

}  // namespace
