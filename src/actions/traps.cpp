#include "actions/traps.h"

void spring_trap(int, int) {}

void spring_chest_trap(int, int) {}
