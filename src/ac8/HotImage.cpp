/*
 * Holds the process-wide library and name counter behind the handle's short forms, and builds
 * handles. CreateNamed wraps an image the library already has. CreateCopy makes a new image named
 * by the counter, at R's size, and draws R of Source into it with the key turned off. The
 * destructor gives the node back to the library, and Surface attaches the drawing surface only
 * when first asked.
 */
#include "HotImage.h"

#include <algorithm>

namespace {
// Set by SetLibrary; while it is nil, the short forms raise through LibraryOrFail.
TAC8Library* HotLibrary = nullptr;
// Incremented before use, so the first name is "1".
int32_t NameCounter = 0;

TAC8Library& LibraryOrFail(const char* Operation) {
    if (!HotLibrary) throw AC8Exception(std::string(Operation) + ": image library not set");
    return *HotLibrary;
}

// Width or height of a rectangle as a 16-bit size; a reversed rectangle has
// no pixels rather than a huge wrapped size.
uint16_t SizeOf(int32_t Extent) { return uint16_t(std::clamp<int32_t>(Extent, 0, 0xFFFF)); }
}  // namespace

void THotImage::SetLibrary(TAC8Library* Library) { HotLibrary = Library; }

TAC8Library* THotImage::Library() { return HotLibrary; }

std::string THotImage::NextName() { return std::to_string(++NameCounter); }

std::unique_ptr<THotImage> THotImage::CreateNamed(const std::string& Name) {
    return CreateNamed(LibraryOrFail("CreateNamed"), Name);
}

std::unique_ptr<THotImage> THotImage::CreateNamed(TAC8Library& Library, const std::string& Name) {
    TImageNode* Node = Library.GetImage(Name);
    return std::unique_ptr<THotImage>(new THotImage(Library, Node));
}

std::unique_ptr<THotImage> THotImage::CreateCopy(TAC8ImageData& Source, const TRect& R) {
    return CreateCopy(LibraryOrFail("CreateCopy"), Source, R);
}

std::unique_ptr<THotImage> THotImage::CreateCopy(TAC8Library& Library, TAC8ImageData& Source, const TRect& R) {
    TImageNode* Node = Library.NewImage(NextName(), SizeOf(RectWidth(R)), SizeOf(RectHeight(R)));
    std::unique_ptr<THotImage> Hot(new THotImage(Library, Node));
    const int Colour = Source.GetTransparentColour();
    // A colour below 0 means Source had no key set.
    const bool Had = Colour >= 0;
    // Every pixel is copied, the key included; the copy then keys like its source.
    Source.SetTransparentColour(Colour, false);
    TAC8ImageData* Copy = nullptr;
    try {
        Copy = Hot->Surface();
        if (!Copy) throw AC8Exception("CreateCopy: surface unavailable");
        Copy->Draw({0, 0}, Source, R);
    } catch (...) {
        // On failure, both surfaces get Source's old key setting back before the rethrow. Copy is
        // still nil when Surface failed, and unwinding Hot gives the new node back to the library.
        if (Copy) Copy->SetTransparentColour(Colour, Had);
        Source.SetTransparentColour(Colour, Had);
        throw;
    }
    Copy->SetTransparentColour(Colour, Had);
    Source.SetTransparentColour(Colour, Had);
    return Hot;
}

THotImage::~THotImage() {
    if (FLibrary) FLibrary->ReleaseImage(FNode);
}

TAC8ImageData* THotImage::Surface() {
    if (!FSurface) FSurface = FLibrary->AttachImageData(FNode);
    return FSurface;
}
