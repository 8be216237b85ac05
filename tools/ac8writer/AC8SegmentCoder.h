#pragma once
// Codes the rows of one segment. Internal to the writer; the tests reach it
// only through the file bytes.
#include <cstdint>
#include <vector>

#include "AC8Writer.h"

// Segment flags as the reader sees them.
constexpr uint8_t AC8FlagNoLineCodes = 1;
constexpr uint8_t AC8FlagSegmentRuns = 2;
constexpr uint8_t AC8FlagCoded = 8;

// The rows of one segment, bottom row first. Row(r) is stored row r: Width
// pixels without padding; Row(r - 1) is the picture row directly below it.
struct TAC8SegmentRows {
    const uint8_t* Pixels = nullptr;  // the whole picture, top row first
    uint16_t Width = 0;
    uint16_t Height = 0;
    uint32_t FirstStoredRow = 0;  // stored row (from the picture's bottom) of the segment's row 0
    uint32_t Lines = 0;
    const uint8_t* Row(uint32_t R) const {
        return Pixels + size_t(Height - 1 - (FirstStoredRow + R)) * Width;
    }
};

struct TAC8CodedSegment {
    uint8_t Escape1 = 0;
    uint8_t Escape2 = 1;
    uint8_t Flags = 0;
    std::vector<uint8_t> Payload;
};

// The segment in the given coding; Plain and UncodedSegments give the stored
// rows with their padding and no flags.
TAC8CodedSegment CodeAC8Segment(const TAC8SegmentRows& Rows, TAC8Coding Coding);
