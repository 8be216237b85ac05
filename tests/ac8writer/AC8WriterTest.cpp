// The writer on its own: file layout, the segmentation rule, refused images,
// the forms each coding chooses (read back by the strict trace) and the
// library-file reader used by ac8tool.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <numeric>
#include <stdexcept>

#include "AC8Image.h"
#include "AC8Pictures.h"
#include "AC8Trace.h"
#include "AC8Writer.h"

namespace {

// Lists the codings the round-trip test tries, one entry for each case that CodingName handles.
const TAC8Coding AllCodings[] = {
    TAC8Coding::Best,     TAC8Coding::Plain,       TAC8Coding::UncodedSegments,
    TAC8Coding::Raw,      TAC8Coding::Fill,        TAC8Coding::CopyBelow,
    TAC8Coding::Runs,     TAC8Coding::RunsXor,     TAC8Coding::NoLineCodes,
    TAC8Coding::SegmentRuns,
};

// Gives each coding a readable name for the SCOPED_TRACE labels. It returns "?" only for a value
// outside the listed enumerators.
const char* CodingName(TAC8Coding Coding) {
    switch (Coding) {
        case TAC8Coding::Best: return "Best";
        case TAC8Coding::Plain: return "Plain";
        case TAC8Coding::UncodedSegments: return "UncodedSegments";
        case TAC8Coding::Raw: return "Raw";
        case TAC8Coding::Fill: return "Fill";
        case TAC8Coding::CopyBelow: return "CopyBelow";
        case TAC8Coding::Runs: return "Runs";
        case TAC8Coding::RunsXor: return "RunsXor";
        case TAC8Coding::NoLineCodes: return "NoLineCodes";
        case TAC8Coding::SegmentRuns: return "SegmentRuns";
    }
    return "?";
}

// Builds a source image without checking that the pixel count matches Width x Height. The refusal
// cases need this to hand the writer a 4x4 image with 15 or 17 pixels.
TAC8SourceImage Image(uint16_t Width, uint16_t Height, std::vector<uint8_t> Pixels, std::string Name = "img") {
    TAC8SourceImage I;
    I.Name = std::move(Name);
    I.Width = Width;
    I.Height = Height;
    I.Pixels = std::move(Pixels);
    return I;
}

// Writes a one-image library with the default colour table, passing the coding as a one-element
// list.
std::vector<uint8_t> Encode(const TAC8SourceImage& I, TAC8Coding Coding = TAC8Coding::Best) {
    return EncodeAC8Library(MakeColourTable(), {I}, {Coding});
}

// Finds the segment's payload in the file. It adds the record's offset and the segment's offset,
// then skips the 3-byte segment header; the first two bytes of that header are the escape bytes
// the layout test compares. Segments.at() throws on a bad segment index, but the payload end is
// not checked against the file size.
std::vector<uint8_t> Payload(const std::vector<uint8_t>& File, const TAC8RecordInfo& R, size_t Segment) {
    const TAC8SegmentInfo& S = R.Segments.at(Segment);
    const auto Begin = File.begin() + R.Offset + S.Offset + 3;
    return {Begin, Begin + S.PayloadSize};
}

// Reads a little-endian number: bytes {0x01, 0x02} give 0x0201, which is 513. Le32 joins two of
// these, with the low half first.
uint16_t Le16(const std::vector<uint8_t>& B, size_t At) { return uint16_t(B[At] | B[At + 1] << 8); }
uint32_t Le32(const std::vector<uint8_t>& B, size_t At) {
    return uint32_t(Le16(B, At)) | uint32_t(Le16(B, At + 2)) << 16;
}

}  // namespace

// Checks the byte layout field by field. It covers an 8-byte name cut off at 8 characters, a
// transparent key stored even when the flag is off, and one image large enough to need two
// segments.
TEST(AC8Writer, WritesHeaderColourTableAndRecords) {
    TAC8ColourTable Colours = MakeColourTable(5);
    TAC8SourceImage First = MakePicture(TPictureKind::Map, 5, 3);
    First.Name = "LongerThanEight";
    First.TransparentColour = 200;
    First.Transparent = true;
    TAC8SourceImage Second = MakePicture(TPictureKind::Noise, 257, 255);
    Second.Name = "n";
    Second.TransparentColour = 7;
    const std::vector<uint8_t> File = EncodeAC8Library(Colours, {First, Second}, {TAC8Coding::Plain});

    // The file starts with the bytes 'A', 'C', 8 and 0, then the record count as a little-endian
    // 16-bit number, which is 2 here.
    EXPECT_EQ(std::vector<uint8_t>(File.begin(), File.begin() + 6), (std::vector<uint8_t>{'A', 'C', 8, 0, 2, 0}));
    for (int I = 0; I < 256; ++I) {
        SCOPED_TRACE(I);
        const size_t At = 6 + 4 * size_t(I);
        EXPECT_EQ(File[At], Colours[I].Blue);
        EXPECT_EQ(File[At + 1], Colours[I].Green);
        EXPECT_EQ(File[At + 2], Colours[I].Red);
        EXPECT_EQ(File[At + 3], 0);
    }

    struct TExpect {
        std::string Name;
        uint16_t Width, Height;
        uint8_t Segments, Key, Flag;
    };
    // "LongerThanEight" keeps only its first 8 bytes. The second image has key 7 but flag 0,
    // because Transparent was never set.
    const TExpect Expected[] = {{"LongerTh", 5, 3, 1, 200, 1}, {"n", 257, 255, 2, 7, 0}};
    // The first record starts right after the 1030 bytes of header and colour table.
    size_t At = 1030;
    for (const TExpect& E : Expected) {
        SCOPED_TRACE(E.Name);
        // Makes sure the 18 fixed header bytes can be read before the test touches them.
        ASSERT_LT(At + 18, File.size());
        std::string Name(File.begin() + At, File.begin() + At + 8);
        // Comparing through c_str() ends the name at its first zero byte, so the padded name "n"
        // compares as "n".
        EXPECT_EQ(Name.c_str(), E.Name);
        EXPECT_EQ(Le16(File, At + 8), E.Width);
        EXPECT_EQ(Le16(File, At + 10), E.Height);
        EXPECT_EQ(File[At + 12], E.Segments);
        EXPECT_EQ(File[At + 13], 2);  // plain
        EXPECT_EQ(File[At + 14], E.Key);
        EXPECT_EQ(File[At + 15], E.Flag);
        EXPECT_EQ(Le16(File, At + 16), 3);
        // Plain segments are the stored rows: 3 header bytes and Stride x rows.
        uint32_t Previous = 18 + 4 * E.Segments;
        // The end table after the 18 header bytes holds one 32-bit offset per segment, measured
        // from the record start. So the first segment begins at 18 + 4 x Segments, which is 22 for
        // one segment.
        const std::vector<uint32_t> Rows = AC8SegmentRows(E.Width, E.Height);
        for (uint8_t S = 0; S < E.Segments; ++S) {
            // Each end offset is the next segment's start, so the difference from the previous end
            // is one segment's size. For 257x255 that is 3 + RowStride(257) x 128 for the first
            // segment and x 127 for the second.
            const uint32_t End = Le32(File, At + 18 + 4 * S);
            EXPECT_EQ(End - Previous, 3 + TAC8Image::RowStride(E.Width) * Rows[S]);
            EXPECT_NE(File[At + Previous], File[At + Previous + 1]) << "escape bytes must differ";
            Previous = End;
        }
        // After the last segment, Previous equals the record's length, so At moves on to the next
        // record.
        At += Previous;
    }
    // No bytes may follow the last record.
    EXPECT_EQ(At, File.size());
}

// The first segments all get the same number of rows and the last one takes what is left. For
// example, 1200x900 makes 16 x 53 = 848 rows plus a last segment of 52, which adds up to 900.
TEST(AC8Writer, CutsImagesIntoSegmentsByTheSharedRule) {
    struct TCase {
        uint16_t Width, Height;
        uint32_t Count, Rows, LastRows;
    };
    const TCase Cases[] = {
        {1, 1, 1, 1, 1},         {400, 300, 2, 150, 150},  {640, 480, 5, 96, 96},
        {1200, 900, 17, 53, 52}, {255, 255, 1, 255, 255},  {257, 255, 2, 128, 127},
        {4, 16321, 2, 8161, 8160}, {65280, 2, 2, 1, 1},    {3, 7, 1, 7, 7},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(std::to_string(C.Width) + "x" + std::to_string(C.Height));
        const std::vector<uint32_t> Rows = AC8SegmentRows(C.Width, C.Height);
        ASSERT_EQ(Rows.size(), C.Count);
        // With a single segment, the first and last segments are the same one, so the front is
        // checked against LastRows.
        EXPECT_EQ(Rows.front(), C.Count == 1 ? C.LastRows : C.Rows);
        EXPECT_EQ(Rows.back(), C.LastRows);
        EXPECT_EQ(std::accumulate(Rows.begin(), Rows.end(), 0u), C.Height);
        // No segment's stored rows may take more than 65280 bytes.
        for (uint32_t R : Rows) EXPECT_LE(R * TAC8Image::RowStride(C.Width), 65280u);
    }
}

// Covers one row wider than the 65280-byte limit, and a 65280x256 image that needs one segment per
// row, which makes 256 segments.
TEST(AC8Writer, RefusesImpossibleImages) {
    struct TCase {
        const char* What;
        TAC8SourceImage Image;
    };
    const TCase Cases[] = {
        {"width 0", Image(0, 5, {})},
        {"height 0", Image(5, 0, {})},
        {"too few pixels", Image(4, 4, std::vector<uint8_t>(15))},
        {"too many pixels", Image(4, 4, std::vector<uint8_t>(17))},
        {"row wider than a segment", Image(65281, 1, std::vector<uint8_t>(65281))},
        {"more than 255 segments", Image(65280, 256, std::vector<uint8_t>(size_t(65280) * 256))},
        {"last segment taller than the others", Image(173, 65137, std::vector<uint8_t>(size_t(173) * 65137))},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.What);
        try {
            // Reaching the next line means the writer accepted the image. An exception other than
            // invalid_argument escapes the catch and fails the test.
            Encode(C.Image);
            ADD_FAILURE() << "written";
        } catch (const std::invalid_argument& E) {
            // A size the image library cannot hold is refused with the
            // library's own reason.
            if (const char* Refusal = AC8SegmentationRefusal(C.Image.Width, C.Image.Height)) {
                // The library's refusal text only applies where AC8SegmentationRefusal gives one.
                // For other cases, such as a wrong pixel count, only the exception type is
                // checked.
                EXPECT_NE(std::string(E.what()).find(Refusal), std::string::npos) << E.what();
            }
        }
    }
    // A valid image after a refused one in the same call changes nothing.
    EXPECT_THROW(EncodeAC8Library(MakeColourTable(), {Image(1, 1, {3}), Image(0, 1, {})}), std::invalid_argument);
}

// Small pictures whose smallest coding can be worked out by hand. E1 and E2
// are the two rarest values (ties to the lower value), here 0 and 1.
TEST(AC8Writer, BestCodingPicksTheSmallestForms) {
    // Pixels are stored top row first. The expected payloads begin with the bottom row, so the
    // writer codes each row against the row beneath it.
    std::vector<uint8_t> Prefix(16), Counting(256), Xor(24), Triple{9, 9, 9, 4, 5, 6, 7, 8};
    std::iota(Prefix.begin(), Prefix.end(), 10);  // bottom row 10..25
    Prefix.insert(Prefix.begin(), Prefix.begin(), Prefix.end());
    std::copy_n(std::vector<uint8_t>{40, 41, 42, 43}.begin(), 4, Prefix.begin() + 12);  // top row: 12 same, 4 new
    std::iota(Counting.begin(), Counting.end(), 0);
    for (int I = 0; I < 12; ++I) {
        Xor[12 + I] = uint8_t(100 + I);   // bottom row
        Xor[I] = uint8_t((100 + I) ^ 1);  // top row: bottom row exclusive-or 1
    }
    std::vector<uint8_t> PrefixPayload{0};
    for (int I = 10; I < 26; ++I) PrefixPayload.push_back(uint8_t(I));
    PrefixPayload.insert(PrefixPayload.end(), {12, 0, 40, 41, 42, 43});
    std::vector<uint8_t> XorPayload{0};
    for (int I = 100; I < 112; ++I) XorPayload.push_back(uint8_t(I));
    XorPayload.insert(XorPayload.end(), {2, 0, 12, 1});

    struct TCase {
        const char* What;
        TAC8SourceImage Picture;
        uint8_t Flags;
        std::vector<uint8_t> Payload;
    };
    const TCase Cases[] = {
        {"fill, then copy of the whole row", Image(8, 2, std::vector<uint8_t>(16, 5)), 8, {6, 5, 7}},
        {"12 bytes from below, then the rest raw", Image(16, 2, Prefix), 8, PrefixPayload},
        {"exclusive-or with the row below", Image(12, 2, Xor), 8, XorPayload},
        {"a triple inside runs", Image(8, 1, Triple), 8, {1, 1, 9, 4, 5, 6, 7, 8}},
        {"every value once: rows without codes", Image(256, 1, Counting), 9, Counting},
        {"one run across all rows", Image(3, 100, std::vector<uint8_t>(300, 7)), 10, {0, 255, 7, 0, 45, 7}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.What);
        const std::vector<uint8_t> File = Encode(C.Picture);
        const TAC8LibraryInfo Info = ReadAC8LibraryInfo(File);
        ASSERT_EQ(Info.Records.size(), 1u);
        const TAC8SegmentInfo& S = Info.Records[0].Segments[0];
        EXPECT_EQ(S.Escape1, 0);
        EXPECT_EQ(S.Escape2, 1);
        // Flags 8, 9 and 10 are the values the forced-coding checks count for Best, NoLineCodes
        // and SegmentRuns segments.
        EXPECT_EQ(S.Flags, C.Flags);
        // The exact payload bytes pin down each chosen form, so a change in what the writer picks
        // fails here even when the trace still reads back correctly.
        EXPECT_EQ(Payload(File, Info.Records[0], 0), C.Payload);
        // The strict trace must also rebuild the original pixels from the file.
        EXPECT_EQ(TraceAC8Record(File, Info.Records[0]).Pixels, C.Picture.Pixels);
    }
}

// Every coding of every test picture reads back strictly to the same pixels,
// the same input always gives the same bytes, and Best is never larger than
// a forced coding.
TEST(AC8Writer, EveryCodingReadsBackAndBestIsSmallest) {
    // The sizes cover one segment (1x1, 3x7, 255x255) and two segments (257x255, 400x300),
    // according to the segmentation cases.
    const std::pair<uint16_t, uint16_t> Sizes[] = {{1, 1}, {3, 7}, {255, 255}, {257, 255}, {400, 300}};
    const TPictureKind Kinds[] = {TPictureKind::Noise, TPictureKind::Flat, TPictureKind::Stripes, TPictureKind::Map};
    for (auto [W, H] : Sizes)
        for (TPictureKind Kind : Kinds) {
            const TAC8SourceImage Picture = MakePicture(Kind, W, H, W + H);
            const std::vector<uint8_t> Best = Encode(Picture);
            for (TAC8Coding Coding : AllCodings) {
                SCOPED_TRACE(std::string(PictureKindName(Kind)) + " " + std::to_string(W) + "x" +
                             std::to_string(H) + " " + CodingName(Coding));
                const std::vector<uint8_t> File = Encode(Picture, Coding);
                // Encoding the same picture twice must give identical bytes.
                EXPECT_EQ(Encode(Picture, Coding), File);
                EXPECT_LE(Best.size(), File.size());
                TAC8LibraryInfo Info;
                ASSERT_NO_THROW(Info = ReadAC8LibraryInfo(File));
                ASSERT_EQ(Info.Records.size(), 1u);
                // The state byte at record offset 13 is 2 only for Plain and 1 for every other
                // coding.
                EXPECT_EQ(Info.Records[0].State, Coding == TAC8Coding::Plain ? 2 : 1);
                // Catching the exception records the failure but lets the loop go on with the
                // remaining codings.
                try {
                    EXPECT_EQ(TraceAC8Record(File, Info.Records[0]).Pixels, Picture.Pixels);
                } catch (const std::exception& E) {
                    ADD_FAILURE() << E.what();
                }
            }
        }
}

TEST(AC8Writer, ForcedCodingsUseTheirForm) {
    // Rows equal to the row below except the last three pixels.
    TAC8SourceImage AlmostRepeated = MakePicture(TPictureKind::Noise, 64, 40, 3);
    // The last stored row, starting at index 40 x 64 - 64 = 2496, is the bottom row. Its first 61
    // pixels are copied into rows 0..38, so every row above the bottom shares that prefix and
    // keeps only its own last three noise pixels.
    for (size_t Y = 1; Y < 40; ++Y)
        std::copy_n(AlmostRepeated.Pixels.begin() + 40 * 64 - 64, 61, AlmostRepeated.Pixels.begin() + (Y - 1) * 64);
    const TAC8SourceImage Map = MakePicture(TPictureKind::Map, 257, 255);  // two segments
    const TAC8SourceImage Flat = MakePicture(TPictureKind::Flat, 64, 40);
    const TAC8SourceImage Stripes = MakePicture(TPictureKind::Stripes, 64, 40);
    // With 40 rows there are 10 groups of four, and 3 rows in each group repeat the row below: 40
    // - 10 = 30.
    const uint32_t RepeatedStripeRows = 40 - 40 / 4;  // rows 4k+1..4k+3 from the bottom repeat the one below

    using TCheck = std::function<void(const TAC8Trace&, const TAC8RecordInfo&)>;
    struct TCase {
        TAC8Coding Coding;
        // The case holds a reference to the local pictures above, which live longer than Cases.
        const TAC8SourceImage& Picture;
        TCheck Check;
    };
    const TCase Cases[] = {
        {TAC8Coding::Raw, Map,
         [](const TAC8Trace& T, const TAC8RecordInfo& R) { EXPECT_EQ(T.LineCodes[0], R.Height); }},
        {TAC8Coding::Fill, Flat,
         [](const TAC8Trace& T, const TAC8RecordInfo& R) { EXPECT_EQ(T.LineCodes[6], R.Height); }},
        {TAC8Coding::CopyBelow, Stripes,
         [&](const TAC8Trace& T, const TAC8RecordInfo&) { EXPECT_EQ(T.LineCodes[7], RepeatedStripeRows); }},
        {TAC8Coding::CopyBelow, AlmostRepeated,
         [](const TAC8Trace& T, const TAC8RecordInfo& R) { EXPECT_EQ(T.LineCodes[61], R.Height - 1u); }},
        {TAC8Coding::Runs, Map,
         [](const TAC8Trace& T, const TAC8RecordInfo& R) {
             EXPECT_EQ(T.LineCodes[1], R.Height);
             EXPECT_GT(T.RunRepeats, 0u);
             EXPECT_GT(T.RunCopies, 0u);
         }},
        {TAC8Coding::RunsXor, Map,
         [](const TAC8Trace& T, const TAC8RecordInfo& R) {
             // The bottom row of each segment has no row below it inside that segment, so 255 - 2
             // = 253 rows use the exclusive-or form.
             EXPECT_EQ(T.LineCodes[2], R.Height - R.SegmentCount);
         }},
        {TAC8Coding::NoLineCodes, Map,
         [](const TAC8Trace& T, const TAC8RecordInfo& R) { EXPECT_EQ(T.SegmentFlags[9], R.SegmentCount); }},
        {TAC8Coding::SegmentRuns, Map,
         [](const TAC8Trace& T, const TAC8RecordInfo& R) { EXPECT_EQ(T.SegmentFlags[10], R.SegmentCount); }},
        {TAC8Coding::UncodedSegments, Map,
         [](const TAC8Trace& T, const TAC8RecordInfo& R) {
             EXPECT_EQ(T.SegmentFlags[0], R.SegmentCount);
             EXPECT_EQ(R.State, 1);
         }},
        {TAC8Coding::Plain, Map, [](const TAC8Trace&, const TAC8RecordInfo& R) { EXPECT_EQ(R.State, 2); }},
        {TAC8Coding::Best, Map,
         [](const TAC8Trace& T, const TAC8RecordInfo& R) {
             // On the two-segment map, Best chooses the line-coded form (flag 8) for both
             // segments.
             EXPECT_EQ(T.SegmentFlags[8], R.SegmentCount);
             EXPECT_EQ(T.LineCodes[0], 0u) << "no raw row in a map";
         }},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(CodingName(C.Coding));
        const std::vector<uint8_t> File = Encode(C.Picture, C.Coding);
        // Records.at(0) throws if the reader finds no record.
        const TAC8RecordInfo R = ReadAC8LibraryInfo(File).Records.at(0);
        const TAC8Trace T = TraceAC8Record(File, R);
        EXPECT_EQ(T.Pixels, C.Picture.Pixels);
        C.Check(T, R);
    }
}

// 16320 rows is the tallest width-4 image that stays in one segment, because 16321 splits in two
// in the segmentation cases. Forced Raw therefore has to give up its form rather than add a second
// segment.
TEST(AC8Writer, ForcedFormFallsBackWhenThePayloadWouldNotFit) {
    // Raw rows with a code byte each would need 16,320 x 5 bytes in one
    // segment; the writer must keep the payload under 65,536 bytes.
    const TAC8SourceImage Noise = MakePicture(TPictureKind::Noise, 4, 16320);
    const std::vector<uint8_t> File = Encode(Noise, TAC8Coding::Raw);
    const TAC8RecordInfo R = ReadAC8LibraryInfo(File).Records.at(0);
    ASSERT_EQ(R.SegmentCount, 1);
    // The payload size must fit in 16 bits even though the forced form would need 81,600 bytes.
    EXPECT_LE(R.Segments[0].PayloadSize, 65535u);
    EXPECT_EQ(TraceAC8Record(File, R).Pixels, Noise.Pixels);
}

TEST(AC8Writer, WritesFilesAndReportsFailure) {
    // The process id keeps runs going on at the same time from sharing a directory.
    const auto Dir = std::filesystem::temp_directory_path() / ("ac8writer_" + std::to_string(::getpid()));
    std::filesystem::create_directories(Dir);
    const TAC8SourceImage Picture = MakePicture(TPictureKind::Stripes, 30, 20);
    const std::string Path = (Dir / "out.ac8").string();
    WriteAC8Library(Path, MakeColourTable(), {Picture});
    std::ifstream In(Path, std::ios::binary);
    // Reads the whole file back as bytes so it can be compared with the in-memory encoding.
    const std::vector<uint8_t> Written{std::istreambuf_iterator<char>(In), {}};
    EXPECT_EQ(Written, Encode(Picture));
    // The writer does not create the missing folder, so the open fails and is reported as
    // runtime_error.
    EXPECT_THROW(WriteAC8Library((Dir / "missing" / "x.ac8").string(), MakeColourTable(), {Picture}),
                 std::runtime_error);
    std::filesystem::remove_all(Dir);
}

TEST(AC8Writer, LibraryInfoRejectsBrokenFiles) {
    TAC8SourceImage A = MakePicture(TPictureKind::Map, 400, 300);
    A.Name = "alpha";
    A.TransparentColour = 9;
    A.Transparent = true;
    // The 400x300 image needs two segments, which gives the end table at Rec + 18 a second entry
    // at Rec + 22 for the corruption cases.
    const std::vector<uint8_t> Good = EncodeAC8Library(MakeColourTable(2), {A, Image(2, 2, {1, 2, 3, 4}, "beta")});
    const TAC8LibraryInfo Info = ReadAC8LibraryInfo(Good);
    EXPECT_EQ(Info.Colours, MakeColourTable(2));
    ASSERT_EQ(Info.Records.size(), 2u);
    EXPECT_EQ(Info.Records[0].Name, "alpha");
    EXPECT_EQ(Info.Records[0].SegmentCount, 2);
    EXPECT_EQ(Info.Records[0].TransparentColour, 9);
    EXPECT_TRUE(Info.Records[0].Transparent);
    EXPECT_EQ(Info.Records[1].Name, "beta");
    // Records sit back to back after the colour table, with no gap and nothing after the last one.
    EXPECT_EQ(Info.Records[1].Offset, 1030 + Info.Records[0].Size);
    EXPECT_EQ(Info.Records[1].Offset + Info.Records[1].Size, Good.size());

    // Offsets from Rec follow the layout checked in the first test: +8 width, +12 segment count,
    // +13 state, +16 the record's format word (3), and +22 the second segment's end. Setting that
    // end to zero puts it before the first segment's end.
    const size_t Rec = 1030;
    struct TCase {
        const char* What;
        std::function<void(std::vector<uint8_t>&)> Break;
    };
    const TCase Cases[] = {
        {"shorter than the colour table", [](auto& B) { B.resize(1029); }},
        {"format 9", [](auto& B) { B[2] = 9; }},
        {"header number 3", [](auto& B) { B[4] = 3; }},
        {"state 3", [&](auto& B) { B[Rec + 13] = 3; }},
        {"record format 2", [&](auto& B) { B[Rec + 16] = 2; }},
        {"segment count 3 for 400x300", [&](auto& B) { B[Rec + 12] = 3; }},
        {"width 0", [&](auto& B) { B[Rec + 8] = B[Rec + 9] = 0; }},
        {"cut inside a segment", [](auto& B) { B.resize(B.size() - 1); }},
        {"a few stray bytes after the last record", [](auto& B) { B.insert(B.end(), {1, 2, 3}); }},
        {"end table going backwards", [&](auto& B) { B[Rec + 22] = B[Rec + 23] = B[Rec + 24] = B[Rec + 25] = 0; }},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.What);
        // Each case breaks a fresh copy, so every corruption is tested on its own against an
        // otherwise good file.
        std::vector<uint8_t> Bytes = Good;
        C.Break(Bytes);
        // The reader reports every broken file as runtime_error, while the writer refuses bad
        // images with invalid_argument.
        EXPECT_THROW(ReadAC8LibraryInfo(Bytes), std::runtime_error);
    }
    // A file of header and colour table only is a valid, empty library.
    EXPECT_TRUE(ReadAC8LibraryInfo(std::vector<uint8_t>(Good.begin(), Good.begin() + 1030)).Records.empty());
}
