// Feeds arbitrary bytes to the recording reader as a recording file.
#include <cstdint>
#include <string>

#include "platform/recording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  recording_contents contents;
  std::string error;
  if (parse_recording(data, size, contents, error)) {
    // What the reader accepts holds together: a known tag on every event,
    // and file copies only where the file was there.
    for (const auto& event : contents.events) {
      if (event.tag != 'K' && event.tag != 'W' && event.tag != 'T' && event.tag != 'F' && event.tag != 'O')
        __builtin_trap();
      if (event.tag == 'F' && event.value == 0 && !event.data.empty()) __builtin_trap();
    }
  } else if (error.empty()) {
    __builtin_trap();
  }
  return 0;
}
