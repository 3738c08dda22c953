#include "platform/signals.h"

#include <unistd.h>

#include "platform/console_backend.h"
#include "platform/key_wake.h"

volatile std::sig_atomic_t hangup_requested = 0;
volatile std::sig_atomic_t interrupt_requested = 0;
volatile std::sig_atomic_t arith_error_requested = 0;
volatile std::sig_atomic_t suspend_requested = 0;

namespace {

void (*fault_cleanup)() = nullptr;
void (*arith_fault_action)() = nullptr;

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

// The last interrupt once it is left to the system: the terminal first,
// then the system's own ending.
void on_last_interrupt(int sig) {
  display_emergency_restore();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

// A real fault: the game's state cannot be trusted, so only the terminal
// is put back before leaving.
void on_fault(int sig) {
  if (fault_cleanup) fault_cleanup();
  display_emergency_restore();
  static const char text[] = "\nQuarn stopped on an internal fault.\n";
  (void)!::write(STDERR_FILENO, text, sizeof text - 1);
  std::signal(sig, SIG_DFL);
  ::_exit(1);
}

// A signal sent by another process leaves the game in a sound state: it is
// acted on at the next key. A fault raised by an instruction would come back
// at once if the handler returned.
void on_arith(int sig, siginfo_t* info, void*) {
  if (info != nullptr && info->si_code <= 0) {
    arith_error_requested = 1;
    wake_key_reader();
    return;
  }
  if (arith_fault_action) arith_fault_action();
  on_fault(sig);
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

void set_fault_cleanup(void (*cleanup)()) { fault_cleanup = cleanup; }

void set_arith_fault_action(void (*action)()) { arith_fault_action = action; }

bool take_interrupt_request() {
  const bool requested = interrupt_requested != 0;
  interrupt_requested = 0;
  return requested;
}
