// The curses build in a real terminal: tmux runs it in a pane of known
// size, and the pane's text and the terminal modes after exit are checked.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "support/process.h"
#include "support/town_path.h"

namespace {

std::string run_shell(const std::string& command) {
  std::string output;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) output.append(buffer, n);
    pclose(p);
  }
  return output;
}

// Ends this test's tmux server and waits until its process is gone, so
// that the next start does not race the old server's exit.
void stop_server(const std::string& tmux) {
  const std::string pid_text = run_shell(tmux + " display -p '#{pid}' 2>/dev/null");
  run_shell(tmux + " kill-server 2>/dev/null");
  const pid_t pid = static_cast<pid_t>(std::atoi(pid_text.c_str()));
  for (int i = 0; pid > 0 && i < 100 && ::kill(pid, 0) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

class Tmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (run_shell("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
    socket = "quarn-test-" + std::to_string(getpid());
    dir.write("scores", "");
    // A configuration file costs the one-second reading pause; without one
    // each start would wait out the two-second warning.
    dir.write("QUARN.CNF", "");
  }
  void TearDown() override {
    if (socket.empty()) return;
    // A game a failed test left running goes too, not only its pane.
    run_shell(tmux() + " list-panes -a -F '#{pane_pid}' 2>/dev/null | xargs -r -n1 pkill -KILL -P");
    run_shell(tmux() + " kill-server 2>/dev/null");
  }
  std::string tmux() const { return "tmux -L " + socket + " -f /dev/null"; }

  // The game runs without the leak check of a sanitizer build: a game whose
  // terminal is taken away can hang in that check at exit.
  // With a raw_file, everything the game writes to the terminal is kept
  // there too: the game starts once the pane's output is piped to it.
  void start(int cols, int rows, const std::string& args = "", const std::string& terminal = "TERM=xterm-256color",
             const std::string& raw_file = "") {
    const std::string go = dir.path() + "/piped.go";
    std::remove(go.c_str());
    std::string inner = "cd " + dir.path() + " && " + (raw_file.empty() ? "" : "until [ -e piped.go ]; do sleep 0.05; done; ") +
                        "env -u QUARN_CONSOLE -u NO_COLOR ASAN_OPTIONS=detect_leaks=0 HOME=" + dir.path() + " " +
                        terminal + " LANG=C.UTF-8 LC_ALL=C.UTF-8 " + QUARN_BINARY + " " + args +
                        "; echo EXIT=$? > exit.txt; stty -a > stty.txt; sleep 60";
    std::string command = tmux() + " new-session -d -x " + std::to_string(cols) + " -y " +
                          std::to_string(rows) + " '" + inner + "'";
    // A server just killed on the same socket may not have gone yet: the
    // new one is tried again until it starts.
    int status = std::system(command.c_str());
    for (int i = 0; i < 50 && status != 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      status = std::system(command.c_str());
    }
    ASSERT_EQ(status, 0);
    if (raw_file.empty()) return;
    run_shell(tmux() + " pipe-pane -o 'cat > " + dir.path() + "/" + raw_file + "'");
    dir.write("piped.go", "");
  }
  std::string pane() { return run_shell(tmux() + " capture-pane -p"); }
  // The pane with the terminal's own codes for colour and boldness.
  std::string pane_with_codes() { return run_shell(tmux() + " capture-pane -e -p"); }
  // Waits until the pane shows the text; true when it did.
  bool wait_for(const std::string& text) {
    for (int i = 0; i < 100; ++i) {
      if (pane().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }
  bool wait_for_exit() {
    for (int i = 0; i < 100; ++i) {
      if (dir.exists("stty.txt") && !dir.read("stty.txt").empty()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }
  void send(const std::string& keys) { run_shell(tmux() + " send-keys " + keys); }
  // From the wizard question of a -w start to the town: a male human
  // warrior named Tester.
  void make_warrior_in_town() {
    ASSERT_TRUE(wait_for("Wizard mode is for debugging and experimenting.")) << pane();
    send("Space y");
    ASSERT_TRUE(wait_for("Choose a race (? for Help):")) << pane();
    send("a m Escape a");
    ASSERT_TRUE(wait_for("Enter your player's name")) << pane();
    send("Tester Enter");
    ASSERT_TRUE(wait_for("[Press any key to continue, or Q to exit.]")) << pane();
    send("Space");
    ASSERT_TRUE(wait_for("Town level")) << pane();
  }

  scratch_dir dir;
  std::string socket;
};

TEST_F(Tmux, ShowsTheScreenAndRestoresTheTerminal) {
  dir.write("news", "Hello from the news.\n\xdb\xb0 blocks\n");
  start(80, 24);
  ASSERT_TRUE(wait_for("Hello from the news.")) << pane();
  std::string shown = pane();
  // Code page 437 comes out as the glyphs it stands for.
  EXPECT_NE(shown.find("\u2588\u2591 blocks"), std::string::npos) << shown;
  EXPECT_NE(shown.find("[Press any key to continue.]"), std::string::npos) << shown;
  send("x");
  ASSERT_TRUE(wait_for("Choose a race (? for Help):")) << pane();
  // Ctrl-C before a character exists ends the program at once.
  send("C-c");
  ASSERT_TRUE(wait_for_exit());
  EXPECT_EQ(dir.read("exit.txt"), "EXIT=0\n");
  std::string modes = dir.read("stty.txt");
  EXPECT_NE(modes.find(" icanon"), std::string::npos) << modes;
  EXPECT_NE(modes.find(" echo "), std::string::npos) << modes;
  EXPECT_EQ(modes.find("-icanon"), std::string::npos) << modes;
}

TEST_F(Tmux, SmallWindowGetsAMessageUntilEnlarged) {
  dir.write("news", "Hello from the news.\n");
  start(60, 20);
  ASSERT_TRUE(wait_for("Quarn needs a window of at least 80 x 24.")) << pane();
  run_shell(tmux() + " resize-window -x 80 -y 24");
  ASSERT_TRUE(wait_for("Hello from the news.")) << pane();
  send("x");
  ASSERT_TRUE(wait_for("Choose a race (? for Help):")) << pane();
  send("C-c");
  ASSERT_TRUE(wait_for_exit());
  EXPECT_EQ(dir.read("exit.txt"), "EXIT=0\n");
}

TEST_F(Tmux, InterruptBeforeACharacterEndsCleanly) {
  dir.write("news", "Hello from the news.\n");
  start(80, 24);
  ASSERT_TRUE(wait_for("Hello from the news.")) << pane();
  send("C-c");
  ASSERT_TRUE(wait_for_exit());
  EXPECT_EQ(dir.read("exit.txt"), "EXIT=0\n");
  EXPECT_EQ(dir.read("stty.txt").find("-icanon"), std::string::npos);
}

TEST_F(Tmux, ACharacterIsMadeWalksAndQuits) {
  start(80, 24, "-w7");
  ASSERT_NO_FATAL_FAILURE(make_warrior_in_town());
  std::string town = pane();
  EXPECT_NE(town.find("Human"), std::string::npos) << town;
  EXPECT_NE(town.find("Warrior"), std::string::npos);
  EXPECT_NE(town.find("Is wizard"), std::string::npos);
  EXPECT_NE(town.find("@"), std::string::npos);
  // Quitting throws typed-ahead keys away, so the answer waits for the question.
  send("Q");
  ASSERT_TRUE(wait_for("Do you really want to quit?")) << pane();
  send("y");
  ASSERT_TRUE(wait_for("RIP")) << pane();
  std::string stone = pane();
  EXPECT_NE(stone.find("Tester"), std::string::npos) << stone;
  EXPECT_NE(stone.find("Quitting."), std::string::npos) << stone;
  EXPECT_NE(stone.find("Character record?"), std::string::npos) << stone;
  send("Escape");
  ASSERT_TRUE(wait_for_exit());
  EXPECT_EQ(dir.read("exit.txt"), "EXIT=0\n");
  EXPECT_EQ(dir.read("stty.txt").find("-icanon"), std::string::npos);
}

// How many of the terminal's select-graphic-rendition sequences in the
// text set a foreground or background colour.
int colour_codes(const std::string& raw) {
  int count = 0;
  for (std::size_t at = raw.find("\x1b["); at != std::string::npos; at = raw.find("\x1b[", at + 1)) {
    std::size_t end = at + 2;
    while (end < raw.size() && (std::isdigit(static_cast<unsigned char>(raw[end])) || raw[end] == ';')) ++end;
    if (end >= raw.size() || raw[end] != 'm') continue;
    const std::string params = raw.substr(at + 2, end - at - 2);
    std::size_t start = 0;
    while (start <= params.size()) {
      std::size_t stop = params.find(';', start);
      if (stop == std::string::npos) stop = params.size();
      const int p = std::atoi(params.substr(start, stop - start).c_str());
      if ((p >= 30 && p <= 49) || (p >= 90 && p <= 107)) {
        ++count;
        break;
      }
      start = stop + 1;
    }
  }
  return count;
}

// With COLOR in the configuration, colour reaches a terminal that has it,
// as that terminal's codes; a terminal without colour, or NO_COLOR, gets
// none, nor does any terminal without COLOR; and the text is the same in
// every case.
TEST_F(Tmux, ColourOnlyWhereTheTerminalHasItAndNoColorIsUnset) {
  // The town's walls are permanent, grey: a middle tone of the 256, or
  // the terminal's own colour dimmed where it has only eight.
  const struct {
    const char* config;
    const char* terminal;
    const char* wall;  // nullptr: no colour at all
  // clang-format off
  } cases[] = {
      {"COLOR\n", "TERM=xterm-256color", "\x1b[38;5;244m#"},
      {"COLOR\n", "TERM=screen", "\x1b[2m#"},
      {"COLOR\n", "TERM=xterm-256color NO_COLOR=1", nullptr},
      {"COLOR\n", "TERM=vt220", nullptr},
      {"KEYBOARD ROGUE\n", "TERM=xterm-256color", nullptr},
  };
  // clang-format on
  std::string first_text;
  const std::string first_socket = socket;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.terminal);
    // Each game in a server of its own, the last one's ended.
    TearDown();
    socket = first_socket + "-" + std::to_string(&c - cases);
    dir.write("QUARN.CNF", c.config);
    start(80, 24, "-n -w7", c.terminal, "raw.txt");
    ASSERT_NO_FATAL_FAILURE(make_warrior_in_town());
    const std::string text = pane();
    const std::string codes = pane_with_codes();
    // Not even the terminal's colour set-up is sent where nothing is coloured.
    EXPECT_EQ(colour_codes(dir.read("raw.txt")) > 0, c.wall != nullptr);
    if (c.wall) {
      EXPECT_NE(codes.find(c.wall), std::string::npos) << codes;
    } else {
      EXPECT_EQ(codes.find("\x1b[38"), std::string::npos) << codes;
      EXPECT_EQ(codes.find("\x1b[3"), std::string::npos) << codes;
      EXPECT_EQ(codes.find("\x1b[1m"), std::string::npos) << codes;
      EXPECT_EQ(codes.find("\x1b[2m"), std::string::npos) << codes;
    }
    if (first_text.empty())
      first_text = text;
    else
      EXPECT_EQ(text, first_text);
  }
}

TEST_F(Tmux, AMageCastsMagicMissile) {
  start(80, 24, "-w7");
  ASSERT_TRUE(wait_for("Wizard mode is for debugging and experimenting.")) << pane();
  send("Space y");
  ASSERT_TRUE(wait_for("Choose a race (? for Help):")) << pane();
  send("a m Escape b");
  ASSERT_TRUE(wait_for("Enter your player's name")) << pane();
  send("Tester Enter");
  ASSERT_TRUE(wait_for("[Press any key to continue, or Q to exit.]")) << pane();
  send("Space");
  // A new mage is told of the spells it may learn.
  ASSERT_TRUE(wait_for("-more-")) << pane();
  send("Space");
  ASSERT_TRUE(wait_for("Town level")) << pane();
  EXPECT_NE(pane().find("Mage"), std::string::npos);
  // A new mage studies its first spell from the book it carries.
  send("G");
  ASSERT_TRUE(wait_for("Learn which spell?")) << pane();
  send("a");
  ASSERT_TRUE(wait_for("MANA:      2")) << pane();
  // The first book in the pack, its first spell, then where to aim it.
  send("m");
  ASSERT_TRUE(wait_for("Use which spell-book?")) << pane();
  send("a");
  ASSERT_TRUE(wait_for("Cast which spell?")) << pane();
  send("a");
  ASSERT_TRUE(wait_for("Which direction?")) << pane();
  send("6");
  // Cast or failed, the spell took its mana.
  ASSERT_TRUE(wait_for("MANA:      1")) << pane();
  send("Q");
  ASSERT_TRUE(wait_for("Do you really want to quit?")) << pane();
  send("y");
  ASSERT_TRUE(wait_for("RIP")) << pane();
  send("Escape");
  ASSERT_TRUE(wait_for_exit());
  EXPECT_EQ(dir.read("exit.txt"), "EXIT=0\n");
}

TEST_F(Tmux, AWarriorInscribesLooksAndRuns) {
  start(80, 24, "-w7");
  ASSERT_NO_FATAL_FAILURE(make_warrior_in_town());
  // The rations come first in a new warrior's pack.
  send("{");
  ASSERT_TRUE(wait_for("Which one?")) << pane();
  send("a");
  ASSERT_TRUE(wait_for("Inscribing 5 Rations of Food. -more-")) << pane();
  send("Space");
  ASSERT_TRUE(wait_for("Inscription:")) << pane();
  send("z a p Enter");
  send("i");
  ASSERT_TRUE(wait_for("a) 5 Rations of Food {zap}.")) << pane();
  send("Escape");
  // Looking all around, in the town there is always something to see.
  send("x");
  ASSERT_TRUE(wait_for("Look which direction?")) << pane();
  send("5");
  ASSERT_TRUE(wait_for("You see")) << pane();
  send("Escape");
  ASSERT_TRUE(wait_for("--Aborting look--")) << pane();
  // A run goes north until something stops it, several rows up in this town.
  auto at_row = [this] {
    const std::string shown = pane();
    const std::size_t at = shown.find('@');
    return at == std::string::npos ? -1 : static_cast<int>(std::count(shown.begin(), shown.begin() + at, '\n'));
  };
  const int before = at_row();
  ASSERT_GT(before, 2) << pane();
  send("K");
  bool ran = false;
  for (int i = 0; i < 100 && !ran; ++i) {
    const int now = at_row();
    ran = now >= 0 && now < before - 1;
    if (!ran) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_TRUE(ran) << pane();
  send("Q");
  ASSERT_TRUE(wait_for("Do you really want to quit?")) << pane();
  send("y");
  ASSERT_TRUE(wait_for("RIP")) << pane();
  send("Escape");
  ASSERT_TRUE(wait_for_exit());
  EXPECT_EQ(dir.read("exit.txt"), "EXIT=0\n");
}

// Where the player's symbol is on the pane, row * 1000 + column; -1 when
// it is not shown.
int player_spot(const std::string& text) {
  int row = 0;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1, ++row) {
    const std::size_t at = text.substr(start, end - start).find('@');
    if (row > 0 && at != std::string::npos) return row * 1000 + static_cast<int>(at);
  }
  return -1;
}

TEST_F(Tmux, InterruptDeclinedAtMoreShowsTheMoreAgainAndPlayGoesOn) {
  start(80, 24, "-w7");
  ASSERT_NO_FATAL_FAILURE(make_warrior_in_town());
  // Seed 7 starts the warrior at row 15, column 21 of the screen, on open floor.
  ASSERT_EQ(player_spot(pane()), 15021) << pane();
  send("5 i");
  ASSERT_TRUE(wait_for("Invalid command with a count. -more-")) << pane();
  send("C-c");
  ASSERT_TRUE(wait_for("Really commit *Suicide*? [y/n]")) << pane();
  send("n");
  // The game still waits at the first "-more-", and says so.
  ASSERT_TRUE(wait_for(" -more-")) << pane();
  std::string waiting = pane();
  EXPECT_EQ(waiting.substr(0, waiting.find('\n')).find(" -more-"), 0u) << waiting;
  send("Space");
  // Play goes on where it was: the next key is a step down.
  send("j");
  int spot = -1;
  for (int i = 0; i < 100 && spot != 16021; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    spot = player_spot(pane());
  }
  EXPECT_EQ(spot, 16021) << pane();
  EXPECT_TRUE(wait_for("Town level")) << pane();
}

TEST_F(Tmux, SaveAndQuitThenTheSameCharacterComesBack) {
  start(80, 24);
  ASSERT_TRUE(wait_for("Choose a race (? for Help):")) << pane();
  send("a m Escape a");
  ASSERT_TRUE(wait_for("Enter your player's name")) << pane();
  send("Keeper Enter");
  ASSERT_TRUE(wait_for("[Press any key to continue, or Q to exit.]")) << pane();
  send("Space");
  ASSERT_TRUE(wait_for("Town level")) << pane();
  send("C-x");
  ASSERT_TRUE(wait_for("Saving game... -more-")) << pane();
  send("Space");
  ASSERT_TRUE(wait_for("[Press any key to continue.]")) << pane();
  EXPECT_NE(pane().find("(saved)"), std::string::npos) << pane();
  send("Space");
  ASSERT_TRUE(wait_for_exit());
  EXPECT_EQ(dir.read("exit.txt"), "EXIT=0\n");
  ASSERT_TRUE(dir.exists("QUARN.SAV"));
  stop_server(tmux());
  std::remove((dir.path() + "/stty.txt").c_str());
  start(80, 24);
  ASSERT_TRUE(wait_for("<f>ile character description. <c>hange character name.")) << pane();
  EXPECT_NE(pane().find("Keeper"), std::string::npos) << pane();
  send("Escape");
  ASSERT_TRUE(wait_for("Town level")) << pane();
}

TEST_F(Tmux, HangUpEndsTheGameLikeTheEndOfInput) {
  dir.write("news", "Hello from the news.\n");
  start(80, 24);
  ASSERT_TRUE(wait_for("Hello from the news.")) << pane();
  std::string shell = run_shell(tmux() + " display -p '#{pane_pid}'");
  std::string game = run_shell("pgrep -P " + shell.substr(0, shell.find('\n')) + " quarn");
  ASSERT_FALSE(game.empty());
  ASSERT_EQ(std::system(("kill -HUP " + game.substr(0, game.find('\n'))).c_str()), 0);
  ASSERT_TRUE(wait_for_exit());
  EXPECT_EQ(dir.read("exit.txt"), "EXIT=0\n");
  EXPECT_EQ(dir.read("stty.txt").find("-icanon"), std::string::npos);
}

TEST_F(Tmux, UsageLineIsVisibleAfterTheScreenIsGone) {
  start(80, 24, "-z");
  ASSERT_TRUE(wait_for_exit());
  EXPECT_EQ(dir.read("exit.txt"), "EXIT=0\n");
  EXPECT_TRUE(wait_for("Usage: quarn [-norsw] [savefile]")) << pane();
}

}  // namespace

namespace {

// Where the player's symbol stands in the map part of a pane.
bool find_player(const std::string& pane, int& row, int& col) {
  int r = 0;
  std::size_t start = 0;
  while (start <= pane.size()) {
    std::size_t end = pane.find('\n', start);
    if (end == std::string::npos) end = pane.size();
    std::string line = pane.substr(start, end - start);
    if (r >= 1 && r <= 22 && line.size() > 13) {
      std::size_t at = line.find('@', 13);
      if (at != std::string::npos) {
        row = r;
        col = static_cast<int>(at);
        return true;
      }
    }
    start = end + 1;
    ++r;
  }
  return false;
}

// What a key does at the map of the seeded town, in one key set.
enum class outcome {
  step,     // one step by dy, dx (in the roguelike set a Shift form runs: to_row)
  nothing,  // no move and no message: checked by a step after it
  message,  // the message line starts with text; the player keeps still
  prompt,   // a question on the message line, answered with Escape
  screen,   // a screen showing text, left with Escape
  exp,      // the wizard's experience gain: the status shows text
  skip,     // not tried in this key set
};

struct key_effect {
  outcome kind;
  int dy = 0, dx = 0;
  const char* text = "";
};

struct terminal_key {
  const char* hex;  // the bytes, as tmux send-keys -H takes them
  const char* name;
  key_effect original, roguelike;
};

constexpr key_effect step(int dy, int dx) { return {outcome::step, dy, dx, ""}; }
// A run in the roguelike set, up or down the open column of the start:
// straight on until the town's wall is ahead.
constexpr key_effect run(int dy, int dx) { return {outcome::step, dy, dx, "run"}; }
constexpr key_effect nothing() { return {outcome::nothing, 0, 0, ""}; }
constexpr key_effect says(const char* text) { return {outcome::message, 0, 0, text}; }
constexpr key_effect asks(const char* text) { return {outcome::prompt, 0, 0, text}; }
constexpr key_effect shows(const char* text) { return {outcome::screen, 0, 0, text}; }
constexpr key_effect gains(const char* text) { return {outcome::exp, 0, 0, text}; }
constexpr key_effect SKIP = {outcome::skip, 0, 0, ""};

constexpr key_effect WHICH_DIRECTION = asks("Which direction?");
constexpr key_effect PACK = shows("a) 5 Rations of Food");
constexpr key_effect IDENTIFY = asks("Enter character to be identified :");

// clang-format off
// Each step is followed by its opposite, so the player stays on the open
// floor around the start. The roguelike set's keypad plus shows the last
// message again: the one that the unknown key before these left. Its * is
// the wizard's light switch, which this test leaves alone.
const terminal_key terminal_keys[] = {
    // bytes                  key                          original set            roguelike set
    {"1b 5b 41",              "Up, normal mode",           step(-1, 0),            step(-1, 0)},
    {"1b 5b 42",              "Down, normal mode",         step(1, 0),             step(1, 0)},
    {"1b 4f 41",              "Up, application mode",      step(-1, 0),            step(-1, 0)},
    {"1b 4f 42",              "Down, application mode",    step(1, 0),             step(1, 0)},
    {"1b 5b 44",              "Left, normal mode",         step(0, -1),            step(0, -1)},
    {"1b 5b 43",              "Right, normal mode",        step(0, 1),             step(0, 1)},
    {"1b 4f 44",              "Left, application mode",    step(0, -1),            step(0, -1)},
    {"1b 4f 43",              "Right, application mode",   step(0, 1),             step(0, 1)},
    {"1b 5b 48",              "Home, xterm",               step(-1, -1),           step(-1, -1)},
    {"1b 5b 36 7e",           "PgDn",                      step(1, 1),             step(1, 1)},
    {"1b 4f 48",              "Home, xterm application",   step(-1, -1),           step(-1, -1)},
    {"1b 4f 73",              "keypad 3",                  step(1, 1),             step(1, 1)},
    {"1b 5b 31 7e",           "Home, VT220 family",        step(-1, -1),           step(-1, -1)},
    {"1b 4f 73",              "keypad 3",                  step(1, 1),             step(1, 1)},
    {"1b 5b 37 7e",           "Home, rxvt",                step(-1, -1),           step(-1, -1)},
    {"1b 4f 73",              "keypad 3",                  step(1, 1),             step(1, 1)},
    {"1b 4f 77",              "keypad 7",                  step(-1, -1),           step(-1, -1)},
    {"1b 4f 73",              "keypad 3",                  step(1, 1),             step(1, 1)},
    {"1b 5b 35 7e",           "PgUp",                      step(-1, 1),            step(-1, 1)},
    {"1b 5b 46",              "End, xterm",                step(1, -1),            step(1, -1)},
    {"1b 4f 79",              "keypad 9",                  step(-1, 1),            step(-1, 1)},
    {"1b 4f 46",              "End, xterm application",    step(1, -1),            step(1, -1)},
    {"1b 4f 79",              "keypad 9",                  step(-1, 1),            step(-1, 1)},
    {"1b 5b 34 7e",           "End, VT220 family",         step(1, -1),            step(1, -1)},
    {"1b 4f 79",              "keypad 9",                  step(-1, 1),            step(-1, 1)},
    {"1b 5b 38 7e",           "End, rxvt",                 step(1, -1),            step(1, -1)},
    {"1b 4f 79",              "keypad 9",                  step(-1, 1),            step(-1, 1)},
    {"1b 4f 71",              "keypad 1",                  step(1, -1),            step(1, -1)},
    {"1b 4f 78",              "keypad 8",                  step(-1, 0),            step(-1, 0)},
    {"1b 4f 72",              "keypad 2",                  step(1, 0),             step(1, 0)},
    {"1b 4f 74",              "keypad 4",                  step(0, -1),            step(0, -1)},
    {"1b 4f 76",              "keypad 6",                  step(0, 1),             step(0, 1)},
    {"1b 5b 45",              "keypad 5, xterm",           nothing(),              nothing()},
    {"1b 4f 45",              "keypad 5, xterm application", nothing(),            nothing()},
    {"1b 5b 47",              "keypad 5, Linux console",   nothing(),              nothing()},
    {"1b 4f 75",              "keypad 5, application",     nothing(),              nothing()},
    {"1b 5b 31 3b 32 42",     "Shift-Down, xterm",         step(1, 0),             run(1, 0)},
    {"1b 5b 31 3b 32 41",     "Shift-Up, xterm",           step(-1, 0),            run(-1, 0)},
    {"1b 5b 62",              "Shift-Down, rxvt",          step(1, 0),             run(1, 0)},
    {"1b 5b 61",              "Shift-Up, rxvt",            step(-1, 0),            run(-1, 0)},
    {"1b 5b 31 3b 32 44",     "Shift-Left, xterm",         step(0, -1),            SKIP},
    {"1b 5b 31 3b 32 43",     "Shift-Right, xterm",        step(0, 1),             SKIP},
    {"1b 5b 31 3b 32 48",     "Shift-Home, xterm",         step(-1, -1),           SKIP},
    {"1b 5b 36 3b 32 7e",     "Shift-PgDn, xterm",         step(1, 1),             SKIP},
    {"1b 5b 37 24",           "Shift-Home, rxvt",          step(-1, -1),           SKIP},
    {"1b 5b 36 24",           "Shift-PgDn, rxvt",          step(1, 1),             SKIP},
    {"1b 5b 35 3b 32 7e",     "Shift-PgUp, xterm",         step(-1, 1),            SKIP},
    {"1b 5b 31 3b 32 46",     "Shift-End, xterm",          step(1, -1),            SKIP},
    {"1b 5b 35 24",           "Shift-PgUp, rxvt",          step(-1, 1),            SKIP},
    {"1b 5b 38 24",           "Shift-End, rxvt",           step(1, -1),            SKIP},
    {"1b 5b 64",              "Shift-Left, rxvt",          step(0, -1),            SKIP},
    {"1b 5b 63",              "Shift-Right, rxvt",         step(0, 1),             SKIP},
    {"1b 5b 31 3b 33 42",     "Alt-Down",                  nothing(),              nothing()},
    {"1b 5b 31 3b 35 41",     "Ctrl-Up",                   nothing(),              nothing()},
    {"1b 4f 61",              "Ctrl-Up, rxvt",             nothing(),              nothing()},
    {"1b 5b 39 39 7a",        "a sequence nobody knows",   nothing(),              nothing()},
    {"1b 4f 50",              "F1",                        nothing(),              nothing()},
    {"1b 5b 32 7e",           "Ins",                       PACK,                   PACK},
    {"1b 4f 70",              "keypad 0",                  PACK,                   PACK},
    {"1b 5b 33 7e",           "Del",                       WHICH_DIRECTION,        nothing()},
    {"1b 4f 6e",              "keypad .",                  WHICH_DIRECTION,        nothing()},
    {"1b 4f 6d",              "keypad -",                  WHICH_DIRECTION,        nothing()},
    {"1b 4f 6f",              "keypad /",                  IDENTIFY,               IDENTIFY},
    {"1b 4f 6a",              "keypad *",                  says("Type '?' or ^H for help."), SKIP},
    {"1b 4f 6b",              "keypad +",                  gains("EXP :      1"), says(">Type '?' or '\\' for help.")},
    {"1b 4f 4d",              "keypad Enter",              gains("EXP :      2"), says("Tunnel through what?  Empty air?!?")},
};
// clang-format on

}  // namespace

struct key_test_setting {
  const char* term;
  bool roguelike;
  bool bytes_apart;  // each byte its own send, within a long escape delay
};

std::string PrintToString(const key_test_setting& s) {
  std::string name = s.term;
  for (char& c : name)
    if (c == '-') c = '_';
  return name + (s.roguelike ? "_roguelike" : "_original") + (s.bytes_apart ? "_bytes_apart" : "");
}

class TmuxKeys : public Tmux, public ::testing::WithParamInterface<key_test_setting> {
 protected:
  // The message line, without the blanks after its text.
  std::string top() {
    const std::string shown = pane();
    std::string line = shown.substr(0, shown.find('\n'));
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
  }
  // Waits until the player stands at (row, col); false if never.
  bool wait_at(int row, int col) {
    for (int i = 0; i < 250; ++i) {
      int r = 0, c = 0;
      if (find_player(pane(), r, c) && r == row && c == col) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  bool wait_top(const std::string& text) {
    for (int i = 0; i < 250; ++i) {
      if (top() == text) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  void send_bytes(const std::string& hex) {
    if (!GetParam().bytes_apart) {
      send("-H " + hex);
      return;
    }
    // One tmux command after the other, each one byte.
    std::string chain;
    for (std::size_t at = 0; at < hex.size(); at += 3)
      chain += (chain.empty() ? "" : " && ") + tmux() + " send-keys -H " + hex.substr(at, 2);
    run_shell(chain);
  }
};

TEST_P(TmuxKeys, EveryKeyDoesWhatTheKeypadTableGives) {
  const key_test_setting& setting = GetParam();
  const bool rogue = setting.roguelike;
  // A slow link: the bytes of a key come in separate reads, inside the
  // escape delay the player has set.
  const std::string delay = setting.bytes_apart ? " ESCDELAY=1000" : "";
  std::string inner = "cd " + dir.path() + " && env -u QUARN_CONSOLE ASAN_OPTIONS=detect_leaks=0 HOME=" + dir.path() +
                      " TERM=" + setting.term + delay + " LANG=C.UTF-8 LC_ALL=C.UTF-8 " + QUARN_BINARY +
                      (rogue ? " -r" : " -o") + " -w7; echo EXIT=$? > exit.txt; sleep 60";
  ASSERT_EQ(std::system((tmux() + " new-session -d -x 80 -y 24 '" + inner + "'").c_str()), 0);
  ASSERT_NO_FATAL_FAILURE(make_warrior_in_town());
  // Seed 7 starts the warrior on open floor in a clear column, the town's
  // north wall fourteen rows up and its south wall seven rows down; the
  // wizard's mass genocide clears the townspeople from around it.
  int row = 0, col = 0;
  ASSERT_TRUE(find_player(pane(), row, col)) << pane();
  ASSERT_EQ(row, 15) << pane();
  ASSERT_EQ(col, 21) << pane();
  // A key the game does not know tells when the genocide is over.
  send("C-f");
  send("-H 7e");
  ASSERT_TRUE(wait_top(rogue ? "Type '?' or '\\' for help." : "Type '?' or ^H for help.")) << pane();
  const char* down = rogue ? "j" : "2";
  const char* up = rogue ? "k" : "8";
  for (const terminal_key& key : terminal_keys) {
    const key_effect& effect = rogue ? key.roguelike : key.original;
    if (effect.kind == outcome::skip) continue;
    SCOPED_TRACE(std::string(key.name) + " (" + key.hex + ")");
    send_bytes(key.hex);
    switch (effect.kind) {
      case outcome::step: {
        int to_row = row + effect.dy, to_col = col + effect.dx;
        if (*effect.text != '\0') {
          // The run ends beside the wall it met: row 2 below the north
          // wall, row 21 above the south one, column 14 by the west one.
          if (effect.dy < 0) to_row = 2;
          if (effect.dy > 0) to_row = 21;
          if (effect.dx < 0) to_col = 14;
        }
        ASSERT_TRUE(wait_at(to_row, to_col)) << "expected " << to_row << "," << to_col << "\n" << pane();
        row = to_row;
        col = to_col;
        // Every command starts on an empty message line.
        EXPECT_EQ(top(), "") << pane();
        break;
      }
      case outcome::nothing:
        // The step after it is the first thing that happens.
        send(down);
        ASSERT_TRUE(wait_at(row + 1, col)) << pane();
        EXPECT_EQ(top(), "") << pane();
        send(up);
        ASSERT_TRUE(wait_at(row, col)) << pane();
        break;
      case outcome::message:
        ASSERT_TRUE(wait_top(effect.text)) << pane();
        break;
      case outcome::prompt:
        // The question waits for its answer; Escape takes it off the line.
        ASSERT_TRUE(wait_top(effect.text)) << pane();
        send("Escape");
        ASSERT_TRUE(wait_top("")) << pane();
        break;
      case outcome::screen:
        ASSERT_TRUE(wait_for(effect.text)) << pane();
        send("Escape");
        ASSERT_TRUE(wait_at(row, col)) << pane();
        break;
      case outcome::exp:
        ASSERT_TRUE(wait_for(effect.text)) << pane();
        EXPECT_EQ(top(), "") << pane();
        break;
      case outcome::skip:
        break;
    }
  }
  // ESC and a letter typed together are two keys, in order: Escape does
  // nothing at the map, and C shows the character.
  send("-H 1b 43");
  ASSERT_TRUE(wait_for("<f>ile character description. <c>hange character name.")) << pane();
}

// Every terminal description of the families the game knows that this
// machine has: VTE-based terminals describe themselves as xterm-256color.
std::vector<key_test_setting> key_test_settings() {
  std::vector<key_test_setting> settings;
  for (const char* term : {"xterm", "xterm-256color", "rxvt", "rxvt-unicode-256color", "screen", "tmux-256color",
                           "linux", "vt220"}) {
    if (run_shell(std::string("infocmp ") + term + " >/dev/null 2>&1 && echo yes").empty()) continue;
    settings.push_back({term, false, false});
    settings.push_back({term, true, false});
  }
  settings.push_back({"xterm-256color", false, true});
  settings.push_back({"xterm-256color", true, true});
  return settings;
}

INSTANTIATE_TEST_SUITE_P(Terminals, TmuxKeys, ::testing::ValuesIn(key_test_settings()),
                         [](const auto& info) { return PrintToString(info.param); });


namespace {

class TmuxSignals : public Tmux {
 protected:
  // A new character in the town, under wizard seed 7; returns the game's pid.
  std::string start_in_town() {
    start(80, 24, "-w7");
    make_warrior_in_town();
    if (HasFatalFailure()) return "";
    std::string shell = run_shell(tmux() + " display -p '#{pane_pid}'");
    std::string game = run_shell("pgrep -P " + shell.substr(0, shell.find('\n')) + " quarn");
    return game.substr(0, game.find('\n'));
  }
  void signal(const std::string& pid, const char* name) {
    ASSERT_EQ(std::system(("kill -" + std::string(name) + " " + pid).c_str()), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
};

TEST_F(TmuxSignals, AStopFromOutsideAfterCtrlZSuspendsAndResumesTheSameWay) {
  // Job control needs an interactive shell, as a player has.
  dir.write("play.sh", "cd " + dir.path() + " && env -u QUARN_CONSOLE ASAN_OPTIONS=detect_leaks=0 HOME=" + dir.path() +
                           " TERM=xterm-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 " + QUARN_BINARY + " -w7\n");
  const std::string shell = "env PS1=PROMPT: bash --norc --noprofile -i";
  ASSERT_EQ(std::system((tmux() + " new-session -d -x 80 -y 24 '" + shell + "'").c_str()), 0);
  ASSERT_TRUE(wait_for("PROMPT:")) << pane();
  send("'. " + dir.path() + "/play.sh' Enter");
  ASSERT_NO_FATAL_FAILURE(make_warrior_in_town());
  const std::string shell_pid = run_shell(tmux() + " display -p '#{pane_pid}'");
  const std::string game = run_shell("pgrep -P " + shell_pid.substr(0, shell_pid.find('\n')) + " quarn");
  const std::string pid = game.substr(0, game.find('\n'));
  ASSERT_FALSE(pid.empty());
  send("C-z");
  ASSERT_TRUE(wait_for("Stopped")) << pane();
  send("fg Enter");
  ASSERT_TRUE(wait_for("Town level")) << pane();
  signal(pid, "TSTP");
  ASSERT_TRUE(wait_for("Stopped")) << pane();
  send("clear Enter");
  send("fg Enter");
  ASSERT_TRUE(wait_for("Town level")) << pane();
  // Keys arrive one by one again, with no Enter: the character screen.
  send("C");
  ASSERT_TRUE(wait_for("Name")) << pane();
  send("Escape Q");
  ASSERT_TRUE(wait_for("Do you really want to quit?")) << pane();
  send("y");
  ASSERT_TRUE(wait_for("Character record?")) << pane();
  send("Escape");
  ASSERT_TRUE(wait_for("PROMPT:")) << pane();
  send("'stty -a > " + dir.path() + "/stty.txt' Enter");
  ASSERT_TRUE(wait_for_exit());
  EXPECT_EQ(dir.read("stty.txt").find("-icanon"), std::string::npos);
}

TEST_F(TmuxSignals, InterruptsPastTheLimitEndTheGameWithTheTerminalRestored) {
  const std::string pid = start_in_town();
  ASSERT_FALSE(pid.empty()) << pane();
  send("C-c");
  ASSERT_TRUE(wait_for("Really commit *Suicide*?")) << pane();
  // While the question is open interrupts are counted, not acted on; the
  // eleventh, one past the limit, leaves the next to the system.
  for (int i = 0; i < 11; ++i) signal(pid, "INT");
  EXPECT_EQ(std::system(("kill -0 " + pid).c_str()), 0) << "the game ended early";
  EXPECT_FALSE(dir.exists("exit.txt"));
  EXPECT_NE(pane().find("Really commit *Suicide*? [y/n]"), std::string::npos) << pane();
  signal(pid, "INT");
  ASSERT_TRUE(wait_for_exit()) << pane();
  // The system's own ending of an interrupt: status 128 + 2 in the shell.
  EXPECT_EQ(dir.read("exit.txt"), "EXIT=130\n");
  const std::string modes = dir.read("stty.txt");
  EXPECT_EQ(modes.find("-icanon"), std::string::npos) << modes;
  EXPECT_EQ(modes.find("-echo "), std::string::npos) << modes;
}

TEST_F(Tmux, AWizardAsksAboutASymbolAndWritesAnObjectSample) {
  start(80, 24, "-w7");
  ASSERT_NO_FATAL_FAILURE(make_warrior_in_town());
  // Every kind is known to a wizard: the recall is offered, and declined.
  send("/");
  ASSERT_TRUE(wait_for("Enter character to be identified :")) << pane();
  send("p");
  ASSERT_TRUE(wait_for("You recall those details? [y/n]")) << pane();
  EXPECT_NE(pane().find("p - Person (Humanoid)."), std::string::npos) << pane();
  send("n");
  send("C-o");
  ASSERT_TRUE(wait_for("Produce objects on what level?:")) << pane();
  send("2 Enter");
  ASSERT_TRUE(wait_for("Produce how many objects?:")) << pane();
  send("12 Enter");
  ASSERT_TRUE(wait_for("File name:")) << pane();
  send("sample.txt Enter");
  ASSERT_TRUE(wait_for("12 random objects being produced... -more-")) << pane();
  send("Space");
  ASSERT_TRUE(wait_for("Completed.")) << pane();
  EXPECT_EQ(dir.read("sample.txt").rfind("*** Random Object Sampling:\n*** 12 objects\n*** For Level 2\n\n\n", 0), 0u)
      << dir.read("sample.txt");
  send("Q");
  ASSERT_TRUE(wait_for("Do you really want to quit?")) << pane();
  send("y");
  ASSERT_TRUE(wait_for("RIP")) << pane();
  send("Escape");
  ASSERT_TRUE(wait_for_exit());
  EXPECT_EQ(dir.read("exit.txt"), "EXIT=0\n");
}

// The rows of a pane capture, without the spaces at their ends.
std::vector<std::string> trimmed_rows(const std::string& text, std::size_t width, std::size_t count) {
  std::vector<std::string> rows;
  std::size_t at = 0;
  while (rows.size() < count && at <= text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string row = text.substr(at, std::min(end - at, width));
    row.erase(row.find_last_not_of(' ') + 1);
    rows.push_back(row);
    at = end + 1;
  }
  rows.resize(count);
  return rows;
}

// Whether one of the screens a headless run wrote (25 lines of 80 each)
// shows, in its first 24 rows, exactly what the pane showed.
bool some_screen_shows(const std::string& screens, const std::string& shown) {
  const std::vector<std::string> want = trimmed_rows(shown, 80, 24);
  for (std::size_t at = 0; at + 25 * 81 <= screens.size(); at += 25 * 81)
    if (trimmed_rows(screens.substr(at, 25 * 81), 80, 24) == want) return true;
  return false;
}

// A game in the real terminal, recorded: a save, a restore in a second
// run, a shop visit and a death. Its recording replays headless to the
// screens the terminal showed, and in the terminal to the same screens.
TEST_F(Tmux, ARecordedTerminalGameReplaysHeadlessAndInTheTerminal) {
  dir.write("QUARN.CNF", "KEYBOARD ROGUE\n");
  start(80, 24, "-w7", "TERM=xterm-256color QUARN_RECORD=one.rec");
  ASSERT_NO_FATAL_FAILURE(make_warrior_in_town());
  send("C-x");
  ASSERT_TRUE(wait_for("Saving game... -more-")) << pane();
  send("Space");
  ASSERT_TRUE(wait_for_exit()) << pane();
  ASSERT_TRUE(dir.exists("QUARN.SAV"));
  stop_server(tmux());
  std::remove((dir.path() + "/stty.txt").c_str());

  start(80, 24, "", "TERM=xterm-256color QUARN_RECORD=two.rec");
  ASSERT_TRUE(wait_for("<f>ile character description. <c>hange character name.")) << pane();
  send("Escape");
  ASSERT_TRUE(wait_for("Town level")) << pane();
  const std::string to_shop = keys_to_nearest_shop(trimmed_rows(pane(), 80, 24));
  ASSERT_FALSE(to_shop.empty()) << pane();
  send("-l " + to_shop);
  ASSERT_TRUE(wait_for("ESC) Exit from Building.")) << pane();
  const std::string shop = pane();
  // The player looks at the shop a while: the replay shows it as long.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  send("Escape");
  ASSERT_TRUE(wait_for("Town level")) << pane();
  send("Q");
  ASSERT_TRUE(wait_for("Do you really want to quit?")) << pane();
  send("y");
  ASSERT_TRUE(wait_for("RIP")) << pane();
  const std::string stone = pane();
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  send("Escape");
  ASSERT_TRUE(wait_for_exit()) << pane();
  stop_server(tmux());
  std::remove((dir.path() + "/stty.txt").c_str());

  scratch_dir watched;
  const process_result headless = run_quarn(watched, {},
                                            {{"QUARN_REPLAY", dir.path() + "/two.rec"},
                                             {"QUARN_REPLAY_DIR", watched.path() + "/files"},
                                             {"QUARN_SCREENS", watched.path() + "/screens"}});
  ASSERT_EQ(headless.status, 0) << headless.err;
  const std::string screens = watched.read("screens");
  EXPECT_TRUE(some_screen_shows(screens, shop)) << shop;
  EXPECT_TRUE(some_screen_shows(screens, stone)) << stone;

  // In the terminal, at the recorded pace: the same shop and tombstone,
  // then the word that the replay ended.
  start(80, 24, "", "TERM=xterm-256color QUARN_REPLAY=two.rec QUARN_REPLAY_DIR=" + watched.path() + "/terminal");
  ASSERT_TRUE(wait_for("ESC) Exit from Building.")) << pane();
  EXPECT_EQ(trimmed_rows(pane(), 80, 24), trimmed_rows(shop, 80, 24));
  ASSERT_TRUE(wait_for("RIP")) << pane();
  EXPECT_EQ(trimmed_rows(pane(), 80, 24), trimmed_rows(stone, 80, 24));
  ASSERT_TRUE(wait_for_exit()) << pane();
  EXPECT_EQ(dir.read("exit.txt"), "EXIT=0\n");
  EXPECT_NE(pane().find("The replay of two.rec ended"), std::string::npos) << pane();

  // q stops a replay at once: the game meets the end of its input before
  // any character exists and ends.
  stop_server(tmux());
  std::remove((dir.path() + "/stty.txt").c_str());
  start(80, 24, "", "TERM=xterm-256color QUARN_REPLAY=two.rec QUARN_REPLAY_DIR=" + watched.path() + "/stopped");
  send("q");
  ASSERT_TRUE(wait_for_exit()) << pane();
  EXPECT_EQ(dir.read("exit.txt"), "EXIT=0\n");
  EXPECT_NE(pane().find("The replay of two.rec ended"), std::string::npos) << pane();
  EXPECT_EQ(pane().find("RIP"), std::string::npos) << pane();
}

}  // namespace
