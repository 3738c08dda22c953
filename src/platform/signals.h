// Operating-system signals. Handlers only raise flags; the key reader acts on them.
#pragma once

#include <csignal>

extern volatile std::sig_atomic_t hangup_requested;     // hang-up or termination
extern volatile std::sig_atomic_t interrupt_requested;  // Ctrl-C
// An arithmetic-error signal sent from outside (kill -FPE): acted on at the
// key reader like Ctrl-C.
extern volatile std::sig_atomic_t arith_error_requested;
extern volatile std::sig_atomic_t suspend_requested;    // a stop signal from outside

void install_platform_signal_handlers();
// Leaves the interrupt signal to the system: the next one ends the
// process, but only after the terminal has been put back.
void leave_interrupt_to_system();
bool interrupt_is_left_to_system();
// Stops the process for job control now, as a stop signal would, and
// takes the stop signals back when it continues.
void stop_process_for_job_control();
// Run by the fault handler before it exits, to put the terminal back.
void set_fault_cleanup(void (*cleanup)());
// Run by the handler of a real arithmetic fault (a division by zero, which
// cannot be resumed): the game's best-effort panic save. It does not return.
void set_arith_fault_action(void (*action)());
// Whether Ctrl-C arrived since the last call; clears it.
bool take_interrupt_request();
