// The command line and the choice of the save file.
#include <cstdlib>
#include <string>
#include <vector>

#include "frame/game.h"
#include "frame/startup.h"
#include "support/game_test.h"

namespace {

class Startup : public GameTest {
 protected:
  // Puts a program name in front, as in a real argv. The strings and pointers are members so that
  // argv stays valid after the call, until the next parse replaces them. No null pointer closes
  // the list, so only the count marks its end.
  command_line_options parse(std::vector<std::string> args) {
    args.insert(args.begin(), "quarn");
    storage = args;
    pointers.clear();
    for (auto& a : storage) pointers.push_back(a.data());
    return parse_command_line(static_cast<int>(pointers.size()), pointers.data());
  }
  std::vector<std::string> storage;
  std::vector<char*> pointers;
};

TEST_F(Startup, OptionsInEitherCase) {
  auto o = parse({"-N", "-w"});
  EXPECT_TRUE(o.new_game);
  EXPECT_TRUE(o.wizard);
  EXPECT_EQ(o.seed, 0);
  EXPECT_FALSE(o.bad_option);
  EXPECT_TRUE(parse({"-S"}).show_scores);
  EXPECT_TRUE(parse({"-s"}).show_scores);
}

TEST_F(Startup, WizardSeedDigits) {
  struct {
    const char* arg;
    int32_t seed;
  } cases[] = {{"-w123", 123}, {"-w", 0}, {"-w0", 0}, {"-w32767", 32767}, {"-w32768", -32768}, {"-w65537", 1}};
  // Seeds wrap like a signed 16-bit number: 32768 - 65536 gives -32768, and 65537 - 65536 gives 1.
  for (auto c : cases) {
    auto o = parse({c.arg});
    EXPECT_TRUE(o.wizard) << c.arg;
    EXPECT_EQ(o.seed, c.seed) << c.arg;
  }
  // The digits end at the n, which is then read as an option letter of its own.
  auto o = parse({"-w12n"});
  EXPECT_EQ(o.seed, 12);
  EXPECT_TRUE(o.new_game);
}

TEST_F(Startup, LastKeySetWins) {
  EXPECT_EQ(parse({"-o", "-r"}).key_set, 1);
  EXPECT_EQ(parse({"-r", "-o"}).key_set, 0);
  // Letters sharing one argument are taken left to right too, so the o comes last.
  EXPECT_EQ(parse({"-ro"}).key_set, 0);
  EXPECT_EQ(parse({}).key_set, -1);
}

TEST_F(Startup, SaveArgumentEndsTheOptions) {
  auto o = parse({"-n", "game.sav", "-x", "other"});
  EXPECT_FALSE(o.bad_option);
  ASSERT_NE(o.save_argument, nullptr);
  EXPECT_STREQ(o.save_argument, "game.sav");
  EXPECT_TRUE(parse({"-q", "game.sav"}).bad_option);
}

TEST_F(Startup, SaveFileRules) {
  // The order of choice: argument, QUARN_SAV, HOME joined to the default name, default name alone.
  // A default with a full path ignores HOME.
  struct {
    const char* argument;
    const char* quarn_sav;
    const char* home;
    const char* default_name;
    const char* expected;
  } cases[] = {
      {"mine.sav", "/env.sav", "/home/p", "QUARN.SAV", "mine.sav"},
      {nullptr, "/env.sav", "/home/p", "QUARN.SAV", "/env.sav"},
      {nullptr, nullptr, "/home/p", "QUARN.SAV", "/home/p/QUARN.SAV"},
      {nullptr, nullptr, "/home/p", "/usr/games/QUARN.SAV", "/usr/games/QUARN.SAV"},
      {nullptr, nullptr, nullptr, "QUARN.SAV", "QUARN.SAV"},
      {nullptr, nullptr, nullptr, "/usr/games/QUARN.SAV", "/usr/games/QUARN.SAV"},
  };
  const char* old_home = std::getenv("HOME");
  // Copied because setenv may invalidate what getenv returned; old_home then serves only as a "was
  // set" flag.
  std::string saved_home = old_home ? old_home : "";
  for (auto c : cases) {
    if (c.quarn_sav) setenv("QUARN_SAV", c.quarn_sav, 1); else unsetenv("QUARN_SAV");
    if (c.home) setenv("HOME", c.home, 1); else unsetenv("HOME");
    set_text_field(game.default_save_name, PATH_TEXT_SIZE, c.default_name);
    EXPECT_TRUE(choose_save_file_path(c.argument));
    EXPECT_STREQ(game.save_file_path, c.expected);
  }
  // A name longer than any the system takes is reported, not cut.
  EXPECT_FALSE(choose_save_file_path(std::string(PATH_TEXT_SIZE, 'x').c_str()));
  unsetenv("QUARN_SAV");
  // If HOME was unset at the start, the last case has already left it so.
  if (old_home) setenv("HOME", saved_home.c_str(), 1);
}

}  // namespace
