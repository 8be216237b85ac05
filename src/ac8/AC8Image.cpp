#include "AC8Image.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

const char* const InvalidHeader = "Invalid AC8 image header";
const char* const SourceOverflow = "Decode: source buffer overflow";
const char* const InvalidLineCode = "Decode: invalid line code";
const char* const LineOverflow = "Decode: output line overflow";

[[noreturn]] void Fail(const char* Message) { throw AC8Exception(Message); }

}  // namespace

// The segmentation rule ----------------------------------------------------------

TAC8Segmentation AC8Segmentation(uint16_t Width, uint16_t Height) {
    const uint64_t Stride = TAC8Image::RowStride(Width);
    const uint64_t Total = Stride * Height;
    // A row wider than a segment cannot be cut at all; the loop below would
    // count on until there were about as many segments as bytes.
    if (Stride > AC8MaxSegmentBytes) return {};
    uint64_t Count = (Total + AC8MaxSegmentBytes - 1) / AC8MaxSegmentBytes;
    if (Count == 0) return {};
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
    return int64_t(Height) - int64_t(Count - 1) * int64_t(Rows);
}

const char* AC8SegmentationRefusal(uint16_t Width, uint16_t Height) {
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

// Header ---------------------------------------------------------------------

TAC8ImageHeader TAC8ImageHeader::FromBytes(const uint8_t (&Bytes)[Size]) {
    TAC8ImageHeader H;
    std::memcpy(H.Name.data(), Bytes, H.Name.size());
    H.Width = GetLE16(Bytes + 8);
    H.Height = GetLE16(Bytes + 10);
    H.SegmentCount = Bytes[12];
    H.State = Bytes[13];
    H.TransparentColour = Bytes[14];
    H.Transparent = Bytes[15];
    H.Format = GetLE16(Bytes + 16);
    return H;
}

std::string TAC8ImageHeader::NameText() const {
    auto End = std::find(Name.begin(), Name.end(), '\0');
    return std::string(Name.begin(), End);
}

// Segment --------------------------------------------------------------------

TAC8ImageSegment::TAC8ImageSegment(TAC8Image* Image, uint16_t Index) : FIndex(Index), FImage(Image) {}

TAC8ImageSegment::~TAC8ImageSegment() { FreeBlock(); }

uint16_t TAC8ImageSegment::SegmentLines(uint16_t Width, uint16_t Height, uint32_t Index) {
    const int64_t Lines = AC8Segmentation(Width, Height).LinesOf(Height, Index);
    return uint16_t(std::clamp<int64_t>(Lines, 0, std::numeric_limits<uint16_t>::max()));
}

uint32_t TAC8ImageSegment::SegmentBytes(uint16_t Width, uint16_t Height, uint32_t Index) {
    return uint32_t(SegmentLines(Width, Height, Index)) * TAC8Image::RowStride(Width);
}

uint32_t TAC8ImageSegment::SegmentCount(uint16_t Width, uint16_t Height) {
    const uint64_t B0 = SegmentBytes(Width, Height, 0);
    if (B0 == 0) return 0;
    const uint64_t Total = uint64_t(TAC8Image::RowStride(Width)) * Height;
    return uint32_t((Total + B0 - 1) / B0);
}

bool TAC8ImageSegment::SegmentationValid(uint16_t Width, uint16_t Height) {
    return AC8SegmentationRefusal(Width, Height) == nullptr;
}

void TAC8ImageSegment::ReadHeader(TAC8Stream& Stream) {
    uint8_t Bytes[3];
    if (!Stream.ReadExact(Bytes, sizeof Bytes)) Fail(InvalidHeader);
    FEscape1 = Bytes[0];
    FEscape2 = Bytes[1];
    FFlags = Bytes[2];
}

void TAC8ImageSegment::SetNotLoaded(uint16_t Size) {
    FreeBlock();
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
    if (!FBlock) Fail("Segment Lock: segment buffer not allocated");
    if (!FData) FData = FBlock->Lock();
    if (!FData && (FBlock->Flags() & GMEM_DISCARDED) && FImage) {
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
        Lock();
        Unlock();
        FBlock->ReAlloc(0, GMEM_MODIFY | GMEM_MOVEABLE);
    }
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
        const uint32_t Stride = TAC8Image::RowStride(Width);
        Allocate(uint32_t(Lines) * Stride, GMEM_MOVEABLE | GMEM_DISCARDABLE);
        uint8_t* Out = Lock();
        if (!Out) Fail("Decode: Lock failed");
        if (FFlags & SEG_RUNS)
            DecodeRuns(Source, Available, Out, Width, Lines, Stride);
        else
            DecodeLines(Source, Available, Out, Width, Lines, Stride);
    } catch (...) {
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
    const uint16_t Coded = FSize;
    Decode(Width, Height);
    SetNotLoaded(Coded);
    FFlags |= SEG_CODED;
}

namespace {

// The payload being read, with the overflow check on every byte.
struct TPayload {
    const uint8_t* Bytes;
    uint32_t Size;
    uint32_t Pos = 0;

    bool AtEnd() const { return Pos >= Size; }
    uint8_t Next() {
        if (Pos >= Size) Fail(SourceOverflow);
        return Bytes[Pos++];
    }
};

// Sixteen bytes moved as one piece: one load and one store, kept in a
// register (a plain array would be copied through the stack).
typedef uint8_t TPiece __attribute__((vector_size(16)));
inline TPiece LoadPiece(const uint8_t* From) {
    TPiece P;
    std::memcpy(&P, From, sizeof P);
    return P;
}
inline void StorePiece(uint8_t* To, TPiece P) { std::memcpy(To, &P, sizeof P); }
inline TPiece Repeated(uint8_t Value) { return TPiece{} + Value; }
inline uint32_t WholePieces(uint32_t Count) { return (Count + 15) & ~15u; }

// Room left in the row being built.
struct TRowOut {
    uint8_t* Row;
    const uint8_t* Below;  // the previous stored row; nil in the first row
    uint32_t Width;
    // The end of the segment's block. Where the block reaches far enough,
    // runs are written in whole 16-byte pieces: the up to 15 bytes a piece
    // puts past its run lie further on in the row, in its padding or in the
    // next row, and are all written again before the row is done (a copy
    // from below puts back those at its start, see CopyBelow). A row reads
    // the row below it, which is finished, and in those restoring pieces up
    // to 15 bytes past the copy's end: further on in the row below, then its
    // padding, then the start of the row being written. What they bring
    // lands only past the copy's end, where later items or the next row
    // write again. Nothing is ever read or written past the block.
    const uint8_t* End;
    uint32_t B = 0;

    uint32_t Left() const { return Width - B; }
    // Runs as long as a row (line code 6) go to the library's block fill,
    // which writes wider pieces than these.
    void Fill(uint8_t Value, uint32_t Count) {
        if (Count > Left()) Fail(LineOverflow);
        uint8_t* To = Row + B;
        if (Count < 256 && To + WholePieces(Count) <= End) {
            const TPiece P = Repeated(Value);
            for (uint32_t K = 0; K < Count; K += 16) StorePiece(To + K, P);
        } else {
            std::memset(To, Value, Count);
        }
        B += Count;
    }
    // The first copy from below in a row takes the rest of the row below at
    // once, with the library's block copy: most of a map's bytes are such
    // copies. From then on the row holds the row below wherever no later
    // item writes, so a copy only puts back what the pieces of earlier
    // items wrote past their ends: less than 16 bytes, all at its start.
    bool Ahead = false;
    void CopyAhead() {
        std::memcpy(Row + B, Below + B, Width - B);
        Ahead = true;
    }
    void CopyBelow(uint32_t Count) {
        if (Count > Left()) Fail(LineOverflow);
        uint8_t* To = Row + B;
        const uint8_t* From = Below + B;
        if (!Ahead)
            CopyAhead();
        else if (To + 16 <= End)
            StorePiece(To, LoadPiece(From));
        else
            std::memcpy(To, From, std::min(Count, 16u));
        B += Count;
    }
};

// Copies the plain bytes that stand before the next escape byte straight into
// the row: they are the bulk of a run-coded row. Returns how many it copied.
uint32_t CopyLiterals(TPayload& In, TRowOut& Out, uint8_t E1, uint8_t E2) {
    const uint8_t* From = In.Bytes + In.Pos;
    const uint32_t Limit = std::min(In.Size - In.Pos, Out.Left());
    uint8_t* To = Out.Row + Out.B;
    uint32_t N = 0;
    while (N < Limit) {
        const uint8_t V = From[N];
        if (V == E1 || V == E2) break;
        To[N++] = V;
    }
    In.Pos += N;
    Out.B += N;
    return N;
}

// One run item. E2 is looked at before E1, so a segment whose two escapes
// are equal still decodes one way: the E1 forms simply never occur.
void RunItem(TPayload& In, TRowOut& Out, uint8_t E1, uint8_t E2) {
    const uint8_t X = In.Next();
    if (X == E2) {
        const uint8_t Y = In.Next();
        if (Y == E1)
            Out.Fill(E2, 1);
        else if (Y == E2)
            Out.Fill(E2, 2);
        else
            Out.Fill(Y, 3);
    } else if (X == E1) {
        const uint8_t C = In.Next();
        if (C == 0 || C == 1) {
            Out.Fill(E1, C + 1u);
        } else if (C == 2) {
            if (!Out.Below) Fail(InvalidLineCode);
            const uint8_t N = In.Next();
            Out.CopyBelow(N ? N : Out.Left());
        } else {
            Out.Fill(In.Next(), C);
        }
    } else {
        Out.Fill(X, 1);
    }
}

// The run items of the rest of a row. While at least three payload bytes
// are left (no item is longer) and the block has room for a whole piece at
// the next byte of the row, the items are read without a bounds check per
// byte; the last few of a segment go the careful way.
void RunItems(TPayload& In, TRowOut& Out, uint8_t E1, uint8_t E2) {
    const uint8_t* P = In.Bytes + In.Pos;
    const uint8_t* const Safe = In.Size >= 3 ? In.Bytes + In.Size - 2 : In.Bytes;
    uint8_t* const Row = Out.Row;
    uint8_t* const RowEnd = Row + Out.Width;
    // One bound for the row and the block: below it a piece fits.
    const size_t Room = size_t(Out.End - Row);
    // Equal escapes read as E2 forms only, which the loop below (E1 tested
    // first) would get wrong: such a segment goes the careful way throughout.
    uint8_t* const Stop = E1 == E2           ? Row
                          : Room >= Out.Width + 16u ? RowEnd
                          : Room >= 16              ? Row + (Room - 15)
                                                    : Row;
    uint8_t* To = Row + Out.B;
    while (To < Stop && P < Safe) {
        // The kinds in the order of how often a map holds them: runs and
        // copies from below (both start with E1), then E2 triples; plain
        // bytes pay the two tests whatever the order.
        const uint8_t X = P[0];
        if (X == E1) {
            const uint8_t Y = P[1];
            const uint32_t Left = uint32_t(RowEnd - To);
            if (Y > 2) {
                // E1 C V: C copies of V.
                if (Y > Left) Fail(LineOverflow);
                const TPiece Piece = Repeated(P[2]);
                StorePiece(To, Piece);
                if (Y > 16) {
                    if (To + WholePieces(Y) <= Out.End) {
                        for (uint32_t K = 16; K < Y; K += 16) StorePiece(To + K, Piece);
                    } else {
                        std::memset(To + 16, P[2], Y - 16u);
                    }
                }
                To += Y;
                P += 3;
            } else if (Y == 2) {
                // E1 2 N: N bytes from below, 0 = the rest of the row. The first
                // in a row takes the whole rest of the row below; after that the
                // row holds them already but for what earlier pieces wrote past
                // their items (see CopyBelow).
                if (!Out.Below) Fail(InvalidLineCode);
                const uint32_t Count = P[2] ? P[2] : Left;
                if (Count > Left) Fail(LineOverflow);
                if (!Out.Ahead) {
                    Out.B = uint32_t(To - Row);
                    Out.CopyAhead();
                } else {
                    StorePiece(To, LoadPiece(Out.Below + (To - Row)));
                }
                To += Count;
                P += 3;
            } else {
                // E1 0: one E1; E1 1: two E1.
                if (Y + 1u > Left) Fail(LineOverflow);
                StorePiece(To, Repeated(E1));
                To += Y + 1u;
                P += 2;
            }
        } else if (X == E2) {
            // E2 E1: one E2; E2 E2: two E2; E2 V: three V.
            const uint8_t Y = P[1];
            const uint32_t Count = Y == E1 ? 1 : Y == E2 ? 2 : 3;
            if (Count > uint32_t(RowEnd - To)) Fail(LineOverflow);
            StorePiece(To, Repeated(Y == E1 || Y == E2 ? E2 : Y));
            To += Count;
            P += 2;
        } else {
            *To++ = X;
            ++P;
        }
    }
    In.Pos = uint32_t(P - In.Bytes);
    Out.B = uint32_t(To - Row);
    while (Out.B < Out.Width)
        if (!CopyLiterals(In, Out, E1, E2)) RunItem(In, Out, E1, E2);
}

}  // namespace

void TAC8ImageSegment::DecodeLines(const uint8_t* Source, uint16_t Size, uint8_t* Out, uint16_t Width,
                                   uint16_t Lines, uint32_t Stride) {
    const bool HasCodes = !(FFlags & SEG_NO_LINE_CODES);
    TPayload In{Source, Size};
    const uint8_t* const End = Out + size_t(Lines) * Stride;
    for (uint32_t R = 0; R < Lines; ++R) {
        uint8_t* Row = Out + R * Stride;
        TRowOut Line{Row, R ? Row - Stride : nullptr, Width, End};
        while (Line.B < Width) {
            if (In.AtEnd()) Fail(SourceOverflow);
            const uint8_t Code = HasCodes ? In.Next() : 0;
            if (R == 0 && (Code == 2 || Code >= 7)) Fail(InvalidLineCode);
            switch (Code) {
                case 0: {
                    const uint32_t Count = Line.Left();
                    if (In.Size - In.Pos < Count) Fail(SourceOverflow);
                    std::memcpy(Row + Line.B, Source + In.Pos, Count);
                    In.Pos += Count;
                    Line.B = Width;
                    break;
                }
                case 1:
                case 2:
                case 3:
                case 4:
                case 5:
                    RunItems(In, Line, FEscape1, FEscape2);
                    if (Code == 2)
                        for (uint32_t K = 0; K < Width; ++K) Row[K] ^= Line.Below[K];
                    break;
                case 6:
                    Line.Fill(In.Next(), Line.Left());
                    break;
                case 7:
                    Line.CopyBelow(Line.Left());
                    break;
                default:
                    Line.CopyBelow(Code);
                    break;
            }
        }
        // Every item checks its count against what is left of the row, so
        // the row ends exactly at its width.
        // At most three bytes, none in rows whose width is a multiple of 4.
        for (uint32_t K = Width; K < Stride; ++K) Row[K] = 0;
    }
}

void TAC8ImageSegment::DecodeRuns(const uint8_t* Source, uint16_t Size, uint8_t* Out, uint16_t Width,
                                  uint16_t Lines, uint32_t Stride) {
    TPayload In{Source, Size};
    const uint8_t* const End = Out + size_t(Lines) * Stride;
    uint32_t Pending = 0;  // copies of Value still to come; a run goes on into the next row
    uint8_t Value = 0;
    for (uint32_t R = 0; R < Lines; ++R) {
        uint8_t* Row = Out + R * Stride;
        TRowOut Line{Row, nullptr, Width, End};
        while (Line.B < Width) {
            if (Pending == 0) {
                Value = In.Next();
                Pending = 1;
                if (Value == FEscape1) {
                    // E1 N V: N copies of V; E1 0 and E1 1: one and two E1.
                    const uint8_t N = In.Next();
                    if (N >= 2) {
                        Value = In.Next();
                        Pending = N;
                    } else {
                        Pending = N + 1u;
                    }
                }
            }
            // The part of the run that falls in this row, as a run item would.
            const uint32_t Take = std::min(Pending, Line.Left());
            Line.Fill(Value, Take);
            Pending -= Take;
        }
        for (uint32_t K = Width; K < Stride; ++K) Row[K] = 0;
    }
}

// Image ----------------------------------------------------------------------

TAC8Image::~TAC8Image() { Clear(); }

uint32_t TAC8Image::RowStride(uint32_t Width) { return (Width + 3) - ((Width + 3) % 4); }

uint32_t TAC8Image::ImageBytes(uint16_t Width, uint16_t Height) { return RowStride(Width) * Height; }

namespace {
TAC8ImageHeader ReadHeaderBytes(TAC8Stream& Stream) {
    uint8_t Bytes[TAC8ImageHeader::Size];
    if (!Stream.ReadExact(Bytes, sizeof Bytes)) Fail(InvalidHeader);
    return TAC8ImageHeader::FromBytes(Bytes);
}

// The smallest and largest record a header with N segments can have: the
// header, the end table and the 3-byte segment headers, with payloads of
// 0 to 65,535 bytes.
int64_t MinRecordSize(uint32_t N) { return 18 + 4 * int64_t(N) + 3 * int64_t(N); }
int64_t MaxRecordSize(uint32_t N) { return 18 + 4 * int64_t(N) + (3 + 65535) * int64_t(N); }
}  // namespace

std::string TAC8Image::ReadImageName(TAC8Stream& Stream) { return ReadHeaderBytes(Stream).NameText(); }

int32_t TAC8Image::ReadImageSize(TAC8Stream& Stream) {
    const int64_t Start = Stream.Position();
    const TAC8ImageHeader Header = ReadHeaderBytes(Stream);
    ValidateImageHeader(Header);
    Stream.Seek(Start + 18 + 4 * int64_t(Header.SegmentCount - 1));
    uint8_t Entry[4];
    if (!Stream.ReadExact(Entry, sizeof Entry)) Fail(InvalidHeader);
    const int64_t Size = int32_t(GetLE32(Entry));
    // A size that cannot hold the record's own header and tables would stop
    // the directory scan from advancing; one past the end of the file was
    // never written whole.
    if (Size < MinRecordSize(Header.SegmentCount) || Size > MaxRecordSize(Header.SegmentCount) ||
        Start + Size > Stream.Size())
        Fail(InvalidHeader);
    return int32_t(Size);
}

void TAC8Image::ValidateImageHeader(const TAC8ImageHeader& Header) {
    if (Header.Width == 0 || Header.Height == 0 || Header.SegmentCount == 0 ||
        (Header.State != 1 && Header.State != 2) || Header.Format != 3)
        Fail(InvalidHeader);
    // The count must be the one the rule gives, and the rule must give one
    // the surface can address.
    if (!TAC8ImageSegment::SegmentationValid(Header.Width, Header.Height) ||
        Header.SegmentCount != TAC8ImageSegment::SegmentCount(Header.Width, Header.Height))
        Fail(InvalidHeader);
}

void TAC8Image::MakeImageHeader(TAC8ImageHeader& Header, const std::string& Name, uint16_t Width,
                                uint16_t Height) {
    Header = TAC8ImageHeader{};
    std::memcpy(Header.Name.data(), Name.data(), std::min(Name.size(), Header.Name.size()));
    Header.Width = Width;
    Header.Height = Height;
    Header.SegmentCount = uint8_t(TAC8ImageSegment::SegmentCount(Width, Height));
    Header.Format = 3;
}

void TAC8Image::Build(const std::string& Name, uint16_t Width, uint16_t Height) {
    Clear();
    try {
        if (Width != 0 && Height != 0 && !TAC8ImageSegment::SegmentationValid(Width, Height))
            Fail("Build: invalid image size");
        FStream = nullptr;
        FPosition = 0;
        MakeImageHeader(FHeader, Name, Width, Height);
        FSegments.resize(FHeader.SegmentCount);
        for (uint16_t I = 0; I < FHeader.SegmentCount; ++I) {
            FSegments[I] = std::make_unique<TAC8ImageSegment>(this, I);
            FSegments[I]->Allocate(TAC8ImageSegment::SegmentBytes(Width, Height, I),
                                   GMEM_MOVEABLE | GMEM_ZEROINIT);
        }
        FHeader.State = 2;
    } catch (...) {
        Clear();
        throw;
    }
}

uint32_t TAC8Image::EndTableEntry(uint32_t Index) {
    uint8_t Entry[4];
    FStream->Seek(FPosition + 18 + 4 * int64_t(Index));
    if (!FStream->ReadExact(Entry, sizeof Entry)) Fail("ReloadSegment: read failed");
    return GetLE32(Entry);
}

void TAC8Image::ReloadSegment(uint8_t Index) {
    if (!FStream || Index >= FSegments.size()) Fail("ReloadSegment: read failed");
    TAC8ImageSegment& Segment = *FSegments[Index];
    const uint16_t Expected = Segment.FSize;
    int64_t Start = Index == 0 ? 18 + 4 * int64_t(FHeader.SegmentCount) : EndTableEntry(Index - 1u);
    const int64_t End = EndTableEntry(Index);
    Start += 3;
    const int64_t Size = End - Start;
    // The file may have changed since it was opened: a payload of another
    // size than the one checked at load would not fit its segment's rows.
    if (Size != Expected) Fail("ReloadSegment: read failed");
    Segment.Allocate(uint32_t(Size), GMEM_MOVEABLE);
    uint8_t* Bytes = Segment.Lock();
    // Either way the segment goes back to not loaded, so a later lock tries
    // again; a block that cannot be pinned is no fault of the file.
    if (!Bytes) {
        Segment.SetNotLoaded(Expected);
        Fail("ReloadSegment: Lock failed");
    }
    FStream->Seek(FPosition + Start);
    if (!FStream->ReadExact(Bytes, size_t(Size))) {
        Segment.SetNotLoaded(Expected);
        Fail("ReloadSegment: read failed");
    }
    Segment.Unlock();
}

void TAC8Image::LoadFromStream(TAC8Stream& Stream) {
    Clear();
    try {
        FPosition = Stream.Position();
        FStream = &Stream;
        FHeader = ReadHeaderBytes(Stream);
        ValidateImageHeader(FHeader);
        const uint32_t Count = FHeader.SegmentCount;
        const int64_t Available = Stream.Size() - FPosition;
        std::vector<uint8_t> Table(4 * size_t(Count));
        if (!Stream.ReadExact(Table.data(), Table.size())) Fail(InvalidHeader);
        FSegments.resize(Count);
        std::vector<int64_t> Starts(Count);
        int64_t Previous = 18 + 4 * int64_t(Count);
        for (uint32_t I = 0; I < Count; ++I) {
            const int64_t End = int32_t(GetLE32(&Table[4 * I]));
            // Each segment holds at least its 3-byte header, a payload that
            // fits 16 bits, and lies inside the file.
            if (End < Previous + 3 || End - Previous - 3 > 65535 || End > Available) Fail(InvalidHeader);
            FSegments[I] = std::make_unique<TAC8ImageSegment>(this, uint16_t(I));
            FSegments[I]->SetNotLoaded(uint16_t(End - Previous - 3));
            Starts[I] = Previous;
            Previous = End;
        }
        for (uint32_t I = 0; I < Count; ++I) {
            Stream.Seek(FPosition + Starts[I]);
            FSegments[I]->ReadHeader(Stream);
        }
        Stream.Seek(FPosition + Previous);
        // Payloads used as they are must be exactly the segment's rows, or
        // the surface would reach past them.
        for (uint32_t I = 0; I < Count; ++I) {
            const TAC8ImageSegment& S = *FSegments[I];
            const bool Plain = FHeader.State == 2 || !(S.FFlags & SEG_CODED);
            if (Plain && S.FSize != TAC8ImageSegment::SegmentBytes(FHeader.Width, FHeader.Height, I))
                Fail(InvalidHeader);
        }
    } catch (...) {
        FStream = nullptr;
        Clear();
        throw;
    }
}

void TAC8Image::DecodeAll() {
    if (FHeader.State != 1) return;
    try {
        for (auto& Segment : FSegments) Segment->Decode(FHeader.Width, FHeader.Height);
        FHeader.State = 2;
    } catch (...) {
        Clear();
        throw;
    }
}

void TAC8Image::CheckAll() {
    if (FHeader.State != 1) return;
    try {
        for (auto& Segment : FSegments) Segment->Check(FHeader.Width, FHeader.Height);
    } catch (...) {
        Clear();
        throw;
    }
}

std::unique_ptr<TAC8ImageData> TAC8Image::CreateImageData(TBitmapInfo* BitmapInfo) {
    try {
        DecodeAll();
        // After a failed decode the segments are gone: no surface over them.
        if (FHeader.State != 2 || FSegments.size() != FHeader.SegmentCount) return nullptr;
        for (uint32_t I = 0; I < FSegments.size(); ++I) {
            const TAC8ImageSegment& S = *FSegments[I];
            if (!S.FBlock || S.FSize != TAC8ImageSegment::SegmentBytes(FHeader.Width, FHeader.Height, I))
                return nullptr;
        }
        auto ImageData = std::make_unique<TAC8ImageData>();
        ImageData->Init(FHeader.Width, FHeader.Height, FHeader.SegmentCount, &FSegments,
                        FHeader.TransparentColour, FHeader.Transparent != 0, BitmapInfo);
        return ImageData;
    } catch (...) {
        return nullptr;
    }
}

void TAC8Image::FreeImageData(std::unique_ptr<TAC8ImageData> ImageData) {
    for (auto& Segment : FSegments)
        if (Segment) Segment->Unlock();
    ImageData.reset();
}

void TAC8Image::Clear() {
    FSegments.clear();
    FHeader.State = 0;
}
