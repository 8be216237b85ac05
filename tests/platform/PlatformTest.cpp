/*
 * Checks the platform layer's small services against fixed expectations: the random generator's
 * range, spread and repeatability, the file helpers on real files, and the fake platform's
 * scripted message boxes, registry-like settings and installation. The file tests share a scratch
 * folder that each test makes fresh and removes afterwards, and every test writes its own files
 * into it before calling the helper under test. Each fake platform test builds a TFakePlatform on
 * the stack, and the free functions such as MessageDlg and Platform() reach that fake while it
 * lives.
 */
#include <gtest/gtest.h>

#include <sys/time.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "FakePlatform.h"
#include "Files.h"
#include "Random.h"

namespace fs = std::filesystem;

namespace {

TEST(Random, DrawsStayInRangeAndCoverIt) {
    TRandom R;
    R.Seed(42);
    // With 2000 draws per range, every value of each range must turn up; for 48 that is about 42
    // expected hits per value, so a missing value points to a gap in the generator.
    for (int32_t Range : {1, 2, 3, 7, 48}) {
        std::map<int32_t, int> Seen;
        for (int I = 0; I < 2000; ++I) {
            int32_t V = R.Random(Range);
            ASSERT_GE(V, 0);
            ASSERT_LT(V, Range);
            ++Seen[V];
        }
        EXPECT_EQ(int(Seen.size()), Range);
    }
    // A range of zero or below yields 0 instead of failing.
    EXPECT_EQ(R.Random(0), 0);
    EXPECT_EQ(R.Random(-5), 0);
}

TEST(Random, UniformWithoutModuloBias) {
    // With a range of 3 a plain modulo of a 32-bit draw would favour 0; count
    // many draws and check every value stays near a third.
    TRandom R;
    R.Seed(7);
    int Counts[3] = {};
    const int N = 300000;
    for (int I = 0; I < N; ++I) ++Counts[R.Random(3)];
    // With 300000 draws the tolerance of 0.005 lets each count lie between about 98500 and 101500.
    for (int C : Counts) EXPECT_NEAR(double(C) / N, 1.0 / 3, 0.005);
}

TEST(Random, SameTimeOfDayGivesSameSequence) {
    TRandom A, B;
    // Equal times of day seed alike, so both generators give the same ten draws.
    A.Randomize({10, 20, 30, 400});
    B.Randomize({10, 20, 30, 400});
    for (int I = 0; I < 10; ++I) EXPECT_EQ(A.Random(1000), B.Random(1000));
}

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test runs in parallel processes out of each other's
        // folders.
        Dir = fs::temp_directory_path() / ("pelora-files-" + std::to_string(::getpid()));
        fs::create_directories(Dir);
    }
    void TearDown() override { fs::remove_all(Dir); }
    fs::path Dir;
};

TEST_F(FilesTest, ExistenceAndDirectories) {
    std::ofstream(Dir / "a.txt") << "x";
    EXPECT_TRUE(FileExists((Dir / "a.txt").string()));
    EXPECT_FALSE(FileExists((Dir / "b.txt").string()));
    // FileExists is false for a folder, and DirectoryExists is false for a file and for an empty
    // path.
    EXPECT_FALSE(FileExists(Dir.string()));
    EXPECT_TRUE(DirectoryExists(Dir.string()));
    EXPECT_FALSE(DirectoryExists((Dir / "a.txt").string()));
    EXPECT_FALSE(DirectoryExists(""));
}

// Whole files by plain reads: every byte in order (past the size of one
// read, and none at all), a missing file cannot be opened, a folder opens
// but cannot be read.
TEST_F(FilesTest, ReadWholeFileGivesEveryByteOrSaysWhatFailed) {
    std::string Big(40000, '\0');
    // The byte pattern shifts with the index, so a dropped or repeated block of a read would show
    // in the comparison.
    for (size_t I = 0; I < Big.size(); ++I) Big[I] = char(I * 7 + I / 251);
    struct TCase {
        const char* Name;
        const std::string* Contents;  // nil: no file of that name
        TFileRead Result;
    };
    const std::string Empty, Short("a\r\nb\0c", 7);
    const TCase Cases[] = {
        {"big.bin", &Big, TFileRead::Read},
        {"short.bin", &Short, TFileRead::Read},
        {"empty.bin", &Empty, TFileRead::Read},
        {"missing.bin", nullptr, TFileRead::CannotOpen},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        if (C.Contents) std::ofstream(Dir / C.Name, std::ios::binary) << *C.Contents;
        // Bytes starts out non-empty, so the check also proves the read replaces the contents
        // rather than appending, and clears them when the file is missing.
        std::vector<uint8_t> Bytes{1, 2, 3};
        EXPECT_EQ(ReadWholeFile((Dir / C.Name).string(), Bytes), C.Result);
        EXPECT_EQ(std::string(Bytes.begin(), Bytes.end()), C.Contents ? *C.Contents : "");
    }
    std::vector<uint8_t> Bytes;
    // A folder opens but fails on reading, and the output is still left empty.
    EXPECT_EQ(ReadWholeFile(Dir.string(), Bytes), TFileRead::CannotRead);
    EXPECT_TRUE(Bytes.empty());
}

TEST_F(FilesTest, FileAgeHasTwoSecondResolution) {
    auto Path = Dir / "age.txt";
    // A missing file has age -1.
    EXPECT_EQ(FileAge(Path.string()), -1);
    std::ofstream(Path) << "x";
    auto SetTime = [&](int Second) {
        std::tm T{};
        T.tm_year = 2020 - 1900;
        T.tm_mon = 5;
        T.tm_mday = 15;
        T.tm_hour = 10;
        T.tm_min = 30;
        T.tm_sec = Second;
        T.tm_isdst = -1;
        // Access and modification times are both set to the same local time, and tm_isdst of -1
        // lets mktime decide on daylight saving.
        timeval Times[2] = {{mktime(&T), 0}, {mktime(&T), 0}};
        ASSERT_EQ(utimes(Path.c_str(), Times), 0);
    };
    SetTime(10);
    int32_t Even = FileAge(Path.string());
    SetTime(11);
    // Seconds 10 and 11 share a two-second slot, while 12 starts the next one.
    EXPECT_EQ(FileAge(Path.string()), Even);  // same two-second slot
    SetTime(12);
    EXPECT_GT(FileAge(Path.string()), Even);
    // The high 16 bits hold the date: years since 1980 from bit 9 up, the month in bits 5 to 8 and
    // the day in bits 0 to 4, so 2020 gives 40.
    uint32_t Date = uint32_t(Even) >> 16;
    EXPECT_EQ(Date >> 9, 40u);        // 2020 - 1980
    EXPECT_EQ((Date >> 5) & 15, 6u);  // June
    EXPECT_EQ(Date & 31, 15u);
}

TEST(FakePlatform, AnswersBoxesFromItsScriptAndRecordsThem) {
    TFakePlatform P;
    P.Boxes.Answers.push_back(TModalResult::Yes);
    EXPECT_EQ(MessageDlg("first", TMsgDlgType::Warning, TMsgDlgButtons::YesNo), TModalResult::Yes);
    // The script holds one answer, so once it is used up the second box gets No.
    EXPECT_EQ(MessageDlg("second", TMsgDlgType::Error, TMsgDlgButtons::YesNo), TModalResult::No);
    ShowMessage("third");
    ASSERT_EQ(P.Boxes.Shown.size(), 3u);
    // ShowMessage is recorded as a Plain box.
    EXPECT_EQ(P.Boxes.Shown[2].Type, TMsgDlgType::Plain);
}

TEST(FakePlatform, SettingsBehaveLikeTheRegistry) {
    TFakePlatform P;
    auto S = P.CreateSettings();
    // Opening without create fails for a key not made yet.
    EXPECT_FALSE(S->OpenKey("Software\\Qev Software", false));
    ASSERT_TRUE(S->OpenKey("Software\\Qev Software\\Pelora", true));
    EXPECT_EQ(S->ReadString("Directory"), "");
    // A missing string reads as empty, but a missing bool throws, and so does reading a bool value
    // as a string.
    EXPECT_THROW(S->ReadBool("SplashScreen"), ESettingsError);
    S->WriteBool("SplashScreen", false);
    EXPECT_FALSE(S->ReadBool("SplashScreen"));
    EXPECT_THROW(S->ReadString("SplashScreen"), ESettingsError);
    S->CloseKey();
    P.Registry.Broken = true;
    // A broken registry fails even an open that may create the key.
    EXPECT_FALSE(S->OpenKey("Software\\Qev Software\\Pelora", true));
}

TEST(FakePlatform, InstallsItselfAndRestoresThePrevious) {
    TFakePlatform Outer;
    {
        TFakePlatform Inner;
        // Constructing a fake installs it, and destroying it puts the earlier one back.
        EXPECT_EQ(&Platform(), &Inner);
    }
    EXPECT_EQ(&Platform(), &Outer);
}

}  // namespace
