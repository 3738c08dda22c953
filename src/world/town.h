// The town at depth 0: six store buildings in two rows of three and one
// down staircase, laid out the same on every visit from the town seed, with
// new townspeople and the light of day or night each time.
#pragma once

constexpr int TOWN_STORE_COUNT = 6;
// Game turns of one day or one night.
constexpr int TOWN_HALF_DAY = 5000;

// Fills the town's corner of the grid; the level must have been cleared.
void generate_town();
// The building of a store in block (r, c), with its entrance on its edge.
void build_store(int store, int r, int c);
