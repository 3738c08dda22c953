// What the game does when Ctrl-C reaches it, and when signals are held off.
#pragma once

#include <cstdint>

// Whether a signal is acted on when it arrives: armed, held off while a
// file is written or the game ends, or the signal being handled (by its
// number, which the panic save's cause shows).
enum class signal_status : int16_t { armed = -1, inhibited = 0, interrupt = 2, arith_error = 8 };

struct interrupt_state {
  signal_status signal_state = signal_status::armed;
  int16_t ignored_signal_count = 0;
  bool operator==(const interrupt_state&) const = default;
};
inline interrupt_state interrupts;

void install_interrupt_handlers();
void inhibit_signals();
void allow_signals();
// allow_signals at the end of a save or restore, counting a Ctrl-C that
// arrived meanwhile.
void allow_signals_after_file_work();
// Runs at the key reader when an interrupt arrived.
void on_interrupt_signal();
// Runs at the key reader when an arithmetic-error signal arrived: the panic
// save, then the program ends with status 1. While signals are held off
// it is only counted.
void on_arith_error_signal();
