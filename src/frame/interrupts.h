// What the game does when Ctrl-C reaches it, and when signals are held off.
#pragma once

#include <cstdint>

extern int16_t signal_state;          // -1 armed, 0 inhibited, else the signal in hand
extern int16_t ignored_signal_count;

void reset_interrupt_state();
void install_interrupt_handlers();
void inhibit_signals();
void allow_signals();
// Runs at the key reader when an interrupt arrived.
void on_interrupt_signal();
