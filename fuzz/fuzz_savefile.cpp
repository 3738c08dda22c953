// Feeds arbitrary bytes to the save-file reader. An even first byte gives
// the rest as a file as it lies on disk; an odd one gives the rest as plain
// bytes, scrambled here, so that the fuzzer can reach the deeper sections.
// A file that passes is put into the game and written again; that file
// must be read back and, written once more, give the same bytes.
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

namespace {

void write_with_header(const save_image& image) {
  save_stream_begin_write();
  save_put_header_byte(SAVE_VERSION_MAJOR);
  save_put_header_byte(SAVE_VERSION_MINOR);
  save_put_header_byte(SAVE_VERSION_PATCH);
  save_put_header_byte(0x5A);
  encode_save_image(image);
}

}  // namespace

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
    // A dead character's file holds only the creature memory.
    if (image->options & SAVE_DEAD_BIT) return 0;
    write_with_header(*again);
    const std::vector<uint8_t> written(save.stream.bytes.begin(), save.stream.bytes.end());
    save_stream_begin_write();
    auto reread = std::make_unique<save_image>();
    if (!decode_save_file(written, *reread)) std::abort();
    write_with_header(*reread);
    const std::vector<uint8_t> rewritten(save.stream.bytes.begin(), save.stream.bytes.end());
    save_stream_begin_write();
    if (rewritten != written) std::abort();
  }
  return 0;
}
