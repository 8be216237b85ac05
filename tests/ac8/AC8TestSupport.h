#pragma once
// Hand-made image records and library files for the tests: the writer in
// tools/ only writes valid, best codings, while these tests also need every
// line code on its own and every kind of broken record.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AC8Image.h"
#include "AC8Lib.h"

namespace ac8test {

constexpr uint8_t E1 = 0xFE;
constexpr uint8_t E2 = 0xFD;

using TBytes = std::vector<uint8_t>;

struct TSeg {
    TBytes Payload;
    uint8_t Flags = SEG_CODED;
    uint8_t Escape1 = E1;
    uint8_t Escape2 = E2;
};

struct TRec {
    std::string Name = "img";
    uint16_t Width = 1;
    uint16_t Height = 1;
    int Count = -1;  // -1: as many as Segments
    uint8_t State = 1;
    uint8_t Key = 0;
    uint8_t Transparent = 0;
    uint16_t Format = 3;
    std::vector<TSeg> Segments;
    std::vector<int64_t> Ends;  // replaces the computed end table when set
};

inline void Put16(TBytes& Out, uint16_t V) {
    Out.push_back(uint8_t(V));
    Out.push_back(uint8_t(V >> 8));
}
inline void Put32(TBytes& Out, uint32_t V) {
    for (int I = 0; I < 4; ++I) Out.push_back(uint8_t(V >> (8 * I)));
}

inline TBytes RecordBytes(const TRec& R) {
    TBytes Out;
    for (size_t I = 0; I < 8; ++I) Out.push_back(I < R.Name.size() ? uint8_t(R.Name[I]) : 0);
    Put16(Out, R.Width);
    Put16(Out, R.Height);
    const size_t Count = R.Count < 0 ? R.Segments.size() : size_t(R.Count);
    Out.push_back(uint8_t(Count));
    Out.push_back(R.State);
    Out.push_back(R.Key);
    Out.push_back(R.Transparent);
    Put16(Out, R.Format);
    int64_t End = 18 + 4 * int64_t(Count);
    for (size_t I = 0; I < Count; ++I) {
        if (I < R.Segments.size()) End += 3 + int64_t(R.Segments[I].Payload.size());
        Put32(Out, uint32_t(I < R.Ends.size() ? R.Ends[I] : End));
    }
    for (const TSeg& S : R.Segments) {
        Out.push_back(S.Escape1);
        Out.push_back(S.Escape2);
        Out.push_back(S.Flags);
        Out.insert(Out.end(), S.Payload.begin(), S.Payload.end());
    }
    return Out;
}

// Colour table entry i: blue 255 - i, green i, red i ^ 0x55.
inline std::array<uint8_t, 1024> TestColourTable() {
    std::array<uint8_t, 1024> T{};
    for (int I = 0; I < 256; ++I) {
        T[4 * I] = uint8_t(255 - I);
        T[4 * I + 1] = uint8_t(I);
        T[4 * I + 2] = uint8_t(I ^ 0x55);
    }
    return T;
}

inline TBytes FileBytes(const std::vector<TBytes>& Records) {
    TBytes Out{0x41, 0x43, 8, 0, 2, 0};
    auto Table = TestColourTable();
    Out.insert(Out.end(), Table.begin(), Table.end());
    for (const TBytes& R : Records) Out.insert(Out.end(), R.begin(), R.end());
    return Out;
}

// Pixel (X, Y) of the test pictures, top-down.
inline uint8_t PatternPixel(int X, int Y, int Seed = 0) { return uint8_t(X * 3 + Y * 7 + Seed * 11 + 1); }

inline TBytes Pattern(uint16_t Width, uint16_t Height, int Seed = 0) {
    TBytes P(size_t(Width) * Height);
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X) P[size_t(Y) * Width + X] = PatternPixel(X, Y, Seed);
    return P;
}

// The stored rows of segment Index of a top-down picture: bottom-up, padded.
inline TBytes StoredRows(uint16_t Width, uint16_t Height, const TBytes& Pixels, uint32_t Index) {
    const uint32_t Stride = TAC8Image::RowStride(Width);
    const uint32_t L = TAC8ImageSegment::SegmentLines(Width, Height, 0);
    const uint32_t N = TAC8ImageSegment::SegmentLines(Width, Height, Index);
    TBytes Out(size_t(Stride) * N, 0);
    for (uint32_t R = 0; R < N; ++R) {
        const uint32_t Y = Height - 1 - (Index * L + R);
        std::copy_n(Pixels.begin() + size_t(Y) * Width, Width, Out.begin() + size_t(R) * Stride);
    }
    return Out;
}

// A record of storage state 2 holding Pixels.
inline TRec PlainRecord(const std::string& Name, uint16_t Width, uint16_t Height, const TBytes& Pixels) {
    TRec R;
    R.Name = Name;
    R.Width = Width;
    R.Height = Height;
    R.State = 2;
    const uint32_t Count = TAC8ImageSegment::SegmentCount(Width, Height);
    for (uint32_t I = 0; I < Count; ++I) R.Segments.push_back({StoredRows(Width, Height, Pixels, I), 0});
    return R;
}

// A file of its own in the temporary folder, removed at the end.
class TTempFile {
public:
    explicit TTempFile(const TBytes& Bytes) {
        static int Counter = 0;
        FPath = (std::filesystem::temp_directory_path() /
                 ("ac8test_" + std::to_string(::getpid()) + "_" + std::to_string(++Counter) + ".ac8"))
                    .string();
        FILE* F = std::fopen(FPath.c_str(), "wb");
        if (F) {
            if (!Bytes.empty()) std::fwrite(Bytes.data(), 1, Bytes.size(), F);
            std::fclose(F);
        }
    }
    ~TTempFile() {
        std::error_code Ignored;
        std::filesystem::remove(FPath, Ignored);
    }
    const std::string& Path() const { return FPath; }

private:
    std::string FPath;
};

// A record loaded and decoded from memory.
struct TLoaded {
    std::unique_ptr<TAC8MemoryStream> Stream;
    std::unique_ptr<TAC8Image> Image;
};

inline TLoaded Load(const TRec& R) {
    TLoaded L;
    L.Stream = std::make_unique<TAC8MemoryStream>(RecordBytes(R));
    L.Image = std::make_unique<TAC8Image>();
    L.Image->LoadFromStream(*L.Stream);
    return L;
}

// The stored row R of segment Index, Width bytes.
inline TBytes SegmentRow(TAC8Image& Image, uint32_t Index, uint32_t R) {
    const uint32_t Stride = TAC8Image::RowStride(Image.Width());
    const uint8_t* Base = Image.FSegments[Index]->Lock();
    TBytes Row(Base + size_t(R) * Stride, Base + size_t(R) * Stride + Image.Width());
    Image.FSegments[Index]->Unlock();
    return Row;
}

// Every pixel of a surface, top-down.
inline TBytes SurfacePixels(TAC8ImageData& Surface) {
    TBytes P;
    for (int Y = 0; Y < Surface.Height(); ++Y)
        for (int X = 0; X < Surface.Width(); ++X) P.push_back(Surface.GetPixel({X, Y}));
    return P;
}

// A blank image with its surface.
struct TSurface {
    std::unique_ptr<TAC8Image> Image = std::make_unique<TAC8Image>();
    std::unique_ptr<TAC8ImageData> Data;

    TSurface(uint16_t Width, uint16_t Height) {
        Image->Build("", Width, Height);
        Data = Image->CreateImageData(&AC8BitmapInfo);
    }
    ~TSurface() {
        if (Data) Image->FreeImageData(std::move(Data));
    }
    TAC8ImageData& operator*() { return *Data; }
    TAC8ImageData* operator->() { return Data.get(); }
    void Fill(int Seed = 0) {
        for (int Y = 0; Y < Data->Height(); ++Y)
            for (int X = 0; X < Data->Width(); ++X) *Data->StartLine(X, Y) = PatternPixel(X, Y, Seed);
    }
};

// Restores the memory fault settings at the end of a test.
struct TFaultGuard {
    ~TFaultGuard() { MemoryFaults() = TMemoryFaults{}; }
};

template <typename F>
std::string ErrorOf(F&& Call) {
    try {
        Call();
    } catch (const Exception& E) {
        return E.Message();
    }
    return "";
}

}  // namespace ac8test
