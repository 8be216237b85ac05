#pragma once
// The drawing surface over a decoded image's segments, and its damage list.
#include <cstdint>
#include <memory>

#include "AC8Segment.h"
#include "Geometry.h"
#include "Graphics.h"
#include "QevList.h"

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
