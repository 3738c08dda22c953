// The chained-XOR byte stream, checked against bytes worked out by hand.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "savefile/byte_stream.h"

namespace {

// The stream lives in the global save, so it is reset on both sides of each test; a failed mark or
// leftover bytes would otherwise reach the next one.
class ByteStream : public ::testing::Test {
 protected:
  void SetUp() override { save = {}; }
  void TearDown() override { save = {}; }
};

TEST_F(ByteStream, HeaderIsPlainAndEachBodyByteIsChainedToTheStoredOneBefore) {
  save_stream_begin_write();
  for (uint8_t b : {5, 3, 1, 0x5A}) save_put_header_byte(b);
  save_put_byte(0x11);
  save_put_word(0x2233);
  save_put_long(0x44556677);
  // The closing NUL is stored too. XOR with 0 repeats the byte before it, hence 0x59 twice at the
  // end of the expected bytes.
  save_put_string("ab");
  // 0x5A ^ 0x11 = 0x4B; the word goes low byte first: 0x4B ^ 0x33 = 0x78,
  // 0x78 ^ 0x22 = 0x5A; then 0x77, 0x66, 0x55, 0x44; then 'a', 'b', NUL.
  const std::vector<uint8_t> expected = {5,    3,    1,    0x5A, 0x4B, 0x78, 0x5A, 0x2D,
                                         0x4B, 0x1E, 0x5A, 0x3B, 0x59, 0x59};
  EXPECT_EQ(save.stream.bytes.copy(), expected);
}

TEST_F(ByteStream, ReadsBackWhatWasWritten) {
  save_stream_begin_write();
  for (uint8_t b : {5, 3, 1, 0xC3}) save_put_header_byte(b);
  save_put_byte(0xFE);
  save_put_word(0xBEEF);
  save_put_long(0xDEADBEEF);
  save_put_string("Tester");
  // -1 and -32768 have the top bit set, so they show that the sign survives the trip through two
  // separate bytes.
  const int16_t words[] = {-1, 2, -32768};
  save_put_words(words, 3);
  save_stream_begin_read(save.stream.bytes.copy());
  for (uint8_t b : {5, 3, 1, 0xC3}) EXPECT_EQ(save_get_header_byte(), b);
  uint8_t byte;
  uint16_t word;
  int32_t value;
  char text[7];
  int16_t back[3];
  save_get_byte(byte);
  save_get_word(word);
  save_get_long(value);
  save_get_string(text, sizeof text);
  save_get_words(back, 3);
  EXPECT_EQ(byte, 0xFE);
  EXPECT_EQ(word, 0xBEEF);
  EXPECT_EQ(static_cast<uint32_t>(value), 0xDEADBEEFu);
  EXPECT_STREQ(text, "Tester");
  EXPECT_EQ(back[0], -1);
  EXPECT_EQ(back[2], -32768);
  EXPECT_FALSE(save.stream.failed);
  // Reads must ask for the same widths in the same order as the writes; only then does the last
  // one end exactly at the last byte.
  EXPECT_FALSE(save_more_bytes());
}

TEST_F(ByteStream, AStringWithNoEndWithinItsFieldFailsTheStream) {
  save_stream_begin_write();
  // Six letters and a NUL make seven bytes, one more than the field below holds.
  save_put_string("Tester");
  save_stream_begin_read(save.stream.bytes.copy());
  char field[6];  // room for five characters and the NUL
  save_get_string(field, sizeof field);
  EXPECT_TRUE(save.stream.failed);
  EXPECT_STREQ(field, "");
}

TEST_F(ByteStream, ReadingPastTheEndFailsAndGivesZero) {
  save_stream_begin_write();
  save_put_byte(7);
  save_stream_begin_read(save.stream.bytes.copy());
  uint32_t value = 99;
  save_get_long(value);
  EXPECT_TRUE(save.stream.failed);
  // A nonzero start shows that the 0 was put there by the read, and that a failed stream goes on
  // giving zeros.
  uint8_t later = 5;
  save_get_byte(later);
  EXPECT_EQ(later, 0);
}

}  // namespace
