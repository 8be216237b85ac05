#pragma once
// The program's random source: seeded from the time of day, drawing uniform
// integers without modulo bias.
#include <cstdint>
#include <random>

#include "Platform.h"

class TRandom {
public:
    // Seeds from hours, minutes, seconds and milliseconds of the clock.
    void Randomize(const TTimeOfDay& Time);
    void Seed(uint32_t Value) { FEngine.seed(Value); }
    // A uniform integer from 0 to Range - 1; 0 when Range < 1.
    int32_t Random(int32_t Range);

private:
    std::mt19937 FEngine{1};
};

TRandom& RandomSource();
// Randomize from the installed platform's clock.
void Randomize();
