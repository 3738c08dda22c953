// The options screen.
#include "frame/terminal.h"
#include "player/options.h"
#include "support/game_test.h"

namespace {

class Options : public GameTest {};

TEST_F(Options, ScreenShowsEveryOption) {
  headless_set_keys("\x1b");
  edit_options();
  EXPECT_EQ(row(0), "  ESC when finished, y/n to set options, <return> or - to move cursor");
  EXPECT_EQ(row(1), "Running: cut known corners            : yes");
  EXPECT_EQ(row(7), "Rogue like commands                   : no");
  EXPECT_EQ(row(11), "Display rest/repeat counts            : yes");
}

TEST_F(Options, KeysMoveAndSet) {
  // Down to the last option with "-", set it with y: it wraps to the first,
  // which n then clears.
  headless_set_keys("-yn\x1b");
  edit_options();
  EXPECT_EQ(opt.show_counts, 1);
  EXPECT_EQ(opt.cut_corners, 0);
  EXPECT_EQ(row(1), "Running: cut known corners            : no");
  headless_set_keys("\r\r\r\r\ry\x1b");
  edit_options();
  EXPECT_EQ(opt.prompt_pickup, 1);
}

TEST_F(Options, WrongKeysRingOnlyWhenBeepIsOn) {
  headless_set_keys("x\x1b");
  edit_options();
  EXPECT_EQ(headless_bell_count(), 1);
  term.opt_beep = 0;
  headless_set_keys("x\x1b");
  edit_options();
  EXPECT_EQ(headless_bell_count(), 1);
}

}  // namespace
