// Games killed (SIGKILL) at random moments while they save or enter a
// score, on every path a file takes: replaced beside itself, changed in
// place, and through a symbolic link. No acknowledged score entry and no
// last good save may be lost, and the next game leaves no temporary file.
// QUARN_KILL_ROUNDS sets the kills per path (tests/kill_figures.sh runs
// a thousand and prints the figures).
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "endgame/scores.h"
#include "frame/config.h"
#include "platform/console.h"
#include "platform/files.h"
#include "savefile/save_decoder.h"
#include "savefile/save_fixture.h"
#include "support/process.h"
#include "support/score_bytes.h"

namespace {

// Each test forks a child that repeats one operation, a save or a score entry, and appends its
// number to the file "acks" once the call has returned. The parent kills the child after a random
// delay and reads "acks" as the least that must have survived, then inspects the file on disk.
// Afterwards the parent runs the operation itself to see that temporaries left by kills are
// cleared. Each route starts with fresh_dir and then lay_out, since lay_out builds its paths from
// dir.
int rounds() {
  const char* text = std::getenv("QUARN_KILL_ROUNDS");
  const int n = text != nullptr ? std::atoi(text) : 0;
  // Text that is no number reads as 0, so an unset, zero, negative or unreadable setting gives 25.
  return n > 0 ? n : 25;
}

enum class route { beside, in_place, linked };
const char* route_name(route r) { return r == route::beside ? "replaced" : r == route::in_place ? "in place" : "linked"; }

// Names of the temporary form "name.XXXXXX" in a directory.
int temporaries(const std::string& directory, const std::string& name, bool age_them) {
  int count = 0;
  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) return 0;
  while (const dirent* e = ::readdir(dir)) {
    const std::string entry = e->d_name;
    // A match is the name, a dot and six more characters: for "scores" that is 6 + 7 = 13
    // characters, as in "scores.ab12CD". The file itself is too short to be counted.
    if (entry.size() != name.size() + 7 || entry.compare(0, name.size() + 1, name + ".") != 0) continue;
    ++count;
    if (age_them) {
      // As if the next game came a few minutes later.
      const std::time_t then = std::time(nullptr) - 300;
      const utimbuf times{then, then};
      (void)::utime((directory + "/" + entry).c_str(), &times);
    }
  }
  ::closedir(dir);
  return count;
}

class KillSoak : public SaveTest {
 protected:
  void TearDown() override {
    // An assertion can leave a test before it switches the forced failure off, so it is cleared
    // here too and can't spoil the next test.
    fail_file_operation(file_operation::create, 0);
    SaveTest::TearDown();
  }
  // Where the file lies, and the name the game is given for it.
  void lay_out(route r, const std::string& name) {
    ASSERT_EQ(::mkdir((dir + "/real").c_str(), 0755), 0);
    // Only the linked route keeps the file in "real". On the others given and real_path are the
    // same name. Temporaries are looked for in real_dir, beside the file and not beside the link.
    real_dir = r == route::linked ? dir + "/real" : dir;
    real_path = real_dir + "/" + name;
    given = dir + "/" + name;
    if (r == route::linked) {
      // The target is relative, so it is resolved from dir, where the link lies. The link points
      // at nothing until the file is first written.
      ASSERT_EQ(::symlink(("real/" + name).c_str(), given.c_str()), 0);
    }
  }
  // Microseconds one call of op takes here (a disk's sync sets it), so
  // that the kills fall over the first few calls of each child.
  static int span_of(const std::function<void()>& op) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 5; ++i) op();
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    const long each = static_cast<long>(us.count()) / 5;
    // The result is the exclusive upper limit of the kill delay. A call of 500 us gives 3000,
    // about six calls, and one of 150 us gives 1000. It is never 0, which kill_after needs because
    // it takes a remainder by it.
    return static_cast<int>(each < 200 ? 1000 : 4 * each + 1000);
  }
  // The delay runs from 0 to limit_us - 1. Waiting for the child matters as much as the kill: once
  // waitpid returns, nothing more can be written and the parent can inspect the files.
  void kill_after(pid_t pid, std::mt19937& draw, int limit_us) {
    ::usleep(static_cast<useconds_t>(draw() % static_cast<unsigned>(limit_us)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  }
  // Returns the number on the last finished line. A last line without its newline was cut off and
  // doesn't count, so "1\n2\n3" gives 2. A missing or empty file gives 0.
  long acknowledged() {
    const std::string acks = read("acks");
    long last = 0;
    for (std::size_t at = 0; at < acks.size();) {
      const std::size_t end = acks.find('\n', at);
      if (end == std::string::npos) break;
      last = std::atol(acks.substr(at, end - at).c_str());
      at = end + 1;
    }
    return last;
  }
  // Call this only after the operation has returned. The line goes out in one write with no buffer
  // in the process, so a later kill can't take it back. _exit ends the child without running the
  // exit handlers it inherited from the test program.
  void acknowledge(int fd, long n) {
    const std::string line = std::to_string(n) + "\n";
    if (::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) ::_exit(3);
  }
  void fresh_dir() {
    // The new directory exists before the old scratch_dir is destroyed, and it holds no
    // acknowledgements from the route before.
    place = std::make_unique<scratch_dir>();
    dir = place->path();
  }
  std::string read(const std::string& name) const { return read_file(dir + "/" + name); }
  static std::string read_file(const std::string& path) {
    std::string out;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return out;
    char buffer[8192];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
    std::fclose(f);
    return out;
  }
  std::unique_ptr<scratch_dir> place;
  std::string dir;
  std::string real_dir, real_path, given;
};

TEST_F(KillSoak, SavesKilledAtAnyMomentKeepTheLastGoodSave) {
  for (route r : {route::beside, route::linked}) {
    fresh_dir();
    lay_out(r, "game.sav");
    make_game(8, 2);
    set_text_field(game.save_file_path, PATH_TEXT_SIZE, given.c_str());
    // A whole save must be in place before the first kill, since a child may die before its own
    // first save is finished.
    ASSERT_TRUE(write_save_file(game.save_file_path));
    save.file_restored = 1;
    set_text_field(save.restored_file_path, PATH_TEXT_SIZE, given.c_str());
    const int span = span_of([] {
      game.character_stored = 0;
      (void)write_save_file(game.save_file_path);
    });
    std::mt19937 draw(777);
    int lost = 0;
    long generation = 1, saves = 0;
    for (int round = 0; round < rounds(); ++round) {
      const long from = generation;
      const pid_t pid = ::fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        // The file is kept between rounds here and opened for appending, so a child killed early
        // leaves the number of an earlier round as the last one.
        const int ack = ::open((dir + "/acks").c_str(), O_WRONLY | O_APPEND | O_CREAT, 0600);
        for (long g = from;; ++g) {
          game.character_stored = 0;
          // The gold carries the number of the save, which lets the parent tell from the decoded
          // file how recent it is.
          player.record.gold = static_cast<int32_t>(g);
          if (!write_save_file(game.save_file_path)) ::_exit(4);
          acknowledge(ack, g);
        }
      }
      kill_after(pid, draw, span);
      const long acked = acknowledged();
      saves += acked > from ? acked - from + 1 : 0;
      decoded_save d;
      // The file may hold acked or the save after it, finished but not yet acknowledged. Less gold
      // means an acknowledged save was lost. The linked file is read by its real path, so a link
      // replaced by a plain file can't pass for it.
      if (!decode_save(read(r == route::linked ? "real/game.sav" : "game.sav"), d) || d.gold < acked) ++lost;
      // Number acked + 1 may have reached the file unacknowledged, so it is skipped: after 7 the
      // next child starts at 9.
      generation = (acked > from ? acked : from) + 2;
      struct stat info {};
      if (r == route::linked && (::lstat(given.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))) ++lost;
    }
    // The leftovers of all rounds are made older first, then one save runs in the parent, and the
    // second count shows what it left.
    const int left = temporaries(real_dir, "game.sav", true);
    game.character_stored = 0;
    ASSERT_TRUE(write_save_file(game.save_file_path));
    const int after = temporaries(real_dir, "game.sav", false);
    std::printf("saves %s: %d kills, about %ld acknowledged saves, %d lost saves, %d temporaries left, %d after the "
                "next save\n",
                route_name(r), rounds(), saves, lost, left, after);
    EXPECT_EQ(lost, 0) << route_name(r);
    EXPECT_EQ(after, 0) << route_name(r);
  }
}

// The names on the list, each with how often it stands there.
std::map<std::string, int> names_on_list(const std::string& path) {
  std::map<std::string, int> names;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return names;
  // A list that can't be opened or whose version isn't 1 gives an empty map, so the caller counts
  // every expected name as lost.
  if (read_score_version(f) == 1) {
    score_record e;
    while (read_score_entry(f, e)) ++names[e.name];
  }
  std::fclose(f);
  return names;
}

TEST_F(KillSoak, ScoreUpdatesKilledAtAnyMomentLoseNoEntry) {
  for (route r : {route::beside, route::in_place, route::linked}) {
    fresh_dir();
    lay_out(r, "scores");
    set_text_field(config.score_file_path, PATH_TEXT_SIZE, given.c_str());
    set_death_cause("a giant frog");
    // No new file can be made beside the list: it is changed in place.
    if (r == route::in_place) fail_file_operation(file_operation::create, -1);
    set_text_field(player.record.name, sizeof player.record.name, "Warm");
    ::unlink(real_path.c_str());
    {
      std::FILE* f = std::fopen(real_path.c_str(), "wb");
      ASSERT_NE(f, nullptr);
      std::fclose(f);
    }
    int warm = 0;
    const int span = span_of([&warm] {
      player.record.race_index = static_cast<uint8_t>(++warm % 8);
      player.record.max_experience = 1000 * warm;
      record_score();
    });
    std::mt19937 draw(4242);
    int lost = 0, twice = 0, twice_after = 0, left = 0, left_after = 0;
    long games = 0;
    for (int round = 0; round < rounds(); ++round) {
      // A list of ten games to begin with, so that entries move.
      std::string base("\x05\x03\x01", 3);
      for (int i = 0; i < 10; ++i) {
        const std::string name = "B" + std::to_string(i);
        plain_score_entry e{.points = static_cast<int32_t>(100000 - i * 10000), .start_time = 1000 + i, .sex = 'F',
                            .race = 1, .cls = 2, .name = name.c_str(), .cause = "Orc"};
        base += encode_score_entry(e);
      }
      {
        std::FILE* f = std::fopen(real_path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(base.data(), 1, base.size(), f);
        std::fclose(f);
      }
      ::unlink((dir + "/acks").c_str());
      // The seed is drawn before the fork, so that the child's scores and the parent's delays both
      // follow from the fixed seed 4242.
      const unsigned seed = static_cast<unsigned>(draw());
      const pid_t pid = ::fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        std::mt19937 points(seed);
        const int ack = ::open((dir + "/acks").c_str(), O_WRONLY | O_APPEND | O_CREAT, 0600);
        for (long g = 1;; ++g) {
          const std::string name = "G" + std::to_string(g);
          set_text_field(player.record.name, sizeof player.record.name, name.c_str());
          player.record.max_experience = static_cast<int32_t>(points() % 110000);
          player.record.race_index = static_cast<uint8_t>(g % 8);
          record_score();
          acknowledge(ack, g);
        }
      }
      kill_after(pid, draw, span);
      const long acked = acknowledged();
      games += acked;
      std::map<std::string, int> names = names_on_list(real_path);
      // Looking up a missing name adds it with count 0, which the search for repeats below passes
      // over.
      for (long g = 1; g <= acked; ++g)
        if (names["G" + std::to_string(g)] == 0) ++lost;
      for (int i = 0; i < 10; ++i)
        if (names["B" + std::to_string(i)] == 0) ++lost;
      for (const auto& [name, count] : names)
        if (count > 1) ++twice;
      struct stat info {};
      if (r == route::linked && (::lstat(given.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))) ++lost;
      left += temporaries(real_dir, "scores", true);

      // The next game tidies up.
      set_text_field(player.record.name, sizeof player.record.name, "Next");
      player.record.max_experience = 5;
      record_score();
      names = names_on_list(real_path);
      for (const auto& [name, count] : names)
        if (count > 1) ++twice_after;
      // The list was written anew this round, so "Next" must stand there exactly once.
      if (names["Next"] != 1) ++lost;
      left_after += temporaries(real_dir, "scores", false);
    }
    // The linked route comes after the in-place one and needs to create files again.
    fail_file_operation(file_operation::create, 0);
    std::printf("scores %s: %d kills, %ld acknowledged games, %d lost entries, %d repeats left by a kill, "
                "%d after the next game, %d temporaries left, %d after the next game\n",
                route_name(r), rounds(), games, lost, twice, twice_after, left, left_after);
    EXPECT_EQ(lost, 0) << route_name(r);
    EXPECT_EQ(twice_after, 0) << route_name(r);
    EXPECT_EQ(left_after, 0) << route_name(r);
    // A kill during a change in place may leave an entry standing twice, and only the next game
    // has to remove it. The other routes must never show a repeat.
    if (r != route::in_place) {
      EXPECT_EQ(twice, 0) << route_name(r);
    }
  }
}

}  // namespace
