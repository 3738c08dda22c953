// Feeds arbitrary bytes to the score listing as the score file.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "endgame/scores.h"
#include "frame/config.h"
#include "frame/game.h"
#include "platform/console.h"

namespace {
char path[] = "/tmp/quarn-fuzz-scores-XXXXXX";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QUARN_CONSOLE", "headless", 1);
  int fd = mkstemp(path);
  if (fd >= 0) close(fd);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  reset_game_state();
  if (!console_open_backend(console_backend::headless)) return 0;
  // With a character in play the end of the keys answers ESC at each page.
  game.character_ready = 1;
  if (std::FILE* f = std::fopen(path, "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  set_text_field(config.score_file_path, PATH_TEXT_SIZE, path);
  headless_set_keys(std::string(64, ' '));
  show_scores();
  console_close();
  return 0;
}
