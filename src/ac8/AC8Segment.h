#pragma once
// An image's segments: the rule that cuts an image into segments of whole
// bottom-up rows, and one segment with its block, coded or decoded.
#include <cstdint>
#include <memory>
#include <vector>

#include "AC8Stream.h"
#include "MemoryBlock.h"

// Segment flags.
constexpr uint8_t SEG_NO_LINE_CODES = 0x01;
constexpr uint8_t SEG_RUNS = 0x02;
constexpr uint8_t SEG_CODED = 0x08;

// The largest segment.
constexpr uint32_t AC8MaxSegmentBytes = 0xFF00;

// Bytes of a stored row: the width rounded up to whole 32-bit words.
inline uint32_t AC8RowStride(uint32_t Width) { return (Width + 3) - ((Width + 3) % 4); }

// The rule that cuts an image into segments of whole rows. The file keeps
// only the count, so whatever reads or writes library files cuts by this one
// rule: Count segments, each of Rows rows but the last, which takes the rest.
struct TAC8Segmentation {
    uint64_t Count = 0;
    uint64_t Rows = 0;
    // Rows of segment Index; the last segment and any index past it take
    // what is left, which some very tall sizes make more than Rows.
    int64_t LinesOf(uint16_t Height, uint32_t Index) const;
};
// Count 0 for a size of 0 and for a row wider than a segment.
TAC8Segmentation AC8Segmentation(uint16_t Width, uint16_t Height);
// Why an image of this size cannot be held (a size of 0, a row wider than a
// segment, more than 255 segments, or a height whose last segment would be
// taller than the others, which the surface could not address), or nil.
const char* AC8SegmentationRefusal(uint16_t Width, uint16_t Height);

// What holds a segment's payload in the file: a segment whose block was
// discarded asks it to read the payload again.
class IAC8SegmentSource {
public:
    virtual void ReloadSegment(uint8_t Index) = 0;

protected:
    ~IAC8SegmentSource() = default;
};

class TAC8ImageSegment {
public:
    TAC8ImageSegment(IAC8SegmentSource* Image, uint16_t Index);
    ~TAC8ImageSegment();
    TAC8ImageSegment(const TAC8ImageSegment&) = delete;
    TAC8ImageSegment& operator=(const TAC8ImageSegment&) = delete;

    // Reads E1, E2 and the flags; a short read raises "Invalid AC8 image header".
    void ReadHeader(TAC8Stream& Stream);
    // A discarded block standing for Size payload bytes still in the file.
    void SetNotLoaded(uint16_t Size);
    void Allocate(uint32_t Bytes, uint16_t Flags);
    // The bytes, loading them from the file first when not loaded. Taken
    // once, not counted: one Unlock ends it. Nil when the block cannot be
    // pinned.
    uint8_t* Lock();
    void Unlock();
    // Hands the block over loaded and non-discardable; the segment keeps none.
    HGLOBAL DetachBlock();
    void FreeBlock();
    // Expands the coded payload into rows; nothing unless flag bit 3 is set.
    void Decode(uint16_t Width, uint16_t Height);
    // Decodes as Decode does, raising what it raises, and then lets the rows
    // go: the segment stands for its coded payload in the file again.
    void Check(uint16_t Width, uint16_t Height);

    static uint16_t SegmentLines(uint16_t Width, uint16_t Height, uint32_t Index);
    static uint32_t SegmentBytes(uint16_t Width, uint16_t Height, uint32_t Index);
    // Not cut to a byte: sizes that need more than 255 segments give more.
    static uint32_t SegmentCount(uint16_t Width, uint16_t Height);
    // AC8SegmentationRefusal finds nothing against the size.
    static bool SegmentationValid(uint16_t Width, uint16_t Height);

    uint8_t FEscape1 = 0;
    uint8_t FEscape2 = 0;
    uint8_t FFlags = 0;
    HGLOBAL FBlock;
    uint8_t* FData = nullptr;
    uint16_t FIndex = 0;
    uint16_t FSize = 0;
    IAC8SegmentSource* FImage = nullptr;
};

using TAC8SegmentArray = std::vector<std::unique_ptr<TAC8ImageSegment>>;
