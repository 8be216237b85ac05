#pragma once
// Images of the library in memory: the record header and the image cut into
// segments (AC8Segment.h), over which a drawing surface is made
// (AC8ImageData.h).
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "AC8ImageData.h"
#include "AC8Segment.h"
#include "AC8Stream.h"
#include "Exceptions.h"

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

class TAC8Image : public IAC8SegmentSource {
public:
    TAC8Image() = default;
    virtual ~TAC8Image();
    TAC8Image(const TAC8Image&) = delete;
    TAC8Image& operator=(const TAC8Image&) = delete;

    // A blank image: every segment allocated and zero-filled, state 2.
    virtual void Build(const std::string& Name, uint16_t Width, uint16_t Height);
    // Reads segment Index's payload from the stream into a new block.
    void ReloadSegment(uint8_t Index) override;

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

    static uint32_t RowStride(uint32_t Width) { return AC8RowStride(Width); }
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
