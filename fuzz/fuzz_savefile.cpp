// Feeds arbitrary bytes to the save-file reader. An even first byte gives
// the rest as a file as it lies on disk; an odd one gives the rest as plain
// bytes, scrambled here, so that the fuzzer can reach the deeper sections.
// A file that passes is put into the game and written again.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "frame/game.h"
#include "platform/console.h"
#include "savefile/byte_stream.h"
#include "savefile/save.h"
#include "savefile/save_image.h"
#include "savefile/save_reader.h"
#include "savefile/save_writer.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QUARN_CONSOLE", "headless", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  std::vector<uint8_t> file(data + 1, data + size);
  if (data[0] & 1) {
    for (std::size_t i = 4; i < file.size(); ++i) file[i] = static_cast<uint8_t>(file[i] ^ file[i - 1]);
  }
  reset_game_state();
  auto image = std::make_unique<save_image>();
  if (decode_save_file(std::move(file), *image)) {
    apply_saved_memory(*image);
    apply_saved_game(*image);
    auto again = std::make_unique<save_image>();
    capture_save_image(*again, 0);
    save_stream_begin_write();
    encode_save_image(*again);
    save_stream_begin_write();
  }
  return 0;
}
