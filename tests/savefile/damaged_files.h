// Save files damaged one way each, made from a good file by changing its
// plain bytes, for the tests of refused files.
#pragma once

#include <string>
#include <vector>

struct damaged_file {
  std::string what;
  std::string bytes;
  bool other_version = false;  // refused by the version rules
};

// Every damage of the table applied to the good file, which must be a live
// character's file holding at least one creature memory entry, one pack
// item, one monster and one floor object.
std::vector<damaged_file> damaged_files(const std::string& good);

// The good file rewritten in the layout of an older version:
// 5.2.1 (an extra word, no best score or creation time), 5.1.9 (no death
// cause either), 5.1.2 (the stores and save time after the level) and
// 5.0.15 (the stores after the level, no save time).
std::string older_layout(const std::string& good, int minor, int patch);
