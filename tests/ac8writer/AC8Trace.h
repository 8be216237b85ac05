#pragma once
// A strict, independent reading of what the writer produced: it decodes one
// record and counts the forms it met, and rejects everything the writer
// promises never to write (equal escape bytes, copies or exclusive-or in a
// segment's first row, payloads over 65,535 bytes). The tests use it to see
// which forms a coding really chose; the program's own library is checked
// separately by the round trips.
#include <array>
#include <cstdint>
#include <vector>

#include "AC8Writer.h"

struct TAC8Trace {
    std::array<uint32_t, 256> LineCodes{};  // items by line code
    uint32_t RunCopies = 0;                 // E1 2 N items
    uint32_t RunRepeats = 0;                // E1 C V items
    uint32_t RunTriples = 0;                // E2 V items
    uint32_t EscapedValues = 0;             // E2 E1, E2 E2, E1 0, E1 1
    std::array<uint32_t, 256> SegmentFlags{};  // segments by flag byte
    std::vector<uint8_t> Pixels;            // top row first
};

// Raises std::runtime_error with the reason when the record breaks a rule.
TAC8Trace TraceAC8Record(const std::vector<uint8_t>& File, const TAC8RecordInfo& Record);
