// The installed game: files where the install puts them, and a binary that
// finds them from any directory.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <map>
#include <string>

#include "support/process.h"

namespace {

std::string shell_word(const std::string& s) { return "'" + s + "'"; }

class InstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    prefix_ = root_.path() + "/prefix";
    const std::string command = shell_word(QUARN_CMAKE) + " --install " + shell_word(QUARN_BUILD_DIR) + " --prefix " +
                                shell_word(prefix_) + " > " + shell_word(root_.path() + "/install.log") + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << root_.read("install.log");
  }

  bool installed(const std::string& name) const {
    struct stat st;
    return ::stat((prefix_ + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
  }
  std::string binary() const { return prefix_ + "/bin/quarn"; }
  std::string data() const { return prefix_ + "/share/quarn/"; }

  scratch_dir root_;
  std::string prefix_;
};

}  // namespace

TEST_F(InstallTest, PutsTheGameAndItsFilesInPlace) {
  for (const char* name : {"bin/quarn", "share/quarn/QUARN.CNF", "share/quarn/scores", "share/quarn/news",
                           "share/quarn/welcome.hlp", "share/quarn/origcmds.hlp", "share/quarn/roglcmds.hlp",
                           "share/quarn/owizcmds.hlp", "share/quarn/rwizcmds.hlp", "share/quarn/version.hlp"})
    EXPECT_TRUE(installed(name)) << name;
  // A save name without a directory: each player's save goes under HOME.
  const std::string config = root_.read("prefix/share/quarn/QUARN.CNF");
  EXPECT_NE(config.find("\nSAVE QUARN.SAV\n"), std::string::npos) << config;
  struct stat st;
  ASSERT_EQ(::stat((data() + "scores").c_str(), &st), 0);
  EXPECT_EQ(st.st_size, 0);
  EXPECT_TRUE(st.st_mode & S_IWGRP) << "a shared install can hand the score file to a group";

  // A second install keeps the scores already made.
  ASSERT_EQ(std::system(("echo kept > " + shell_word(data() + "scores")).c_str()), 0);
  const std::string again = shell_word(QUARN_CMAKE) + " --install " + shell_word(QUARN_BUILD_DIR) + " --prefix " +
                            shell_word(prefix_) + " > /dev/null 2>&1";
  ASSERT_EQ(std::system(again.c_str()), 0);
  ASSERT_EQ(::stat((data() + "scores").c_str(), &st), 0);
  EXPECT_EQ(st.st_size, 5);
}

TEST_F(InstallTest, InstalledGameRunsFromAnyDirectory) {
  // Another directory, which is also HOME, holds nothing of the game.
  scratch_dir elsewhere;
  const std::map<std::string, std::string> env = {{"QUARN_SCREEN", elsewhere.path() + "/screen.txt"}};

  // The news, then the help page of character creation; the keys end there.
  process_result r = run_program(binary(), elsewhere, {"-n"}, env, " ?");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err.find("QUARN warning"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("Reading configuration from " + data() + "QUARN.CNF\n"), std::string::npos) << r.out;
  std::string screen = elsewhere.read("screen.txt");
  EXPECT_NE(screen.find("Making a character"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Can not find help file"), std::string::npos) << screen;

  // The score list reads the installed, empty score file.
  r = run_program(binary(), elsewhere, {"-s"}, env);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err.find("Can't open score file"), std::string::npos) << r.err;
  EXPECT_FALSE(elsewhere.exists("scores"));

  // A saved game goes under the player's HOME, never into the shared
  // data directory: news, a new human male warrior, Ctrl-X.
  r = run_program(binary(), elsewhere, {}, env, std::string(" am\x1b" "a\r ") + "\x18");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(elsewhere.exists("QUARN.SAV"));
  struct stat st;
  EXPECT_NE(::stat((data() + "QUARN.SAV").c_str(), &st), 0) << "a save in the shared data directory";

  // A configuration in the current directory still comes first.
  elsewhere.write("QUARN.CNF", "KEYBOARD VMS\n");
  elsewhere.write("scores", "");
  r = run_program(binary(), elsewhere, {"-s"}, env);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Reading configuration from QUARN.CNF\n"), std::string::npos) << r.out;
}

TEST_F(InstallTest, StagedWithDestdirTheSameTreeWorks) {
  const std::string stage = root_.path() + "/stage";
  const std::string command = "DESTDIR=" + shell_word(stage) + " " + shell_word(QUARN_CMAKE) + " --install " +
                              shell_word(QUARN_BUILD_DIR) + " --prefix /opt/quarn > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string staged = stage + "/opt/quarn/";
  struct stat st;
  for (const char* name : {"bin/quarn", "share/quarn/QUARN.CNF", "share/quarn/scores", "share/quarn/news"})
    EXPECT_EQ(::stat((staged + name).c_str(), &st), 0) << name;

  scratch_dir elsewhere;
  process_result r = run_program(staged + "bin/quarn", elsewhere, {"-s"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Reading configuration from " + staged + "share/quarn/QUARN.CNF\n"), std::string::npos)
      << r.out;
}
