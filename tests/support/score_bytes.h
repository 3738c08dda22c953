// One score-file entry as the file holds it, built by hand from the
// layout: a zero byte, then each of the 72 plain bytes XORed into the
// running chain.
#pragma once

#include <cstdint>
#include <string>

struct plain_score_entry {
  int32_t points = 0;
  int32_t start_time = 0;
  uint8_t level = 0;
  char sex = 'M';
  uint8_t race = 0;
  uint8_t cls = 0;
  const char* name = "";
  const char* cause = "";
};

inline std::string encode_score_entry(const plain_score_entry& e) {
  uint8_t plain[72] = {};
  for (int i = 0; i < 4; ++i) plain[i] = static_cast<uint8_t>(static_cast<uint32_t>(e.points) >> (8 * i));
  for (int i = 0; i < 4; ++i) plain[4 + i] = static_cast<uint8_t>(static_cast<uint32_t>(e.start_time) >> (8 * i));
  plain[15] = e.level;
  plain[17] = static_cast<uint8_t>(e.sex);
  plain[18] = e.race;
  plain[19] = e.cls;
  for (int i = 0; e.name[i] != '\0' && i < 26; ++i) plain[20 + i] = static_cast<uint8_t>(e.name[i]);
  for (int i = 0; e.cause[i] != '\0' && i < 24; ++i) plain[47 + i] = static_cast<uint8_t>(e.cause[i]);
  std::string stored(1, '\0');
  uint8_t chain = 0;
  for (uint8_t p : plain) {
    chain ^= p;
    stored.push_back(static_cast<char>(chain));
  }
  return stored;
}
