// Inside a store: the owner, the stock and the prices on one screen, and
// the commands to browse, buy, sell and look at the pack.
#pragma once

#include <cstdint>

#include "stores/stock.h"

// Entries listed per screen; the stock is shown in two halves.
constexpr int STORE_PAGE = 12;

// The visit that begins when the player steps onto the entrance of store
// 0..5, and ends with ESC or when the owner throws the player out.
void visit_store(int store);

// The lines under the stock while haggling: what the player is to type.
void show_haggle_commands(bool selling);
