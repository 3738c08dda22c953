// Wakes the key reader from a signal handler. The reader waits on the
// terminal and on this pipe at once, so a signal that comes just before the
// wait still ends it: the byte stays in the pipe until the reader drains it.
#pragma once

// Opens the pipe once; false when the system refused one (the reader then
// sees signals only when a key comes).
bool key_wake_open();
// The end the reader waits on, or -1.
int key_wake_fd();
// Async-signal-safe: for signal handlers.
void wake_key_reader();
// Takes every waiting wake-up byte.
void key_wake_drain();
