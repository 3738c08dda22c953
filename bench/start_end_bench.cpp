// A whole start and end of a game outside the terminal: the configuration
// file read, the score file checked, the character's score recorded into a
// shared file of 1,000 entries (at the top, the costliest place) and the
// list shown, on the headless console in a scratch directory.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "endgame/scores.h"
#include "frame/config.h"
#include "frame/game.h"
#include "frame/startup.h"
#include "platform/console.h"
#include "player/player.h"

namespace {

constexpr int ENTRIES = 1000;

// A score file of ENTRIES entries in falling order of points.
std::vector<uint8_t> full_list() {
  std::vector<uint8_t> bytes = {5, 3, 1};
  for (int i = 0; i < ENTRIES; ++i) {
    score_record entry{};
    entry.points = 1000000 - i;
    entry.sex = 'M';
    set_text_field(entry.name, SCORE_NAME_SIZE, "Somebody");
    set_text_field(entry.death_cause, SCORE_CAUSE_SIZE, "a cave spider");
    uint8_t stored[1 + SCORE_ENTRY_BYTES];
    encode_score_entry(entry, stored);
    bytes.insert(bytes.end(), stored, stored + sizeof stored);
  }
  return bytes;
}

void BM_StartAndEnd(benchmark::State& state) {
  char dir[] = "/tmp/quarn-bench-XXXXXX";
  if (mkdtemp(dir) == nullptr || chdir(dir) != 0) {
    state.SkipWithError("no scratch directory");
    return;
  }
  setenv("QUARN_CONSOLE", "headless", 1);
  setenv("PATH", "/nonexistent", 1);
  if (std::FILE* f = std::fopen("QUARN.CNF", "w")) {
    std::fputs("KEYBOARD ROGUE\nGRAPHICS 35 46\nSCORE scores\n", f);
    std::fclose(f);
  }
  const std::vector<uint8_t> list = full_list();
  for (auto _ : state) {
    state.PauseTiming();
    if (std::FILE* f = std::fopen("scores", "wb")) {
      std::fwrite(list.data(), 1, list.size(), f);
      std::fclose(f);
    }
    reset_game_state();
    // The configuration's notice goes nowhere, not into the report.
    std::fflush(stdout);
    const int kept_stdout = dup(STDOUT_FILENO);
    const int null_out = open("/dev/null", O_WRONLY);
    dup2(null_out, STDOUT_FILENO);
    state.ResumeTiming();
    read_config_file();
    check_score_file();
    if (!console_open_backend(console_backend::headless)) break;
    game.character_ready = 1;
    set_text_field(player.record.name, sizeof player.record.name, "Winner");
    set_death_cause("a giant white louse");
    player.record.max_experience = 2000000;
    record_score();
    headless_set_keys(std::string(64, '\x1b'));
    show_scores();
    console_close();
    state.PauseTiming();
    std::fflush(stdout);
    dup2(kept_stdout, STDOUT_FILENO);
    close(kept_stdout);
    close(null_out);
    state.ResumeTiming();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartAndEnd)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
