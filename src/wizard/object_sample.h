// The wizard's object sample: many objects made as the dungeon makes them
// at a chosen depth, each written to a text file as a store would name it.
#pragma once

#include <cstdint>
#include <cstdio>

constexpr int32_t SAMPLE_COUNT_LIMIT = 10000;
constexpr int32_t SAMPLE_LEVEL_LIMIT = 1200;

// Writes the header and count objects of the level to f.
void write_object_sample(std::FILE* f, int32_t level, int32_t count);
// Asks for the level, the count and the file; an existing file is replaced
// only when the player agrees.
void sample_objects();
