#include "objects/enchant.h"

void enchant_item(int16_t, int16_t) {}
