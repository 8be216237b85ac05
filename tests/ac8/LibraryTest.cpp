// The library file: opening and its checks, the directory, the image cache
// with holder and attach counts, and the palette.
#include "AC8TestSupport.h"
#include "AC8Writer.h"
#include "FakePlatform.h"

using namespace ac8test;

namespace {

// Builds the writer's colour table from TestColourTable, whose four-byte entries hold blue, green
// and red at offsets 0, 1 and 2, so each entry is read back as bytes 2, 1, 0 to give red, green,
// blue.
TAC8ColourTable WriterColours() {
    TAC8ColourTable Colours;
    const auto Table = TestColourTable();
    for (int I = 0; I < 256; ++I) Colours[I] = {Table[4 * I + 2], Table[4 * I + 1], Table[4 * I]};
    return Colours;
}

// Seed selects a different Pattern, so two pictures of the same size can still be told apart by
// their pixels, as DirectoryRules needs.
TAC8SourceImage Picture(const std::string& Name, uint16_t Width, uint16_t Height, int Seed = 0) {
    return {Name, Width, Height, Pattern(Width, Height, Seed), 0, false};
}

// Every image in the file is written with the same coding; Best is used unless a test asks for one
// coding.
TBytes WriterFile(const std::vector<TAC8SourceImage>& Images, TAC8Coding Coding = TAC8Coding::Best) {
    return EncodeAC8Library(WriterColours(), Images, {Coding});
}

// File is taken by value so that temporaries and brace lists can be chained; the result is File
// followed by More.
TBytes Append(TBytes File, const TBytes& More) {
    File.insert(File.end(), More.begin(), More.end());
    return File;
}

}  // namespace

// Fake is declared before Lib, so it is built first and destroyed last, and the library's own
// teardown still runs against the fake platform.
class Library : public ::testing::Test {
protected:
    TFakePlatform Fake;
    TAC8Library Lib;

    // The temporary file is kept in FFile so it outlives the open library; the next Open replaces
    // it. OpenLibrary may throw after FFile is set.
    void Open(const TBytes& Bytes) {
        FFile = std::make_unique<TTempFile>(Bytes);
        Lib.OpenLibrary(FFile->Path());
    }
    // Gives the exception message of the open, or an empty string when it succeeds.
    std::string OpenError(const TBytes& Bytes) {
        return ErrorOf([&] { Open(Bytes); });
    }
    // Checks every observable part of the library's state, including that the fake display holds
    // no palette objects.
    void ExpectClosed() {
        EXPECT_FALSE(Lib.IsOpen());
        EXPECT_EQ(Lib.FileName(), "");
        EXPECT_EQ(Lib.ColorTable(), nullptr);
        EXPECT_TRUE(Lib.Directory().empty());
        EXPECT_TRUE(Lib.Images().IsEmpty());
        EXPECT_EQ(Lib.FileSize(), 0);
        EXPECT_EQ(Fake.DisplayDouble.Store.Count(), 0u) << "no palette left behind";
    }
    // Attaches, copies the rows and detaches again, so the node's attach count ends where it
    // began. A null surface records a failure and gives no bytes.
    TBytes Pixels(TImageNode* Node) {
        TAC8ImageData* Surface = Lib.AttachImageData(Node);
        EXPECT_NE(Surface, nullptr);
        if (!Surface) return {};
        TBytes P = SurfacePixels(*Surface);
        Lib.DetachImageData(Node);
        return P;
    }

private:
    std::unique_ptr<TTempFile> FFile;
};

// Each invalid case changes a single byte of the first valid case. The second valid case shows
// that the fourth byte is not checked.
TEST(LibraryHeader, ValidateFileHeader) {
    struct TCase {
        std::array<uint8_t, 6> Bytes;
        bool Valid;
    };
    const std::vector<TCase> Cases = {
        {{0x41, 0x43, 8, 0, 2, 0}, true},   {{0x41, 0x43, 8, 0xAB, 2, 0}, true},
        {{0x41, 0x43, 9, 0, 2, 0}, false},  {{0x41, 0x43, 8, 0, 3, 0}, false},
        {{0x43, 0x41, 8, 0, 2, 0}, false},  {{0x41, 0x43, 8, 0, 2, 1}, false},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(ErrorOf([&] { TAC8Library::ValidateAC8FileHeader(C.Bytes); }),
                  C.Valid ? "" : "ValidateAC8FileHeader: header invalid");
}

TEST(LibraryHeader, BitmapInfoDescribesPaletteIndices) {
    EXPECT_EQ(sizeof AC8BitmapInfo, 552u);
    EXPECT_EQ(AC8BitmapInfo.Header.biSize, 40u);
    EXPECT_EQ(AC8BitmapInfo.Header.biPlanes, 1);
    EXPECT_EQ(AC8BitmapInfo.Header.biBitCount, 8);
    EXPECT_EQ(AC8BitmapInfo.Header.biCompression, 0u);
    for (int I = 0; I < 256; ++I) ASSERT_EQ(AC8BitmapInfo.Colors[I], I);
}

// Files too short for their header or colour table, and files whose bytes
// after the last record are not a record.
TEST_F(Library, ShortAndBrokenFilesLeaveTheLibraryClosed) {
    // Good is a complete one-image file. Header is its first six bytes.
    const TBytes Good = WriterFile({Picture("a", 4, 4)});
    const TBytes Header(Good.begin(), Good.begin() + 6);
    struct TCase {
        const char* Name;
        TBytes Bytes;
        const char* Message;
    };
    // Zero, Negative and Inside are copies of one plain record that differ only in their last end
    // entry. They pass the header check but fail the record scan.
    TRec Zero = PlainRecord("z", 4, 1, Pattern(4, 1));
    Zero.Ends = {0};
    TRec Negative = Zero;
    Negative.Ends = {-40};
    TRec Inside = Zero;
    Inside.Ends = {20};
    // An empty library is 6 header bytes plus a 1024-byte colour table, 1030 in all, so 1029 bytes
    // is one byte short and still fails the header check. Faults after the colour table fail the
    // record scan instead, with a different message.
    const std::vector<TCase> Cases = {
        {"empty", {}, "ValidateAC8FileHeader: header invalid"},
        {"five bytes", TBytes(Header.begin(), Header.begin() + 5), "ValidateAC8FileHeader: header invalid"},
        {"header only", Header, "ValidateAC8FileHeader: header invalid"},
        {"colour table short", TBytes(Good.begin(), Good.begin() + 1029), "ValidateAC8FileHeader: header invalid"},
        {"wrong format", Append({0x41, 0x43, 9, 0, 2, 0}, TBytes(1024)), "ValidateAC8FileHeader: header invalid"},
        {"junk after the last record", Append(Good, {1, 2, 3, 4, 5}), "Invalid AC8 image header"},
        {"18 junk bytes after the last record", Append(Good, TBytes(18, 7)), "Invalid AC8 image header"},
        {"last end entry 0", FileBytes({RecordBytes(Zero)}), "Invalid AC8 image header"},
        {"last end entry negative", FileBytes({RecordBytes(Negative)}), "Invalid AC8 image header"},
        {"last end entry inside its own table", FileBytes({RecordBytes(Inside)}), "Invalid AC8 image header"},
        {"record past the end of the file",
         TBytes(Good.begin(), Good.end() - 1), "Invalid AC8 image header"},
    };
    // Lib is reused for every case, so each failed open must leave it fully closed or the next
    // case would start from stale state.
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        EXPECT_EQ(OpenError(C.Bytes), C.Message);
        ExpectClosed();
    }
    // A missing path raises EFOpenError rather than either header message.
    EXPECT_THROW(Lib.OpenLibrary("/nonexistent/folder/pelora.ac8"), EFOpenError);
    ExpectClosed();
}

// Errors of opening the file pass on as they are: a folder given as the
// library is a file that cannot be opened, not one with a bad header.
TEST_F(Library, AFolderGivenAsTheLibraryIsAnOpenError) {
    // The temporary directory surely exists, and it is a folder, not a file.
    const std::string Folder = std::filesystem::temp_directory_path().string();
    try {
        Lib.OpenLibrary(Folder);
        ADD_FAILURE() << "a folder opened as a library";
    } catch (const EFOpenError& E) {
        EXPECT_EQ(E.Message(), "Cannot open file \"" + Folder + "\"");
    } catch (const Exception& E) {
        ADD_FAILURE() << E.Message();
    }
    ExpectClosed();
}

TEST_F(Library, FileOfOnlyHeaderAndColoursHasAnEmptyDirectory) {
    // With no records the file is only the 1030 bytes of header and colours. The error message
    // keeps the name in the case it was asked for.
    Open(FileBytes({}));
    EXPECT_TRUE(Lib.IsOpen());
    EXPECT_EQ(Lib.FileSize(), 1030);
    EXPECT_TRUE(Lib.Directory().empty());
    EXPECT_EQ(ErrorOf([&] { Lib.GetImage("Map"); }), "Image \"Map\" does not exist");
    EXPECT_FALSE(Lib.ImageExists("map"));
    EXPECT_EQ(*Lib.ColorTable(), TestColourTable()) << "no static colours asked for on a true-colour screen";
}

TEST_F(Library, DirectoryRules) {
    // "MAP" and "map" collide, so two names remain. The nine-character name is kept as its first
    // eight characters.
    const TBytes File = WriterFile({Picture("MAP", 6, 4, 1), Picture("abcdefghi", 3, 3), Picture("map", 5, 5, 2)});
    Open(File);
    EXPECT_EQ(Lib.Directory().size(), 2u);
    ASSERT_TRUE(Lib.Directory().count("map"));
    // The later record of the name wins: the 5 x 5 picture.
    const int32_t Offset = Lib.ImageOffset("MaP");
    EXPECT_GT(Offset, 1030);
    TAC8MemoryStream Stream(File);
    Stream.Seek(Offset);
    TAC8Image Image;
    Image.LoadFromStream(Stream);
    EXPECT_EQ(Image.Width(), 5);
    EXPECT_EQ(Pixels(Lib.GetImage("Map")), Pattern(5, 5, 2));
    // Names keep at most 8 characters: a 9-character name is never found.
    EXPECT_TRUE(Lib.ImageExists("ABCDEFGH"));
    EXPECT_FALSE(Lib.ImageExists("abcdefghi"));
    // A missing name gives offset 0 rather than an error, while CheckImageName raises.
    EXPECT_EQ(Lib.ImageOffset("nothing"), 0);
    EXPECT_EQ(ErrorOf([&] { Lib.CheckImageName("abcdefghi"); }), "Image \"abcdefghi\" does not exist");
}

TEST_F(Library, EveryCodingDecodesToItsPicture) {
    // Runs, repeated rows and escape-prone values, in sizes of one and of
    // several segments.
    auto Mixed = [](uint16_t W, uint16_t H) {
        TAC8SourceImage Image{"mixed", W, H, TBytes(size_t(W) * H), 0, false};
        for (int Y = 0; Y < H; ++Y)
            for (int X = 0; X < W; ++X)
                Image.Pixels[size_t(Y) * W + X] =
                    Y % 9 == 4 ? Image.Pixels[size_t(Y - 1) * W + X] : uint8_t((X / 5 + (Y / 3) * 7) * 37);
        return Image;
    };
    const std::vector<TAC8Coding> Codings = {
        TAC8Coding::Best, TAC8Coding::Plain, TAC8Coding::UncodedSegments, TAC8Coding::Raw,
        TAC8Coding::Fill, TAC8Coding::CopyBelow, TAC8Coding::Runs, TAC8Coding::RunsXor,
        TAC8Coding::NoLineCodes, TAC8Coding::SegmentRuns};
    const std::vector<TAC8SourceImage> Images = {Mixed(257, 255), Mixed(3, 5), Mixed(400, 300)};
    for (TAC8Coding Coding : Codings) {
        for (const TAC8SourceImage& Source : Images) {
            SCOPED_TRACE("coding " + std::to_string(int(Coding)) + ", " + std::to_string(Source.Width) + "x" +
                         std::to_string(Source.Height));
            // Each Open closes the previous library first, so the images do not mix across
            // iterations.
            Open(WriterFile({Source}, Coding));
            TImageNode* Node = Lib.GetImage("MIXED");
            EXPECT_EQ(Pixels(Node), Source.Pixels);
            // A fetched image reports state 1; after its first surface has been made it reports 2.
            EXPECT_EQ(Node->FImage->State(), 2);
            // Releasing the only hold frees the node before the next Open.
            Lib.ReleaseImage(Node);
        }
    }
}

// Each fetch of a name, in any case, returns the same node and adds one hold. The node keeps the
// name as stored in the file.
TEST_F(Library, HolderCounts) {
    Open(WriterFile({Picture("map", 8, 8)}));
    TImageNode* First = Lib.GetImage("Map");
    TImageNode* Second = Lib.GetImage("MAP");
    EXPECT_EQ(First, Second);
    EXPECT_EQ(First->FRefCount, 2);
    EXPECT_EQ(First->FName, "map");
    Lib.ReleaseImage(First);
    EXPECT_EQ(Lib.Images().Count(), 1);
    EXPECT_EQ(First->FRefCount, 1);
    Lib.ReleaseImage(First);
    EXPECT_TRUE(Lib.Images().IsEmpty());
    // Releasing null must be accepted and do nothing.
    Lib.ReleaseImage(nullptr);

    // A blank image is found before the directory is asked.
    TImageNode* Work = Lib.NewImage("WORK", 400, 300);
    EXPECT_EQ(Work->FRefCount, 0);
    EXPECT_EQ(Work->FImage->FHeader.NameText(), "");
    EXPECT_EQ(Lib.GetImage("work"), Work);
    EXPECT_EQ(Work->FRefCount, 1);
    Lib.ReleaseImage(Work);
    EXPECT_TRUE(Lib.Images().IsEmpty());
    // Never fetched: the first release frees it.
    Lib.ReleaseImage(Lib.NewImage("tmp", 2, 2));
    EXPECT_TRUE(Lib.Images().IsEmpty());
}

// Repeated attaches share one surface and count up. The surface is freed when the count returns to
// zero, and a detach at zero leaves the count at zero.
TEST_F(Library, AttachCounts) {
    Open(WriterFile({Picture("pic", 10, 10)}));
    TImageNode* Node = Lib.GetImage("pic");
    TAC8ImageData* A = Lib.AttachImageData(Node);
    TAC8ImageData* B = Lib.AttachImageData(Node);
    ASSERT_NE(A, nullptr);
    EXPECT_EQ(A, B);
    EXPECT_EQ(Node->FAttachCount, 2);
    Lib.DetachImageData(Node);
    EXPECT_EQ(Node->FImageData.get(), A);
    EXPECT_EQ(Node->FAttachCount, 1);
    Lib.DetachImageData(Node);
    EXPECT_EQ(Node->FImageData, nullptr);
    EXPECT_EQ(Node->FAttachCount, 0);
    Lib.DetachImageData(Node);
    EXPECT_EQ(Node->FAttachCount, 0);
    // The rows stay decoded; a new surface shows them again.
    EXPECT_EQ(Pixels(Node), Pattern(10, 10));
    // The node is released with one attach still counted, and it is freed all the same.
    Lib.AttachImageData(Node);
    Lib.ReleaseImage(Node);  // frees the node with its surface
    EXPECT_TRUE(Lib.Images().IsEmpty());
}

// A surface that cannot be made: the attach gives nil but still counts, and
// the next attach tries again (and counts from one once it succeeds).
TEST_F(Library, AttachThatCannotMakeTheSurface) {
    Open(WriterFile({Picture("pic", 10, 10)}));
    TImageNode* Node = Lib.GetImage("pic");
    // The rows, made by a first surface.
    ASSERT_NE(Lib.AttachImageData(Node), nullptr);
    Lib.DetachImageData(Node);
    // Without its rows the image can have no surface over them.
    TAC8ImageSegment& Segment = *Node->FImage->FSegments[0];
    // The size of segment 0's rows for a 10 x 10 image. The rows are saved before the block is
    // freed so they can be put back.
    const uint32_t Bytes = TAC8ImageSegment::SegmentBytes(10, 10, 0);
    const TBytes Rows(Segment.Lock(), Segment.Lock() + Bytes);
    Segment.FreeBlock();
    // Each failed attach leaves the count at 1, not 2, and no surface.
    EXPECT_EQ(Lib.AttachImageData(Node), nullptr);
    EXPECT_EQ(Node->FAttachCount, 1);
    EXPECT_EQ(Lib.AttachImageData(Node), nullptr);
    EXPECT_EQ(Node->FAttachCount, 1) << "each try starts the count afresh";
    EXPECT_EQ(Node->FImageData, nullptr);
    // The block is restored with its old size and rows, so the next attach can build a surface
    // again.
    Segment.Allocate(Bytes, GMEM_MOVEABLE);
    std::copy(Rows.begin(), Rows.end(), Segment.Lock());
    Segment.Unlock();
    TAC8ImageData* Surface = Lib.AttachImageData(Node);
    ASSERT_NE(Surface, nullptr);
    EXPECT_EQ(Node->FAttachCount, 1);
    EXPECT_EQ(SurfacePixels(*Surface), Pattern(10, 10));
    Lib.DetachImageData(Node);
    EXPECT_EQ(Node->FImageData, nullptr);
    Lib.ReleaseImage(Node);
}

// A fetched image has been decoded whole (a bad one fails the fetch, below)
// but holds its rows only from its first surface: its coded segments stand
// for their payloads in the file until then.
TEST_F(Library, FetchedImageHoldsNoRowsUntilItsFirstSurface) {
    // Raw coding at 300 x 200 gives an image whose segments all hold coded payloads.
    const TAC8SourceImage Source = Picture("map", 300, 200, 3);
    Open(WriterFile({Source}, TAC8Coding::Raw));
    TImageNode* Node = Lib.GetImage("map");
    TAC8Image& Image = *Node->FImage;
    EXPECT_EQ(Image.State(), 1);
    ASSERT_EQ(Image.FSegments.size(), Image.SegmentCount());
    for (const auto& Segment : Image.FSegments) {
        SCOPED_TRACE(Segment->FIndex);
        EXPECT_TRUE(Segment->FFlags & SEG_CODED);
        ASSERT_TRUE(Segment->FBlock);
        EXPECT_TRUE(Segment->FBlock->Flags() & GMEM_DISCARDED) << "no rows held";
    }
    EXPECT_EQ(Pixels(Node), Source.Pixels);
    EXPECT_EQ(Image.State(), 2);
    for (const auto& Segment : Image.FSegments) {
        SCOPED_TRACE(Segment->FIndex);
        EXPECT_FALSE(Segment->FFlags & SEG_CODED);
        // After the first surface, each segment holds exactly its decoded row bytes.
        EXPECT_EQ(Segment->FSize, TAC8ImageSegment::SegmentBytes(300, 200, Segment->FIndex)) << "rows kept";
    }
    // Fetched again, the image is not read again and keeps its rows.
    EXPECT_EQ(Lib.GetImage("map"), Node);
    EXPECT_EQ(Image.State(), 2);
    Lib.ReleaseImage(Node);
    // The image was fetched twice, so it takes two releases to free it.
    Lib.ReleaseImage(Node);
}

// Records that pass the directory scan but fail when fetched: the new node
// goes, the library stays open and other images still load.
TEST_F(Library, FailedFetchLeavesTheLibraryOpen) {
    // The record has one segment whose one-byte payload the decoder rejects as a line code.
    TRec BadCode;
    BadCode.Name = "badcode";
    BadCode.Width = 4;
    BadCode.Height = 2;
    BadCode.Segments = {TSeg{{7}}};
    TRec BadTable = PlainRecord("badtable", 256, 256, Pattern(256, 256));
    // The last end entry equals the record's own length, so the directory scan accepts the record;
    // the fetch then fails on the table.
    BadTable.Ends = {1, int64_t(RecordBytes(BadTable).size())};
    TRec BadSize = PlainRecord("badsize", 4, 2, Pattern(4, 2));
    // The payload is cut to 4 bytes, fewer than the 8 pixels of a 4 x 2 image.
    BadSize.Segments[0].Payload.resize(4);
    // A good file from the writer, followed by the three hand-built records.
    const TBytes File = Append(WriterFile({Picture("good", 4, 4)}),
                               Append(Append(RecordBytes(BadCode), RecordBytes(BadTable)), RecordBytes(BadSize)));
    Open(File);
    const std::vector<std::pair<std::string, std::string>> Cases = {
        {"badcode", "Decode: invalid line code"},
        {"badtable", "Invalid AC8 image header"},
        {"badsize", "Invalid AC8 image header"},
    };
    for (const auto& [Name, Message] : Cases) {
        // clang 14 (the fuzzing build's) captures no structured binding.
        EXPECT_EQ(ErrorOf([&, &Name = Name] { Lib.GetImage(Name); }), Message) << Name;
        EXPECT_TRUE(Lib.Images().IsEmpty());
        EXPECT_TRUE(Lib.IsOpen());
    }
    // All four names made it into the directory, including the three that cannot be fetched.
    EXPECT_EQ(Lib.Directory().size(), 4u);
    EXPECT_EQ(Pixels(Lib.GetImage("good")), Pattern(4, 4));
}

TEST_F(Library, CloseFreesEverythingAndReopenStartsAfresh) {
    // The library holds a fetched node with a surface and an unfetched blank image, and closing
    // frees them all; a second close changes nothing.
    Open(WriterFile({Picture("a", 4, 4)}));
    TImageNode* Node = Lib.GetImage("a");
    Lib.AttachImageData(Node);
    Lib.NewImage("work", 10, 10);
    Lib.CloseLibrary();
    ExpectClosed();
    EXPECT_EQ(ErrorOf([&] { Lib.GetHPal(); }), "GetHPal: global palette unavailable");
    Lib.CloseLibrary();
    ExpectClosed();
    // While closed, blank images still work.
    TImageNode* Blank = Lib.NewImage("blank", 3, 3);
    EXPECT_NE(Lib.AttachImageData(Blank), nullptr);
    Open(WriterFile({Picture("b", 2, 2)}));
    EXPECT_TRUE(Lib.Images().IsEmpty()) << "opening closes first";
    EXPECT_TRUE(Lib.ImageExists("b"));
    EXPECT_FALSE(Lib.ImageExists("a"));
}

TEST_F(Library, PaletteReservesTheStaticColours) {
    struct TCase {
        bool Static;
        int NumColors;
        int K;
    };
    // K is the count of system colours reserved at each end. 20 and 21 give 10 (half, rounded
    // down), 256 gives 128, 1000 is capped at 128, and negative counts give 0. Without static use
    // only entries 0 and 255 are reserved.
    const std::vector<TCase> Cases = {{true, 20, 10}, {true, 21, 10}, {true, -1, 0},   {true, 256, 128},
                                      {false, 20, 1}, {true, 1000, 128}, {true, -7, 0}};
    for (const TCase& C : Cases) {
        SCOPED_TRACE("static " + std::to_string(C.Static) + ", colours " + std::to_string(C.NumColors));
        TFakeDisplay& D = Fake.DisplayDouble;
        D.StaticUse = C.Static;
        D.Colours = C.NumColors;
        // Every system entry differs from its neighbours, so a reserved entry can be traced to the
        // system palette.
        for (int I = 0; I < 256; ++I) D.System[I] = {uint8_t(I * 3), uint8_t(255 - I), uint8_t(I / 2), 0};
        Open(FileBytes({}));
        const TLogPalette* P = D.PaletteOf(Lib.GetHPal());
        ASSERT_NE(P, nullptr);
        EXPECT_EQ(P->Version, 0x300);
        EXPECT_EQ(P->NumEntries, 256);
        const auto File = TestColourTable();
        const auto& Table = *Lib.ColorTable();
        for (int I = 0; I < 256; ++I) {
            SCOPED_TRACE(I);
            // With K = 10 the reserved entries are 0..9 and 246..255.
            const bool Reserved = I < C.K || I > 255 - C.K;
            const TPaletteEntry FileColour{File[4 * I + 2], File[4 * I + 1], File[4 * I], PC_NOCOLLAPSE};
            TPaletteEntry Expected = Reserved ? D.System[I] : FileColour;
            // Without static use, entries 0 and 255 of the palette are plain black and white with
            // no flags. The colour table still takes the system colours there.
            if (!C.Static && I == 0) Expected = {0, 0, 0, 0};
            if (!C.Static && I == 255) Expected = {255, 255, 255, 0};
            EXPECT_EQ(P->Entries[I], Expected);
            // The colour table agrees with the palette on the reserved entries.
            const TPaletteEntry& TableSource = Reserved ? D.System[I] : FileColour;
            EXPECT_EQ(Table[4 * I], TableSource.Blue);
            EXPECT_EQ(Table[4 * I + 1], TableSource.Green);
            EXPECT_EQ(Table[4 * I + 2], TableSource.Red);
            // The fourth byte of each colour-table entry always keeps the file's value.
            EXPECT_EQ(Table[4 * I + 3], File[4 * I + 3]);
        }
        // Closing makes the next case's open build a fresh palette.
        Lib.CloseLibrary();
    }
}

TEST_F(Library, PaletteIsBuiltOnceAndFailuresClose) {
    Open(FileBytes({}));
    const int Queries = Fake.DisplayDouble.SystemPaletteQueries;
    const HPALETTE Handle = Lib.GetHPal();
    EXPECT_NE(Handle, 0u);
    EXPECT_EQ(Lib.GetHPal(), Handle);
    // The palette is built during the open, so later GetHPal calls query the system palette no
    // more.
    EXPECT_EQ(Fake.DisplayDouble.SystemPaletteQueries, Queries) << "built while opening, not again";
    Lib.CloseLibrary();
    EXPECT_EQ(Fake.DisplayDouble.PaletteOf(Handle), nullptr) << "deleted on close";

    // If the palette cannot be created, the open fails with the GetHPal message and leaves the
    // library closed.
    Fake.DisplayDouble.FailCreatePalette = true;
    EXPECT_EQ(OpenError(FileBytes({})), "GetHPal: CreatePalette failed");
    ExpectClosed();
}
