// The image record: its header, reading it from a library file, and the
// surface made over its decoded segments.
#include "AC8Image.h"

#include <algorithm>
#include <cstring>

namespace {

const char* const InvalidHeader = "Invalid AC8 image header";

[[noreturn]] void Fail(const char* Message) { throw AC8Exception(Message); }

}  // namespace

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

// Image ----------------------------------------------------------------------

TAC8Image::~TAC8Image() { Clear(); }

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
