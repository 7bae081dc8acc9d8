// The random source every backend shares; each seeds it its own way
// (SeedRandomSource), the headless one with its test's seed.
#pragma once
#include <cstdint>
#include <deque>

void SeedRandom(uint64_t seed);
// Tests: numbers that Rnd returns first, in order, before the generator's own.
extern std::deque<float> RandomScript;
