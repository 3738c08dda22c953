// The soak runner's walks into the town's stores: now and then in the town
// it walks to a store entrance, and inside it buys, sells and browses with
// random offers before it leaves.
#pragma once

#include <random>

// Visits begun in this game.
extern int store_visits;

void store_guide_start(unsigned seed);
// Runs before every key the game reads; may put keys ahead of the queue.
void store_guide();
// What is wrong with the stores, nullptr when nothing is.
const char* store_fault();
