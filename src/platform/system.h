// Process, file and time services.
#pragma once

#include <cstdint>
#include <string>

[[noreturn]] void platform_exit(int status);
int64_t platform_time_now();
void platform_sleep_seconds(int seconds);
// Runs a program as a child, without a shell in between; returns false when
// it could not be started.
bool platform_run_child(const char* program);
// Registers what must run before the process exits (terminal restore).
void platform_set_exit_hook(void (*hook)());
