#include "AC8Lib.h"

#include <algorithm>
#include <limits>

#include "Platform.h"
#include "Text.h"

namespace {
TBitmapInfo MakeAC8BitmapInfo() {
    TBitmapInfo Info;  // 40-byte header, 1 plane, 8 bits, every other field 0
    for (int I = 0; I < 256; ++I) Info.Colors[I] = uint16_t(I);
    return Info;
}
}  // namespace

TBitmapInfo AC8BitmapInfo = MakeAC8BitmapInfo();
TAC8Library* AC8Library = nullptr;

// Nodes and the list -----------------------------------------------------------

TImageNode::TImageNode(const std::string& Name) : FName(LowerCase(Name)) {}

TImageNode::~TImageNode() {
    if (FImageData && FImage) FImage->FreeImageData(std::move(FImageData));
    FImageData.reset();
    FImage.reset();
}

TImageNode* TImageList::FindImage(const std::string& Name) const {
    const std::string Key = LowerCase(Name);
    for (TQevNode* Node = Next(nullptr); Node; Node = Next(Node)) {
        auto* Image = static_cast<TImageNode*>(Node);
        if (Image->FName == Key) return Image;
    }
    return nullptr;
}

// Opening and closing ------------------------------------------------------------

TAC8Library::~TAC8Library() {
    try {
        CloseLibrary();
    } catch (...) {
        // Closing frees what it can in any case; nothing may leave a destructor.
    }
}

void TAC8Library::ValidateAC8FileHeader(const std::array<uint8_t, HeaderSize>& Header) {
    if (GetLE16(Header.data()) != 0x4341 || Header[2] != 8 || GetLE16(Header.data() + 4) != 2)
        throw AC8Exception("ValidateAC8FileHeader: header invalid");
}

void TAC8Library::OpenLibrary(const std::string& FileName) {
    try {
        CloseLibrary();
        FFileName = FileName;
        FStream = std::make_unique<TAC8FileStream>(FileName);
        FColorTable = std::make_unique<std::array<uint8_t, ColorTableSize>>();
        ReadFileStart(*FStream, *FColorTable);
        GetHPal();
        FFileSize = int32_t(std::min<int64_t>(FStream->Size(), std::numeric_limits<int32_t>::max()));
        ReadDirectory();
    } catch (...) {
        CloseLibrary();
        throw;
    }
}

void TAC8Library::ReadFileStart(TAC8Stream& Stream, std::array<uint8_t, ColorTableSize>& ColorTable) {
    Stream.Seek(0);
    std::array<uint8_t, HeaderSize> Header{};
    // A file too short for its header or colour table has no valid header.
    if (!Stream.ReadExact(Header.data(), Header.size())) throw AC8Exception("ValidateAC8FileHeader: header invalid");
    ValidateAC8FileHeader(Header);
    if (!Stream.ReadExact(ColorTable.data(), ColorTable.size()))
        throw AC8Exception("ValidateAC8FileHeader: header invalid");
}

std::vector<TAC8RecordSpot> TAC8Library::ScanRecords(TAC8Stream& Stream, int64_t FileSize) {
    std::vector<TAC8RecordSpot> Spots;
    int64_t Position = FirstRecord;
    while (FileSize > Position) {
        Stream.Seek(Position);
        std::string Name = TAC8Image::ReadImageName(Stream);
        Stream.Seek(Position);
        // At least the record's own header and tables: the walk always advances.
        const int32_t Size = TAC8Image::ReadImageSize(Stream);
        Spots.push_back({std::move(Name), Position});
        Position += Size;
    }
    return Spots;
}

void TAC8Library::ReadDirectory() {
    try {
        FDirectory.clear();
        if (FStream)
            // Of several records with one name the last in the file wins.
            for (const TAC8RecordSpot& Spot : ScanRecords(*FStream, FFileSize))
                FDirectory[LowerCase(Spot.Name)] = int32_t(Spot.Offset);
    } catch (...) {
        CloseLibrary();
        throw;
    }
}

void TAC8Library::CloseLibrary() {
    FStream.reset();
    FImages.Clear();
    FDirectory.clear();
    FFileName.clear();
    FFileSize = 0;
    // Last: the only step that asks the platform for anything.
    FreePalette();
}

// Images -------------------------------------------------------------------------

int32_t TAC8Library::ImageOffset(const std::string& Name) const {
    auto It = FDirectory.find(LowerCase(Name));
    return It == FDirectory.end() ? 0 : It->second;
}

void TAC8Library::CheckImageName(const std::string& Name) const {
    if (!ImageExists(Name)) throw AC8Exception("Image \"" + Name + "\" does not exist");
}

TImageNode* TAC8Library::GetImage(const std::string& Name) {
    TImageNode* Node = FImages.FindImage(Name);
    if (!Node) {
        CheckImageName(Name);
        if (!FStream) throw AC8Exception("Image \"" + Name + "\" does not exist");
        auto New = std::make_unique<TImageNode>(Name);
        FStream->Seek(ImageOffset(Name));
        New->FImage = std::make_unique<TAC8Image>();
        New->FImage->LoadFromStream(*FStream);
        // Every segment is decoded now, so a bad image is reported here; its
        // rows are kept only from the first surface made over it (which
        // decodes again), so a picture fetched with its room but drawn only
        // later (the states' atlas, first drawn when the pointer crosses a
        // state) holds no memory until then.
        New->FImage->CheckAll();
        Node = New.release();
        FImages.AddLast(Node);
    }
    ++Node->FRefCount;
    return Node;
}

TImageNode* TAC8Library::NewImage(const std::string& Name, uint16_t Width, uint16_t Height) {
    auto New = std::make_unique<TImageNode>(Name);
    New->FImage = std::make_unique<TAC8Image>();
    New->FImage->Build("", Width, Height);
    TImageNode* Node = New.release();
    FImages.AddLast(Node);
    return Node;
}

void TAC8Library::ReleaseImage(TImageNode* Node) {
    if (!Node) return;
    if (Node->FRefCount > 0) --Node->FRefCount;
    // Only a node of this library is ours to free.
    if (Node->FRefCount == 0 && FImages.Contains(Node)) {
        FImages.Remove(Node);
        delete Node;
    }
}

TAC8ImageData* TAC8Library::AttachImageData(TImageNode* Node) {
    if (!Node || !Node->FImage) return nullptr;
    if (!Node->FImageData) {
        Node->FImageData = Node->FImage->CreateImageData(&AC8BitmapInfo);
        Node->FAttachCount = 0;
    }
    ++Node->FAttachCount;
    return Node->FImageData.get();
}

void TAC8Library::DetachImageData(TImageNode* Node) {
    if (!Node || !Node->FImageData) return;
    if (Node->FAttachCount > 0) --Node->FAttachCount;
    if (Node->FAttachCount == 0) Node->FImage->FreeImageData(std::move(Node->FImageData));
}

// Palette ------------------------------------------------------------------------

HPALETTE TAC8Library::GetHPal() {
    if (FPalette) return FPalette;
    if (!FColorTable) throw AC8Exception("GetHPal: global palette unavailable");
    IDisplay& Display = Platform().Display();
    const bool Static = Display.PaletteInStaticUse();
    auto Palette = std::make_unique<TLogPalette>();
    Palette->Version = 0x300;
    Palette->NumEntries = 256;
    Display.GetSystemPaletteEntries(Palette->Entries);
    const int N = Static ? Display.NumColors() : 2;
    // From 128 on every entry is reserved, so larger counts change nothing;
    // a negative count reserves none. Either way every index stays in range.
    const int K = std::clamp(N / 2, 0, 128);
    auto& Table = *FColorTable;
    auto CopySystemColour = [&](int I) {
        const TPaletteEntry& E = Palette->Entries[I];
        Table[4 * I] = E.Blue;
        Table[4 * I + 1] = E.Green;
        Table[4 * I + 2] = E.Red;
    };
    for (int I = 0; I < K; ++I) {
        CopySystemColour(I);
        CopySystemColour(255 - I);
    }
    for (int I = K; I <= 255 - K; ++I)
        Palette->Entries[I] = {Table[4 * I + 2], Table[4 * I + 1], Table[4 * I], PC_NOCOLLAPSE};
    if (Static) {
        for (int I = 0; I < K; ++I) {
            Palette->Entries[I].Flags = 0;
            Palette->Entries[255 - I].Flags = 0;
        }
    } else {
        Palette->Entries[0] = {0, 0, 0, 0};
        Palette->Entries[255] = {255, 255, 255, 0};
    }
    const HPALETTE Handle = Display.CreatePalette(*Palette);
    if (!Handle) throw AC8Exception("GetHPal: CreatePalette failed");
    FPalette = Handle;
    return FPalette;
}

void TAC8Library::FreePalette() {
    const HPALETTE Old = FPalette;
    FPalette = 0;
    FColorTable.reset();
    if (Old) Platform().Display().DeleteObject(Old);
}
