// The save file's byte stream: little-endian integers and NUL-terminated
// strings, each byte scrambled through one chain byte. A stored byte is the
// XOR of its plain byte and the stored byte before it. The stream lives in
// memory: a save is built whole before it goes to disk, and a file is read
// whole before any of it is believed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "frame/game.h"

// Far more than any save: a deep level with full lists takes under 20 KB.
constexpr std::size_t SAVE_STREAM_CAPACITY = 256 * 1024;

// The bytes of the stream, in a fixed buffer so that a reset is a plain
// clear.
struct save_stream_bytes {
  uint8_t data_[SAVE_STREAM_CAPACITY];
  std::size_t size_;
  const uint8_t* data() const { return data_; }
  std::size_t size() const { return size_; }
  const uint8_t* begin() const { return data_; }
  const uint8_t* end() const { return data_ + size_; }
  std::vector<uint8_t> copy() const { return std::vector<uint8_t>(begin(), end()); }
  bool operator==(const save_stream_bytes&) const = default;
};

struct save_stream_type {
  save_stream_bytes bytes;
  std::size_t position;  // next byte to read
  bool failed;           // a read past the end, a string without its end, or no room
  bool operator==(const save_stream_type&) const = default;
};

// The save stream and what the last save or restore left.
struct save_state {
  uint8_t chain = 0;
  save_stream_type stream{};
  // When play began with a restored live character in this run; 0 until then.
  int32_t play_start_time = 0;
  // Set when the game was restored from a file; that file, and only that one,
  // may be written over without asking.
  bool file_restored = false;
  char restored_file_path[PATH_TEXT_SIZE] = "";
  bool operator==(const save_state&) const = default;
};
inline save_state save;

// Starts an empty stream for writing, or a stream over a file's bytes for
// reading (failed when they do not fit); the chain starts at 0 either way.
void save_stream_begin_write();
void save_stream_begin_read(const std::vector<uint8_t>& bytes);

// A header byte is stored plain: the chain is reset to 0 before it.
void save_put_header_byte(uint8_t value);
void save_put_byte(uint8_t value);
void save_put_word(uint16_t value);
void save_put_long(uint32_t value);
void save_put_bytes(const uint8_t* values, std::size_t count);
void save_put_words(const uint16_t* values, std::size_t count);
void save_put_words(const int16_t* values, std::size_t count);
// The text and its terminating NUL.
void save_put_string(const char* text);

// Readers store into the caller's field; past the end they store 0 and mark
// the stream failed, and every later read fails too.
uint8_t save_get_header_byte();
void save_get_byte(uint8_t& value);
void save_get_byte(int8_t& value);
void save_get_word(uint16_t& value);
void save_get_word(int16_t& value);
void save_get_long(uint32_t& value);
void save_get_long(int32_t& value);
void save_get_bytes(uint8_t* values, std::size_t count);
void save_get_words(uint16_t* values, std::size_t count);
void save_get_words(int16_t* values, std::size_t count);
// Copies up to and including the NUL into a field of size bytes; a string
// with no NUL within the field fails the stream.
void save_get_string(char* field, std::size_t size);
// Whether another byte follows, without taking it.
bool save_more_bytes();
