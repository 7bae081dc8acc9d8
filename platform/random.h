// The random source shared by both backends; each backend seeds it.
#pragma once
#include <cstdint>
#include <deque>

void SeedRandom(uint64_t seed);
// Tests: numbers that Rnd returns first, in order, before the generator's own.
extern std::deque<float> RandomScript;
