// The message line, prompts and key reading on the headless screen.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>
#include <string>

#include "frame/end_of_input.h"
#include "frame/terminal.h"
#include "player/options.h"
#include "support/game_test.h"
#include "world/view.h"

namespace {

class Terminal : public GameTest {};

// What the screen showed when the game asked for its first key.
std::string row0_at_key;
// The check for an empty string keeps the first capture when the hook runs again for later keys.
// The string is shared by the tests, so each must clear it before installing the hook.
void remember_row0() {
  if (row0_at_key.empty()) row0_at_key = console_row_text(0);
}

TEST_F(Terminal, MoreGoesAfterTheMessageOrAtColumn73) {
  // The prompt goes one column past the message, so length 10 gives 11 and 72 gives 73, but never
  // beyond 73. From there its six characters end in column 78, covering the tail of a longer
  // message.
  struct {
    std::size_t length;
    int column;
  } cases[] = {{10, 11}, {71, 72}, {72, 73}, {75, 73}, {79, 73}};
  for (auto c : cases) {
    // Every case leaves "next" pending; without the reset, the following case would first have to
    // acknowledge that.
    reset_game_state();
    headless_set_keys(" ");
    row0_at_key.clear();
    headless_set_key_hook(remember_row0);
    show_message(std::string(c.length, 'a').c_str());
    show_message("next");
    headless_set_key_hook(nullptr);
    EXPECT_EQ(row0_at_key.substr(c.column, 6), "-more-") << c.length;
    EXPECT_EQ(row(0), "next");
  }
}

TEST_F(Terminal, MoreWaitsForAnAcknowledgingKey) {
  // Neither x nor q acknowledges the message, yet both are taken from the queue; the return key
  // then lets the second message through, which becomes the pending one.
  headless_set_keys("xq\r");
  show_message("first");
  show_message("second");
  EXPECT_EQ(headless_keys_left(), 0u);
  EXPECT_EQ(row(0), "second");
  EXPECT_EQ(term.message_pending, 1);
}

TEST_F(Terminal, HistoryKeepsTheLast22Messages) {
  // The first message needs no key and the other 22 take one each, so 30 spaces are more than
  // enough.
  headless_set_keys(std::string(30, ' '));
  for (int i = 1; i <= 23; ++i) show_message(("message " + std::to_string(i)).c_str());
  // Slot 0 was skipped by the first message and is taken by the 22nd; the
  // 23rd wraps into slot 1, over the oldest.
  EXPECT_EQ(term.message_history_index, 1);
  // Message n lands in slot n mod 22: 23 goes to slot 1 and 22 to slot 0, which leaves message 2
  // in slot 2 as the oldest one kept.
  EXPECT_STREQ(term.message_history[1], "message 23");
  EXPECT_STREQ(term.message_history[0], "message 22");
  EXPECT_STREQ(term.message_history[2], "message 2");
}

TEST_F(Terminal, HistoryKeepsAt79Characters) {
  std::string longer(100, 'z');
  show_message(longer.c_str());
  EXPECT_EQ(std::strlen(term.message_history[term.message_history_index]), 79u);
}

TEST_F(Terminal, PutTextNeverReachesColumn79) {
  // Of the 100 characters, 79 fit in columns 0 to 78; the rest are dropped and do not wrap to the
  // next row.
  put_text(std::string(100, 'x').c_str(), 3, 0);
  EXPECT_EQ(console_char_at(3, 78), 'x');
  EXPECT_EQ(console_char_at(3, 79), ' ');
  put_text("abc", 4, 79);
  put_text("abc", 4, 200);
  EXPECT_EQ(row(4), "");
  // The a and b take columns 77 and 78, and the c would fall on 79.
  put_text("abc", 4, 77);
  EXPECT_EQ(row(4), std::string(77, ' ') + "ab");
}

TEST_F(Terminal, WritesOutsideTheScreenAreClipped) {
  put_text("lost", -1, 0);
  put_text("lost", 25, 0);
  put_text("lost", 1000, 0);
  // Clipping on the left drops characters rather than moving the text: a, b and c would fall on
  // columns -3 to -1, so d is the first one shown, in column 0.
  put_text("abcdef", 6, -3);
  put_map_char('@', -500, -500);
  put_map_char('@', 500, 500);
  EXPECT_EQ(row(6), "def");
  // Looks at the other rows as well, so that a write off the screen cannot turn up wrapped onto
  // some other row.
  for (int r = 0; r < SCREEN_ROWS; ++r)
    if (r != 6) {
      EXPECT_EQ(row(r), "") << r;
    }
}

TEST_F(Terminal, AskYesNoSkipsSpacesAndTakesOnlyY) {
  // Only spaces are passed over; the first other key decides, and anything but y or Y means no.
  // The question is also wiped from row 0 afterwards.
  struct {
    const char* keys;
    bool answer;
  } cases[] = {{"y", true}, {"Y", true}, {"   y", true}, {" n", false}, {"\x1b", false}, {"q", false}};
  for (auto c : cases) {
    headless_set_keys(c.keys);
    EXPECT_EQ(ask_yes_no("Quit?"), c.answer) << c.keys;
    EXPECT_EQ(headless_keys_left(), 0u) << c.keys;
    EXPECT_EQ(row(0), "");
  }
}

TEST_F(Terminal, AskYesNoShowsItsChoiceAfterTheQuestion) {
  row0_at_key.clear();
  headless_set_key_hook(remember_row0);
  headless_set_keys("n");
  (void)ask_yes_no("Really?");
  EXPECT_EQ(row0_at_key.substr(0, 13), "Really? [y/n]");
  // A long question gets its choice at column 73.
  row0_at_key.clear();
  headless_set_keys("n");
  (void)ask_yes_no(std::string(78, 'q').c_str());
  headless_set_key_hook(nullptr);
  // The question fills columns 0 to 77, so the choice, with its leading space, overwrites its last
  // five characters.
  EXPECT_EQ(row0_at_key.substr(73, 6), " [y/n]");
}

TEST_F(Terminal, AskKeyReportsEscape) {
  int key = 0;
  headless_set_keys("a\x1b");
  EXPECT_TRUE(ask_key("Which?", key));
  EXPECT_EQ(key, 'a');
  // A null prompt is accepted here. On escape the result is false, but the key is still stored for
  // the caller.
  EXPECT_FALSE(ask_key(nullptr, key));
  EXPECT_EQ(key, KEY_ESCAPE);
}

TEST_F(Terminal, TextFieldStopsAtTheRightEdge) {
  char buffer[32];
  term.opt_beep = 1;
  headless_set_keys("abcdefg\r");
  // The field asks for 10 characters from column 75, but only columns 75 to 79 exist, so it holds
  // five. The f and g are refused with one bell each, which is why opt_beep must be on. Unlike
  // put_text, the field does use column 79.
  ASSERT_TRUE(read_text_field(buffer, 5, 75, 10));
  EXPECT_STREQ(buffer, "abcde");
  EXPECT_EQ(headless_bell_count(), 2);
  EXPECT_EQ(row(5), std::string(75, ' ') + "abcde");
}

TEST_F(Terminal, TextFieldEditing) {
  char buffer[32];
  // Backspace and 0x7f both delete, and deleting in an empty field does nothing: "abc" takes four
  // deletes and then z. Trailing spaces are cut, other control characters are ignored, and escape
  // gives up. The literal "a\x01" "b\r" is split because the b would otherwise be read as part of
  // the hex escape.
  struct {
    const char* keys;
    bool ok;
    const char* text;
  // clang-format off
  } cases[] = {
      {"ab\bc\r", true, "ac"},      {"abc\x7f\x7f\x7f\x7fz\n", true, "z"}, {"   \r", true, ""},
      {"name  \r", true, "name"},   {"abc\x1b", false, nullptr},            {"a\x01" "b\r", true, "ab"},
  };
  // clang-format on
  for (auto c : cases) {
    headless_set_keys(c.keys);
    bool ok = read_text_field(buffer, 10, 5, 12);
    EXPECT_EQ(ok, c.ok) << c.keys;
    // After an escape the contents of the buffer are not checked.
    if (c.ok) {
      EXPECT_STREQ(buffer, c.text);
    }
  }
}

TEST_F(Terminal, WaitKeyPrompts) {
  row0_at_key.clear();
  headless_set_keys("x");
  std::string at_key;
  // Despite its name, row0_at_key holds row 23 here, where wait_key puts its prompt. The row is
  // blank again once the key has been read.
  headless_set_key_hook([] { row0_at_key = console_row_text(23); });
  wait_key(23);
  headless_set_key_hook(nullptr);
  EXPECT_EQ(row0_at_key.substr(23, 28), "[Press any key to continue.]");
  EXPECT_EQ(row(23), "");
}

TEST_F(Terminal, KeypadFollowsTheKeySet) {
  // In key set 1, shift and Num Lock each change the answer for 0x48: 'k' plain, 'K' shifted, 11
  // with Num Lock. In key set 0 the same key gives '8' in all three states.
  struct {
    int16_t roguelike;
    int scan;
    bool shifted;
    bool num_lock;
    int key;
  // clang-format off
  } cases[] = {
      {1, 0x48, false, true, 11},   {1, 0x48, false, false, 'k'}, {1, 0x48, true, false, 'K'},
      {0, 0x48, false, true, '8'},  {0, 0x48, true, false, '8'},  {0, 0x48, false, false, '8'},
      {1, 0x4E, false, false, 16},  {0, 0x4E, false, false, 13},  {1, 0x47, true, false, 'Y'},
      {1, 0x51, false, true, 14},   {0, 0x53, false, false, '.'}, {1, 0x4C, false, false, '.'},
  };
  // clang-format on
  for (auto c : cases) {
    game.roguelike_keys = c.roguelike;
    EXPECT_EQ(translate_keypad(c.scan, c.shifted, c.num_lock), c.key) << c.scan;
  }
}

TEST_F(Terminal, ArrowKeysArriveTranslated) {
  game.roguelike_keys = 1;
  // The length must be given, since the string starts with a null character. Each arrow is a null
  // followed by its scan code, 'H' being 0x48. Translation happens on reading, so changing the key
  // set between the two reads affects the second arrow.
  headless_set_keys(std::string("\0H\0P", 4));
  EXPECT_EQ(read_key(), 'k');
  game.roguelike_keys = 0;
  EXPECT_EQ(read_key(), '2');
}

TEST_F(Terminal, EndOfInputBeforeACharacterEndsTheProgram) {
  // The exit happens in the child process of a gtest death test, so the test program itself
  // carries on.
  EXPECT_EXIT((void)read_key(), ::testing::ExitedWithCode(0), "");
}

TEST_F(Terminal, EndOfInputDuringPlayAnswersEscape) {
  game.character_ready = 1;
  EXPECT_EQ(read_key(), KEY_ESCAPE);
  EXPECT_EQ(read_key(), KEY_ESCAPE);
  EXPECT_EQ(term.input_eof_count, 2);
}

TEST_F(Terminal, EndOfInputInsideThePanicSaveDoesNotStartAnother) {
  game.character_ready = 1;
  // Starts from a high count of ended reads; with panic_save_running set, read_key must still come
  // back with escape and leave panic_saved at 0.
  term.input_eof_count = 150;
  game.panic_save_running = 1;
  EXPECT_EQ(read_key(), KEY_ESCAPE);
  EXPECT_EQ(game.panic_saved, 0);
}

TEST_F(Terminal, EndlessEndOfInputEndsThePanicWay) {
  game.character_ready = 1;
  // The loop must be cut short by read_key ending the program with code 0. If all 200 reads
  // return, _Exit(3) gives the wrong code and the test fails.
  EXPECT_EXIT(
      {
        for (int i = 0; i < 200; ++i) (void)read_key();
        std::_Exit(3);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(Terminal, SaveAndRestoreScreen) {
  put_text("kept", 2, 2);
  save_screen();
  blank_screen();
  // One letter longer than "kept" and in the same place, so a restore that only drew over it would
  // leave the r behind.
  put_text("other", 2, 2);
  restore_screen();
  EXPECT_EQ(row(2), "  kept");
}

TEST_F(Terminal, BellFollowsTheOption) {
  term.opt_beep = 0;
  bell();
  EXPECT_EQ(headless_bell_count(), 0);
  term.opt_beep = 1;
  bell();
  EXPECT_EQ(headless_bell_count(), 1);
}

TEST_F(Terminal, PromptAcknowledgesAPendingMessage) {
  headless_set_keys(" ");
  show_message("Something happened.");
  // Writing the prompt at once would hide a message not yet acknowledged, so the queued space is
  // used up on that first.
  prompt_text("Direction?", 0, 0);
  EXPECT_EQ(term.message_pending, 0);
  EXPECT_EQ(headless_keys_left(), 0u);
  EXPECT_EQ(row(0), "Direction?");
}

}  // namespace

namespace {

// Keeps COMSPEC and SHELL as they were before the test and puts them back afterwards, since the
// tests change them for the whole process.
class Shell : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    for (const char* name : {"COMSPEC", "SHELL"}) {
      const char* v = std::getenv(name);
      // The optional tells an unset variable from one set to nothing, and the string is a copy,
      // because setenv may invalidate the pointer from getenv.
      saved.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
    }
  }
  void TearDown() override {
    for (auto& [name, value] : saved)
      if (value) setenv(name, value->c_str(), 1); else unsetenv(name);
    GameTest::TearDown();
  }
  std::vector<std::pair<const char*, std::optional<std::string>>> saved;
};

TEST_F(Shell, ChildRunsAndTheScreenComesBack) {
  // This program ends at once without output, so the captured text is just the game's own line.
  setenv("COMSPEC", "/bin/true", 1);
  put_text("The map", 5, 20);
  testing::internal::CaptureStdout();
  shell_out();
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "[Entering DOS shell, type exit to return to game.]\n");
  EXPECT_EQ(row(5), std::string(20, ' ') + "The map");
}

TEST_F(Shell, ProgramThatCannotStartIsReported) {
  // With COMSPEC unset, SHELL is tried, but the report still prints COMSPEC, so the second case
  // expects nothing after "comspec = ".
  struct {
    const char* comspec;
    const char* shell;
    const char* shown;
  } cases[] = {{"/nonexistent/command", nullptr, "/nonexistent/command"},
               {nullptr, "/nonexistent/shell", ""}};
  for (auto c : cases) {
    if (c.comspec) setenv("COMSPEC", c.comspec, 1); else unsetenv("COMSPEC");
    if (c.shell) setenv("SHELL", c.shell, 1); else unsetenv("SHELL");
    // For the "Hit a key to continue" of the report; the check below that no keys are left proves
    // that it waited.
    headless_set_keys("k");
    testing::internal::CaptureStdout();
    shell_out();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Sorry, there seems to be a problem with shell_out()\ncomspec = " + std::string(c.shown) +
                       "\nHit a key to continue"),
              std::string::npos)
        << out;
    EXPECT_EQ(headless_keys_left(), 0u);
  }
}

}  // namespace
