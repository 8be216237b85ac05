// Writes the seed corpus of the library fuzz target: small files in every
// coding, and a few broken ones. Run by hand when the corpus should change:
//   make_ac8_corpus fuzz/ac8/corpus
#include <cstdio>
#include <fstream>
#include <string>

#include "AC8Pictures.h"
#include "AC8Writer.h"

namespace {

std::string Folder;

void Save(const std::string& Name, const std::vector<uint8_t>& Bytes) {
    std::ofstream(Folder + "/" + Name, std::ios::binary)
        .write(reinterpret_cast<const char*>(Bytes.data()), std::streamsize(Bytes.size()));
}

// A library of one Width x Height picture in one segment whose escapes,
// flags and payload are given byte for byte: the forms the writer never
// chooses (equal escapes, tiny payloads, blocks too small for a whole piece)
// take the decoder's careful paths.
std::vector<uint8_t> OneSegment(const TAC8ColourTable& Colours, uint16_t Width, uint16_t Height, uint8_t E1,
                                uint8_t E2, uint8_t Flags, const std::vector<uint8_t>& Payload) {
    std::vector<uint8_t> B =
        EncodeAC8Library(Colours, {MakePicture(TPictureKind::Flat, Width, Height)}, {TAC8Coding::Raw});
    const size_t Record = 1030, EndTable = Record + 18;
    B.resize(EndTable + 4);
    B.insert(B.end(), {E1, E2, Flags});
    B.insert(B.end(), Payload.begin(), Payload.end());
    const uint32_t End = uint32_t(B.size() - Record);
    for (size_t I = 0; I < 4; ++I) B[EndTable + I] = uint8_t(End >> (8 * I));
    return B;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_ac8_corpus FOLDER\n");
        return 2;
    }
    Folder = argv[1];
    const TAC8ColourTable Colours = MakeColourTable();
    TAC8SourceImage Map = MakePicture(TPictureKind::Map, 23, 13);
    Map.TransparentColour = 0;
    Map.Transparent = true;
    TAC8SourceImage Noise = MakePicture(TPictureKind::Noise, 5, 4);
    TAC8SourceImage Stripes = MakePicture(TPictureKind::Stripes, 17, 11);
    const std::pair<const char*, TAC8Coding> Codings[] = {
        {"best", TAC8Coding::Best},       {"plain", TAC8Coding::Plain},   {"uncoded", TAC8Coding::UncodedSegments},
        {"raw", TAC8Coding::Raw},         {"fill", TAC8Coding::Fill},     {"copy", TAC8Coding::CopyBelow},
        {"runs", TAC8Coding::Runs},       {"xor", TAC8Coding::RunsXor},   {"nolinecodes", TAC8Coding::NoLineCodes},
        {"segmentruns", TAC8Coding::SegmentRuns},
    };
    for (const auto& [Name, Coding] : Codings)
        Save(std::string("good_") + Name + ".ac8", EncodeAC8Library(Colours, {Map, Noise, Stripes}, {Coding}));
    // Two segments (each one run) and a wide picture cut into several.
    Save("good_two_segments.ac8", EncodeAC8Library(Colours, {MakePicture(TPictureKind::Flat, 257, 255)}));
    Save("good_wide.ac8", EncodeAC8Library(Colours, {MakePicture(TPictureKind::Stripes, 1000, 70)}));

    const std::vector<uint8_t> Good = EncodeAC8Library(Colours, {Stripes}, {TAC8Coding::Raw});
    std::vector<uint8_t> B(Good.begin(), Good.begin() + 1030);
    Save("empty_library.ac8", B);
    B = Good;
    B[2] = 9;
    Save("bad_header.ac8", B);
    B = Good;
    B.resize(B.size() - 20);
    Save("bad_cut_short.ac8", B);
    B = Good;
    B[1030 + 18 + 4 + 3] = 7;  // copy from below in the first row
    Save("bad_first_row.ac8", B);
    B = Good;
    B[1030 + 18] = B[1030 + 19] = B[1030 + 20] = B[1030 + 21] = 0;  // record size 0
    Save("bad_record_size.ac8", B);
    B = Good;
    B.insert(B.end(), {'x', 'y', 'z'});
    Save("bad_tail.ac8", B);
    B = EncodeAC8Library(Colours, {Stripes}, {TAC8Coding::Runs});
    B[1030 + 18 + 4 + 3 + 1] = B[1030 + 18 + 4];  // E1 200: a run past the row's end
    B[1030 + 18 + 4 + 3 + 2] = 200;
    Save("bad_run.ac8", B);

    // The careful paths. Line codes 1 and 2 are run-coded rows, 7 a copy of
    // the row below; coded segments have flag 8.
    constexpr uint8_t Coded = 0x08, E1 = 0xE1, E2 = 0xE2, Same = 0xF0;
    // Payloads under three bytes: one pixel, an item cut short, nothing.
    Save("careful_short_pixel.ac8", OneSegment(Colours, 1, 1, E1, E2, Coded, {1, 0x41}));
    Save("careful_short_cut.ac8", OneSegment(Colours, 1, 1, E1, E2, Coded, {1, E1}));
    Save("careful_short_empty.ac8", OneSegment(Colours, 1, 1, E1, E2, Coded, {}));
    // Equal escapes in rows wide enough for the quick loop: E2 E1 (one E2,
    // read before E2 E2 could be), E2 V (three V), then a row of repeats, an
    // exclusive-or row and a copy of the row below.
    std::vector<uint8_t> P = {1, 1, 2, 3, 4, 5, Same, Same, Same, 7};
    for (uint8_t V = 8; V < 19; ++V) P.push_back(V);
    P.insert(P.end(), {1, Same, 9});
    for (uint8_t V = 20; V < 37; ++V) P.push_back(V);
    P.insert(P.end(), {2, Same, Same});
    P.insert(P.end(), 19, 0);
    P.push_back(7);
    Save("careful_equal_escapes.ac8", OneSegment(Colours, 20, 4, Same, Same, Coded, P));
    // A block too small for a whole piece (4 x 3): every E1 form item by
    // item: E1 0, E1 1, a copy of N from below, E1 C V, copies of the rest
    // of the row (the first takes it all at once, the next puts bytes back).
    Save("careful_small_block.ac8", OneSegment(Colours, 4, 3, E1, E2, Coded,
                                               {1, E1, 0, E1, 1, 0x41,        //
                                                1, E1, 2, 1, E1, 3, 0x42,     //
                                                1, 0x43, E1, 2, 2, E1, 2, 0}));
    Save("careful_small_block_e2.ac8", OneSegment(Colours, 4, 3, E1, E2, Coded,
                                                  {1, E2, E1, E2, E2, 0x44,  //
                                                   1, E2, 0x45, 0x46,        //
                                                   2, E2, 0x47, E1, 2, 0}));
    // Copies from below by line code (8 and more: that many bytes, and a code
    // again for the rest of the row), the second of them putting back a
    // piece; then E1 0 and E1 1 in the quick loop.
    P.assign(1, 0);
    for (uint8_t V = 0; V < 40; ++V) P.push_back(uint8_t(V * 7));
    P.insert(P.end(), {8, 9, 1, E1, 0, E1, 1});
    for (uint8_t V = 0; V < 20; ++V) P.push_back(V);
    P.push_back(7);
    Save("careful_copy_codes.ac8", OneSegment(Colours, 40, 3, E1, E2, Coded, P));
    // Whole-segment runs (flag 2) with one and two E1.
    Save("careful_segment_runs.ac8", OneSegment(Colours, 4, 2, E1, E2, Coded | 0x02, {E1, 0, E1, 1, E1, 5, 0x41}));
    // And their failures: a copy from below in the first row, a run past
    // the row's end.
    Save("careful_bad_first_copy.ac8", OneSegment(Colours, 4, 3, E1, E2, Coded, {1, E1, 2, 0}));
    Save("careful_bad_long_run.ac8", OneSegment(Colours, 4, 3, E1, E2, Coded, {1, 0x41, E1, 5, 0x42}));
    return 0;
}
