#include "platform/signals.h"

#include <unistd.h>

#include <cstring>

#include "platform/key_wake.h"

volatile std::sig_atomic_t hangup_requested = 0;
volatile std::sig_atomic_t interrupt_requested = 0;
volatile std::sig_atomic_t arith_error_requested = 0;
volatile std::sig_atomic_t suspend_requested = 0;

namespace {

constexpr std::size_t RESET_SIZE = 256;

// Written once, outside any handler, and only read by the handlers. The
// flag is set last so that a handler never sees half of it.
struct fatal_restore {
  volatile std::sig_atomic_t ready = 0;
  int fd = -1;
  termios modes{};
  char reset[RESET_SIZE] = {};
  std::size_t reset_length = 0;
  char extra[FATAL_EXTRA_TEXT_SIZE] = {};
  volatile std::size_t extra_length = 0;
};
fatal_restore prepared;

// Each flag wakes the key reader, which acts on it at once.
void on_hangup(int) {
  hangup_requested = 1;
  wake_key_reader();
}
void on_interrupt(int) {
  interrupt_requested = 1;
  wake_key_reader();
}
void on_stop(int) {
  suspend_requested = 1;
  wake_key_reader();
}

void write_text(int fd, const char* text, std::size_t length) {
  while (length > 0) {
    const ssize_t n = ::write(fd, text, length);
    if (n <= 0) return;
    text += n;
    length -= static_cast<std::size_t>(n);
  }
}

// Only async-signal-safe calls from here on.
void restore_terminal_from_handler() {
  if (!prepared.ready) return;
  write_text(prepared.fd, prepared.reset, prepared.reset_length);
  (void)::tcsetattr(prepared.fd, TCSANOW, &prepared.modes);
}

void write_fault_text(const char* text, std::size_t length) {
  write_text(STDERR_FILENO, text, length);
  if (prepared.extra_length > 0) write_text(STDERR_FILENO, prepared.extra, prepared.extra_length);
}

// Ends the process as the signal itself would, so that the parent (and a
// core dump) sees it.
[[noreturn]] void end_with_default_action(int sig) {
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(sig, &fallback, nullptr);
  sigset_t just_this;
  sigemptyset(&just_this);
  sigaddset(&just_this, sig);
  sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
  ::raise(sig);
  ::_exit(128 + sig);
}

// The last interrupt once it is left to the system: the terminal first,
// then the system's own ending.
void on_last_interrupt(int sig) {
  restore_terminal_from_handler();
  end_with_default_action(sig);
}

// A real fault: the game's state cannot be trusted, so only the terminal
// is put back before leaving.
void on_fault(int sig) {
  restore_terminal_from_handler();
  static const char text[] = "\nQuarn stopped on an internal fault.\n";
  write_fault_text(text, sizeof text - 1);
  end_with_default_action(sig);
}

// A signal sent by another process leaves the game in a sound state: it is
// acted on at the next key. A fault raised by an instruction would come back
// at once if the handler returned; nothing of the game can be trusted then,
// so the last good save is left as it is and the game ends with status 1.
void on_arith(int, siginfo_t* info, void*) {
  if (info != nullptr && info->si_code <= 0) {
    arith_error_requested = 1;
    wake_key_reader();
    return;
  }
  restore_terminal_from_handler();
  static const char text[] = "\nOH NO!!!!!!  A gruesome software bug LEAPS out at you. There is NO defense!\n";
  write_fault_text(text, sizeof text - 1);
  ::_exit(1);
}

void install(int sig, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(sig, &action, nullptr);
}

}  // namespace

void install_platform_signal_handlers() {
  install(SIGHUP, on_hangup);
  install(SIGTERM, on_hangup);
  install(SIGINT, on_interrupt);
  install(SIGTSTP, on_stop);
  install(SIGQUIT, on_fault);
  install(SIGSEGV, on_fault);
  install(SIGBUS, on_fault);
  install(SIGILL, on_fault);
  struct sigaction arith {};
  arith.sa_sigaction = on_arith;
  arith.sa_flags = SA_SIGINFO;
  sigemptyset(&arith.sa_mask);
  sigaction(SIGFPE, &arith, nullptr);
  install(SIGABRT, on_fault);
}

void leave_interrupt_to_system() { install(SIGINT, on_last_interrupt); }

bool interrupt_is_left_to_system() {
  struct sigaction now {};
  sigaction(SIGINT, nullptr, &now);
  return now.sa_handler == SIG_DFL || now.sa_handler == on_last_interrupt;
}

void stop_process_for_job_control() {
  suspend_requested = 0;
  std::signal(SIGTSTP, SIG_DFL);
  std::raise(SIGTSTP);
  install(SIGTSTP, on_stop);
}

void prepare_fatal_terminal_restore(int fd, const termios& modes, const char* reset, std::size_t length) {
  prepared.ready = 0;
  prepared.fd = fd;
  prepared.modes = modes;
  if (length > RESET_SIZE) length = RESET_SIZE;
  std::memcpy(prepared.reset, reset, length);
  prepared.reset_length = length;
  prepared.ready = 1;
}

void forget_fatal_terminal_restore() { prepared.ready = 0; }

void set_fatal_extra_text(const char* text) {
  prepared.extra_length = 0;
  const std::size_t length = strnlen(text, FATAL_EXTRA_TEXT_SIZE - 1);
  std::memcpy(prepared.extra, text, length);
  prepared.extra_length = length;
}

bool take_interrupt_request() {
  const bool requested = interrupt_requested != 0;
  interrupt_requested = 0;
  return requested;
}
