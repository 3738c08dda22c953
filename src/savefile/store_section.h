// The links between the save image and the records of other folders whose
// fields the file carries: the six town stores and the missile serial.
#pragma once

#include "savefile/save_image.h"

void capture_stores(saved_store (&stores)[SAVE_STORE_COUNT]);
void apply_stores(const saved_store (&stores)[SAVE_STORE_COUNT]);
int16_t saved_missile_serial();
void apply_missile_serial(int16_t value);
