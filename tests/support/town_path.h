// The roguelike moves that take the player from the '@' on a town screen to
// the nearest shop entrance (a digit), over open floor only.
#pragma once

#include <deque>
#include <string>
#include <vector>

// Searches breadth first from the '@', so the first digit from 1 to 6 taken off the queue is one
// reached in the fewest moves; the path is then rebuilt backwards from the direction stored in
// each cell. Returns an empty string when there is no '@' or no entrance can be reached.
inline std::string keys_to_nearest_shop(const std::vector<std::string>& rows) {
  static const int dr[] = {-1, 1, 0, 0, -1, -1, 1, 1};
  static const int dc[] = {0, 0, -1, 1, -1, 1, -1, 1};
  static const char key[] = {'k', 'j', 'h', 'l', 'y', 'u', 'b', 'n'};
  const int height = static_cast<int>(rows.size());
  auto at = [&](int r, int c) { return c >= 0 && c < static_cast<int>(rows[r].size()) ? rows[r][c] : ' '; };
  int start_r = -1, start_c = -1;
  for (int r = 1; r < height && start_r < 0; ++r)
    for (int c = 13; c < static_cast<int>(rows[r].size()); ++c)
      if (rows[r][c] == '@') {
        start_r = r;
        start_c = c;
        break;
      }
  if (start_r < 0) return "";
  std::vector<std::vector<int>> came(height, std::vector<int>(80, -1));
  std::deque<std::pair<int, int>> queue{{start_r, start_c}};
  // 8 is no direction index, so the walk back stops here, and it differs from -1, so the search
  // does not enter the start again.
  came[start_r][start_c] = 8;
  while (!queue.empty()) {
    auto [r, c] = queue.front();
    queue.pop_front();
    if (at(r, c) >= '1' && at(r, c) <= '6') {
      std::string path;
      while (came[r][c] != 8) {
        const int d = came[r][c];
        path.insert(path.begin(), key[d]);
        r -= dr[d];
        c -= dc[d];
      }
      return path;
    }
    for (int d = 0; d < 8; ++d) {
      const int nr = r + dr[d], nc = c + dc[d];
      // Row 0, the last two rows and the columns left of 13 stay out of the search.
      if (nr < 1 || nr >= height - 2 || nc < 13 || nc >= 80 || came[nr][nc] != -1) continue;
      const char ch = at(nr, nc);
      if (ch != '.' && !(ch >= '1' && ch <= '6')) continue;
      came[nr][nc] = d;
      queue.emplace_back(nr, nc);
    }
  }
  return "";
}
