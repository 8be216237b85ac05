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
    return 0;
}
