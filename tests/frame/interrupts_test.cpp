// Ctrl-C: the suicide question, its answers, and signals held off.
#include "frame/interrupts.h"

#include <csignal>
#include <cstdio>
#include <iterator>
#include <string>

#include "frame/game.h"
#include "frame/terminal.h"
#include "platform/signals.h"
#include "platform/system.h"
#include "support/game_test.h"

namespace {

// Calls on_interrupt_signal directly, without raising a real signal, and checks the suicide
// question, the state left behind and the way the game ends. Keys are queued beforehand, and a key
// hook looks at the screen or interrupts again while the question waits. The fixture saves the
// signal actions before each test and puts them back afterwards, since the game installs its own.
// Tests in which the game exits run in a death-test child, whose exit hook prints the cause of
// death and the over flag to stderr for matching.
std::string row0_at_key;
// Keeps the first row it sees, so later waits for a key do not replace the text of the question.
void remember_row0() {
  if (row0_at_key.empty()) row0_at_key = console_row_text(0);
}

// Says, on the way out, what the game ended with.
void report_at_exit() { std::fprintf(stderr, "cause=[%s] over=%d\n", game.death_cause, game.over); }

class Interrupts : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    row0_at_key.clear();
    // With a null new action, sigaction only reads the current one, so nothing changes here.
    for (std::size_t i = 0; i < std::size(HANDLED); ++i) sigaction(HANDLED[i], nullptr, &saved_actions[i]);
  }
  void TearDown() override {
    headless_set_key_hook(nullptr);
    for (std::size_t i = 0; i < std::size(HANDLED); ++i) sigaction(HANDLED[i], &saved_actions[i], nullptr);
    interrupt_requested = 0;
    GameTest::TearDown();
  }
  // Every signal the game takes over, given back to the test runner after.
  static constexpr int HANDLED[] = {SIGHUP, SIGTERM, SIGINT, SIGTSTP, SIGQUIT, SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
  struct sigaction saved_actions[std::size(HANDLED)] {};
};

TEST_F(Interrupts, DeclinedSuicideGoesBackToTheGame) {
  game.character_ready = 1;
  game.turn = 10;
  headless_set_key_hook(remember_row0);
  headless_set_keys("n");
  // Puts SIGINT back to the system's default so that the last check can pass only if
  // on_interrupt_signal installs the handler itself.
  std::signal(SIGINT, SIG_DFL);
  on_interrupt_signal();
  EXPECT_EQ(row0_at_key.substr(0, 30), "Really commit *Suicide*? [y/n]");
  EXPECT_EQ(row(0), "");
  EXPECT_STREQ(game.death_cause, "");
  EXPECT_EQ(game.over, 0);
  EXPECT_EQ(interrupts.signal_state, signal_status::armed) << "armed again";
  EXPECT_FALSE(interrupt_is_left_to_system()) << "the handler is installed again";
}

TEST_F(Interrupts, DeclinedAtAMorePromptShowsItAgain) {
  game.character_ready = 1;
  // The question overwrites the prompt on row 0, so a refusal has to draw " -more-" there again.
  term.waiting_at_more = 1;
  headless_set_keys("n");
  on_interrupt_signal();
  EXPECT_EQ(row(0), " -more-");
}

TEST_F(Interrupts, InterruptReachesTheGameThroughTheKeyReader) {
  game.character_ready = 1;
  interrupt_requested = 1;
  // The pending interrupt is served inside read_key: the question takes the n, and the caller
  // receives only the k.
  headless_set_keys("nk");
  EXPECT_EQ(read_key(), 'k');
  EXPECT_EQ(headless_keys_left(), 0u);
}

TEST_F(Interrupts, HeldOffSignalsAreCountedThenLeftToTheSystem) {
  // Installs a handler that does nothing, so that SIGINT does not begin the test as left to the
  // system.
  std::signal(SIGINT, [](int) {});
  inhibit_signals();
  ASSERT_EQ(interrupts.signal_state, signal_status::inhibited);
  // Ten held-off interrupts are counted and the handler stays. The eleventh is counted too, but it
  // gives SIGINT back to the system.
  for (int i = 1; i <= 10; ++i) on_interrupt_signal();
  EXPECT_EQ(interrupts.ignored_signal_count, 10);
  EXPECT_FALSE(interrupt_is_left_to_system());
  on_interrupt_signal();
  EXPECT_EQ(interrupts.ignored_signal_count, 11);
  EXPECT_TRUE(interrupt_is_left_to_system()) << "past ten, the next one ends the program";
  allow_signals();
  EXPECT_EQ(interrupts.signal_state, signal_status::armed);
}

TEST_F(Interrupts, SignalInHandIsCountedToo) {
  game.character_ready = 1;
  // A second Ctrl-C while the question is asked does not ask again.
  headless_set_key_hook([] {
    // The mark is set before the nested call, so the hook interrupts once only. One n is queued,
    // so a second question would find no answer.
    if (row0_at_key.empty()) {
      row0_at_key = "asked";
      on_interrupt_signal();
    }
  });
  headless_set_keys("n");
  on_interrupt_signal();
  EXPECT_EQ(interrupts.ignored_signal_count, 1);
  EXPECT_EQ(headless_keys_left(), 0u);
}

TEST_F(Interrupts, AcceptedSuicideEndsTheGame) {
  // The block runs in a child process, so neither the exit nor the changed game state reaches the
  // test runner.
  EXPECT_EXIT(
      {
        platform_set_exit_hook(report_at_exit);
        game.character_ready = 1;
        headless_set_keys("y");
        on_interrupt_signal();
      },
      ::testing::ExitedWithCode(0), "cause=\\[Interrupting\\] over=1");
}

TEST_F(Interrupts, WithoutALiveUnsavedCharacterItIsAbortion) {
  // No keys are queued, as no question is expected: the first case has no character ready, the
  // second has one already stored.
  EXPECT_EXIT(
      {
        platform_set_exit_hook(report_at_exit);
        on_interrupt_signal();
      },
      ::testing::ExitedWithCode(0), "cause=\\[Abortion\\] over=1");
  EXPECT_EXIT(
      {
        platform_set_exit_hook(report_at_exit);
        game.character_ready = 1;
        game.character_stored = 1;
        on_interrupt_signal();
      },
      ::testing::ExitedWithCode(0), "cause=\\[Abortion\\] over=1");
}

// With over already set, the interrupt asks nothing and must not replace the recorded cause with
// its own.
TEST_F(Interrupts, AtTheEndOfTheGameItFinishesWithTheCauseKept) {
  EXPECT_EXIT(
      {
        platform_set_exit_hook(report_at_exit);
        game.character_ready = 1;
        game.over = 1;
        set_death_cause("a Cave spider");
        on_interrupt_signal();
      },
      ::testing::ExitedWithCode(0), "cause=\\[a Cave spider\\] over=1");
}

}  // namespace
