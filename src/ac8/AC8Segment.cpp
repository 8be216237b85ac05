// The segmentation rule and the segments of an image.
#include "AC8Segment.h"

#include <algorithm>
#include <limits>

#include "AC8Decoder.h"
#include "Exceptions.h"

namespace {

const char* const InvalidHeader = "Invalid AC8 image header";

// Fail is marked noreturn, so code after a Fail call is known to be unreachable.
[[noreturn]] void Fail(const char* Message) { throw AC8Exception(Message); }

}  // namespace

// The segmentation rule ----------------------------------------------------------

TAC8Segmentation AC8Segmentation(uint16_t Width, uint16_t Height) {
    const uint64_t Stride = AC8RowStride(Width);
    // The arithmetic is 64-bit, so stride times height cannot overflow.
    const uint64_t Total = Stride * Height;
    // A row wider than a segment cannot be cut at all; the loop below would
    // count on until there were about as many segments as bytes.
    if (Stride > AC8MaxSegmentBytes) return {};
    // Ceiling division gives the fewest segments the bytes need; this is 0 only for a height of 0.
    uint64_t Count = (Total + AC8MaxSegmentBytes - 1) / AC8MaxSegmentBytes;
    if (Count == 0) return {};
    // Rows per segment are the bytes per segment rounded up to whole rows. Rounding up can pass
    // the limit, so the loop adds segments. With a 1000-byte limit, stride 300 and height 10,
    // Count 3 gives 4 rows (1200 bytes), and Count 4 gives 3 rows (900 bytes).
    uint64_t Rows = ((Total / Count) + Stride - 1) / Stride;
    while (Rows * Stride > AC8MaxSegmentBytes) {
        ++Count;
        Rows = ((Total / Count) + Stride - 1) / Stride;
    }
    return {Count, Rows};
}

int64_t TAC8Segmentation::LinesOf(uint16_t Height, uint32_t Index) const {
    if (Count == 0) return 0;
    if (Index < Count - 1) return int64_t(Rows);
    // The last segment takes what is left, which can be 0 or negative when Rows was rounded up. In
    // the example above this is 10 - 3*3 = 1 row.
    return int64_t(Height) - int64_t(Count - 1) * int64_t(Rows);
}

const char* AC8SegmentationRefusal(uint16_t Width, uint16_t Height) {
    // A null result means the size is accepted; otherwise the result is a short reason.
    if (Width == 0 || Height == 0) return "size is 0";
    const TAC8Segmentation S = AC8Segmentation(Width, Height);
    if (S.Count == 0) return "a row does not fit a segment";
    if (S.Count > 255) return "needs more than 255 segments";
    // The surface finds a row's segment by dividing by Rows, and the reader
    // counts segments as whole bands of Rows rows: both must agree with N.
    const int64_t Last = S.LinesOf(Height, uint32_t(S.Count - 1));
    if (Last < 1 || uint64_t(Last) > S.Rows || TAC8ImageSegment::SegmentCount(Width, Height) != S.Count)
        return "this height cannot be cut into equal segments";
    return nullptr;
}

// Segment --------------------------------------------------------------------

TAC8ImageSegment::TAC8ImageSegment(IAC8SegmentSource* Image, uint16_t Index) : FIndex(Index), FImage(Image) {}

TAC8ImageSegment::~TAC8ImageSegment() { FreeBlock(); }

uint16_t TAC8ImageSegment::SegmentLines(uint16_t Width, uint16_t Height, uint32_t Index) {
    // The count is clamped so that a negative last-segment count reads as 0 rows.
    const int64_t Lines = AC8Segmentation(Width, Height).LinesOf(Height, Index);
    return uint16_t(std::clamp<int64_t>(Lines, 0, std::numeric_limits<uint16_t>::max()));
}

uint32_t TAC8ImageSegment::SegmentBytes(uint16_t Width, uint16_t Height, uint32_t Index) {
    return uint32_t(SegmentLines(Width, Height, Index)) * AC8RowStride(Width);
}

uint32_t TAC8ImageSegment::SegmentCount(uint16_t Width, uint16_t Height) {
    const uint64_t B0 = SegmentBytes(Width, Height, 0);
    if (B0 == 0) return 0;
    const uint64_t Total = uint64_t(AC8RowStride(Width)) * Height;
    // This is the ceiling of total bytes over segment 0's bytes, and 0 when segment 0 has no rows.
    return uint32_t((Total + B0 - 1) / B0);
}

bool TAC8ImageSegment::SegmentationValid(uint16_t Width, uint16_t Height) {
    return AC8SegmentationRefusal(Width, Height) == nullptr;
}

void TAC8ImageSegment::ReadHeader(TAC8Stream& Stream) {
    uint8_t Bytes[3];
    // The header is two escape bytes and a flags byte; a short read means an invalid header.
    if (!Stream.ReadExact(Bytes, sizeof Bytes)) Fail(InvalidHeader);
    FEscape1 = Bytes[0];
    FEscape2 = Bytes[1];
    FFlags = Bytes[2];
}

void TAC8ImageSegment::SetNotLoaded(uint16_t Size) {
    FreeBlock();
    // The block is shrunk to 0 right after allocation, so Lock finds it flagged GMEM_DISCARDED and
    // asks the image to reload. FSize keeps the coded size for that reload.
    FBlock = TMemoryBlock::Alloc(GMEM_MOVEABLE | GMEM_DISCARDABLE, 8);
    if (!FBlock) Fail("Allocate: out of memory");
    FBlock->ReAlloc(0, GMEM_MOVEABLE);
    FSize = Size;
}

void TAC8ImageSegment::Allocate(uint32_t Bytes, uint16_t Flags) {
    FreeBlock();
    FBlock = TMemoryBlock::Alloc(Flags, Bytes);
    if (!FBlock) Fail("Allocate: out of memory");
    FSize = uint16_t(Bytes);
}

uint8_t* TAC8ImageSegment::Lock() {
    // FData caches the locked pointer, so repeated Locks lock the block only once and one Unlock
    // releases it.
    if (!FBlock) Fail("Segment Lock: segment buffer not allocated");
    if (!FData) FData = FBlock->Lock();
    if (!FData && (FBlock->Flags() & GMEM_DISCARDED) && FImage) {
        // The image refills a discarded block, which is then locked again. The result may still be
        // null, and callers turn that into exceptions.
        FImage->ReloadSegment(uint8_t(FIndex));
        if (FBlock && !FData) FData = FBlock->Lock();
    }
    return FData;
}

void TAC8ImageSegment::Unlock() {
    if (FBlock && FData) {
        FBlock->Unlock();
        FData = nullptr;
    }
}

HGLOBAL TAC8ImageSegment::DetachBlock() {
    if (FBlock) {
        // Lock and Unlock run first so that a discarded block is reloaded before it is handed
        // over. The ReAlloc then makes the block plain moveable, so the coded bytes are not
        // discarded while being decoded.
        Lock();
        Unlock();
        FBlock->ReAlloc(0, GMEM_MODIFY | GMEM_MOVEABLE);
    }
    // The caller now owns the block, and the segment is left empty and no longer marked coded.
    HGLOBAL Result = std::move(FBlock);
    FSize = 0;
    FFlags &= uint8_t(~SEG_CODED);
    return Result;
}

void TAC8ImageSegment::FreeBlock() {
    Unlock();
    FFlags &= uint8_t(~SEG_CODED);
    FBlock.reset();
    FSize = 0;
}

void TAC8ImageSegment::Decode(uint16_t Width, uint16_t Height) {
    if (!(FFlags & SEG_CODED)) return;
    // Size is saved here because DetachBlock zeroes FSize.
    const uint16_t Size = FSize;
    HGLOBAL Coded;
    try {
        Coded = DetachBlock();
        const uint8_t* Source = Coded ? Coded->Lock() : nullptr;
        if (!Source) Fail("Decode: Lock failed");
        // Never trust the recorded size beyond the bytes the block holds.
        const uint16_t Available = uint16_t(std::min<size_t>(Size, Coded->Size()));
        // The rule is worked out once for the segment's rows and its bytes.
        const uint16_t Lines = SegmentLines(Width, Height, FIndex);
        const uint32_t Stride = AC8RowStride(Width);
        // Allocate replaces the block with a discardable one, which Lock's reload path can
        // rebuild.
        Allocate(uint32_t(Lines) * Stride, GMEM_MOVEABLE | GMEM_DISCARDABLE);
        uint8_t* Out = Lock();
        if (!Out) Fail("Decode: Lock failed");
        // The flags choose the run form or the line form, and the line form runs with or without
        // line codes.
        if (FFlags & SEG_RUNS)
            AC8DecodeRuns(Source, Available, Out, Width, Lines, Stride, FEscape1);
        else
            AC8DecodeLines(Source, Available, Out, Width, Lines, Stride, !(FFlags & SEG_NO_LINE_CODES), FEscape1,
                           FEscape2);
    } catch (...) {
        // On failure both buffers are freed, leaving the segment empty and not coded.
        FFlags &= uint8_t(~SEG_CODED);
        Coded.reset();
        FreeBlock();
        throw;
    }
    FFlags &= uint8_t(~SEG_CODED);
    Coded->Unlock();
    Coded.reset();
    Unlock();
}

void TAC8ImageSegment::Check(uint16_t Width, uint16_t Height) {
    if (!(FFlags & SEG_CODED)) return;
    // The coded size is saved here, because decoding replaces FSize; a decode failure propagates
    // with the segment freed.
    const uint16_t Coded = FSize;
    Decode(Width, Height);
    // The decoded rows are dropped and the segment returns to a discarded block marked coded, so a
    // later Lock reloads and decodes it.
    SetNotLoaded(Coded);
    FFlags |= SEG_CODED;
}
