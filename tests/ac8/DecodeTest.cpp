// The decoder: every line code, every run item, whole-segment runs, and the
// three decoding errors.
#include "AC8TestSupport.h"

using namespace ac8test;

namespace {

// A record of one segment whose rows are coded by the given payload.
TRec CodedRecord(uint16_t Width, uint16_t Height, TBytes Payload, uint8_t Flags = SEG_CODED) {
    TRec R;
    R.Width = Width;
    R.Height = Height;
    R.Segments.push_back({std::move(Payload), Flags});
    return R;
}

TBytes Concat(std::initializer_list<TBytes> Parts) {
    TBytes Out;
    for (const TBytes& P : Parts) Out.insert(Out.end(), P.begin(), P.end());
    return Out;
}

// Row 0 as a code-0 row of the given bytes.
TBytes RawRow(const TBytes& Row) { return Concat({{0}, Row}); }

// Bytes that are never an escape.
TBytes Literals(size_t Count, uint8_t Seed) {
    TBytes Out(Count);
    for (size_t I = 0; I < Count; ++I) Out[I] = uint8_t((I * 5 + Seed) % 200);
    return Out;
}

std::string DecodeError(const TRec& R) {
    TLoaded L = Load(R);
    return ErrorOf([&] { L.Image->DecodeAll(); });
}

}  // namespace

// Every code from 0 to 255 in the second stored row of a 256-pixel row over
// a known first row.
TEST(Decode, EveryLineCodeInTheSecondRow) {
    const uint16_t W = 256;
    const TBytes Below = Literals(W, 3);
    for (int Code = 0; Code < 256; ++Code) {
        SCOPED_TRACE("code " + std::to_string(Code));
        const TBytes Items = Literals(W, 77);
        TBytes Second;
        TBytes Expected(W);
        switch (Code) {
            case 0:
                Second = Concat({{0}, Items});
                Expected = Items;
                break;
            case 1:
            case 3:
            case 4:
            case 5:
                Second = Concat({{uint8_t(Code)}, Items});
                Expected = Items;
                break;
            case 2:
                Second = Concat({{2}, Items});
                for (int K = 0; K < W; ++K) Expected[K] = Items[K] ^ Below[K];
                break;
            case 6:
                Second = {6, 0x42};
                Expected.assign(W, 0x42);
                break;
            case 7:
                Second = {7};
                Expected = Below;
                break;
            default: {
                // Code bytes from below, then code 1 and run items for the rest.
                const TBytes Rest = Literals(W - Code, 9);
                Second = Concat({{uint8_t(Code)}, W - Code ? Concat({{1}, Rest}) : TBytes{}});
                std::copy_n(Below.begin(), Code, Expected.begin());
                std::copy(Rest.begin(), Rest.end(), Expected.begin() + Code);
            }
        }
        TLoaded L = Load(CodedRecord(W, 2, Concat({RawRow(Below), Second})));
        ASSERT_NO_THROW(L.Image->DecodeAll());
        EXPECT_EQ(L.Image->State(), 2);
        EXPECT_EQ(SegmentRow(*L.Image, 0, 0), Below);
        EXPECT_EQ(SegmentRow(*L.Image, 0, 1), Expected);
    }
}

TEST(Decode, RunItemsInsideARow) {
    const uint16_t W = 210;
    const TBytes Below = Literals(W, 1);
    struct TCase {
        const char* Name;
        TBytes Items;
        TBytes Produces;  // empty: the rest of Below from the start
    };
    const TBytes Copy3(Below.begin(), Below.begin() + 3);
    const std::vector<TCase> Cases = {
        {"literal", {0x33}, {0x33}},
        {"E2 E1 gives one E2", {E2, E1}, {E2}},
        {"E2 E2 gives two E2", {E2, E2}, {E2, E2}},
        {"E2 5 gives 5 5 5", {E2, 5}, {5, 5, 5}},
        {"E1 0 gives one E1", {E1, 0}, {E1}},
        {"E1 1 gives two E1", {E1, 1}, {E1, E1}},
        {"E1 2 3 copies three from below", {E1, 2, 3}, Copy3},
        {"E1 200 9 gives 200 nines", {E1, 200, 9}, TBytes(200, 9)},
        {"E1 3 E2 gives three E2", {E1, 3, E2}, {E2, E2, E2}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        // The case at the start of the row, literals for the rest.
        const TBytes Rest = Literals(W - C.Produces.size(), 50);
        TLoaded L = Load(CodedRecord(W, 2, Concat({RawRow(Below), {1}, C.Items, Rest})));
        ASSERT_NO_THROW(L.Image->DecodeAll());
        EXPECT_EQ(SegmentRow(*L.Image, 0, 1), Concat({C.Produces, Rest}));
    }
}

TEST(Decode, CopyOfTheWholeRowFromBelowAndXorExample) {
    {
        SCOPED_TRACE("E1 2 0 at the start of a row copies the whole row below");
        const TBytes Below = Literals(12, 4);
        TLoaded L = Load(CodedRecord(12, 2, Concat({RawRow(Below), {1, E1, 2, 0}})));
        ASSERT_NO_THROW(L.Image->DecodeAll());
        EXPECT_EQ(SegmentRow(*L.Image, 0, 1), Below);
    }
    {
        SCOPED_TRACE("code 2: 01 00 00 over 10 20 30 gives 11 20 30");
        TLoaded L = Load(CodedRecord(3, 2, {0, 0x10, 0x20, 0x30, 2, 1, 0, 0}));
        ASSERT_NO_THROW(L.Image->DecodeAll());
        EXPECT_EQ(SegmentRow(*L.Image, 0, 1), (TBytes{0x11, 0x20, 0x30}));
    }
    {
        // The exclusive-or covers the whole row from its first byte, also the
        // bytes an earlier item of the same row copied from below: those
        // come out 0.
        SCOPED_TRACE("code 2 after a copy-count item in the same row");
        const uint16_t W = 16;
        const TBytes Below = Literals(W, 4);
        const TBytes Items = Literals(W - 8, 30);
        TLoaded L = Load(CodedRecord(W, 2, Concat({RawRow(Below), {8, 2}, Items})));
        ASSERT_NO_THROW(L.Image->DecodeAll());
        TBytes Expected(W, 0);
        for (int K = 8; K < W; ++K) Expected[K] = Items[K - 8] ^ Below[K];
        EXPECT_EQ(SegmentRow(*L.Image, 0, 1), Expected);
    }
}

TEST(Decode, WidthOneRowsArePaddedWithZeros) {
    TLoaded L = Load(CodedRecord(1, 3, {0, 9, 6, 8, 7}));
    ASSERT_NO_THROW(L.Image->DecodeAll());
    const uint8_t* Rows = L.Image->FSegments[0]->Lock();
    EXPECT_EQ(TBytes(Rows, Rows + 12), (TBytes{9, 0, 0, 0, 8, 0, 0, 0, 8, 0, 0, 0}));
}

// Segments with escapes that are equal: E2 is looked at first, so the pair
// is one E, E followed by anything else three of it, and no E1 form exists.
TEST(Decode, EqualEscapesDecodeOneWay) {
    const uint8_t E = 0x80;
    struct TCase {
        TBytes Items;
        TBytes Row;
    };
    const std::vector<TCase> Cases = {
        {{E, E, 1, 2, 3, 4}, {E, 1, 2, 3, 4}},
        {{E, 5, 1, 2}, {5, 5, 5, 1, 2}},
        {{E, 0, 1, 2}, {0, 0, 0, 1, 2}},  // E then 0 is not "one E1" here
    };
    for (const TCase& C : Cases) {
        TRec R = CodedRecord(5, 1, Concat({{1}, C.Items}));
        R.Segments[0].Escape1 = R.Segments[0].Escape2 = E;
        TLoaded L = Load(R);
        ASSERT_NO_THROW(L.Image->DecodeAll());
        EXPECT_EQ(SegmentRow(*L.Image, 0, 0), C.Row);
    }
}

TEST(Decode, RowsWithoutLineCodes) {
    TLoaded L = Load(CodedRecord(3, 2, {1, 2, 3, 4, 5, 6}, SEG_CODED | SEG_NO_LINE_CODES));
    ASSERT_NO_THROW(L.Image->DecodeAll());
    EXPECT_EQ(SegmentRow(*L.Image, 0, 0), (TBytes{1, 2, 3}));
    EXPECT_EQ(SegmentRow(*L.Image, 0, 1), (TBytes{4, 5, 6}));
}

// Whole-segment runs continue from one row into the next; padding bytes are
// not part of any run.
TEST(Decode, WholeSegmentRuns) {
    struct TCase {
        const char* Name;
        uint16_t Width, Height;
        TBytes Payload;
        std::vector<TBytes> Rows;
    };
    const std::vector<TCase> Cases = {
        {"run across rows", 3, 2, {E1, 5, 9, 1}, {{9, 9, 9}, {9, 9, 1}}},
        {"E1 0 and E1 1", 3, 1, {E1, 0, E1, 1}, {{E1, E1, E1}}},
        {"E2 is a plain byte", 4, 1, {E2, E2, 7, E1, 0}, {{E2, E2, 7, E1}}},
        {"run longer than the segment", 2, 2, {E1, 9, 4}, {{4, 4}, {4, 4}}},
        {"N = 2 gives two copies", 4, 1, {E1, 2, 9, 5, 6}, {{9, 9, 5, 6}}},
        {"a run of E1 itself", 5, 1, {E1, 4, E1, 7}, {{E1, E1, E1, E1, 7}}},
        {"a run of E2 is a plain run", 3, 1, {E1, 3, E2}, {{E2, E2, E2}}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TLoaded L = Load(CodedRecord(C.Width, C.Height, C.Payload, SEG_CODED | SEG_RUNS));
        ASSERT_NO_THROW(L.Image->DecodeAll());
        for (size_t R = 0; R < C.Rows.size(); ++R) EXPECT_EQ(SegmentRow(*L.Image, 0, uint32_t(R)), C.Rows[R]);
        const uint8_t* Rows = L.Image->FSegments[0]->Lock();
        const uint32_t Stride = TAC8Image::RowStride(C.Width);
        for (uint32_t R = 0; R < C.Height; ++R)
            for (uint32_t X = C.Width; X < Stride; ++X) EXPECT_EQ(Rows[R * Stride + X], 0) << "padding";
    }
}

// A payload ending exactly with the last row decodes; one byte less fails.
TEST(Decode, PayloadEndingExactlyAndOneByteShort) {
    struct TCase {
        const char* Name;
        TRec Record;
    };
    const std::vector<TCase> Cases = {
        {"raw rows", CodedRecord(4, 2, {0, 1, 2, 3, 4, 0, 5, 6, 7, 8})},
        {"fill", CodedRecord(4, 2, {6, 1, 6, 2})},
        {"run items", CodedRecord(4, 2, {1, 1, 2, 3, 4, 1, E1, 4, 9})},
        {"no line codes", CodedRecord(2, 2, {1, 2, 3, 4}, SEG_CODED | SEG_NO_LINE_CODES)},
        {"whole-segment runs", CodedRecord(4, 2, {1, 2, E1, 6, 3}, SEG_CODED | SEG_RUNS)},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        EXPECT_EQ(DecodeError(C.Record), "");
        TRec Short = C.Record;
        Short.Segments[0].Payload.pop_back();
        EXPECT_EQ(DecodeError(Short), "Decode: source buffer overflow");
    }
}

TEST(Decode, ErrorsAndWhatIsLeft) {
    struct TCase {
        const char* Name;
        TRec Record;
        const char* Message;
    };
    const TBytes Row0 = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    const std::vector<TCase> Cases = {
        {"code 8 with fewer than 8 bytes left", CodedRecord(16, 2, Concat({Row0, {12, 8}})),
         "Decode: output line overflow"},
        {"copy of more than the row", CodedRecord(16, 2, Concat({Row0, {17}})), "Decode: output line overflow"},
        {"run past the row", CodedRecord(16, 2, Concat({Row0, {1, E1, 17, 3}})), "Decode: output line overflow"},
        {"E2 pair past the row", CodedRecord(2, 1, {1, 7, E2, E2}), "Decode: output line overflow"},
        {"E1 2 N past the row", CodedRecord(16, 2, Concat({Row0, {1, 5, E1, 2, 16}})),
         "Decode: output line overflow"},
        // Long rows, where many items come before the faulty one.
        {"E2 triple past a long row", CodedRecord(40, 2, Concat({{0}, Literals(40, 1), {1}, Literals(38, 2), {E2, 9}})),
         "Decode: output line overflow"},
        {"run past a long row", CodedRecord(40, 3, Concat({{0}, Literals(40, 1), {1, E1, 30, 4, E1, 11, 4, 0, 0}})),
         "Decode: output line overflow"},
        {"copy from below in a long first row", CodedRecord(40, 2, Concat({{1}, Literals(20, 3), {E1, 2, 5, 0, 0}})),
         "Decode: invalid line code"},
        {"run value missing", CodedRecord(16, 1, {1, E1, 20}), "Decode: source buffer overflow"},
        {"escape follower missing", CodedRecord(16, 1, {1, E2}), "Decode: source buffer overflow"},
        {"fill value missing", CodedRecord(4, 1, {6}), "Decode: source buffer overflow"},
        {"empty payload", CodedRecord(4, 1, {}), "Decode: source buffer overflow"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TLoaded L = Load(C.Record);
        EXPECT_EQ(ErrorOf([&] { L.Image->DecodeAll(); }), C.Message);
        // A failed decode clears the image: no segments, state 0, and no
        // surface over what is missing.
        EXPECT_EQ(L.Image->State(), 0);
        EXPECT_TRUE(L.Image->FSegments.empty());
        EXPECT_EQ(L.Image->CreateImageData(&AC8BitmapInfo), nullptr);
    }
}

// The first stored row of every segment has no row below it, also in
// segment 1 and later where the picture row below exists.
TEST(Decode, FirstRowOfEverySegmentRejectsCopiesFromBelow) {
    const uint16_t W = 256, H = 256;  // two segments of 128 rows
    ASSERT_EQ(TAC8ImageSegment::SegmentCount(W, H), 2u);
    const std::vector<TBytes> Forbidden = {{2, 1, 2}, {7}, {8}, {100}, {255}, {1, E1, 2, 0}};
    for (uint32_t Segment = 0; Segment < 2; ++Segment) {
        for (const TBytes& First : Forbidden) {
            for (bool Valid : {false, true}) {
                SCOPED_TRACE("segment " + std::to_string(Segment) + (Valid ? " control" : " forbidden") +
                             " code " + std::to_string(First[0]));
                TRec R;
                R.Width = W;
                R.Height = H;
                for (uint32_t S = 0; S < 2; ++S) {
                    TBytes Payload = (S == Segment && !Valid) ? First : TBytes{6, 1};
                    for (int Row = 1; Row < 128; ++Row) Payload.insert(Payload.end(), {7});
                    R.Segments.push_back({Payload});
                }
                EXPECT_EQ(DecodeError(R), Valid ? "" : "Decode: invalid line code");
            }
        }
    }
}

// Decoding is done once: a decoded segment, or one without flag bit 3,
// is left as it is.
TEST(Decode, DecodeOfADecodedOrUncodedSegmentDoesNothing) {
    TLoaded L = Load(CodedRecord(4, 1, {6, 5}));
    L.Image->DecodeAll();
    TAC8ImageSegment& S = *L.Image->FSegments[0];
    EXPECT_EQ(S.FFlags & SEG_CODED, 0);
    const uint8_t* Before = S.Lock();
    S.Unlock();
    S.Decode(4, 1);
    EXPECT_EQ(S.Lock(), Before);
    EXPECT_EQ(SegmentRow(*L.Image, 0, 0), TBytes(4, 5));
}

// In a coded image a segment without flag bit 3 keeps its payload as rows,
// read from the file on its first lock.
TEST(Decode, UncodedSegmentOfACodedImageIsReadOnFirstLock) {
    TRec R;
    R.Width = 256;
    R.Height = 256;
    const TBytes Pixels = Pattern(256, 256);
    R.Segments.push_back({StoredRows(256, 256, Pixels, 0), 0});
    R.Segments.push_back({{6, 4, 7}, SEG_CODED});
    for (int Row = 2; Row < 128; ++Row) R.Segments[1].Payload.push_back(7);
    TLoaded L = Load(R);
    ASSERT_NO_THROW(L.Image->DecodeAll());
    TAC8ImageSegment& Plain = *L.Image->FSegments[0];
    EXPECT_TRUE(Plain.FBlock->Flags() & GMEM_DISCARDED) << "not read before its first lock";
    // Stored row 5 of segment 0 is picture row 250.
    EXPECT_EQ(SegmentRow(*L.Image, 0, 5), TBytes(Pixels.begin() + 250 * 256, Pixels.begin() + 251 * 256));
    EXPECT_EQ(SegmentRow(*L.Image, 1, 127), TBytes(256, 4));
}
