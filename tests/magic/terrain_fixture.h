// The dark hall of the turn tests, shown from the top-left section, with
// helpers to read a cell's mark on the screen and to peek at the draws the
// generator is about to make.
#pragma once

#include <cstdint>
#include <vector>

#include "player/turn_fixture.h"
#include "support/steer.h"
#include "world/random.h"
#include "world/view.h"

namespace terrain_kinds {
constexpr uint16_t RATION = 21;
constexpr uint16_t SMALL_WOODEN_CHEST = 326;
constexpr uint16_t OPEN_DOOR = 367;
constexpr uint16_t CLOSED_DOOR = 368;
constexpr uint16_t SECRET_DOOR = 369;
constexpr uint16_t UP_STAIR = 370;
constexpr uint16_t DOWN_STAIR = 371;
constexpr uint16_t OPEN_PIT = 378;      // a visible trap
constexpr uint16_t HIDDEN_TRAP = 379;   // the first hidden one
constexpr uint16_t RUBBLE = 396;
constexpr uint16_t COPPER = 399;
}  // namespace terrain_kinds

namespace creature_kinds {
constexpr uint16_t GREY_MUSHROOM = 8;   // never moves
constexpr uint16_t WHITE_CENTIPEDE = 10;
constexpr uint16_t EARTH_SPIRIT = 163;  // 'E', passes walls
}  // namespace creature_kinds

class TerrainFixture : public TurnLevelTest {
 protected:
  void SetUp() override {
    TurnLevelTest::SetUp();
    ASSERT_EQ(view.top, 0);
    ASSERT_EQ(view.left, 0);
  }

  // The character the screen shows for a cell of the view.
  char shown(int y, int x) {
    const std::string text = console_row_text(y - view.row_offset);
    const size_t c = static_cast<size_t>(x - view.col_offset);
    return c < text.size() ? text[c] : ' ';
  }

  // The next n draws of random_upto(sides), leaving the generator as it was.
  static std::vector<int16_t> peek_draws(int n, int16_t sides) {
    const uint32_t state = rng.state;
    std::vector<int16_t> out;
    for (int i = 0; i < n; ++i) out.push_back(random_upto(sides));
    rng.state = state;
    return out;
  }


  static void fill_room(int top, int left, int bottom, int right, uint8_t feature, uint8_t flags) {
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) {
        cave.grid[y][x].feature = feature;
        cave.grid[y][x].flags = flags;
      }
  }
};
