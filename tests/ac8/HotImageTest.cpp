// Hot images: named library pictures and private copies of surfaces.
#include "AC8TestSupport.h"
#include "AC8Writer.h"
#include "FakePlatform.h"
#include "HotImage.h"

using namespace ac8test;

// Each test gets a library file with one 20 by 10 image named "map", opened and set as the library
// that the THotImage constructors without a library argument use.
class HotImage : public ::testing::Test {
protected:
    TFakePlatform Fake;
    TAC8Library Lib;
    std::unique_ptr<TTempFile> File;

    void SetUp() override {
        TAC8ColourTable Colours{};
        File = std::make_unique<TTempFile>(
            EncodeAC8Library(Colours, {{"map", 20, 10, Pattern(20, 10), 0, false}}));
        Lib.OpenLibrary(File->Path());
        THotImage::SetLibrary(&Lib);
    }
    // The default library is cleared after each test, so no later test can reach a library whose
    // file went with this fixture.
    void TearDown() override { THotImage::SetLibrary(nullptr); }
};

TEST_F(HotImage, NamedImagesShareOneEntry) {
    auto A = THotImage::CreateNamed("map");
    // "MAP" reaches the same node as "map", so the lookup of a named image ignores case; both
    // handles count, giving a reference count of 2.
    auto B = THotImage::CreateNamed(Lib, "MAP");
    EXPECT_EQ(A->Node(), B->Node());
    EXPECT_EQ(A->Node()->FRefCount, 2);
    ASSERT_NE(A->Surface(), nullptr);
    // Asking twice gives the same surface, and the attach count below shows the second call reused
    // the first attachment.
    EXPECT_EQ(A->Surface(), A->Surface());
    EXPECT_EQ(A->Node()->FAttachCount, 1) << "attached once";
    // Releasing one holder leaves the named entry in the list, because B still holds it.
    A.reset();
    EXPECT_EQ(Lib.Images().Count(), 1);
    EXPECT_EQ(SurfacePixels(*B->Surface()), Pattern(20, 10));
    B.reset();
    // The last holder going takes the named entry out of the library's list.
    EXPECT_TRUE(Lib.Images().IsEmpty());
}

TEST_F(HotImage, ErrorsOfTheConstructors) {
    EXPECT_EQ(ErrorOf([] { THotImage::CreateNamed("nations"); }), "Image \"nations\" does not exist");
    THotImage::SetLibrary(nullptr);
    // With no default library, the constructors that take no library refuse before looking up any
    // name.
    EXPECT_EQ(ErrorOf([] { THotImage::CreateNamed("map"); }), "CreateNamed: image library not set");
    TSurface Source(4, 4);
    EXPECT_EQ(ErrorOf([&] { THotImage::CreateCopy(*Source, {0, 0, 2, 2}); }), "CreateCopy: image library not set");
    // No failed constructor leaves an entry behind.
    EXPECT_TRUE(Lib.Images().IsEmpty());
}

TEST_F(HotImage, PrivateImagesAreNumberedOverTheWholeRun) {
    TSurface Source(4, 4);
    auto First = THotImage::CreateCopy(*Source, {0, 0, 2, 2});
    // Private copies get decimal names. N is read from the first copy, because earlier tests in
    // the run may already have used numbers.
    const int N = std::stoi(First->Node()->FName);
    First.reset();
    // Second gets N+1 although First is already gone: a number is never handed out twice in a run.
    auto Second = THotImage::CreateCopy(*Source, {0, 0, 2, 2});
    // The overload given the library explicitly draws from the same counter.
    auto Third = THotImage::CreateCopy(Lib, *Source, {0, 0, 2, 2});
    EXPECT_EQ(Second->Node()->FName, std::to_string(N + 1));
    EXPECT_EQ(Third->Node()->FName, std::to_string(N + 2));
    EXPECT_EQ(THotImage::NextName(), std::to_string(N + 3));
    EXPECT_EQ(Lib.Images().Count(), 2);
    Second.reset();
    Third.reset();
    EXPECT_TRUE(Lib.Images().IsEmpty()) << "private images go at once";
}

TEST_F(HotImage, CopiesArePixelExactAndKeyLikeTheirSource) {
    struct TCase {
        const char* Name;
        int Key;  // -1: none
        TRect R;
    };
    const std::vector<TCase> Cases = {
        {"keyed on 0", 0, {2, 1, 12, 7}},
        {"no key", -1, {0, 0, 16, 8}},
        {"keyed on a colour it holds", PatternPixel(1, 1, 3), {0, 0, 16, 8}},
        {"reaching beyond the source", 0, {10, 4, 22, 12}},
        {"before the source", -1, {-3, -2, 5, 4}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TSurface Source(16, 8);
        Source.Fill(3);
        // Row 2 is set to 0, so the cases keyed on 0 hold pixels equal to the key.
        for (int X = 0; X < 16; ++X) *Source->StartLine(X, 2) = 0;  // a row of key pixels
        // A key of -1 means transparency is switched off; the same -1 is expected back from both
        // surfaces.
        Source->SetTransparentColour(C.Key, C.Key >= 0);
        auto Copy = THotImage::CreateCopy(*Source, C.R);
        TAC8ImageData* S = Copy->Surface();
        ASSERT_NE(S, nullptr);
        EXPECT_EQ(S->Width(), RectWidth(C.R));
        EXPECT_EQ(S->Height(), RectHeight(C.R));
        EXPECT_EQ(S->GetTransparentColour(), C.Key);
        EXPECT_EQ(Source->GetTransparentColour(), C.Key) << "the source keeps its key";
        // The rectangle's pixels that lie in the source, all others 0. A
        // rectangle starting before the source moves its pixels along.
        const int ShiftX = Max(0, -C.R.Left), ShiftY = Max(0, -C.R.Top);
        for (int Y = 0; Y < S->Height(); ++Y)
            for (int X = 0; X < S->Width(); ++X) {
                // For the case beyond the source, X = 6 gives SX = 10 + 6 = 16, which fails SX <
                // 16, so that pixel must be 0.
                const int SX = Max(C.R.Left, 0) + X - ShiftX, SY = Max(C.R.Top, 0) + Y - ShiftY;
                const bool In = X >= ShiftX && Y >= ShiftY && SX < 16 && SY < 8;
                EXPECT_EQ(S->GetPixel({X, Y}), In ? Source->GetPixel({SX, SY}) : 0) << X << "," << Y;
            }
    }
}

// The copy is made with the source's key switched off; a copy that fails
// half-way gives the source its key back and leaves no image behind.
TEST_F(HotImage, AFailedCopyGivesTheSourceItsKeyBack) {
    TFaultGuard Guard;
    TSurface Source(16, 8);
    Source.Fill(1);
    Source->SetTransparentColour(5, true);
    // Every segment is unlocked, so the copy's reads must lock them again and meet the lock
    // failure injected below.
    for (auto& Segment : Source.Image->FSegments) Segment->Unlock();
    MemoryFaults().LockFails = true;
    EXPECT_EQ(ErrorOf([&] { THotImage::CreateCopy(*Source, {0, 0, 8, 4}); }), "StartLine: Lock failed");
    MemoryFaults().LockFails = false;
    // The error left the source with its old key of 5, not with the key switched off.
    EXPECT_EQ(Source->GetTransparentColour(), 5);
    EXPECT_TRUE(Lib.Images().IsEmpty());
    // The key was not lost either while off: the next copy keys like it.
    auto Copy = THotImage::CreateCopy(*Source, {0, 0, 8, 4});
    ASSERT_NE(Copy->Surface(), nullptr);
    EXPECT_EQ(Copy->Surface()->GetTransparentColour(), 5);
}

TEST_F(HotImage, ReversedRectangleGivesAnEmptyCopy) {
    TSurface Source(16, 8);
    Source.Fill(1);
    // Left past Right and Top past Bottom give a 0 by 0 copy rather than an error.
    auto Copy = THotImage::CreateCopy(*Source, {10, 5, 2, 1});
    ASSERT_NE(Copy->Surface(), nullptr);
    EXPECT_EQ(Copy->Surface()->Width(), 0);
    EXPECT_EQ(Copy->Surface()->Height(), 0);
}
