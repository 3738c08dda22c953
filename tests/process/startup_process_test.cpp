// The quarn binary run as a user runs it: arguments, environment and files.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "support/process.h"

namespace {

// Each test fills a fresh scratch directory with the score and configuration files of one start-up
// case, runs the binary there to its end, and checks the exit status and the captured output. The
// files must be in place before run_quarn, since the game looks for them as it starts. A score
// file it can't use gives status 1 and a message on stderr, while a missing configuration or an
// unknown option still gives 0.
constexpr const char* USAGE = "Usage: quarn [-norsw] [savefile]\n";

TEST(StartupProcess, UnknownOptionPrintsUsageAndExitsZero) {
  scratch_dir dir;
  dir.write("scores", "");
  // "-nq" puts an unknown letter behind a known one, so each letter of a group has to be checked,
  // not just the first.
  for (const char* option : {"-x", "-nq", "--"}) {
    process_result r = run_quarn(dir, {option});
    EXPECT_EQ(r.status, 0) << option;
    EXPECT_NE(r.out.find(USAGE), std::string::npos) << option << ": " << r.out;
  }
}

TEST(StartupProcess, MissingScoreFileStopsBeforeTheScreen) {
  scratch_dir dir;
  process_result r = run_quarn(dir, {});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Can't open score file \"scores\"\n"), std::string::npos) << r.err;
}

TEST(StartupProcess, ScoreFileThatCannotBeUpdatedIsRefused) {
  scratch_dir dir;
  // A directory passes a plain existence test but can't be opened for writing, even by root.
  std::filesystem::create_directory(dir.path() + "/scores");
  process_result r = run_quarn(dir, {});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Can't open score file \"scores\"\n"), std::string::npos) << r.err;
}

TEST(StartupProcess, ScoreFileThatIsAFifoIsRefusedNotWaitedOn) {
  scratch_dir dir;
  // Opening a FIFO normally blocks until the other end is opened, which nobody does here, so a
  // plain open would hang the run.
  ASSERT_EQ(mkfifo((dir.path() + "/scores").c_str(), 0600), 0);
  for (const char* option : {"-s", "-n"}) {
    process_result r = run_quarn(dir, {option});
    EXPECT_EQ(r.status, 1) << option;
    EXPECT_NE(r.err.find("Can't open score file \"scores\"\n"), std::string::npos) << r.err;
  }
}

TEST(StartupProcess, AConfigurationThatIsADirectoryIsWarnedOfAsMissing) {
  scratch_dir dir;
  dir.write("scores", "");
  std::filesystem::create_directory(dir.path() + "/QUARN.CNF");
  process_result r = run_quarn(dir, {"-s"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.err.find("QUARN warning: Can't find configuration file `QUARN.CNF'\n"), std::string::npos) << r.err;
}

TEST(StartupProcess, MissingConfigurationIsAWarningOnly) {
  scratch_dir dir;
  dir.write("scores", "");
  process_result r = run_quarn(dir, {"-s"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.err.find("QUARN warning: Can't find configuration file `QUARN.CNF'\n"), std::string::npos);
}

TEST(StartupProcess, ScoreListingOfAnEmptyFileEndsCleanly) {
  scratch_dir dir;
  dir.write("scores", "");
  for (const char* option : {"-s", "-S"}) {
    process_result r = run_quarn(dir, {option}, {{"QUARN_SCREEN", dir.path() + "/screen.txt"}});
    EXPECT_EQ(r.status, 0) << option;
    // An unknown option also exits with 0, so only the absence of the usage text shows that both
    // letters were accepted.
    EXPECT_EQ(r.out.find(USAGE), std::string::npos);
    // The listing shows no heading for an empty file, and the screen is
    // cleared on the way out.
    std::string screen = dir.read("screen.txt");
    EXPECT_EQ(screen.find("Rank"), std::string::npos);
    EXPECT_EQ(screen.find_first_not_of(" \n"), std::string::npos);
  }
}

TEST(StartupProcess, ConfigurationFoundOnPathHomesTheScoreFile) {
  scratch_dir dir;
  std::string games = dir.path() + "/games";
  ASSERT_EQ(::system(("mkdir -p " + games).c_str()), 0);
  // The scratch directory itself has no QUARN.CNF, so the search must go on to PATH and pass over
  // its first, nonexistent entry.
  dir.write("games/QUARN.CNF", "KEYBOARD VMS\n");
  // No scores beside the configuration file: the message names that path.
  process_result r = run_quarn(dir, {}, {{"PATH", "/nonexistent:" + games}});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("Reading configuration from " + games + "/QUARN.CNF\n"), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("Can't open score file \"" + games + "/scores\""), std::string::npos) << r.err;
}

}  // namespace
