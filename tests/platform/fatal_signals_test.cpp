// A fatal signal puts the terminal back from what was prepared beforehand
// and ends the process as that signal does; a real arithmetic fault ends it
// with status 1; an arithmetic signal sent from outside is only a flag.
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/signals.h"

namespace {

constexpr char RESET[] = "\x1b[0m\x1b[?25h\x1b[?1049l\r";

struct ending {
  int status = 0;
  std::string terminal;  // what reached the terminal's descriptor
  std::string errors;    // standard error
};

std::string drain(int fd) {
  std::string out;
  char buffer[512];
  ssize_t n;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<std::size_t>(n));
  ::close(fd);
  return out;
}

// Runs body in a child whose "terminal" and standard error are pipes, with
// the handlers installed and the restore prepared.
ending run_child(const std::function<void()>& body) {
  int terminal[2], errors[2];
  EXPECT_EQ(::pipe(terminal), 0);
  EXPECT_EQ(::pipe(errors), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(terminal[0]);
    ::close(errors[0]);
    ::dup2(errors[1], STDERR_FILENO);
    install_platform_signal_handlers();
    termios modes{};
    prepare_fatal_terminal_restore(terminal[1], modes, RESET, sizeof RESET - 1);
    set_fatal_extra_text("The recording is in game.rec.\n");
    body();
    ::_exit(42);
  }
  ::close(terminal[1]);
  ::close(errors[1]);
  ending e;
  e.terminal = drain(terminal[0]);
  e.errors = drain(errors[0]);
  EXPECT_EQ(::waitpid(pid, &e.status, 0), pid);
  return e;
}

// Both volatile, so the division is really made (1 / x is often not).
volatile int zero = 0;
volatile int seven = 7;

// The fault must reach the game's handler as the hardware raises it, so the
// undefined-behaviour checker of the sanitizer build is kept out of this one
// division.
__attribute__((no_sanitize("undefined"))) int divide_by_zero() { return seven / zero; }

TEST(FatalSignals, EachRestoresTheTerminalAndEndsAsItsSignalWould) {
  for (int sig : {SIGSEGV, SIGBUS, SIGILL, SIGQUIT, SIGABRT}) {
    const ending e = run_child([sig] { ::raise(sig); });
    ASSERT_TRUE(WIFSIGNALED(e.status)) << sig;
    EXPECT_EQ(WTERMSIG(e.status), sig);
    EXPECT_EQ(e.terminal, RESET) << sig;
    EXPECT_EQ(e.errors, "\nQuarn stopped on an internal fault.\nThe recording is in game.rec.\n") << sig;
  }
}

TEST(FatalSignals, AnInterruptLeftToTheSystemEndsTheProcessAfterTheTerminal) {
  const ending e = run_child([] {
    leave_interrupt_to_system();
    ::raise(SIGINT);
  });
  ASSERT_TRUE(WIFSIGNALED(e.status));
  EXPECT_EQ(WTERMSIG(e.status), SIGINT);
  EXPECT_EQ(e.terminal, RESET);
  EXPECT_EQ(e.errors, "");
}

TEST(FatalSignals, ARealDivisionByZeroEndsWithStatusOne) {
  const ending e = run_child([] {
    const int result = divide_by_zero();
    ::_exit(result == 0 ? 43 : 44);
  });
  ASSERT_TRUE(WIFEXITED(e.status));
  EXPECT_EQ(WEXITSTATUS(e.status), 1);
  EXPECT_EQ(e.terminal, RESET);
  EXPECT_EQ(e.errors,
            "\nOH NO!!!!!!  A gruesome software bug LEAPS out at you. There is NO defense!\n"
            "The recording is in game.rec.\n");
}

TEST(FatalSignals, AnArithmeticSignalFromOutsideIsOnlyAFlag) {
  const ending e = run_child([] {
    ::kill(::getpid(), SIGFPE);
    ::_exit(arith_error_requested ? 7 : 8);
  });
  ASSERT_TRUE(WIFEXITED(e.status));
  EXPECT_EQ(WEXITSTATUS(e.status), 7);
  EXPECT_EQ(e.terminal, "");
}

TEST(FatalSignals, WithNothingPreparedTheTerminalIsLeftAlone) {
  const ending e = run_child([] {
    forget_fatal_terminal_restore();
    set_fatal_extra_text("");
    ::raise(SIGSEGV);
  });
  ASSERT_TRUE(WIFSIGNALED(e.status));
  EXPECT_EQ(WTERMSIG(e.status), SIGSEGV);
  EXPECT_EQ(e.terminal, "");
  EXPECT_EQ(e.errors, "\nQuarn stopped on an internal fault.\n");
}

}  // namespace
