// Operating-system signals. Handlers only raise flags; the key reader acts on them.
#pragma once

#include <csignal>

extern volatile std::sig_atomic_t hangup_requested;     // hang-up or termination
extern volatile std::sig_atomic_t interrupt_requested;  // Ctrl-C

void install_platform_signal_handlers();
// Run by the fault handler before it exits, to put the terminal back.
void set_fault_cleanup(void (*cleanup)());
