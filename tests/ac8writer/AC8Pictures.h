#pragma once
// Pictures for the tests, the benchmark and the fuzz seeds: deterministic
// for a given seed, so that every run writes the same files.
#include <cstdint>
#include <string>

#include "AC8Writer.h"

enum class TPictureKind {
    Noise,    // every value, at random
    Flat,     // one value
    Stripes,  // diagonal bands, each row repeated a few times
    Map,      // large flat regions with one-pixel borders, like the state map
};

const char* PictureKindName(TPictureKind Kind);

TAC8SourceImage MakePicture(TPictureKind Kind, uint16_t Width, uint16_t Height, uint32_t Seed = 1);

// A colour table whose entries all differ.
TAC8ColourTable MakeColourTable(uint32_t Seed = 1);
