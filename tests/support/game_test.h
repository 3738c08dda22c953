// Every in-process test starts from the load-time state of the game, on the
// headless console, with no keys queued.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "frame/game.h"
#include "platform/console.h"

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Headless runs never pause on the clock.
    setenv("QUARN_CONSOLE", "headless", 1);
    reset_game_state();
    ASSERT_TRUE(console_open_backend(console_backend::headless));
    headless_set_keys("");
  }
  void TearDown() override { console_close(); }

  // The text of one screen row, trailing blanks removed.
  static std::string row(int r) {
    std::string s = console_row_text(r);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
};
