#pragma once
// Writes image library files: the AC8 layout (header, colour table, image
// records with their segment tables) and the segment coding the program's
// decoder reads. Used by the tests to build fixtures, by ac8tool and by the
// builder of the shipped data.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct TAC8Colour {
    uint8_t Red = 0;
    uint8_t Green = 0;
    uint8_t Blue = 0;
    friend bool operator==(const TAC8Colour&, const TAC8Colour&) = default;
};
using TAC8ColourTable = std::array<TAC8Colour, 256>;

// One picture to write: Width x Height colour indices, top row first, no
// padding.
struct TAC8SourceImage {
    std::string Name;  // at most 8 characters are stored
    uint16_t Width = 0;
    uint16_t Height = 0;
    std::vector<uint8_t> Pixels;
    uint8_t TransparentColour = 0;
    bool Transparent = false;
};

// How rows are coded. Best picks, for every row, the smallest coding the
// decoder accepts, and per segment whole-segment runs or rows without line
// codes where those come out smaller. The others force one form everywhere
// (for tests of the decoder): rows that the forced form cannot code (the
// first row of a segment for the copies and the exclusive-or) fall back to
// the smallest legal coding, and a segment whose forced payload would not fit
// 65,535 bytes is written in the Best coding instead.
enum class TAC8Coding {
    Best,
    Plain,          // storage state 2: rows stored as they are
    UncodedSegments,// state 1, but no segment flagged as coded
    Raw,            // line code 0
    Fill,           // line code 6 where a row is one value
    CopyBelow,      // line code 7 / 8..255 where the row repeats the one below
    Runs,           // line code 1 with run items
    RunsXor,        // line code 2
    NoLineCodes,    // segment flag 1
    SegmentRuns,    // segment flag 2
};

struct TAC8WriteOptions {
    TAC8Coding Coding = TAC8Coding::Best;
};

// The whole file as bytes. Raises std::invalid_argument for an image whose
// size is 0, whose pixel count does not match, or that needs more than 255
// segments, and for the sizes AC8SegmentRows refuses. The same input always
// gives the same bytes.
std::vector<uint8_t> EncodeAC8Library(const TAC8ColourTable& Colours, const std::vector<TAC8SourceImage>& Images,
                                      const TAC8WriteOptions& Options = {});

// Writes EncodeAC8Library's bytes to Path; raises std::runtime_error when the
// file cannot be written.
void WriteAC8Library(const std::string& Path, const TAC8ColourTable& Colours,
                     const std::vector<TAC8SourceImage>& Images, const TAC8WriteOptions& Options = {});

// ---------------------------------------------------------------------------
// Layout helpers shared by the writer, ac8tool and the tests.

// Rows of each segment, bottom segment first, by the image library's own
// segmentation rule. Raises std::invalid_argument with the rule's reason for
// the sizes it refuses (AC8SegmentationRefusal). Bytes per stored row are
// TAC8Image::RowStride.
std::vector<uint32_t> AC8SegmentRows(uint16_t Width, uint16_t Height);

// What a library file holds, read from its bytes without decoding anything:
// for listing files and for checking what the writer produced.
struct TAC8SegmentInfo {
    uint32_t Offset = 0;  // of the segment's first byte, from the record's start
    uint32_t PayloadSize = 0;
    uint8_t Escape1 = 0;
    uint8_t Escape2 = 0;
    uint8_t Flags = 0;
};

struct TAC8RecordInfo {
    uint32_t Offset = 0;  // of the record in the file
    uint32_t Size = 0;    // of the whole record
    std::string Name;
    uint16_t Width = 0;
    uint16_t Height = 0;
    uint8_t SegmentCount = 0;
    uint8_t State = 0;
    uint8_t TransparentColour = 0;
    bool Transparent = false;
    std::vector<TAC8SegmentInfo> Segments;
    uint32_t PayloadBytes() const;
};

struct TAC8LibraryInfo {
    TAC8ColourTable Colours{};
    std::vector<TAC8RecordInfo> Records;
};

// Raises std::runtime_error with a one-line reason when the bytes are not a
// well-formed library file (header, record headers, segment count against the
// size, end table inside the record and the file).
TAC8LibraryInfo ReadAC8LibraryInfo(const std::vector<uint8_t>& Bytes);
