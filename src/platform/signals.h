// Operating-system signals. Handlers only raise flags; the key reader acts on
// them. A fatal signal (a fault, or an interrupt left to the system) puts
// the terminal back from what was prepared at start-up and ends the process
// as that signal does; a real arithmetic fault ends it with status 1 and
// leaves the save file as it was.
#pragma once

#include <termios.h>

#include <csignal>
#include <cstddef>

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

// What a fatal signal's handler may do is prepared beforehand, so that it
// needs nothing but tcsetattr and write: the terminal's modes from before
// the game changed them, the terminal file descriptor, and the bytes that
// put its screen back (already rendered, no padding).
void prepare_fatal_terminal_restore(int fd, const termios& modes, const char* reset, std::size_t length);
// The terminal is the game's no longer: a fatal signal leaves it alone.
void forget_fatal_terminal_restore();
// Extra text a fatal signal writes to standard error after its own line
// (at most FATAL_EXTRA_TEXT_SIZE - 1 bytes, copied now); "" for none.
constexpr std::size_t FATAL_EXTRA_TEXT_SIZE = 512;
void set_fatal_extra_text(const char* text);
// Whether Ctrl-C arrived since the last call; clears it.
bool take_interrupt_request();
