// The file layer of the init script: reading text lines, writing the padded
// record stream, scrambling it, and reading records back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "Exceptions.h"
#include "ObfText.h"
#include "ScriptText.h"
#include "ScriptTestSupport.h"

namespace {

// Reads lines through ReadTextLine until it throws EAbort, which this loop takes as the end of the
// stream. Any other exception passes out to the test.
std::vector<std::string> TextLines(const std::string& Bytes) {
    std::istringstream Stream(Bytes);
    std::vector<std::string> Lines;
    for (;;) {
        try {
            Lines.push_back(ReadTextLine(Stream));
        } catch (const EAbort&) {
            return Lines;
        }
    }
}

// Every line of a compiled form, as ReadInitScript takes them.
std::vector<std::string> AllLines(TObfText& Reader) {
    std::vector<std::string> Lines;
    // The do-while reads one line before it asks EndOfText, so a reader already at its end still
    // gives one empty line. MissingFileReadsAsOneEmptyLine relies on this.
    do Lines.push_back(Reader.ReadLine());
    while (!Reader.EndOfText());
    return Lines;
}

// With Normalize left null, the encoder still trims each line and drops blank ones, as
// WritesLengthPrefixedRecordsThenPadding shows.
TByteStream Encode(const std::string& Text, const TNormalizeFunc& Normalize = nullptr) {
    std::istringstream Source(Text);
    return EncodeRecords(Source, Normalize);
}

// Plain records as the reader sees them after unscrambling: padded with zero
// bytes to whole blocks and scrambled, so that FromBytes gives them back.
TByteStream AsCompiled(TByteStream Plain) {
    while (Plain.empty() || Plain.size() % BlockCount(Plain.size()) != 0) Plain.push_back(0);
    // Scrambling comes after the padding because bytes past the last whole block are left
    // untouched. Padding stops at the first size that is a multiple of its own block count, the
    // same test FromBytes applies before it unscrambles.
    ScrambleBlocks(Plain);
    return Plain;
}

// A text no block count can hold, which the encoder refuses.
std::string TooLongText() {
    // Each line fills a whole record plus its line feed. Lines are added until the text passes
    // (MaxBlockLength + 1) squared by 1000 bytes, a size the tests below expect the encoder to
    // refuse with EStreamError.
    const std::string Line = std::string(MaxRecordLength, 'q') + "\n";
    std::string Text;
    while (Text.size() < uint64_t(MaxBlockLength + 1) * (MaxBlockLength + 1) + 1000) Text += Line;
    return Text;
}

TEST(BlockCount, IsTheSmallestCountWithinBothLimits) {
    std::vector<uint64_t> Sizes;
    for (uint64_t S = 0; S < 20000; S += 7) Sizes.push_back(S);
    // Besides a coarse sweep, this adds sizes within 2 of K * (MaxBlockLength + 1), where the
    // count must step up. At exactly that size, K blocks would each hold MaxBlockLength + 1 bytes,
    // so K + 1 is needed. One byte less, the integer quotient drops to MaxBlockLength and K still
    // fits.
    for (uint64_t K = MinBlockCount; K < MinBlockCount + 6; ++K)
        for (int64_t D = -2; D <= 2; ++D) Sizes.push_back(K * (MaxBlockLength + 1) + D);
    for (uint64_t S : Sizes) {
        const uint64_t N = BlockCount(S);
        ASSERT_GE(N, MinBlockCount) << S;
        ASSERT_LE(S / N, MaxBlockLength) << S;
        if (N > MinBlockCount) {
            // This is the minimality check: one block fewer would push the per-block length past
            // MaxBlockLength.
            ASSERT_GT(S / (N - 1), MaxBlockLength) << S;
        }
    }
}

TEST(ReadTextLine, KeepsPrintableBytesAndEndsAtLineFeed) {
    const struct {
        const char* Name;
        std::string Bytes;
        std::vector<std::string> Lines;
    } Cases[] = {
        {"plain lines", "ROOM A\nPIC b\n", {"ROOM A", "PIC b"}},
        {"carriage returns vanish", "ROOM A\r\nPIC b\r\n", {"ROOM A", "PIC b"}},
        {"tabs become spaces", "GOBOX\tG1\t1 2 3 4\n", {"GOBOX G1 1 2 3 4"}},
        {"control bytes vanish", std::string("A\x01\x1b" "B\x7f" "C\n", 7), {"ABC"}},
        {"bytes 127 to 159 vanish, 160 up stay", "x\x80\x9f\xa0\xff" "y\n", {"x\xa0\xffy"}},
        {"a NUL vanishes", std::string("a\0b\n", 4), {"ab"}},
        {"last line without line feed is lost", "ROOM A\nPIC b", {"ROOM A"}},
        {"empty lines stay empty", "\n\n", {"", ""}},
        {"no line at all", "", {}},
    };
    // TextLines reads each case to its end, so the expected list also fixes how many lines come
    // out. The split string literals keep a following letter out of a hex escape.
    for (const auto& C : Cases) EXPECT_EQ(TextLines(C.Bytes), C.Lines) << C.Name;
}

TEST(ReadTextLine, LongLinesAreCutAndTheRestOfTheLineIsDropped) {
    const std::string Long(300, 'a');
    // The 300-byte line is cut at MaxTextLineLength. The bytes past the cut are dropped rather
    // than read as a line of their own, so the next read starts at "next".
    const std::vector<std::string> Lines = TextLines(Long + "\nnext\n");
    ASSERT_EQ(Lines.size(), 2u);
    EXPECT_EQ(Lines[0], std::string(MaxTextLineLength, 'a'));
    EXPECT_EQ(Lines[1], "next");
}

TEST(EncodeRecords, EmptyTextGivesOneBlockCountOfZeroBytes) {
    const TByteStream Bytes = Encode("", NormalizeScriptLine);
    // With no records at all, the stream is pure padding of BlockCount(0) zero bytes.
    EXPECT_EQ(Bytes, TByteStream(BlockCount(0), 0));
    TObfText Reader = TObfText::FromBytes(AsCompiled(Bytes));
    // Each zero byte reads as a record of length zero, so the reader gives one empty line per
    // padding byte.
    EXPECT_EQ(AllLines(Reader), std::vector<std::string>(BlockCount(0), ""));
}

TEST(EncodeRecords, WritesLengthPrefixedRecordsThenPadding) {
    const TByteStream Bytes = Encode("  room a  \n\n   \nPIC x\n");
    // Each record is a length byte followed by the characters. "  room a  " is trimmed to 6 bytes,
    // and the blank and all-space lines leave no record. Case is kept because no Normalize is
    // given.
    const TByteStream Records = {6, 'r', 'o', 'o', 'm', ' ', 'a', 5, 'P', 'I', 'C', ' ', 'x'};
    ASSERT_GT(Bytes.size(), Records.size());
    EXPECT_TRUE(std::equal(Records.begin(), Records.end(), Bytes.begin()));
    EXPECT_TRUE(std::all_of(Bytes.begin() + Records.size(), Bytes.end(), [](uint8_t B) { return B == 0; }));
    // The padded length must be a multiple of the block count of that same length, not of the
    // unpadded one.
    EXPECT_EQ(Bytes.size() % BlockCount(Bytes.size()), 0u);
}

TEST(EncodeRecords, NormalizeDecidesAndRewrites) {
    TObfText Reader = TObfText::FromBytes(AsCompiled(Encode("  hitbox go b1 1 2 3 4\n\n# note\n", NormalizeScriptLine)));
    const std::vector<std::string> Lines = AllLines(Reader);
    ASSERT_GE(Lines.size(), 2u);
    // NormalizeScriptLine upper-cases the keyword and gives the short form HBX, but leaves the
    // arguments as written. The comment line is kept and the blank line is dropped.
    EXPECT_EQ(Lines[0], "HBX go b1 1 2 3 4");
    EXPECT_EQ(Lines[1], "# note");
    // Every line after the two records comes from zero padding.
    for (size_t I = 2; I < Lines.size(); ++I) EXPECT_EQ(Lines[I], "") << I;
}

TEST(EncodeRecords, RecordsAreCutToTheLongestLengthByte) {
    // 255 kept characters survive the text reader; a record holds 254.
    const TByteStream Bytes = Encode(std::string(400, 'z') + "\n");
    ASSERT_FALSE(Bytes.empty());
    // The length byte is MaxRecordLength, so the record stops at 254 characters and the rest of
    // the 255 the text reader kept is gone.
    EXPECT_EQ(Bytes[0], MaxRecordLength);
    TObfText Reader = TObfText::FromBytes(AsCompiled(Bytes));
    EXPECT_EQ(Reader.ReadLine(), std::string(MaxRecordLength, 'z'));
}

// Record streams of every total length around the points where the block
// count grows: the padding must end on a whole number of blocks of the padded
// length's own count, or the reader could not unscramble what was written.
TEST(EncodeRecords, PaddedLengthIsAlwaysWholeBlocks) {
    for (uint64_t K = MinBlockCount; K < MinBlockCount + 4; ++K) {
        const uint64_t Threshold = K * (MaxBlockLength + 1);
        // Totals run from a little below each threshold to 3 above it, so each test crosses the
        // point where the count grows.
        for (uint64_t Total = Threshold - K - 3; Total <= Threshold + 3; ++Total) {
            std::string Text;
            std::vector<std::string> Written;
            uint64_t Left = Total;
            while (Left > 0) {
                // Each record costs its length byte plus its characters. Taking Left - 1
                // characters, capped at MaxRecordLength, therefore spends Left exactly down to
                // zero. Letters cycle a to z so neighbouring records differ.
                const uint64_t Length = std::min<uint64_t>(Left - 1, MaxRecordLength);
                Written.push_back(std::string(Length, char('a' + Written.size() % 26)));
                Text += Written.back() + "\n";
                Left -= Length + 1;
            }
            TByteStream Bytes = Encode(Text);
            ASSERT_GT(Bytes.size(), Total);
            ASSERT_EQ(Bytes.size() % BlockCount(Bytes.size()), 0u) << Total;
            TObfText Reader = TObfText::FromBytes(AsCompiled(Bytes));
            std::vector<std::string> Lines = AllLines(Reader);
            // Padding reads back as extra empty lines, and resizing drops them so only the written
            // records are compared.
            Lines.resize(Written.size());
            ASSERT_EQ(Lines, Written) << Total;
        }
    }
}

// EStreamError comes from the encoder itself, before any file is involved.
TEST(EncodeRecords, TextTooLongForAnyBlockCountIsRefused) { EXPECT_THROW(Encode(TooLongText()), EStreamError); }

TEST(Scramble, UnscrambleGivesBackTheBytes) {
    // A fixed seed gives the same bytes on every run, so a failing length can be repeated.
    std::mt19937 Random(20261216);
    std::vector<size_t> Lengths;
    for (size_t S = 1; S < 3000; S += 1 + S / 40) Lengths.push_back(S);
    for (size_t K = MinBlockCount; K < MinBlockCount + 3; ++K)
        for (size_t S = K * (MaxBlockLength + 1) - K; S <= K * (MaxBlockLength + 1) + K; ++S) Lengths.push_back(S);
    for (size_t S : Lengths) {
        TByteStream Original(S);
        for (uint8_t& B : Original) B = uint8_t(Random());
        TByteStream Bytes = Original;
        ScrambleBlocks(Bytes);
        const TByteStream Scrambled = Bytes;
        const size_t Count = BlockCount(S);
        // Whole is the largest multiple of Count not above S. For the 9-byte stream below, Count
        // is 8 and Whole is 8, so only the ninth byte lies outside the blocks.
        const size_t Whole = S / Count * Count;
        if (Whole > 0) {
            EXPECT_NE(Scrambled, Original) << S;
        }
        // Bytes after the last whole block are never touched.
        EXPECT_TRUE(std::equal(Bytes.begin() + Whole, Bytes.end(), Original.begin() + Whole)) << S;
        UnscrambleBlocks(Bytes);
        // Not whole blocks: the reader takes such a stream as it stands.
        EXPECT_EQ(Bytes, S % Count == 0 ? Original : Scrambled) << S;
    }
}

TEST(Scramble, EachBlockTakesTheNextAndTheLastTakesTheNewFirst) {
    // 16 bytes: eight blocks of two.
    TByteStream Bytes(16);
    for (size_t I = 0; I < Bytes.size(); ++I) Bytes[I] = uint8_t(I);
    ScrambleBlocks(Bytes);
    // The expected bytes fit each block XORed with the original next block, and the last block
    // XORed with the new first one. For example, [0,1] ^ [2,3] gives [2,2], and [14,15] ^ [2,2]
    // gives [12,13].
    EXPECT_EQ(Bytes, (TByteStream{2, 2, 6, 6, 2, 2, 14, 14, 2, 2, 6, 6, 2, 2, 12, 13}));
}

TEST(Scramble, StreamsNotOfWholeBlocksAreReadAsTheyStand) {
    const TByteStream Plain = {3, 'a', 'b', 'c', 1, 'x', 0, 0, 0};  // 9 bytes: not whole blocks of 8
    ASSERT_NE(Plain.size() % BlockCount(Plain.size()), 0u);
    TObfText Reader = TObfText::FromBytes(Plain);
    const std::vector<std::string> Lines = AllLines(Reader);
    // Two records, then the three zero padding bytes read as three empty lines.
    EXPECT_EQ(Lines, (std::vector<std::string>{"abc", "x", "", "", ""}));
}

TEST(ObfTextReadLine, MalformedRecordsStillMakeProgress) {
    const struct {
        const char* Name;
        TByteStream Plain;
        std::vector<std::string> Lines;
    } Cases[] = {
        {"zero length is an empty line", {0, 2, 'h', 'i'}, {"", "hi"}},
        {"255 is skipped as an empty line", {255, 2, 'h', 'i'}, {"", "hi"}},
        {"a run of 255", {255, 255, 255, 1, 'z'}, {"", "", "", "z"}},
        {"record past the end gives what is there", {9, 'a', 'b'}, {"ab"}},
        {"length byte at the very end", {1, 'a', 7}, {"a", ""}},
    };
    for (const auto& C : Cases) {
        // Unscrambled streams of a length that is not whole blocks are read
        // as they stand, so these bytes reach the reader unchanged.
        ASSERT_NE(C.Plain.size() % BlockCount(C.Plain.size()), 0u) << C.Name;
        TObfText Reader = TObfText::FromBytes(C.Plain);
        EXPECT_EQ(AllLines(Reader), C.Lines) << C.Name;
        EXPECT_TRUE(Reader.EndOfText()) << C.Name;
        // Past the end, ReadLine keeps returning an empty line instead of failing, and EndOfText
        // stays true.
        EXPECT_EQ(Reader.ReadLine(), "") << C.Name;
    }
}

TEST(ObfTextFiles, CompileWritesAScrambledFileThatReadsBack) {
    TTempFolder Folder;
    const std::string Text = Folder.Path("in.txt"), Out = Folder.Path("out.dat");
    WriteFile(Text, "room a first room\r\n\tpic Map\n\nhbx go b1 1 2 3 4\n");
    // Compile reads the text, normalizes and encodes the records, scrambles them and writes the
    // output file.
    TObfText::Compile(Text, Out, NormalizeScriptLine);
    const std::string OnDisk = ReadFile(Out);
    EXPECT_EQ(OnDisk.find("first room"), std::string::npos);  // scrambled
    TObfText Reader(Out);
    std::vector<std::string> Lines = AllLines(Reader);
    ASSERT_GE(Lines.size(), 3u);
    Lines.resize(3);
    // The carriage return is gone, the leading tab is trimmed, and the blank line leaves no
    // record. The keywords come out upper-cased while the arguments keep their case. Lines past
    // these three are padding.
    EXPECT_EQ(Lines, (std::vector<std::string>{"ROOM a first room", "PIC Map", "HBX go b1 1 2 3 4"}));
}

TEST(ObfTextFiles, WriteRecordsLeavesThePlainStream) {
    TTempFolder Folder;
    const std::string Text = Folder.Path("in.txt"), Out = Folder.Path("out.dat");
    WriteFile(Text, "abc\n");
    // WriteRecords leaves the output unscrambled, so the record bytes can be read straight from
    // the file.
    TObfText::WriteRecords(Text, Out, nullptr);
    const std::string OnDisk = ReadFile(Out);
    // The literal is split so the hex escape ends at 03 and does not take in "abc".
    EXPECT_EQ(OnDisk.substr(0, 4), "\x03" "abc");
    // Padding fills the 4 record bytes up to the next multiple of the block count. With a count of
    // 8, that is 4 + 4 = 8 bytes.
    EXPECT_EQ(OnDisk.size(), 4 + (BlockCount(4) - 4 % BlockCount(4)));
}

TEST(ObfTextFiles, FailuresToOpenAndCreate) {
    TTempFolder Folder;
    const std::string Text = Folder.Path("in.txt");
    WriteFile(Text, "ROOM A\n");
    std::filesystem::create_directory(Folder.Path("taken.dat"));
    // A missing source is an open error. An output path that is a folder or lies in a missing
    // folder is a create error.
    EXPECT_THROW(TObfText::Compile(Folder.Path("missing.txt"), Folder.Path("x.dat"), nullptr), EFOpenError);
    EXPECT_THROW(TObfText::Compile(Text, Folder.Path("taken.dat"), nullptr), EFCreateError);
    EXPECT_THROW(TObfText::Compile(Text, Folder.Path("no/such/folder/x.dat"), nullptr), EFCreateError);
}

// Names are sorted so that comparisons do not depend on directory order.
std::vector<std::string> Contents(const TTempFolder& Folder) {
    std::vector<std::string> Names;
    for (const auto& Entry : std::filesystem::directory_iterator(Folder.Folder()))
        Names.push_back(Entry.path().filename().string());
    std::sort(Names.begin(), Names.end());
    return Names;
}

TEST(ObfTextFiles, ARefusedTextLeavesTheOldFileAsItWas) {
    TTempFolder Folder;
    const std::string Text = Folder.Path("in.txt"), Out = Folder.Path("out.dat");
    WriteFile(Text, "ROOM A\n");
    TObfText::Compile(Text, Out, NormalizeScriptLine);
    const std::string Before = ReadFile(Out);
    WriteFile(Text, TooLongText());
    EXPECT_THROW(TObfText::Compile(Text, Out, NormalizeScriptLine), EStreamError);
    EXPECT_EQ(ReadFile(Out), Before);
    EXPECT_THROW(TObfText::WriteRecords(Text, Out, nullptr), EStreamError);
    EXPECT_EQ(ReadFile(Out), Before);
    // No leftover temporary file shows up beside the two files, whether Compile or WriteRecords
    // refused the text.
    EXPECT_EQ(Contents(Folder), (std::vector<std::string>{"in.txt", "out.dat"}));
}

// The new form is a new file put in the old one's place, not the old file
// written over: a second name of the old file still holds the old bytes, and
// no temporary file is left behind.
TEST(ObfTextFiles, TheNewFormReplacesTheOldFileWhole) {
    TTempFolder Folder;
    const std::string Text = Folder.Path("in.txt"), Out = Folder.Path("out.dat");
    WriteFile(Text, "ROOM A\n");
    TObfText::Compile(Text, Out, NormalizeScriptLine);
    const std::string Old = ReadFile(Out);
    // The hard link shares the old file's data. Writing Out in place would change old.dat as well,
    // and only replacing the file keeps its bytes.
    std::filesystem::create_hard_link(Out, Folder.Path("old.dat"));
    WriteFile(Text, "ROOM B\n");
    TObfText::Compile(Text, Out, NormalizeScriptLine);
    EXPECT_EQ(ReadFile(Folder.Path("old.dat")), Old);
    TObfText Reader(Out);
    EXPECT_EQ(Reader.ReadLine(), "ROOM B");
    EXPECT_EQ(Contents(Folder), (std::vector<std::string>{"in.txt", "old.dat", "out.dat"}));
}

TEST(ObfTextFiles, AFileThatCannotBeReadIsAnErrorNamingIt) {
    TTempFolder Folder;
    const std::string Text = Folder.Path("in.txt"), Out = Folder.Path("zub_init.dat");
    WriteFile(Text, "ROOM A\n");
    TObfText::Compile(Text, Out, NormalizeScriptLine);
    // While Locked lives, the file exists but cannot be read. The reader must report this and not
    // read it as the empty file of the next test.
    TUnreadableFile Locked(Out);
    try {
        TObfText Reader(Out);
        ADD_FAILURE() << "read as if it were empty";
    } catch (const EFOpenError& E) {
        // The message names the full path in double quotes.
        EXPECT_EQ(E.Message(), "Cannot open file \"" + Out + "\"");
    }
}

TEST(ObfTextFiles, MissingFileReadsAsOneEmptyLine) {
    TTempFolder Folder;
    TObfText Reader(Folder.Path("none.dat"));
    // A missing file is not an error: the reader starts already at its end.
    EXPECT_TRUE(Reader.EndOfText());
    EXPECT_EQ(AllLines(Reader), std::vector<std::string>{""});
}

}  // namespace
