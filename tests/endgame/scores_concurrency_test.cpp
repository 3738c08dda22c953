// Many games finishing at once on one score file, some of them killed in
// the middle of their update: the list stays whole, sorted and complete.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "endgame/scores.h"
#include "frame/config.h"
#include "frame/game.h"
#include "platform/console.h"
#include "player/player.h"
#include "support/game_test.h"
#include "support/process.h"

namespace {

// Forks child processes that finish headless games against one shared score file, then decodes
// that file in the parent and checks what they left. A child appends a game's name to a second
// file, acks, only after record_score has returned, so acks is a lower bound on what the list must
// hold. check_list compares the two once the children have been waited for. The first test lets
// eight writers run to their end; the second kills one writer per round and keeps the same file,
// so entries pile up from round to round.
constexpr long ENTRY = 73;

// Decodes the file by its layout: three version bytes, then entries of a
// chain byte and 72 bytes, each the running XOR of the plain ones.
bool decode_list(const std::string& bytes, std::vector<std::pair<int32_t, std::string>>& out) {
  out.clear();
  if (bytes.empty()) return true;  // no game has finished yet
  // A whole file is 3 + 73n bytes: 76 holds one entry, and 75 means that an entry was cut off.
  // Three bytes alone decode to an empty list.
  if (bytes.size() < 3 || (bytes.size() - 3) % ENTRY != 0) return false;
  for (std::size_t at = 3; at < bytes.size(); at += ENTRY) {
    uint8_t plain[72];
    uint8_t chain = static_cast<uint8_t>(bytes[at]);
    for (int i = 0; i < 72; ++i) {
      const auto b = static_cast<uint8_t>(bytes[at + 1 + i]);
      plain[i] = b ^ chain;
      // The stored byte is the key for the next one, since neighbouring stored bytes differ by
      // exactly one plain byte: stored 0, 5, 7 gives plain 5, 2.
      chain = b;
    }
    // Points come first, low byte first. The top byte is made unsigned before its shift so that a
    // negative score does not shift into the sign bit of an int.
    const int32_t points = static_cast<int32_t>(plain[0] | plain[1] << 8 | plain[2] << 16 |
                                                static_cast<uint32_t>(plain[3]) << 24);
    out.emplace_back(points, std::string(reinterpret_cast<const char*>(plain + 20)));
  }
  return true;
}

class ScoreWriters : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // record_score reports an absent score file instead of creating it, so the writers need this
    // empty one.
    dir.write("scores", "");
    path = dir.path() + "/scores";
    acks = dir.path() + "/acks";
  }
  // A child game: records `games` entries, acknowledging each once its
  // update has returned. Never returns.
  [[noreturn]] void writer(int id, int games) {
    std::mt19937 draw(static_cast<unsigned>(id * 7919 + 1));
    // With O_APPEND every write lands at the current end, so writers sharing the file do not
    // overwrite each other's lines.
    const int ack = ::open(acks.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0600);
    for (int g = 0; g < games; ++g) {
      reset_game_state();
      if (!console_open_backend(console_backend::headless)) ::_exit(2);
      set_text_field(config.score_file_path, PATH_TEXT_SIZE, path.c_str());
      // The name doubles as the entry's identity: id and game number make it unique, as in W3-7,
      // so a repeated name means a repeated entry.
      const std::string name = "W" + std::to_string(id) + "-" + std::to_string(g);
      set_text_field(player.record.name, sizeof player.record.name, name.c_str());
      set_death_cause("a giant frog");
      player.record.max_experience = static_cast<int32_t>(draw() % 100000);
      record_score();
      console_close();
      // The name is written only after record_score has returned. The other way round, a kill
      // between the two steps would look like a lost entry.
      const std::string line = name + "\n";
      if (::write(ack, line.data(), line.size()) != static_cast<ssize_t>(line.size())) ::_exit(3);
    }
    ::_exit(0);
  }
  void check_list(const char* when) {
    std::vector<std::pair<int32_t, std::string>> list;
    ASSERT_TRUE(decode_list(dir.read("scores"), list)) << when << ": the file is not a whole list";
    std::multiset<std::string> names;
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (i > 0) {
        ASSERT_GE(list[i - 1].first, list[i].first) << when << ": out of order at " << i;
      }
      names.insert(list[i].second);
    }
    std::set<std::string> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), names.size()) << when << ": an entry is there twice";
    // A writer killed early may not have created acks yet, which counts as nothing acknowledged.
    const std::string acked = dir.exists("acks") ? dir.read("acks") : "";
    std::size_t start = 0, count = 0;
    for (std::size_t end; (end = acked.find('\n', start)) != std::string::npos; start = end + 1, ++count)
      ASSERT_TRUE(names.count(acked.substr(start, end - start))) << when << ": lost " << acked.substr(start, end - start);
    // At most one update per killed writer can have landed unacknowledged.
    EXPECT_GE(list.size(), count) << when;
  }
  scratch_dir dir;
  std::string path, acks;
};

TEST_F(ScoreWriters, EightWritersOfFiftyGamesLoseNothing) {
  std::vector<pid_t> children;
  for (int id = 0; id < 8; ++id) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // writer ends the child with _exit, so a child never comes round to fork children of its own.
    if (pid == 0) writer(id, 50);
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  check_list("after all writers");
  std::vector<std::pair<int32_t, std::string>> list;
  ASSERT_TRUE(decode_list(dir.read("scores"), list));
  // 8 writers x 50 games. check_list alone would accept more entries than were acknowledged, so
  // the exact count is checked here.
  EXPECT_EQ(list.size(), 400u);
}

TEST_F(ScoreWriters, AWriterKilledAtAnyMomentLeavesAWholeList) {
  std::mt19937 draw(12345);
  for (int round = 0; round < 40; ++round) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // Ids 100 to 139 keep names distinct across rounds, and 40 x 20 = 800 entries stay below the
    // thousand that a scan covers.
    if (pid == 0) writer(100 + round, 20);
    ::usleep(static_cast<useconds_t>(draw() % 4000));
    ::kill(pid, SIGKILL);
    int status = 0;
    // The exit status is not judged, as a quick writer may finish before the signal. The wait
    // makes sure the child is gone before the list is read.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    check_list(("round " + std::to_string(round)).c_str());
  }
}

}  // namespace
