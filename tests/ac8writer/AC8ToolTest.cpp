// ac8tool run as a program: pack -> list -> extract -> verify, and the
// one-line errors with a non-zero exit for bad arguments and bad files.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "AC8Pictures.h"
#include "AC8Writer.h"

namespace {

// The result of one tool run. ExitCode stays -1 when the process did not exit normally.
struct TRun {
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

// Reads the whole file into a string; a missing file gives an empty string.
std::string Slurp(const std::filesystem::path& Path) {
    std::ifstream In(Path);
    std::stringstream S;
    S << In.rdbuf();
    return S.str();
}

// Wraps the text in single quotes for the shell, and turns each embedded quote into '\'' (close,
// escaped quote, reopen). For example, a'b becomes 'a'\''b'.
std::string Quote(const std::string& S) {
    std::string Q = "'";
    for (char C : S) Q += C == '\'' ? std::string("'\\''") : std::string(1, C);
    return Q + "'";
}

class AC8Tool : public testing::Test {
protected:
    void SetUp() override {
        // The directory is named after the process id alone, so it is created per test and removed
        // again in TearDown.
        FDir = std::filesystem::temp_directory_path() / ("ac8tool_" + std::to_string(::getpid()));
        std::filesystem::create_directories(FDir);
    }
    void TearDown() override { std::filesystem::remove_all(FDir); }

    std::string PathOf(const std::string& Name) const { return (FDir / Name).string(); }

    // Runs the tool through the shell with every argument quoted, and sends stdout and stderr to
    // two files in FDir. It then reads both files back; each run overwrites the previous outputs.
    TRun Tool(const std::vector<std::string>& Args) const {
        std::string Command = Quote(AC8TOOL_PATH);
        for (const std::string& A : Args) Command += " " + Quote(A);
        Command += " >" + Quote(PathOf("stdout")) + " 2>" + Quote(PathOf("stderr"));
        const int Status = std::system(Command.c_str());
        TRun R;
        // WEXITSTATUS is meaningful only after a normal exit; death by signal leaves -1.
        R.ExitCode = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
        R.Out = Slurp(FDir / "stdout");
        R.Err = Slurp(FDir / "stderr");
        return R;
    }

    // An indexed PNG of the picture with the given number of colours.
    void SavePng(const TAC8SourceImage& P, const std::string& Name, int Colours) const {
        QImage Image(P.Width, P.Height, QImage::Format_Indexed8);
        QList<QRgb> Table;
        // The table has Colours entries, and pixel values are reduced modulo Colours so every
        // index is valid; with 16 colours, for example, the value 205 becomes 13.
        for (int I = 0; I < Colours; ++I) Table.append(qRgb(I, 255 - I, (I * 37) % 256));
        Image.setColorTable(Table);
        for (int Y = 0; Y < P.Height; ++Y)
            for (int X = 0; X < P.Width; ++X) Image.scanLine(Y)[X] = P.Pixels[size_t(Y) * P.Width + X] % Colours;
        // ASSERT inside a void helper returns only from the helper, and the calling test carries
        // on.
        ASSERT_TRUE(Image.save(QString::fromStdString(PathOf(Name)), "PNG"));
    }

    std::filesystem::path FDir;
};

}  // namespace

TEST_F(AC8Tool, PacksListsExtractsAndVerifies) {
    const TAC8SourceImage Map = MakePicture(TPictureKind::Map, 300, 250);  // two segments
    const TAC8SourceImage Stripes = MakePicture(TPictureKind::Stripes, 30, 20);
    SavePng(Map, "map.png", 256);
    SavePng(Stripes, "stripes.png", 16);

    struct TCase {
        std::vector<std::string> Options;
        const char* State;
    };
    // Each case gives the pack options and the state the listing must show: the default and xor
    // produce state 1, while --plain produces state 2.
    const TCase Cases[] = {{{}, "state 1"}, {{"--plain"}, "state 2"}, {{"--coding", "xor"}, "state 1"}};
    for (const TCase& C : Cases) {
        // The trace shows "best" for the case without options, and otherwise the last option.
        SCOPED_TRACE(C.Options.empty() ? "best" : C.Options.back());
        std::vector<std::string> Pack{"pack"};
        Pack.insert(Pack.end(), C.Options.begin(), C.Options.end());
        // The ":7" suffix gives Map colour key 7. "st" has no suffix, so it must list as "key
        // none".
        Pack.insert(Pack.end(), {PathOf("out.ac8"), "Map=" + PathOf("map.png") + ":7", "st=" + PathOf("stripes.png")});
        TRun R = Tool(Pack);
        ASSERT_EQ(R.ExitCode, 0) << R.Err;

        R = Tool({"list", PathOf("out.ac8")});
        ASSERT_EQ(R.ExitCode, 0) << R.Err;
        std::istringstream Lines(R.Out);
        std::string First, Second, Extra;
        std::getline(Lines, First);
        std::getline(Lines, Second);
        // The listing must have exactly two lines, one per packed image.
        EXPECT_FALSE(std::getline(Lines, Extra)) << "one line per image";
        // These are substring checks, so the exact spacing of "segments   2" matters.
        for (const std::string& Part : std::vector<std::string>{"Map", "300x250", "segments   2", C.State, "key 7"})
            EXPECT_NE(First.find(Part), std::string::npos) << First << " lacks " << Part;
        for (const std::string& Part : std::vector<std::string>{"st", "30x20", "segments   1", C.State, "key none"})
            EXPECT_NE(Second.find(Part), std::string::npos) << Second << " lacks " << Part;

        R = Tool({"verify", PathOf("out.ac8")});
        EXPECT_EQ(R.ExitCode, 0) << R.Err;
        EXPECT_NE(R.Out.find("2 images decoded"), std::string::npos) << R.Out;

        // Names are found without regard to case, as in the program.
        R = Tool({"extract", PathOf("out.ac8"), "MAP", PathOf("back.png")});
        ASSERT_EQ(R.ExitCode, 0) << R.Err;
        QImage Back(QString::fromStdString(PathOf("back.png")));
        ASSERT_EQ(Back.format(), QImage::Format_Indexed8);
        ASSERT_EQ(Back.width(), Map.Width);
        ASSERT_EQ(Back.height(), Map.Height);
        const QImage Source(QString::fromStdString(PathOf("map.png")));
        // The extracted table may have more entries than the source; only its first 256 entries
        // must equal the source's table.
        EXPECT_EQ(Back.colorTable().mid(0, 256), Source.colorTable());
        int Wrong = 0;
        for (int Y = 0; Y < Map.Height; ++Y)
            Wrong += std::memcmp(Back.constScanLine(Y), Map.Pixels.data() + size_t(Y) * Map.Width, Map.Width) != 0;
        EXPECT_EQ(Wrong, 0) << "rows differ";
    }
}

TEST_F(AC8Tool, ReportsBadArgumentsAndBadFiles) {
    const TAC8SourceImage Map = MakePicture(TPictureKind::Map, 40, 30);
    SavePng(Map, "a.png", 256);
    QImage Rgb(8, 8, QImage::Format_RGB32);
    Rgb.fill(Qt::red);
    ASSERT_TRUE(Rgb.save(QString::fromStdString(PathOf("rgb.png")), "PNG"));
    // A plain text file used in place of a library.
    std::ofstream(PathOf("text.ac8")) << "not a library at all";

    // A first row coded "copy from below", which no first row may be.
    TAC8SourceImage Named = Map;
    Named.Name = "badrow";
    std::vector<uint8_t> Bytes = EncodeAC8Library(MakeColourTable(), {Named}, {TAC8Coding::Raw});
    // The record starts at offset 1030, as the expected verify message for this file also shows;
    // the value 7 is written inside that record.
    Bytes[1030 + 18 + 4 + 3] = 7;
    std::ofstream(PathOf("badrow.ac8"), std::ios::binary).write(reinterpret_cast<const char*>(Bytes.data()),
                                                                 std::streamsize(Bytes.size()));
    Bytes = EncodeAC8Library(MakeColourTable(), {Map});
    // Five stray bytes after an otherwise valid library make verify report an invalid image
    // header.
    Bytes.insert(Bytes.end(), {1, 2, 3, 4, 5});
    std::ofstream(PathOf("tail.ac8"), std::ios::binary).write(reinterpret_cast<const char*>(Bytes.data()),
                                                               std::streamsize(Bytes.size()));

    struct TCase {
        std::vector<std::string> Args;
        int ExitCode;
        const char* Message;
    };
    // Every pack case below is meant to fail, so nothing may ever appear at Out; this is checked
    // after the loop.
    const std::string Out = PathOf("out.ac8");
    // Usage errors exit with 2 and bad input files with 1; each case names a substring the error
    // line must contain.
    const TCase Cases[] = {
        {{"frobnicate"}, 2, "unknown command"},
        {{"list"}, 2, "wrong number of arguments"},
        {{"extract", Out, "x"}, 2, "wrong number of arguments"},
        {{"pack", Out}, 2, "at least one NAME=IN.png"},
        {{"pack", "--bogus", Out, "x=" + PathOf("a.png")}, 2, "unknown option"},
        {{"pack", "--coding", "zip", Out, "x=" + PathOf("a.png")}, 2, "unknown coding"},
        {{"pack", Out, "x" + PathOf("a.png")}, 2, "expected NAME=IN.png"},
        {{"pack", Out, "x=" + PathOf("a.png") + ":300"}, 2, "a key is 0 to 255"},
        {{"pack", Out, "muchtoolong=" + PathOf("a.png")}, 2, "at most 8 characters"},
        {{"pack", Out, "x=" + PathOf("rgb.png")}, 1, "not an indexed-colour PNG"},
        {{"pack", Out, "x=" + PathOf("missing.png")}, 1, "not a readable PNG"},
        {{"list", PathOf("missing.ac8")}, 1, "cannot open"},
        {{"list", PathOf("text.ac8")}, 1, "text.ac8"},
        {{"verify", PathOf("text.ac8")}, 1, "header invalid"},
        {{"verify", PathOf("badrow.ac8")}, 1, "image \"badrow\" at offset 1030: Decode: invalid line code"},
        {{"verify", PathOf("tail.ac8")}, 1, "Invalid AC8 image header"},
        {{"extract", PathOf("tail.ac8"), "map", PathOf("x.png")}, 1, "tail.ac8"},
        {{"extract", PathOf("badrow.ac8"), "nosuch", PathOf("x.png")}, 1, "no image named \"nosuch\""},
        {{"extract", PathOf("badrow.ac8"), "badrow", PathOf("x.png")}, 1, "Decode: invalid line code"},
    };
    for (const TCase& C : Cases) {
        std::string Shown;
        for (const std::string& A : C.Args) Shown += A + " ";
        SCOPED_TRACE(Shown);
        const TRun R = Tool(C.Args);
        EXPECT_EQ(R.ExitCode, C.ExitCode);
        EXPECT_NE(R.Err.find(C.Message), std::string::npos) << R.Err;
        // Every error must be exactly one line.
        EXPECT_EQ(std::count(R.Err.begin(), R.Err.end(), '\n'), 1) << "one line: " << R.Err;
    }
    EXPECT_FALSE(std::filesystem::exists(Out)) << "no output after a failed pack";
}

// A file the tutor opens although one of its records is damaged: the
// directory scan reads only a record's last end-table entry, so a first entry
// of 1 is found only when that image is fetched. The good image shows in the
// tutor, and so it must list and extract; the damaged one fails alone, and
// verify still refuses the file.
TEST_F(AC8Tool, ADamagedRecordCostsOnlyItsOwnImage) {
    TAC8SourceImage Good = MakePicture(TPictureKind::Map, 40, 30);
    Good.Name = "good";
    TAC8SourceImage Broken = MakePicture(TPictureKind::Map, 300, 250);  // two segments
    Broken.Name = "broken";
    // Broken comes first, so it sits at offset 1030 as the expected messages show, and Good
    // follows it.
    std::vector<uint8_t> Bytes = EncodeAC8Library(MakeColourTable(), {Broken, Good});
    const size_t FirstEnd = 1030 + 18;
    // Overwrites four bytes with 1, 0, 0, 0, which sets the first end-table entry of the broken
    // record to 1.
    Bytes[FirstEnd] = 1;
    Bytes[FirstEnd + 1] = Bytes[FirstEnd + 2] = Bytes[FirstEnd + 3] = 0;
    const std::string File = PathOf("damaged.ac8");
    std::ofstream(File, std::ios::binary).write(reinterpret_cast<const char*>(Bytes.data()),
                                               std::streamsize(Bytes.size()));

    TRun R = Tool({"list", File});
    EXPECT_EQ(R.ExitCode, 1);
    // rfind with position 0 checks that the output starts with "good ".
    EXPECT_EQ(R.Out.rfind("good ", 0), 0u) << R.Out;
    EXPECT_NE(R.Out.find("40x30"), std::string::npos) << R.Out;
    // Only the good image is listed; the broken one goes to stderr instead.
    EXPECT_EQ(std::count(R.Out.begin(), R.Out.end(), '\n'), 1) << R.Out;
    EXPECT_NE(R.Err.find("image \"broken\" at offset 1030: Invalid AC8 image header"), std::string::npos) << R.Err;
    EXPECT_EQ(std::count(R.Err.begin(), R.Err.end(), '\n'), 1) << R.Err;

    R = Tool({"extract", File, "good", PathOf("good.png")});
    ASSERT_EQ(R.ExitCode, 0) << R.Err;
    const QImage Back(QString::fromStdString(PathOf("good.png")));
    ASSERT_EQ(Back.size(), QSize(Good.Width, Good.Height));
    int Wrong = 0;
    for (int Y = 0; Y < Good.Height; ++Y)
        Wrong += std::memcmp(Back.constScanLine(Y), Good.Pixels.data() + size_t(Y) * Good.Width, Good.Width) != 0;
    EXPECT_EQ(Wrong, 0);
    const TAC8ColourTable Colours = MakeColourTable();
    // The PNG carries the library's colour table, checked here on entry 5.
    EXPECT_EQ(Back.color(5), qRgb(Colours[5].Red, Colours[5].Green, Colours[5].Blue));

    R = Tool({"extract", File, "broken", PathOf("broken.png")});
    EXPECT_EQ(R.ExitCode, 1);
    EXPECT_NE(R.Err.find("Invalid AC8 image header"), std::string::npos) << R.Err;
    // A failed extract leaves no output file behind.
    EXPECT_FALSE(std::filesystem::exists(PathOf("broken.png")));

    R = Tool({"verify", File});
    EXPECT_EQ(R.ExitCode, 1);
    EXPECT_NE(R.Err.find("image \"broken\""), std::string::npos) << R.Err;
}

TEST_F(AC8Tool, PrintsUsage) {
    const TRun Help = Tool({"--help"});
    EXPECT_EQ(Help.ExitCode, 0);
    // Help must begin with the usage line. A bare run must print the same text, but to stderr and
    // with a non-zero exit.
    EXPECT_EQ(Help.Out.rfind("usage: ac8tool list FILE", 0), 0u) << Help.Out;
    const TRun Bare = Tool({});
    EXPECT_NE(Bare.ExitCode, 0);
    EXPECT_EQ(Bare.Err, Help.Out);
}
