// Records a score into arbitrary bytes taken as the score file: the file
// must stay a whole list that grows by at most one entry (less the
// repeated entries it drops).
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "endgame/scores.h"
#include "frame/config.h"
#include "frame/game.h"
#include "platform/console.h"
#include "player/player.h"

namespace {
char path[] = "/tmp/quarn-fuzz-record-XXXXXX";

std::vector<uint8_t> read_back() {
  std::vector<uint8_t> bytes;
  if (std::FILE* f = std::fopen(path, "rb")) {
    int c;
    while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
    std::fclose(f);
  }
  return bytes;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QUARN_CONSOLE", "headless", 1);
  int fd = mkstemp(path);
  if (fd >= 0) close(fd);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  reset_game_state();
  if (!console_open_backend(console_backend::headless)) return 0;
  // The first bytes choose the character; the rest is the file.
  if (size < 6) return 0;
  player.record.max_experience = static_cast<int32_t>(data[0] | data[1] << 8 | data[2] << 16);
  game.start_time = data[3] | data[4] << 8;
  set_death_cause((data[5] & 1) ? "(saved)" : "a kobold");
  data += 6;
  size -= 6;
  if (std::FILE* f = std::fopen(path, "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  set_text_field(config.score_file_path, PATH_TEXT_SIZE, path);
  record_score();
  console_close();
  const std::vector<uint8_t> after = read_back();
  const bool accepted = size == 0 || (size >= 3 && data[0] == 5 && data[1] * 256 + data[2] >= 2 * 256 + 2 &&
                                      data[1] * 256 + data[2] <= 3 * 256 + 1);
  if (!accepted) {
    // A list of another version is left as it was.
    if (after.size() != size || std::memcmp(after.data(), data, size) != 0) std::abort();
    return 0;
  }
  // An entry standing twice in a row is a killed game's leftover and goes.
  std::size_t repeats = 0;
  for (std::size_t at = 3 + 73; size >= 3 && at + 73 <= size; at += 73)
    if (std::memcmp(data + at, data + at - 73, 73) == 0) ++repeats;
  const std::size_t kept = size - repeats * 73;
  const std::size_t whole = size < 3 ? 3 : 3 + (size - 3) / 73 * 73 - repeats * 73;
  if (after.size() < 3 + 73 && size == 0) std::abort();
  if (after.size() > whole + 73 && after.size() > kept) std::abort();
  if (after.size() < kept) std::abort();
  // Everything before the new entry's place is untouched.
  if (after.size() >= 3 && std::memcmp(after.data(), size == 0 ? after.data() : data, 3) != 0) std::abort();
  return 0;
}
