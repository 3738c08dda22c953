// Whole games on many seeds, played by random keys in a child process each.
// Before every key the world is checked for agreement between the grid, the
// player and the lists; a disagreement, a crash, a sanitizer report or a
// hang fails the run.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "data/creatures.h"
#include "frame/game.h"
#include "objects/inventory.h"
#include "frame/startup.h"
#include "platform/console.h"
#include "player/player.h"
#include "savefile/byte_stream.h"
#include "savefile/save.h"
#include "savefile/save_decoder.h"
#include "savefile/save_image.h"
#include "savefile/save_reader.h"
#include "support/process.h"
#include "support/world_check.h"
#include "world/cave.h"
#include "world/lists.h"
#include "world/random.h"

namespace {

constexpr int CHILD_SECONDS = 60;

void fail(const char* what) {
  std::fprintf(stderr, "world check failed: %s (turn %ld, depth %d)\n", what, static_cast<long>(game_turn),
               dungeon_level);
  std::_Exit(3);
}

// What a game reached, written by the child as it exits.
int32_t most_turns = 0;
int16_t deepest = 0;
int round_trips = 0;
std::string stats_path;
void write_stats() {
  if (std::FILE* f = std::fopen(stats_path.c_str(), "w")) {
    std::fprintf(f, "%ld %d %d\n", static_cast<long>(most_turns), deepest, round_trips);
    std::fclose(f);
  }
}

// Saves the game, puts the file back into it and saves again: the two files
// must hold the same fields, and the world must still be sound. The
// generator is put back, so the game goes on as it would have.
std::mt19937 round_trip_gen;
int keys_to_round_trip = 0;
void save_round_trip() {
  if (input_eof_count != 0 || game_over) return;
  ++round_trips;
  const uint32_t state = rng_get_state();
  build_save_file();
  const std::string first(save_stream.bytes.begin(), save_stream.bytes.end());
  auto image = std::make_unique<save_image>();
  if (!decode_save_file(std::vector<uint8_t>(first.begin(), first.end()), *image)) fail("saved game refused");
  apply_saved_memory(*image);
  apply_saved_game(*image);
  build_save_file();
  const std::string second(save_stream.bytes.begin(), save_stream.bytes.end());
  save_stream_begin_write();
  rng_set_state(state);
  decoded_save a, b;
  if (!decode_save(first, a) || !decode_save(second, b)) fail("saved game does not decode");
  a.header[3] = b.header[3] = 0;
  a.save_time = b.save_time = 0;
  if (!(a == b)) fail("restored game saves differently");
  if (const char* fault = world_fault()) fail(fault);
}

// Runs before every key the game reads.
void check_world() {
  if (!character_ready || game_turn <= 0 || player_row < 0) return;
  if (game_turn > most_turns) most_turns = game_turn;
  if (dungeon_level > deepest) deepest = dungeon_level;
  if (const char* fault = world_fault()) fail(fault);
  if (--keys_to_round_trip <= 0) {
    keys_to_round_trip = 50 + static_cast<int>(round_trip_gen() % 300);
    save_round_trip();
  }
}

// Mostly moves and runs, with looks around, counts, prompts answered at
// random and every other key.
std::string random_keys(unsigned seed, int count) {
  std::mt19937 gen(seed);
  std::uniform_int_distribution<int> pick(0, 99), any(1, 127);
  static const std::string moves = "hjklyubn.";
  static const std::string runs = "HJKLYUBN";
  std::string keys = " y";   // the wizard question of -w
  keys += "am\x1b" "a\r ";   // a Human Warrior, the default name
  while (static_cast<int>(keys.size()) < count) {
    int p = pick(gen);
    if (p == 99) {  // a wizard jump to another depth
      keys += "\x04" + std::to_string(gen() % 30) + "\r";
      continue;
    }
    if (p >= 36 && p < 39) {  // a look in a direction or all around
      keys += 'x';
      keys.push_back(moves[static_cast<std::size_t>(gen() % moves.size())]);
      continue;
    }
    char k;
    if (p < 36) k = moves[static_cast<std::size_t>(gen() % moves.size())];
    else if (p < 45) k = runs[static_cast<std::size_t>(gen() % runs.size())];
    else if (p < 52) k = static_cast<char>('0' + gen() % 10);
    else if (p < 58) k = 27;
    else if (p < 63) k = (gen() % 2) ? ' ' : '\r';
    else k = static_cast<char>(any(gen));
    if (k == '!' || k == '$') continue;  // no shell: it would wait on the terminal
    if (k == 0x18) continue;              // saving ends the game; the runner saves on its own
    keys.push_back(k);
  }
  return keys;
}

struct game_result {
  int status;
  long turns;
  int depth;
  int round_trips;
};

game_result play_one(unsigned seed, int keys) {
  scratch_dir dir;
  dir.write("scores", "");
  dir.write("QUARN.CNF", "");
  dir.write("keys", random_keys(seed, keys));
  pid_t pid = fork();
  if (pid == 0) {
    alarm(CHILD_SECONDS);
    if (chdir(dir.path().c_str()) != 0) std::_Exit(4);
    setenv("HOME", dir.path().c_str(), 1);
    setenv("QUARN_CONSOLE", "headless", 1);
    setenv("QUARN_KEYS", (dir.path() + "/keys").c_str(), 1);
    unsetenv("QUARN_SAV");
    if (!std::freopen("/dev/null", "w", stdout)) std::_Exit(4);
    reset_game_state();
    stats_path = dir.path() + "/stats";
    std::atexit(write_stats);
    round_trip_gen.seed(seed);
    headless_set_key_hook(check_world);
    std::string seed_arg = "-w" + std::to_string(seed);
    char name[] = "quarn";
    char fresh[] = "-n";
    char* argv[] = {name, fresh, seed_arg.data(), nullptr};
    run_game(3, argv);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  game_result result{WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), 0, 0, 0};
  if (std::FILE* f = std::fopen((dir.path() + "/stats").c_str(), "r")) {
    if (std::fscanf(f, "%ld %d %d", &result.turns, &result.depth, &result.round_trips) != 3) result.turns = 0;
    std::fclose(f);
  }
  return result;
}

int setting(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v ? std::atoi(v) : fallback;
}

TEST(Soak, RandomKeysOnManySeeds) {
  const int games = setting("QUARN_SOAK_GAMES", 40);
  const int keys = setting("QUARN_SOAK_KEYS", 8000);
  long turns = 0;
  int below_town = 0;
  long saves = 0;
  for (int seed = 1; seed <= games; ++seed) {
    game_result r = play_one(static_cast<unsigned>(seed) * 7919 % 32000, keys);
    EXPECT_EQ(r.status, 0) << "game " << seed;
    turns += r.turns;
    below_town += r.depth > 0;
    saves += r.round_trips;
  }
  std::printf("soak: %d games, %ld turns, %d went below the town, %ld saved and restored\n", games, turns,
              below_town, saves);
  // The keys must really play: most games get into the dungeon, and are
  // saved and restored along the way.
  EXPECT_GT(turns, 20L * games);
  EXPECT_GT(below_town, games / 2);
  EXPECT_GT(saves, static_cast<long>(games));
}

}  // namespace
