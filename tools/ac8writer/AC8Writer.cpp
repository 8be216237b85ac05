// The library file: header, colour table and image records.
#include "AC8Writer.h"

#include <fstream>
#include <stdexcept>

#include "AC8Image.h"
#include "AC8SegmentCoder.h"

namespace {

constexpr uint32_t HeaderSize = 6;
// Records start after the 6-byte header and 256 four-byte colour entries, so at offset 1030.
constexpr uint32_t FirstRecord = HeaderSize + 1024;
// Name 8, width 2, height 2, count, state, transparent colour and flag 1 each, format 2.
constexpr uint32_t RecordHeaderSize = 18;
constexpr uint16_t RecordFormat = 3;

// Low byte first, as the reader's Get16 expects.
void Put16(std::vector<uint8_t>& Out, uint16_t V) {
    Out.push_back(uint8_t(V));
    Out.push_back(uint8_t(V >> 8));
}

// Overwrites bytes already present: Out must hold At + 4 bytes, which the zero-filled segment
// table gives.
void Put32At(std::vector<uint8_t>& Out, size_t At, uint32_t V) {
    for (int I = 0; I < 4; ++I) Out[At + I] = uint8_t(V >> (8 * I));
}

// Little-endian; callers check that the bytes are there.
uint16_t Get16(const std::vector<uint8_t>& In, size_t At) { return uint16_t(In[At] | In[At + 1] << 8); }

uint32_t Get32(const std::vector<uint8_t>& In, size_t At) {
    return uint32_t(In[At]) | uint32_t(In[At + 1]) << 8 | uint32_t(In[At + 2]) << 16 | uint32_t(In[At + 3]) << 24;
}

std::string Describe(const TAC8SourceImage& Image) {
    return "image \"" + Image.Name + "\" (" + std::to_string(Image.Width) + "x" + std::to_string(Image.Height) + ")";
}

// Checks the image, writes the header, reserves the end table, then codes segments bottom first,
// patching each table entry once that segment is written.
void AppendRecord(std::vector<uint8_t>& Out, const TAC8SourceImage& Image, TAC8Coding Coding) {
    if (Image.Width == 0 || Image.Height == 0) throw std::invalid_argument(Describe(Image) + ": size is 0");
    if (Image.Pixels.size() != size_t(Image.Width) * Image.Height)
        throw std::invalid_argument(Describe(Image) + ": pixel count " + std::to_string(Image.Pixels.size()) +
                                    " does not match the size");
    std::vector<uint32_t> Rows;
    try {
        Rows = AC8SegmentRows(Image.Width, Image.Height);
    } catch (const std::invalid_argument& E) {
        // Rethrown with the image's description so the error names the image.
        throw std::invalid_argument(Describe(Image) + ": " + E.what());
    }

    const size_t Start = Out.size();
    const uint8_t Count = uint8_t(Rows.size());
    // Names longer than 8 are cut; shorter ones are padded with zero bytes, e.g. "MAP" becomes M,
    // A, P and five zeros.
    for (size_t I = 0; I < 8; ++I) Out.push_back(I < Image.Name.size() ? uint8_t(Image.Name[I]) : 0);
    Put16(Out, Image.Width);
    Put16(Out, Image.Height);
    Out.push_back(Count);
    // Storage state: 2 for Plain, 1 for every other coding; the reader accepts only these two.
    Out.push_back(Coding == TAC8Coding::Plain ? 2 : 1);
    Out.push_back(Image.TransparentColour);
    Out.push_back(Image.Transparent ? 1 : 0);
    Put16(Out, RecordFormat);
    const size_t EndTable = Out.size();
    Out.resize(Out.size() + 4 * size_t(Count));

    // Segment always points at the whole picture; FirstStoredRow moves up by each segment's lines
    // so the next one starts above it.
    TAC8SegmentRows Segment{Image.Pixels.data(), Image.Width, Image.Height, 0, 0};
    for (uint8_t I = 0; I < Count; ++I) {
        Segment.Lines = Rows[I];
        TAC8CodedSegment Coded = CodeAC8Segment(Segment, Coding);
        Out.push_back(Coded.Escape1);
        Out.push_back(Coded.Escape2);
        Out.push_back(Coded.Flags);
        Out.insert(Out.end(), Coded.Payload.begin(), Coded.Payload.end());
        // End offset from the record's start. With 2 segments the table ends at 26; a first
        // payload of 100 bytes gives 26 + 3 + 100 = 129.
        Put32At(Out, EndTable + 4 * size_t(I), uint32_t(Out.size() - Start));
        Segment.FirstStoredRow += Rows[I];
    }
}

}  // namespace

// Asks the refusal rule first, then takes the count and per-segment lines from TAC8ImageSegment,
// so writer and reader cut alike.
std::vector<uint32_t> AC8SegmentRows(uint16_t Width, uint16_t Height) {
    // The library's own rule: the writer cuts exactly as the reader will.
    if (const char* Refusal = AC8SegmentationRefusal(Width, Height)) throw std::invalid_argument(Refusal);
    const uint32_t Count = TAC8ImageSegment::SegmentCount(Width, Height);
    std::vector<uint32_t> Result(Count);
    for (uint32_t I = 0; I < Count; ++I) Result[I] = TAC8ImageSegment::SegmentLines(Width, Height, I);
    return Result;
}

std::vector<uint8_t> EncodeAC8Library(const TAC8ColourTable& Colours, const std::vector<TAC8SourceImage>& Images,
                                      const TAC8WriteOptions& Options) {
    std::vector<uint8_t> Out{'A', 'C', 8, 0};
    Put16(Out, 2);
    // Entries are stored blue, green, red, then a zero byte; TAC8ColourTable always has 256.
    for (const TAC8Colour& C : Colours) Out.insert(Out.end(), {C.Blue, C.Green, C.Red, uint8_t(0)});
    for (const TAC8SourceImage& Image : Images) AppendRecord(Out, Image, Options.Coding);
    return Out;
}

void WriteAC8Library(const std::string& Path, const TAC8ColourTable& Colours,
                     const std::vector<TAC8SourceImage>& Images, const TAC8WriteOptions& Options) {
    // Encoding runs before the file is opened, so an encoding error leaves any existing file
    // untouched.
    const std::vector<uint8_t> Bytes = EncodeAC8Library(Colours, Images, Options);
    std::ofstream File(Path, std::ios::binary | std::ios::trunc);
    if (!File) throw std::runtime_error("cannot create " + Path);
    File.write(reinterpret_cast<const char*>(Bytes.data()), std::streamsize(Bytes.size()));
    File.close();
    // Checked after close so that failures on the final flush are reported too.
    if (!File) throw std::runtime_error("cannot write " + Path);
}

uint32_t TAC8RecordInfo::PayloadBytes() const {
    uint32_t Sum = 0;
    // Payload only; each segment's 3 header bytes are not counted.
    for (const TAC8SegmentInfo& S : Segments) Sum += S.PayloadSize;
    return Sum;
}

TAC8LibraryInfo ReadAC8LibraryInfo(const std::vector<uint8_t>& Bytes) {
    if (Bytes.size() < FirstRecord) throw std::runtime_error("file too short for header and colour table");
    if (Bytes[0] != 'A' || Bytes[1] != 'C' || Bytes[2] != 8 || Get16(Bytes, 4) != 2)
        throw std::runtime_error("not an AC8 library (header invalid)");
    TAC8LibraryInfo Info;
    for (size_t I = 0; I < 256; ++I) {
        const size_t At = HeaderSize + 4 * I;
        // Turns the stored blue, green, red order back into red, green, blue.
        Info.Colours[I] = {Bytes[At + 2], Bytes[At + 1], Bytes[At]};
    }

    size_t Position = FirstRecord;
    while (Position < Bytes.size()) {
        const std::string Where = "record at offset " + std::to_string(Position);
        if (Bytes.size() - Position < RecordHeaderSize) throw std::runtime_error(Where + ": header cut short");
        TAC8RecordInfo R;
        R.Offset = uint32_t(Position);
        // Stops at the first zero byte or at 8 characters.
        for (size_t I = 0; I < 8 && Bytes[Position + I] != 0; ++I) R.Name += char(Bytes[Position + I]);
        R.Width = Get16(Bytes, Position + 8);
        R.Height = Get16(Bytes, Position + 10);
        R.SegmentCount = Bytes[Position + 12];
        R.State = Bytes[Position + 13];
        R.TransparentColour = Bytes[Position + 14];
        R.Transparent = Bytes[Position + 15] != 0;
        const uint16_t Format = Get16(Bytes, Position + 16);
        if (R.Width == 0 || R.Height == 0 || R.SegmentCount == 0 || (R.State != 1 && R.State != 2) ||
            Format != RecordFormat)
            throw std::runtime_error(Where + ": invalid image header");
        std::vector<uint32_t> Rows;
        try {
            Rows = AC8SegmentRows(R.Width, R.Height);
        } catch (const std::invalid_argument& E) {
            throw std::runtime_error(Where + ": " + E.what());
        }
        if (Rows.size() != R.SegmentCount)
            throw std::runtime_error(Where + ": segment count " + std::to_string(R.SegmentCount) + " should be " +
                                     std::to_string(Rows.size()));
        const size_t TableEnd = RecordHeaderSize + 4 * size_t(R.SegmentCount);
        if (Bytes.size() - Position < TableEnd) throw std::runtime_error(Where + ": segment table cut short");
        // Offsets count from the record's start, and the first segment begins right after the end
        // table.
        uint32_t Previous = uint32_t(TableEnd);
        for (uint8_t I = 0; I < R.SegmentCount; ++I) {
            const uint32_t End = Get32(Bytes, Position + RecordHeaderSize + 4 * size_t(I));
            // The first test comes first so the subtraction cannot wrap. Each segment needs its 3
            // header bytes and at most 65,535 payload bytes; e.g. Previous 26 and End 129 give a
            // payload of 100.
            if (End < Previous + 3 || End - Previous - 3 > 65535)
                throw std::runtime_error(Where + ": segment " + std::to_string(I) + " has an invalid size");
            // End is relative to Position, so it is compared against the bytes left from there.
            if (End > Bytes.size() - Position)
                throw std::runtime_error(Where + ": segment " + std::to_string(I) + " runs past the end of the file");
            const size_t At = Position + Previous;
            R.Segments.push_back({Previous, End - Previous - 3, Bytes[At], Bytes[At + 1], Bytes[At + 2]});
            Previous = End;
        }
        R.Size = Previous;
        Info.Records.push_back(std::move(R));
        // Records follow one another directly; the last segment's end is the record's size.
        Position += Previous;
    }
    return Info;
}
