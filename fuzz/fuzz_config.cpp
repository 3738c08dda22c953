// Feeds arbitrary bytes to the configuration reader as a QUARN.CNF.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "frame/config.h"
#include "frame/game.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QUARN_CONSOLE", "headless", 1);  // no pauses after warnings
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  reset_game_state();
  std::FILE* f = fmemopen(const_cast<uint8_t*>(data), size, "r");
  if (f == nullptr) return 0;
  read_config_lines(f);
  std::fclose(f);
  return 0;
}
