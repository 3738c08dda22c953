// The recording reader, on a recording the game really made: every damaged
// byte is refused, and a file cut short reads only up to a key it can
// vouch for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/recording.h"
#include "support/process.h"

namespace {

class RecordingReader : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.write("scores", "");
    dir.write("QUARN.CNF", "KEYBOARD ROGUE\n");
    // News, race, sex, ESC past the stats, class, default name, a step,
    // then save and quit.
    const process_result r = run_quarn(dir, {}, {{"QUARN_RECORD", dir.path() + "/r.rec"}}, " am\x1b" "a\r j\x18");
    ASSERT_EQ(r.status, 0) << r.err;
    bytes = dir.read("r.rec");
    ASSERT_FALSE(bytes.empty());
  }
  bool parse(const std::string& data, recording_contents& contents, std::string& error) {
    return parse_recording(reinterpret_cast<const uint8_t*>(data.data()), data.size(), contents, error);
  }
  scratch_dir dir;
  std::string bytes;
};

TEST_F(RecordingReader, ReadsWhatTheGameWrote) {
  recording_contents contents;
  std::string error;
  ASSERT_TRUE(parse(bytes, contents, error)) << error;
  EXPECT_EQ(contents.game_version, "5.3.1");
  ASSERT_EQ(contents.arguments.size(), 1u);
  EXPECT_EQ(contents.arguments[0], QUARN_BINARY);
  EXPECT_EQ(contents.directory, dir.path());
  bool home_kept = false;
  for (const auto& [name, value] : contents.environment) home_kept = home_kept || (name == "HOME" && value == dir.path());
  EXPECT_TRUE(home_kept);
  // The first input is the configuration file, read whole.
  ASSERT_FALSE(contents.events.empty());
  EXPECT_EQ(contents.events[0].tag, 'F');
  EXPECT_EQ(std::string(contents.events[0].data.begin(), contents.events[0].data.end()), "KEYBOARD ROGUE\n");
  // The keys come in the order typed.
  std::string keys;
  for (const auto& event : contents.events)
    if (event.tag == 'K' && event.value >= 0) keys.push_back(static_cast<char>(event.value));
  EXPECT_EQ(keys, " am\x1b" "a\r j\x18");
}

TEST_F(RecordingReader, EveryDamagedByteIsRefused) {
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    for (uint8_t flip : {0x01, 0x80}) {
      std::string damaged = bytes;
      damaged[at] = static_cast<char>(damaged[at] ^ flip);
      recording_contents contents;
      std::string error;
      ASSERT_FALSE(parse(damaged, contents, error)) << "byte " << at << " flipped by " << int{flip};
      ASSERT_FALSE(error.empty());
    }
  }
}

TEST_F(RecordingReader, ACutFileReadsUpToAKeyItCanVouchFor) {
  recording_contents whole;
  std::string error;
  ASSERT_TRUE(parse(bytes, whole, error));
  // A killed game's file ends where its last write did, before the end mark
  // (one byte and a four-byte checksum).
  {
    recording_contents killed;
    ASSERT_TRUE(parse(bytes.substr(0, bytes.size() - 5), killed, error)) << error;
    std::size_t keys = 0;
    for (const auto& event : whole.events) keys += event.tag == 'K';
    std::size_t kept_keys = 0;
    for (const auto& event : killed.events) kept_keys += event.tag == 'K';
    EXPECT_EQ(kept_keys, keys);
  }
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    recording_contents cut;
    if (!parse(bytes.substr(0, length), cut, error)) continue;
    ASSERT_LE(cut.events.size(), whole.events.size()) << length;
    // Whatever is read is the start of the whole, and ends on a key.
    for (std::size_t i = 0; i < cut.events.size(); ++i) {
      ASSERT_EQ(cut.events[i].tag, whole.events[i].tag) << length;
      ASSERT_EQ(cut.events[i].value, whole.events[i].value) << length;
    }
    if (!cut.events.empty()) {
      ASSERT_EQ(cut.events.back().tag, 'K') << length;
    }
  }
}

}  // namespace
