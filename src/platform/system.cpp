/*
 * Ends the process, reads the clock, pauses and runs child programs for the rest of the game.
 * Clock readings and child outcomes are noted in a recording, and a replay gets the recorded ones
 * back instead of the real ones. Pauses go through the console while one is open, and through a
 * plain sleep otherwise.
 */
#include "platform/system.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/console.h"
#include "platform/recording.h"

namespace {

void (*exit_hook)() = nullptr;
bool run_child(const char* program);

// Headless runs (tests, replays) never wait on the clock.
bool pauses_skipped() {
  const char* env = std::getenv("QUARN_CONSOLE");
  return env && std::strcmp(env, "headless") == 0;
}

}  // namespace

void platform_set_exit_hook(void (*hook)()) { exit_hook = hook; }

void platform_exit(int status) {
  // The hook runs before the flushes, so that buffered text comes out after the terminal has been
  // put back.
  if (exit_hook) exit_hook();
  recording_finish();
  std::fflush(stdout);
  std::fflush(stderr);
  std::exit(status);
}

int64_t platform_time_now() {
  if (recording_current_mode() == recording_mode::replaying) return replay_clock();
  const int64_t now = static_cast<int64_t>(std::time(nullptr));
  recording_note_clock(now);
  return now;
}

void platform_sleep_seconds(int seconds) {
  if (seconds <= 0 || pauses_skipped()) return;
  if (console_is_open() && console_current_backend() != console_backend::headless) {
    console_pause_seconds(seconds);
    return;
  }
  std::fflush(stdout);
  std::fflush(stderr);
  ::sleep(static_cast<unsigned>(seconds));
}

bool platform_run_child(const char* program) {
  // A replay runs no program: it is told how the recorded one went.
  int recorded = 0;
  if (replay_outcome(recorded)) return recorded != 0;
  // A replay with no recorded outcome reports a failed start and still launches nothing.
  if (recording_current_mode() == recording_mode::replaying) return false;
  const bool started = run_child(program);
  recording_note_outcome(started ? 1 : 0);
  return started;
}

namespace {

bool run_child(const char* program) {
  if (program == nullptr || *program == '\0') return false;
  int report[2];
  if (::pipe(report) != 0) return false;
  pid_t pid = ::fork();
  if (pid < 0) {
    ::close(report[0]);
    ::close(report[1]);
    return false;
  }
  if (pid == 0) {
    ::close(report[0]);
    ::fcntl(report[1], F_SETFD, FD_CLOEXEC);
    ::signal(SIGINT, SIG_DFL);
    ::signal(SIGQUIT, SIG_DFL);
    ::signal(SIGTSTP, SIG_DFL);
    char* argv[] = {const_cast<char*>(program), nullptr};
    ::execvp(program, argv);
    // Tell the parent the program could not be started.
    char failed = 1;
    (void)!::write(report[1], &failed, 1);
    ::_exit(127);
  }
  ::close(report[1]);
  char failed = 0;
  // A successful exec closes the child's end of the pipe and this reads 0 bytes; a failed one
  // leaves the 1 byte the child wrote. The parent's own write end must be closed by now, or the
  // read would never end.
  ssize_t n = ::read(report[0], &failed, 1);
  ::close(report[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return n != 1;
}

}  // namespace
