// Feeds arbitrary bytes to the help pager and the news screen.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "files/help.h"
#include "frame/game.h"
#include "platform/console.h"

namespace {
// A writable array, because mkdtemp replaces the X's in place.
char directory[] = "/tmp/quarn-fuzz-help-XXXXXX";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QUARN_CONSOLE", "headless", 1);
  // The files are written under relative names, so the process must stand in its own directory
  // before the first input.
  if (mkdtemp(directory) == nullptr || chdir(directory) != 0) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  reset_game_state();
  if (!console_open_backend(console_backend::headless)) return 0;
  game.character_ready = 1;
  for (const char* name : {"version.hlp", "news"}) {
    if (std::FILE* f = std::fopen(name, "wb")) {
      std::fwrite(data, 1, size, f);
      std::fclose(f);
    }
  }
  // The keys are queued before the pagers start, since nobody is there to press one.
  headless_set_keys(std::string(64, ' '));
  show_help_file("version.hlp");
  show_news();
  console_close();
  return 0;
}
