// A test that makes the game end the process (the game's single exit) would
// otherwise pass silently with status 0. This guard turns such an exit into
// a failure; forked children (death tests, soak games) are left alone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

bool test_running = false;
pid_t owner = 0;

void refuse_early_exit() {
  if (!test_running || getpid() != owner) return;
  std::fputs("\nthe test ended the process before it finished\n", stderr);
  std::_Exit(1);
}

class exit_guard : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { test_running = true; }
  void OnTestEnd(const testing::TestInfo&) override { test_running = false; }
};

const bool installed = [] {
  owner = getpid();
  std::atexit(refuse_early_exit);
  testing::UnitTest::GetInstance()->listeners().Append(new exit_guard);
  return true;
}();

}  // namespace
