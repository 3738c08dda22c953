#include "actions/search.h"

void search_around(int, int, int) {}
