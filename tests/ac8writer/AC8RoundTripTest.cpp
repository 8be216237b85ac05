// Files made by the writer, read by the program's own image library: every
// coding of every test picture gives back its pixels, its colour key and the
// library's colour table.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <unistd.h>

#include "AC8Lib.h"
#include "AC8Pictures.h"
#include "AC8Writer.h"
#include "FakePlatform.h"

namespace {

// One test parameter: the coding handed to the writer, plus the name used for the test suffix and
// the temporary directory.
struct TCodingCase {
    TAC8Coding Coding;
    const char* Name;
};

// Every coding the suite runs with. Each Name becomes part of a test name through the lambda
// below, so it must be a valid identifier.
const TCodingCase Codings[] = {
    {TAC8Coding::Best, "Best"},         {TAC8Coding::Plain, "Plain"},
    {TAC8Coding::UncodedSegments, "UncodedSegments"},
    {TAC8Coding::Raw, "Raw"},           {TAC8Coding::Fill, "Fill"},
    {TAC8Coding::CopyBelow, "CopyBelow"}, {TAC8Coding::Runs, "Runs"},
    {TAC8Coding::RunsXor, "RunsXor"},   {TAC8Coding::NoLineCodes, "NoLineCodes"},
    {TAC8Coding::SegmentRuns, "SegmentRuns"},
};

// Makes gtest print a parameter by its name rather than as raw bytes.
void PrintTo(const TCodingCase& Case, std::ostream* Os) { *Os << Case.Name; }

class AC8RoundTrip : public testing::TestWithParam<TCodingCase> {
protected:
    void SetUp() override {
        // The process id plus the coding name keep the directories of concurrent runs and of
        // different codings apart.
        FDir = std::filesystem::temp_directory_path() /
               ("ac8roundtrip_" + std::to_string(::getpid()) + "_" + GetParam().Name);
        std::filesystem::create_directories(FDir);
    }
    void TearDown() override { std::filesystem::remove_all(FDir); }

    TFakePlatform FPlatform;  // the palette is built on the fake display
    std::filesystem::path FDir;
};

}  // namespace

TEST_P(AC8RoundTrip, ProgramLibraryReadsBackEveryPicture) {
    // The sizes run from a single pixel up to 1200x900, with widths on either side of 256.
    const std::pair<uint16_t, uint16_t> Sizes[] = {{1, 1},     {3, 7},     {255, 255},
                                                   {257, 255}, {400, 300}, {1200, 900}};
    const TPictureKind Kinds[] = {TPictureKind::Noise, TPictureKind::Flat, TPictureKind::Stripes, TPictureKind::Map};
    std::vector<TAC8SourceImage> Pictures;
    for (auto [W, H] : Sizes)
        for (TPictureKind Kind : Kinds) {
            // Seeding each picture with its index + 1 makes pictures of the same kind and size
            // differ from one another.
            TAC8SourceImage P = MakePicture(Kind, W, H, uint32_t(Pictures.size()) + 1);
            P.Name = "Pic" + std::to_string(Pictures.size());
            // The key wraps in uint8_t, e.g. picture 24 gets 264 → 8. Only odd-indexed pictures
            // are transparent, so even ones must report -1 below.
            P.TransparentColour = uint8_t(Pictures.size() * 11);
            P.Transparent = Pictures.size() % 2 == 1;
            Pictures.push_back(std::move(P));
        }
    // The first character of the coding name is the seed, e.g. 'B' (66) for Best. Raw, Runs and
    // RunsXor therefore share a table.
    const TAC8ColourTable Colours = MakeColourTable(GetParam().Name[0]);
    const std::string Path = (FDir / "pics.ac8").string();
    WriteAC8Library(Path, Colours, Pictures, {GetParam().Coding});

    TAC8Library Library;
    ASSERT_NO_THROW(Library.OpenLibrary(Path));
    ASSERT_NE(Library.ColorTable(), nullptr);
    for (int I = 0; I < 256; ++I) {
        // The library's table has 4 bytes per entry in blue, green, red order, so they are
        // reversed to compare with TAC8Colour.
        const uint8_t* Entry = Library.ColorTable()->data() + 4 * I;
        ASSERT_EQ((TAC8Colour{Entry[2], Entry[1], Entry[0]}), Colours[I]) << "colour " << I;
    }

    for (const TAC8SourceImage& P : Pictures) {
        SCOPED_TRACE(P.Name + " " + std::to_string(P.Width) + "x" + std::to_string(P.Height));
        TImageNode* Node = nullptr;
        // A failed lookup is reported, and the remaining pictures are still checked.
        try {
            Node = Library.GetImage(P.Name);
        } catch (const std::exception& E) {
            ADD_FAILURE() << E.what();
            continue;
        }
        TAC8ImageData* Surface = Library.AttachImageData(Node);
        ASSERT_NE(Surface, nullptr);
        EXPECT_EQ(Node->FImage->State(), 2);
        EXPECT_EQ(Surface->Width(), P.Width);
        EXPECT_EQ(Surface->Height(), P.Height);
        EXPECT_EQ(Surface->GetTransparentColour(), P.Transparent ? P.TransparentColour : -1);
        int Wrong = 0;
        // Reporting stops after three differing rows, so one bad picture does not flood the
        // output.
        for (int Y = 0; Y < P.Height && Wrong < 3; ++Y) {
            const uint8_t* Row = Surface->StartLine(0, Y);
            if (std::memcmp(Row, P.Pixels.data() + size_t(Y) * P.Width, P.Width) != 0) {
                ++Wrong;
                ADD_FAILURE() << "row " << Y << " differs";
            }
        }
        // The last pixel through the point access as well.
        EXPECT_EQ(Surface->GetPixel({P.Width - 1, P.Height - 1}), P.Pixels.back());
        // The data is detached before the node is released, which is the reverse of the order in
        // which they were obtained.
        Library.DetachImageData(Node);
        Library.ReleaseImage(Node);
    }
    Library.CloseLibrary();
}

// The name generator makes each instantiation show its coding, e.g. Codings/AC8Round
// Trip.ProgramLibraryReadsBackEveryPicture/Best.
INSTANTIATE_TEST_SUITE_P(Codings, AC8RoundTrip, testing::ValuesIn(Codings),
                         [](const testing::TestParamInfo<TCodingCase>& Info) { return Info.param.Name; });
