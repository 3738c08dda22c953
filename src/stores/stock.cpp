#include "stores/stock.h"

void maintain_stores() {}
