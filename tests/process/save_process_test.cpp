// Saving and restoring through the real binary in a scratch HOME: save and
// quit, hang-up, the arithmetic-error signal, kill -9 in the middle of
// saving, and damaged files.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "savefile/damaged_files.h"
#include "savefile/save_decoder.h"
#include "savefile/save_fixture.h"
#include "support/process.h"

namespace {

// A new Human Warrior with the default name, in the town.
const std::string NEW_CHARACTER = " am\x1b" "a\r ";

// The game with keys written to a pipe, so that it waits for more.
class SaveProcess : public SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    dir.write("scores", "");
    dir.write("QUARN.CNF", "");
  }
  decoded_save saved() {
    decoded_save d;
    EXPECT_TRUE(decode_save(dir.read("QUARN.SAV"), d)) << "the save file does not decode";
    return d;
  }
  std::string screen_after(const std::string& keys) {
    process_result r = run_quarn(dir, {}, {{"QUARN_SCREEN", dir.path() + "/screen"}}, keys);
    EXPECT_EQ(r.status, 0) << r.err;
    return dir.read("screen");
  }
  scratch_dir dir;
};

TEST_F(SaveProcess, SaveAndQuitThenTheNextRunRestores) {
  // No steps: a step could lead into a store, which takes the keys after it.
  process_result r = run_quarn(dir, {}, {}, NEW_CHARACTER + "\x18");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_TRUE(dir.exists("QUARN.SAV"));
  struct stat st {};
  ASSERT_EQ(::stat((dir.path() + "/QUARN.SAV").c_str(), &st), 0);
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(st.st_mode & 0777, 0600 & ~mask);
  decoded_save first = saved();
  EXPECT_EQ(first.name, "player");
  EXPECT_EQ(first.death_cause, "(saved)");
  EXPECT_EQ(first.options >> 31, 0u);
  EXPECT_TRUE(first.has_level);
  EXPECT_EQ(first.level_header[0], 0);
  // One "(saved)" entry in the score file: three version bytes and one entry.
  EXPECT_EQ(dir.read("scores").size(), 3u + 73u);

  (void)screen_after("");
  // The end of input saved the same character again, over its own file: a
  // new one would have its own town and flavors.
  decoded_save second = saved();
  EXPECT_EQ(second.name, "player");
  EXPECT_EQ(second.town_seed, first.town_seed);
  EXPECT_EQ(second.flavor_seed, first.flavor_seed);
  EXPECT_EQ(second.start_time, first.start_time);
  EXPECT_EQ(second.pack, first.pack);
  EXPECT_EQ(second.level_header[1], first.level_header[1]);
  EXPECT_EQ(second.death_cause, "(end of input: saved)");
  // Still one entry: the end of input counts as a save for the scores.
  EXPECT_EQ(dir.read("scores").size(), 3u + 73u);
}

TEST_F(SaveProcess, DecliningWizardModeAfterARestoreLeavesAllAsItWas) {
  ASSERT_EQ(run_quarn(dir, {}, {}, NEW_CHARACTER + "\x18").status, 0);
  const std::string file = dir.read("QUARN.SAV");
  const std::string scores = dir.read("scores");
  ASSERT_FALSE(file.empty());
  const process_result r = run_quarn(dir, {"-w"}, {}, " n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(dir.read("QUARN.SAV") == file) << "the save file was changed";
  EXPECT_TRUE(dir.read("scores") == scores) << "a score was recorded";
}

TEST_F(SaveProcess, HangUpDuringPlaySavesAndTheNextRunRestores) {
  piped_game game(dir, NEW_CHARACTER);
  ASSERT_TRUE(game.wait_until_keys_taken());
  game.signal(SIGHUP);
  EXPECT_EQ(game.finish(), 0);
  ASSERT_TRUE(dir.exists("QUARN.SAV"));
  decoded_save d = saved();
  EXPECT_EQ(d.death_cause, "(end of input: saved)");
  EXPECT_EQ(d.options >> 31, 0u);
  EXPECT_TRUE(d.has_level);
  (void)screen_after("");
  EXPECT_EQ(saved().town_seed, d.town_seed);
}

TEST_F(SaveProcess, ArithmeticErrorSignalMakesAPanicSave) {
  piped_game game(dir, NEW_CHARACTER);
  ASSERT_TRUE(game.wait_until_keys_taken());
  game.signal(SIGFPE);
  EXPECT_EQ(game.finish(), 1);
  ASSERT_TRUE(dir.exists("QUARN.SAV"));
  decoded_save d = saved();
  EXPECT_EQ(d.panic, 1);
  EXPECT_EQ(d.death_cause, "(panic save 8)");
  EXPECT_TRUE(d.has_level);
  EXPECT_EQ(dir.read("scores"), "");
  (void)screen_after("");
  EXPECT_EQ(saved().town_seed, d.town_seed);
  // A panic-saved game is never scored.
  EXPECT_EQ(dir.read("scores"), "");
}

TEST_F(SaveProcess, KillingTheGameWhileItSavesNeverLeavesABadFile) {
  ASSERT_EQ(run_quarn(dir, {}, {}, NEW_CHARACTER + "\x18").status, 0);
  ASSERT_TRUE(dir.exists("QUARN.SAV"));
  // One whole run, restore to save, sets the range of the moments to kill.
  const auto begin = std::chrono::steady_clock::now();
  {
    piped_game whole(dir, " hjkl\x18");
    whole.close_keys();
    ASSERT_EQ(whole.finish(), 0);
  }
  const auto run_time = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - begin);
  const uint32_t range = static_cast<uint32_t>(run_time.count()) + 1;
  std::mt19937 gen(12345);
  const auto stop = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  int killed = 0, finished = 0;
  for (int round = 0; round < 200 && std::chrono::steady_clock::now() < stop; ++round) {
    piped_game game(dir, " hjkl\x18");
    game.close_keys();
    // Every fourth run is left to finish, so that restored games go on
    // being saved whatever the speed of the machine.
    if (round % 4 != 3) {
      std::this_thread::sleep_for(std::chrono::microseconds(gen() % range));
      game.signal(SIGKILL);
    }
    const int status = game.finish();
    (status == 128 + SIGKILL ? killed : finished) += 1;
    ASSERT_TRUE(dir.exists("QUARN.SAV")) << "round " << round;
    decoded_save d;
    ASSERT_TRUE(decode_save(dir.read("QUARN.SAV"), d)) << "round " << round;
    ASSERT_TRUE(d.has_level) << "round " << round;
    ASSERT_EQ(d.name, "player");
  }
  EXPECT_GT(killed, 0);
  EXPECT_GT(finished, 0);
}

TEST_F(SaveProcess, DamagedFilesAreRefusedAndLeftUntouched) {
  make_game(41, 5);
  recall.memory[3].kills = 1;
  play_a_while(41, 20);
  const std::string good = save_bytes();
  for (const damaged_file& bad : damaged_files(good)) {
    SCOPED_TRACE(bad.what);
    dir.write("QUARN.SAV", bad.bytes);
    const std::string screen = screen_after("");
    EXPECT_NE(screen.find("Error during reading of file."), std::string::npos) << screen;
    EXPECT_NE(screen.find("Please try again without that savefile."), std::string::npos) << screen;
    EXPECT_EQ(screen.find("Sorry. This savefile is from a different version of quarn.") != std::string::npos,
              bad.other_version)
        << screen;
    EXPECT_TRUE(dir.read("QUARN.SAV") == bad.bytes) << "the file was changed";
  }
}

}  // namespace
