#pragma once
// Images of the library in memory: the record header, the image cut into
// segments of whole bottom-up rows, the decoder of coded payloads, and the
// drawing surface over the decoded segments with its damage list.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "AC8Stream.h"
#include "Exceptions.h"
#include "Geometry.h"
#include "Graphics.h"
#include "MemoryBlock.h"
#include "QevList.h"

class TAC8Image;
class TAC8ImageData;

// The 18-byte image record header as read from the file.
struct TAC8ImageHeader {
    static constexpr size_t Size = 18;

    std::array<char, 8> Name{};  // zero-padded
    uint16_t Width = 0;
    uint16_t Height = 0;
    uint8_t SegmentCount = 0;
    uint8_t State = 0;  // 0 empty, 1 coded, 2 rows
    uint8_t TransparentColour = 0;
    uint8_t Transparent = 0;  // 0 = off
    uint16_t Format = 0;      // 3

    static TAC8ImageHeader FromBytes(const uint8_t (&Bytes)[Size]);
    // The name up to its first zero byte.
    std::string NameText() const;
};

// Segment flags.
constexpr uint8_t SEG_NO_LINE_CODES = 0x01;
constexpr uint8_t SEG_RUNS = 0x02;
constexpr uint8_t SEG_CODED = 0x08;

// The largest segment.
constexpr uint32_t AC8MaxSegmentBytes = 0xFF00;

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

class TAC8ImageSegment {
public:
    TAC8ImageSegment(TAC8Image* Image, uint16_t Index);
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
    TAC8Image* FImage = nullptr;

private:
    void DecodeLines(const uint8_t* Source, uint16_t Size, uint8_t* Out, uint16_t Width, uint16_t Lines,
                     uint32_t Stride);
    void DecodeRuns(const uint8_t* Source, uint16_t Size, uint8_t* Out, uint16_t Width, uint16_t Lines,
                    uint32_t Stride);
};

using TAC8SegmentArray = std::vector<std::unique_ptr<TAC8ImageSegment>>;

class TAC8Image {
public:
    TAC8Image() = default;
    virtual ~TAC8Image();
    TAC8Image(const TAC8Image&) = delete;
    TAC8Image& operator=(const TAC8Image&) = delete;

    // A blank image: every segment allocated and zero-filled, state 2.
    virtual void Build(const std::string& Name, uint16_t Width, uint16_t Height);
    // Reads segment Index's payload from the stream into a new block.
    virtual void ReloadSegment(uint8_t Index);

    // The stream stands at an image record; payloads stay in the file. The
    // stream must outlive the image (or its next Clear).
    void LoadFromStream(TAC8Stream& Stream);
    void DecodeAll();
    // Decodes every segment as DecodeAll does (a failure clears the image
    // and passes on) but keeps no rows: the image stays coded until a
    // surface is made over it.
    void CheckAll();
    // A new surface over the decoded segments, or nil; raises nothing.
    std::unique_ptr<TAC8ImageData> CreateImageData(TBitmapInfo* BitmapInfo);
    void FreeImageData(std::unique_ptr<TAC8ImageData> ImageData);
    void Clear();

    static uint32_t RowStride(uint32_t Width);
    static uint32_t ImageBytes(uint16_t Width, uint16_t Height);
    static std::string ReadImageName(TAC8Stream& Stream);
    static int32_t ReadImageSize(TAC8Stream& Stream);
    static void ValidateImageHeader(const TAC8ImageHeader& Header);
    static void MakeImageHeader(TAC8ImageHeader& Header, const std::string& Name, uint16_t Width,
                                uint16_t Height);

    uint16_t Width() const { return FHeader.Width; }
    uint16_t Height() const { return FHeader.Height; }
    uint8_t SegmentCount() const { return FHeader.SegmentCount; }
    uint8_t State() const { return FHeader.State; }
    uint8_t TransparentColour() const { return FHeader.TransparentColour; }
    uint8_t Transparent() const { return FHeader.Transparent; }

    TAC8ImageHeader FHeader;
    TAC8SegmentArray FSegments;  // empty when the image has none
    TAC8Stream* FStream = nullptr;
    int64_t FPosition = 0;

private:
    uint32_t EndTableEntry(uint32_t Index);
};

// One damaged rectangle.
class TDamageNode : public TQevNode {
public:
    explicit TDamageNode(const TRect& R) : FRect(R) {}
    TRect FRect;
};

class TDamageList : public TQevList {
public:
    // Merges by containment only: a rectangle inside a recorded one is
    // dropped, one that holds a recorded one replaces it in place.
    void Add(const TRect& R);
    static bool RectsEqual(const TRect& A, const TRect& B) { return A == B; }
};

class TAC8ImageData {
public:
    TAC8ImageData() = default;
    ~TAC8ImageData() = default;
    TAC8ImageData(const TAC8ImageData&) = delete;
    TAC8ImageData& operator=(const TAC8ImageData&) = delete;

    void Init(uint16_t Width, uint16_t Height, uint8_t SegmentCount, const TAC8SegmentArray* Segments,
              uint8_t TransparentColour, bool Transparent, TBitmapInfo* BMInfo);

    void SetTransparentColour(int Colour, bool Enabled);
    int GetTransparentColour() const;
    TRect GetBounds() const { return {0, 0, FWidth, FHeight}; }
    void SetClipRect(const TRect& R);
    void ResetClipRect() { FClipRect = GetBounds(); }
    void NormalizeRect(TRect& R) const;
    void ClipToDrawingArea(TRect& R) const;
    static void CopyRectSize(TRect& Dest, const TRect& Src);

    uint8_t* StartLine(int X, int Y);
    uint8_t* PrevStartLine(uint8_t* Line, int X, int& Y);
    uint8_t* NextStartLine(uint8_t* Line, int X, int& Y);
    void UnlockSegment(int X, int Y);
    uint8_t GetPixel(TPoint P);

    void FillRect(TRect R, uint8_t Colour);
    void Draw(TPoint P, TAC8ImageData& Source, TRect SR);

    TRect GetSegmentRect(uint8_t Index) const;
    void PaintRect(TDeviceContext& DC, TPoint D, const TRect& R);

    // Damage.
    void AddDamage(TRect R);
    void Changed(const TRect& R) { AddDamage(R); }
    bool HasDamage() const { return !FDamage.IsEmpty(); }
    void ClearDamage() { FDamage.Clear(); }
    void Paint(TDeviceContext& DC, TPoint Origin);
    const TDamageList& Damage() const { return FDamage; }

    uint16_t Width() const { return FWidth; }
    uint16_t Height() const { return FHeight; }
    uint16_t Stride() const { return FStride; }
    uint8_t SegmentCount() const { return FSegmentCount; }
    bool Transparent() const { return FTransparent; }

    // Set by rooms on their picture's surface; read when this is a source.
    TRect FClipRect;
    bool FFlipY = false;
    bool FFlipX = false;

private:
    TAC8ImageSegment* SegmentOfRow(int Y) const;
    void BuildKeyTables();

    const TAC8SegmentArray* FSegments = nullptr;
    uint8_t FSegmentCount = 0;
    uint16_t FWidth = 0;
    uint16_t FHeight = 0;
    uint16_t FStride = 0;
    uint16_t FLines = 0;  // rows of every segment but the last
    uint8_t FTransparentColour = 0;
    bool FTransparent = false;
    TDamageList FDamage;
    TBitmapInfo* FBMInfo = nullptr;
    // The keyed transfer's private tables, made on first use for a key.
    std::unique_ptr<TBitmapInfo> FMaskInfo;
    std::unique_ptr<TBitmapInfo> FImageInfo;
    int FKeyTablesFor = -1;
};
