// Images and segments: the segmentation rule, record headers, loading with
// its checks of outside data, blank images, lazy payloads, memory blocks.
#include "AC8TestSupport.h"

using namespace ac8test;

// Rows per segment for each size, checked against the bytes they take. 400 by 300 is 120,000
// bytes, more than one segment's 65,280, so it becomes 2 segments of 150 rows. 257 by 255 has a
// stride of 260; 255 rows take 66,300 bytes, so they split into 128 and 127. In these examples the
// earlier segments take the odd row.
TEST(Segmentation, Examples) {
    struct TCase {
        uint16_t Width, Height;
        std::vector<uint16_t> Lines;  // rows of each segment
    };
    std::vector<TCase> Cases = {
        {400, 300, {150, 150}},
        {640, 480, std::vector<uint16_t>(5, 96)},
        {255, 255, {255}},
        {257, 255, {128, 127}},
        {4, 16321, {8161, 8160}},
        {1, 1, {1}},
    };
    // 1200 by 900: 53 rows take 63,600 bytes; sixteen segments of 53 rows give 848 rows, and the
    // last 52 rows bring the total to 900.
    TCase Big{1200, 900, std::vector<uint16_t>(16, 53)};
    Big.Lines.push_back(52);
    Cases.push_back(Big);
    for (const TCase& C : Cases) {
        SCOPED_TRACE(std::to_string(C.Width) + "x" + std::to_string(C.Height));
        ASSERT_EQ(TAC8ImageSegment::SegmentCount(C.Width, C.Height), C.Lines.size());
        uint32_t Rows = 0;
        for (uint32_t I = 0; I < C.Lines.size(); ++I) {
            EXPECT_EQ(TAC8ImageSegment::SegmentLines(C.Width, C.Height, I), C.Lines[I]);
            EXPECT_EQ(TAC8ImageSegment::SegmentBytes(C.Width, C.Height, I),
                      C.Lines[I] * TAC8Image::RowStride(C.Width));
            // 65,280 is the most bytes any segment may take; 255 by 255 fills it exactly, with a
            // stride of 256 and 255 rows.
            EXPECT_LE(TAC8ImageSegment::SegmentBytes(C.Width, C.Height, I), 65280u);
            Rows += C.Lines[I];
        }
        EXPECT_EQ(Rows, C.Height);
        EXPECT_TRUE(TAC8ImageSegment::SegmentationValid(C.Width, C.Height));
    }
}

TEST(Segmentation, RowStrideAndImageBytes) {
    // The row stride is the width rounded up to a multiple of 4, with 0 staying 0.
    const std::vector<std::pair<uint32_t, uint32_t>> Strides = {{0, 0}, {1, 4}, {3, 4}, {4, 4}, {5, 8}, {255, 256}};
    for (auto [Width, Stride] : Strides) EXPECT_EQ(TAC8Image::RowStride(Width), Stride) << Width;
    // A width of 5 gives a stride of 8, and 3 rows of 8 bytes make 24.
    EXPECT_EQ(TAC8Image::ImageBytes(5, 3), 24u);
}

// Sizes the surface cannot address, or that need more than 255 segments,
// with the reason the writer gives when it refuses them.
TEST(Segmentation, SizesThatCannotBeHeld) {
    struct TCase {
        uint16_t Width, Height;
        const char* Refusal;
    };
    const char* const Unequal = "this height cannot be cut into equal segments";
    const std::vector<TCase> Cases = {
        {173, 65137, Unequal},  // last segment one row longer, one segment more than the rule's N
        {20, 65521, Unequal},   // last segment one row longer
        {65281, 1, "a row does not fit a segment"},
        {65535, 2, "a row does not fit a segment"},
        {4000, 4200, "needs more than 255 segments"},
        {0, 5, "size is 0"},
        {5, 0, "size is 0"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(std::to_string(C.Width) + "x" + std::to_string(C.Height));
        EXPECT_FALSE(TAC8ImageSegment::SegmentationValid(C.Width, C.Height));
        const char* Refusal = AC8SegmentationRefusal(C.Width, C.Height);
        EXPECT_STREQ(Refusal ? Refusal : "", C.Refusal);
    }
    // The tall case named by the rule: one segment more than N.
    EXPECT_EQ(TAC8ImageSegment::SegmentCount(173, 65137), 178u);
    EXPECT_EQ(TAC8ImageSegment::SegmentLines(173, 65137, 176), 369);
    // One row fewer, 65,136, is accepted with no refusal.
    EXPECT_TRUE(TAC8ImageSegment::SegmentationValid(173, 65136));
    EXPECT_EQ(AC8SegmentationRefusal(173, 65136), nullptr);
    // A row wider than a segment is refused before the rule's loop, which
    // would otherwise count segments up to the number of bytes.
    EXPECT_EQ(AC8Segmentation(65535, 65535).Count, 0u);
    EXPECT_EQ(TAC8ImageSegment::SegmentCount(65535, 65535), 0u);
}

TEST(ImageHeader, ReadNameAndValidation) {
    TRec R = PlainRecord("Abcdefgh", 2, 2, Pattern(2, 2));
    TAC8MemoryStream Stream(RecordBytes(R));
    // The name is read from the start of the record.
    EXPECT_EQ(TAC8Image::ReadImageName(Stream), "Abcdefgh");
    // The stream is rewound, so ReadImageSize reads the record from its start and reports the byte
    // count of the whole record.
    Stream.Seek(0);
    EXPECT_EQ(TAC8Image::ReadImageSize(Stream), int32_t(RecordBytes(R).size()));

    TAC8ImageHeader Good;
    // The name is cut to its first 8 characters, and 400 by 300 gets the rule's 2 segments.
    TAC8Image::MakeImageHeader(Good, "verylongname", 400, 300);
    EXPECT_EQ(Good.NameText(), "verylong");
    EXPECT_EQ(Good.SegmentCount, 2);
    EXPECT_EQ(Good.Format, 3);
    // State is set by hand; the cases below refuse 0 and 3.
    Good.State = 1;
    EXPECT_NO_THROW(TAC8Image::ValidateImageHeader(Good));
    struct TCase {
        const char* Name;
        void (*Spoil)(TAC8ImageHeader&);
    };
    const std::vector<TCase> Cases = {
        {"width 0", [](TAC8ImageHeader& H) { H.Width = 0; }},
        {"height 0", [](TAC8ImageHeader& H) { H.Height = 0; }},
        {"count 0", [](TAC8ImageHeader& H) { H.SegmentCount = 0; }},
        {"count not the rule's", [](TAC8ImageHeader& H) { H.SegmentCount = 3; }},
        {"state 0", [](TAC8ImageHeader& H) { H.State = 0; }},
        {"state 3", [](TAC8ImageHeader& H) { H.State = 3; }},
        {"format 2", [](TAC8ImageHeader& H) { H.Format = 2; }},
        {"tall size", [](TAC8ImageHeader& H) { H.Width = 173, H.Height = 65137, H.SegmentCount = 178; }},
        {"tall size with the rule's N", [](TAC8ImageHeader& H) { H.Width = 173, H.Height = 65137, H.SegmentCount = 177; }},
    };
    for (const TCase& C : Cases) {
        // Each case spoils its own copy of the good header, so exactly one change is tested at a
        // time.
        TAC8ImageHeader H = Good;
        C.Spoil(H);
        EXPECT_EQ(ErrorOf([&] { TAC8Image::ValidateImageHeader(H); }), "Invalid AC8 image header") << C.Name;
    }
}

// Records from outside: every broken end table, size and payload is refused
// with the header message, and the image is left empty.
TEST(ImageLoad, BrokenRecordsAreRefused) {
    const TBytes Pixels = Pattern(256, 256);
    // 256 by 256 has a stride of 256 and needs 65,536 bytes, so it is cut into two segments of 128
    // rows, each 32,768 bytes.
    const TRec Good = PlainRecord("good", 256, 256, Pixels);  // 2 segments of 65,536 - 256 bytes
    // The header takes 18 bytes and the end table 8 more, one 4-byte entry for each of the two
    // segments.
    const int64_t Table = 18 + 8;
    // Each end entry is the offset just past its segment: 3 bytes before the segment's 32,768-byte
    // payload, counted on from the previous end.
    const int64_t End0 = Table + 3 + 32768, End1 = End0 + 3 + 32768;
    struct TCase {
        const char* Name;
        std::function<void(TRec&)> Spoil;
        size_t Cut = 0;  // bytes taken off the end
    };
    const std::vector<TCase> Cases = {
        {"entry 0", [&](TRec& R) { R.Ends = {0, End1}; }},
        {"negative entry", [&](TRec& R) { R.Ends = {-5, End1}; }},
        {"entry inside the header and table", [&](TRec& R) { R.Ends = {Table + 2, End1}; }},
        {"entries not increasing", [&](TRec& R) { R.Ends = {End1, End0}; }},
        {"last entry past the end of the file", [&](TRec& R) { R.Ends = {End0, End1 + 1}; }},
        {"payload of 65,536 bytes",
         [&](TRec& R) {
             R = TRec{};
             R.Width = 4;
             R.Segments = {TSeg{TBytes(65536, 0)}};
         }},
        {"count not the rule's", [&](TRec& R) { R.Count = 3; }},
        {"state 3", [&](TRec& R) { R.State = 3; }},
        {"plain payload one byte short", [&](TRec& R) { R.Segments[1].Payload.pop_back(); }},
        {"plain payload one byte long", [&](TRec& R) { R.Segments[0].Payload.push_back(0); }},
        {"uncoded segment of a coded record too short",
         [&](TRec& R) {
             R.State = 1;
             R.Segments[0].Payload.resize(100);
         }},
        {"record cut inside its header", [&](TRec&) {}, size_t(RecordBytes(Good).size() - 10)},
        {"record cut inside its end table", [&](TRec&) {}, size_t(RecordBytes(Good).size() - 20)},
        {"record cut inside its last segment", [&](TRec&) {}, 1},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TRec R = Good;
        C.Spoil(R);
        TBytes Bytes = RecordBytes(R);
        // A Cut of 0 leaves the record whole, so only the cut cases lose bytes.
        Bytes.resize(Bytes.size() - C.Cut);
        TAC8MemoryStream Stream(Bytes);
        TAC8Image Image;
        EXPECT_EQ(ErrorOf([&] { Image.LoadFromStream(Stream); }), "Invalid AC8 image header");
        // A refused record leaves the image in state 0, with no segments and no stream held, so a
        // failed load keeps nothing of the outside data.
        EXPECT_EQ(Image.State(), 0);
        EXPECT_TRUE(Image.FSegments.empty());
        EXPECT_EQ(Image.FStream, nullptr);
    }
    // The unspoilt record loads and shows its picture.
    TAC8MemoryStream Stream(RecordBytes(Good));
    TAC8Image Image;
    ASSERT_NO_THROW(Image.LoadFromStream(Stream));
    auto Surface = Image.CreateImageData(&AC8BitmapInfo);
    ASSERT_TRUE(Surface);
    EXPECT_EQ(SurfacePixels(*Surface), Pixels);
    // The surface is handed back to the image that made it.
    Image.FreeImageData(std::move(Surface));
}

TEST(ImageLoad, DirectoryScanSizeChecks) {
    const TRec Good = PlainRecord("x", 4, 2, Pattern(4, 2));
    const int64_t Size = int64_t(RecordBytes(Good).size());
    // The last end entry is tried at 0, at -1, at the end of the 18-byte header, inside the 3
    // bytes after the 4-byte table, and one byte past the record.
    for (int64_t Last : {int64_t(0), int64_t(-1), int64_t(18), int64_t(18 + 4 + 2), Size + 1}) {
        TRec R = Good;
        R.Ends = {Last};
        TAC8MemoryStream Stream(RecordBytes(R));
        EXPECT_EQ(ErrorOf([&] { TAC8Image::ReadImageSize(Stream); }), "Invalid AC8 image header") << Last;
    }
    const TBytes Bytes = RecordBytes(Good);
    // 17 bytes is one short of the 18-byte header, so even the name cannot be read.
    TAC8MemoryStream Short(TBytes(Bytes.begin(), Bytes.begin() + 17));
    EXPECT_EQ(ErrorOf([&] { TAC8Image::ReadImageName(Short); }), "Invalid AC8 image header");
}

TEST(ImageLoad, PayloadsStayInTheFileUntilFirstLock) {
    const TBytes Pixels = Pattern(640, 480);
    TLoaded L = Load(PlainRecord("p", 640, 480, Pixels));
    ASSERT_EQ(L.Image->FSegments.size(), 5u);
    for (auto& S : L.Image->FSegments) {
        EXPECT_TRUE(S->FBlock->Flags() & GMEM_DISCARDED);
        // 640 by 480 is cut into 5 segments of 96 rows, each 61,440 bytes; loading reads none of
        // them.
        EXPECT_EQ(S->FSize, 96u * 640u);
    }
    // Segment 3, row 0 holds picture row 479 - 3 * 96 = 191: the segments count rows from the
    // bottom of the pattern.
    EXPECT_EQ(SegmentRow(*L.Image, 3, 0), TBytes(Pixels.begin() + (479 - 3 * 96) * 640,
                                               Pixels.begin() + (480 - 3 * 96) * 640));
    EXPECT_FALSE(L.Image->FSegments[3]->FBlock->Flags() & GMEM_DISCARDED);
    // Only the segment that was read loses its discarded flag.
    EXPECT_TRUE(L.Image->FSegments[2]->FBlock->Flags() & GMEM_DISCARDED) << "only the segment asked for";
}

// A stream whose bytes a test can change after loading, as another process
// could change the file.
class TChangingStream : public TAC8Stream {
public:
    explicit TChangingStream(TBytes Bytes) : FBytes(std::move(Bytes)) {}
    int64_t Size() override { return int64_t(FBytes.size()); }
    // The bytes are public, so a test can change them after the image has loaded.
    TBytes FBytes;

protected:
    size_t ReadAt(int64_t Position, uint8_t* Buffer, size_t Count) override {
        // Reads at or past the end give 0 bytes and reads across the end give fewer, so a
        // shortened file reads short rather than failing.
        if (Position >= int64_t(FBytes.size())) return 0;
        size_t Got = std::min(Count, FBytes.size() - size_t(Position));
        std::copy_n(FBytes.begin() + Position, Got, Buffer);
        return Got;
    }
};

TEST(ImageLoad, FileChangedWhileOpenFailsTheLockSafely) {
    struct TCase {
        const char* Name;
        std::function<void(TBytes&)> Change;
    };
    const std::vector<TCase> Cases = {
        {"end table changed", [](TBytes& B) { B[18] = 9; }},
        {"file cut", [](TBytes& B) { B.resize(B.size() - 5); }},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TChangingStream Stream(RecordBytes(PlainRecord("c", 8, 8, Pattern(8, 8))));
        TAC8Image Image;
        Image.LoadFromStream(Stream);
        auto Surface = Image.CreateImageData(&AC8BitmapInfo);
        ASSERT_TRUE(Surface);
        C.Change(Stream.FBytes);
        // The change is made after the surface exists; the next pixel read meets the changed bytes
        // and must fail as a lock, not read the new data.
        EXPECT_EQ(ErrorOf([&] { Surface->GetPixel({0, 0}); }), "StartLine: Lock failed");
        Image.FreeImageData(std::move(Surface));
    }
}

// A payload block that cannot be pinned while the payload loads is a lock
// failure, not a read failure. Rows used as stored stay not loaded, so the
// next lock loads them; a coded payload fails its decode like any other
// decoding error.
TEST(ImageLoad, PayloadThatCannotBePinnedIsALockFailure) {
    TFaultGuard Guard;
    const TBytes Pixels = Pattern(8, 8);
    TLoaded Plain = Load(PlainRecord("p", 8, 8, Pixels));
    MemoryFaults().LockFails = true;
    EXPECT_EQ(ErrorOf([&] { Plain.Image->FSegments[0]->Lock(); }), "ReloadSegment: Lock failed");
    // After the failed lock the block stays marked discarded, so the lock after the fault is
    // cleared reloads the payload.
    EXPECT_TRUE(Plain.Image->FSegments[0]->FBlock->Flags() & GMEM_DISCARDED);
    MemoryFaults().LockFails = false;
    // Segment 0, row 0 is the last row of the 8 by 8 pattern.
    EXPECT_EQ(SegmentRow(*Plain.Image, 0, 0), TBytes(Pixels.end() - 8, Pixels.end()));

    TRec Coded;
    Coded.Width = 4;
    Coded.Segments = {TSeg{{6, 1}}};
    TLoaded L = Load(Coded);
    MemoryFaults().LockFails = true;
    EXPECT_EQ(ErrorOf([&] { L.Image->DecodeAll(); }), "ReloadSegment: Lock failed");
    // A failed decode leaves the image in state 0.
    EXPECT_EQ(L.Image->State(), 0);
}

TEST(ImageBuild, BlankImages) {
    TAC8Image Image;
    Image.Build("", 400, 300);
    // A blank image is in state 2, and each of its 2 segments holds 150 rows of 400 zero bytes.
    EXPECT_EQ(Image.State(), 2);
    ASSERT_EQ(Image.FSegments.size(), 2u);
    for (auto& S : Image.FSegments) {
        EXPECT_EQ(S->FSize, 60000u);
        const uint8_t* Bytes = S->Lock();
        EXPECT_TRUE(std::all_of(Bytes, Bytes + 60000, [](uint8_t B) { return B == 0; }));
        S->Unlock();
    }
    // Any size with a 0 in it gives no segments, yet the image is still in state 2 and still makes
    // a surface.
    for (auto [W, H] : {std::pair<uint16_t, uint16_t>{0, 10}, {10, 0}, {0, 0}}) {
        Image.Build("", W, H);
        EXPECT_TRUE(Image.FSegments.empty());
        EXPECT_EQ(Image.State(), 2);
        auto Surface = Image.CreateImageData(&AC8BitmapInfo);
        ASSERT_TRUE(Surface) << "a surface without segments";
        EXPECT_EQ(Surface->SegmentCount(), 0);
        Image.FreeImageData(std::move(Surface));
    }
    // A width of 65300 is wider than a 65,280-byte segment; the refusal also leaves the image in
    // state 0.
    EXPECT_EQ(ErrorOf([&] { Image.Build("", 65300, 1); }), "Build: invalid image size");
    EXPECT_EQ(Image.State(), 0);
}

TEST(ImageBuild, OutOfMemoryClearsTheImage) {
    TFaultGuard Guard;
    TAC8Image Image;
    // Only one allocation is allowed, so the second segment's allocation fails and the first one
    // must not be kept.
    MemoryFaults().AllocationsLeft = 1;  // the first of two segments
    EXPECT_EQ(ErrorOf([&] { Image.Build("", 400, 300); }), "Allocate: out of memory");
    EXPECT_EQ(Image.State(), 0);
    EXPECT_TRUE(Image.FSegments.empty());
}

TEST(ImageSegment, LockWithoutBlockAndFailedLocks) {
    TFaultGuard Guard;
    TAC8Image Image;
    TAC8ImageSegment Segment(&Image, 0);
    // A segment made without a block refuses Lock instead of handing out a pointer.
    EXPECT_EQ(ErrorOf([&] { Segment.Lock(); }), "Segment Lock: segment buffer not allocated");

    TSurface Surface(8, 8);
    MemoryFaults().LockFails = true;
    EXPECT_EQ(ErrorOf([&] { Surface->StartLine(0, 0); }), "StartLine: Lock failed");
    // A coded image whose payload cannot be pinned fails to decode, and then
    // makes no surface.
    TRec Coded;
    Coded.Width = 4;
    Coded.Segments = {TSeg{{6, 1}}};
    TLoaded L = Load(Coded);
    // With locks failing, the decode cannot pin its payload, so no surface is made and the
    // segments are cleared.
    EXPECT_EQ(L.Image->CreateImageData(&AC8BitmapInfo), nullptr);
    EXPECT_TRUE(L.Image->FSegments.empty());
}

TEST(MemoryBlock, LockDiscardAndModify) {
    TFaultGuard Guard;
    auto Block = TMemoryBlock::Alloc(GMEM_MOVEABLE | GMEM_DISCARDABLE | GMEM_ZEROINIT, 16);
    ASSERT_TRUE(Block);
    uint8_t* P = Block->Lock();
    ASSERT_NE(P, nullptr);
    EXPECT_TRUE(std::all_of(P, P + 16, [](uint8_t B) { return B == 0; }));
    P[3] = 7;
    EXPECT_EQ(Block->Flags() & GMEM_LOCKCOUNT, 1u);
    // Shrinking to 0 is refused while a lock is held.
    EXPECT_FALSE(Block->ReAlloc(0, GMEM_MOVEABLE)) << "a locked block stays";
    EXPECT_TRUE(Block->Unlock());
    // Unlock answers true while it removes a lock and false once no lock is left.
    EXPECT_FALSE(Block->Unlock());
    EXPECT_TRUE(Block->ReAlloc(32, GMEM_MOVEABLE));
    EXPECT_EQ(Block->Lock()[3], 7) << "growing keeps the bytes";
    Block->Unlock();
    // Resizing an unlocked discardable block to 0 discards it; Lock then gives null, while the
    // discardable flag stays set.
    EXPECT_TRUE(Block->ReAlloc(0, GMEM_MOVEABLE));
    EXPECT_TRUE(Block->Flags() & GMEM_DISCARDED);
    EXPECT_EQ(Block->Lock(), nullptr);
    EXPECT_TRUE(Block->Flags() & GMEM_DISCARDABLE);
    // GMEM_MODIFY changes only the flags; because GMEM_DISCARDABLE is not among the new ones, it
    // is cleared.
    EXPECT_TRUE(Block->ReAlloc(0, GMEM_MODIFY | GMEM_MOVEABLE));
    EXPECT_FALSE(Block->Flags() & GMEM_DISCARDABLE);

    MemoryFaults().AllocationsLeft = 0;
    EXPECT_EQ(TMemoryBlock::Alloc(GMEM_MOVEABLE, 4), nullptr);
    // The fault settings are reset first, so from here only locks fail and the allocation below
    // still succeeds.
    MemoryFaults() = {};
    MemoryFaults().LockFails = true;
    auto Other = TMemoryBlock::Alloc(GMEM_MOVEABLE, 4);
    EXPECT_EQ(Other->Lock(), nullptr);
}
