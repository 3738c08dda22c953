/*
 * Turns values into the bytes of a save and back, in the one shared buffer save.stream. Each
 * stored byte is the plain byte XORed with the stored byte before it, held in save.chain, so reads
 * must follow the order and widths of the writes. A begin call must come first, as it resets
 * buffer, chain and failure flag. Failure stays set until then, so a caller can check it once
 * after many calls.
 */
#include "savefile/byte_stream.h"

#include <cstring>

namespace {

uint8_t next_plain_byte() {
  if (save.stream.failed || save.stream.position >= save.stream.bytes.size_) {
    save.stream.failed = true;
    return 0;
  }
  const uint8_t stored = save.stream.bytes.data_[save.stream.position++];
  // Plain 0x41 and 0x42 after a chain of 0 are stored as 0x41 and 0x03; reading gives 0x03 ^ 0x41
  // = 0x42.
  const uint8_t plain = static_cast<uint8_t>(stored ^ save.chain);
  save.chain = stored;
  return plain;
}

}  // namespace

void save_stream_begin_write() {
  save.stream.bytes.size_ = 0;
  save.stream.position = 0;
  save.stream.failed = false;
  save.chain = 0;
}

void save_stream_begin_read(const std::vector<uint8_t>& bytes) {
  save_stream_begin_write();
  if (bytes.size() > SAVE_STREAM_CAPACITY) {
    save.stream.failed = true;
    return;
  }
  // An empty file has no bytes to copy (and may have no buffer at all).
  if (!bytes.empty()) std::memcpy(save.stream.bytes.data_, bytes.data(), bytes.size());
  save.stream.bytes.size_ = bytes.size();
}

void save_put_header_byte(uint8_t value) {
  // With the chain at 0 the byte is stored unchanged and can be read without its predecessor. The
  // next byte chains from it.
  save.chain = 0;
  save_put_byte(value);
}

void save_put_byte(uint8_t value) {
  save.chain = static_cast<uint8_t>(save.chain ^ value);
  if (save.stream.bytes.size_ >= SAVE_STREAM_CAPACITY) {
    save.stream.failed = true;
    return;
  }
  save.stream.bytes.data_[save.stream.bytes.size_++] = save.chain;
}

void save_put_word(uint16_t value) {
  // Low byte first: 0x1234 is written as 0x34, then 0x12.
  save_put_byte(static_cast<uint8_t>(value & 0xFF));
  save_put_byte(static_cast<uint8_t>(value >> 8));
}

void save_put_long(uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) save_put_byte(static_cast<uint8_t>((value >> shift) & 0xFF));
}

void save_put_bytes(const uint8_t* values, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) save_put_byte(values[i]);
}

void save_put_words(const uint16_t* values, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) save_put_word(values[i]);
}

void save_put_words(const int16_t* values, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) save_put_word(static_cast<uint16_t>(values[i]));
}

void save_put_string(const char* text) {
  // The terminating zero is written too, since save_get_string needs it to find the end.
  do {
    save_put_byte(static_cast<uint8_t>(*text));
  } while (*text++ != '\0');
}

uint8_t save_get_header_byte() {
  save.chain = 0;
  return next_plain_byte();
}

void save_get_byte(uint8_t& value) { value = next_plain_byte(); }

void save_get_byte(int8_t& value) { value = static_cast<int8_t>(next_plain_byte()); }

void save_get_word(uint16_t& value) {
  // Two statements fix the reading order, which a single expression would leave open.
  const uint16_t low = next_plain_byte();
  const uint16_t high = next_plain_byte();
  value = static_cast<uint16_t>(low | (high << 8));
}

void save_get_word(int16_t& value) {
  uint16_t bits;
  save_get_word(bits);
  value = static_cast<int16_t>(bits);
}

void save_get_long(uint32_t& value) {
  value = 0;
  // The cast comes before the shift, so a high byte does not run into the sign bit of an int.
  for (int shift = 0; shift < 32; shift += 8) value |= static_cast<uint32_t>(next_plain_byte()) << shift;
}

void save_get_long(int32_t& value) {
  uint32_t bits;
  save_get_long(bits);
  value = static_cast<int32_t>(bits);
}

void save_get_bytes(uint8_t* values, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) values[i] = next_plain_byte();
}

void save_get_words(uint16_t* values, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) save_get_word(values[i]);
}

void save_get_words(int16_t* values, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) save_get_word(values[i]);
}

void save_get_string(char* field, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    field[i] = static_cast<char>(next_plain_byte());
    if (save.stream.failed) break;
    if (field[i] == '\0') return;
  }
  // Reached when the bytes run out or no zero comes within size bytes. The field is left empty and
  // the stream failed, so a text may have at most size - 1 characters.
  save.stream.failed = true;
  if (size > 0) field[0] = '\0';
}

bool save_more_bytes() { return !save.stream.failed && save.stream.position < save.stream.bytes.size_; }
