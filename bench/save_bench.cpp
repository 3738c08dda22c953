// Saving and restoring a populated deep level: the whole file built in
// memory, read back with every check and put into the game; and the same
// file written to disk the crash-safe way.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "frame/game.h"
#include "objects/starting_kit.h"
#include "platform/console.h"
#include "platform/files.h"
#include "player/player.h"
#include "savefile/byte_stream.h"
#include "savefile/save.h"
#include "savefile/save_image.h"
#include "savefile/save_reader.h"
#include "world/floor_list.h"
#include "world/generate.h"
#include "world/monster_list.h"
#include "world/random.h"

namespace {

// Builds the same populated level at depth 40 for both benchmarks, from a fixed seed.
void deep_game() {
  setenv("QUARN_CONSOLE", "headless", 1);
  reset_game_state();
  // Neither benchmark closes the console, so a later call finds it open and must not open it
  // again.
  if (!console_is_open()) (void)console_open_backend(console_backend::headless);
  seed_generators(4242);
  build_creature_level_index();
  build_object_level_index();
  set_text_field(player.record.name, PLAYER_NAME_SIZE, "Bencher");
  player.record.level = 30;
  for (int s = 0; s < STAT_COUNT; ++s) player.stat_max[s] = player.stat_cur[s] = player.stat_use[s] = 18;
  give_starting_kit();
  game.character_ready = 1;
  player.dungeon_level = 40;
  generate_level();
  cave.grid[player.row][player.col].monster_slot = PLAYER_SLOT;
  game.turn = 100000;
}

void BM_SaveAndRestoreDeepLevel(benchmark::State& state) {
  deep_game();
  std::size_t bytes = 0;
  // One image on the heap is reused by all iterations, which keeps its allocation out of the loop.
  auto image = std::make_unique<save_image>();
  for (auto _ : state) {
    build_save_file();
    bytes = save.stream.bytes.size();
    // The decoder is given a vector of its own to take over, so the stream's bytes are copied
    // first; that copy is part of the measured time.
    std::vector<uint8_t> file = save.stream.bytes.copy();
    if (!decode_save_file(std::move(file), *image)) state.SkipWithError("refused");
    apply_saved_memory(*image);
    // The restored game is what the next iteration saves, so the loop is a repeated round trip.
    apply_saved_game(*image);
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
  // Monsters start at slot 2 and the top is one past the last, so a top of 125 means 123 monsters.
  state.counters["monsters"] = lists.monster_top - 2;
  state.counters["floor_objects"] = lists.object_top - 1;
}
BENCHMARK(BM_SaveAndRestoreDeepLevel)->Unit(benchmark::kMicrosecond);

void BM_WriteSaveFileToDisk(benchmark::State& state) {
  deep_game();
  build_save_file();
  // The file is built once before the loop, so only the writing is timed.
  const std::vector<uint8_t> file = save.stream.bytes.copy();
  // mkdtemp replaces the X characters in place, so this has to be a writable array.
  char dir[] = "/tmp/quarn-bench-XXXXXX";
  if (!mkdtemp(dir)) return state.SkipWithError("no directory");
  const std::string path = std::string(dir) + "/QUARN.SAV";
  for (auto _ : state) {
    if (platform_write_file_atomic(path.c_str(), file.data(), file.size(), true) != file_write_result::written)
      state.SkipWithError("not written");
  }
  (void)platform_remove_file(path.c_str());
  // rmdir removes only an empty directory, which is why the save file is deleted first.
  rmdir(dir);
}
BENCHMARK(BM_WriteSaveFileToDisk)->Unit(benchmark::kMicrosecond);

}  // namespace
