#pragma once
// The image library: the AC8 file with its colour table and directory, the
// cache of loaded images shared by holder counts, blank images, the drawing
// surfaces handed out on demand, and the library's logical palette.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AC8Image.h"
#include "AC8Stream.h"
#include "Graphics.h"
#include "QevList.h"

// The description every surface transfers with: 8-bit pixels that are
// indices into the selected palette (table entries 0..255).
extern TBitmapInfo AC8BitmapInfo;

class TImageNode : public TQevNode {
public:
    explicit TImageNode(const std::string& Name);
    ~TImageNode() override;

    std::string FName;  // lower case
    int32_t FRefCount = 0;
    int32_t FAttachCount = 0;
    std::unique_ptr<TAC8ImageData> FImageData;
    std::unique_ptr<TAC8Image> FImage;
};

class TImageList : public TQevList {
public:
    // The first node whose name is Name in lower case, or nil.
    TImageNode* FindImage(const std::string& Name) const;
};

// Where the directory scan found a record: its name as stored, its offset.
struct TAC8RecordSpot {
    std::string Name;
    int64_t Offset = 0;
};

class TAC8Library {
public:
    static constexpr int32_t HeaderSize = 6;
    static constexpr int32_t ColorTableSize = 1024;
    static constexpr int32_t FirstRecord = HeaderSize + ColorTableSize;  // 1030

    TAC8Library() = default;
    ~TAC8Library();
    TAC8Library(const TAC8Library&) = delete;
    TAC8Library& operator=(const TAC8Library&) = delete;

    void OpenLibrary(const std::string& FileName);
    void CloseLibrary();
    void ReadDirectory();

    TImageNode* GetImage(const std::string& Name);
    TImageNode* NewImage(const std::string& Name, uint16_t Width, uint16_t Height);
    void ReleaseImage(TImageNode* Node);
    TAC8ImageData* AttachImageData(TImageNode* Node);
    void DetachImageData(TImageNode* Node);

    HPALETTE GetHPal();
    void FreePalette();

    int32_t ImageOffset(const std::string& Name) const;
    bool ImageExists(const std::string& Name) const { return ImageOffset(Name) > 0; }
    void CheckImageName(const std::string& Name) const;

    static void ValidateAC8FileHeader(const std::array<uint8_t, HeaderSize>& Header);
    // The start of a library file from the stream's beginning: the header,
    // checked, and the colour table. A file too short for either has no
    // valid header.
    static void ReadFileStart(TAC8Stream& Stream, std::array<uint8_t, ColorTableSize>& ColorTable);
    // The walk over the records that builds the directory, record after
    // record from the first up to FileSize; raises "Invalid AC8 image header"
    // for the first record whose header or size is not valid. Tools that
    // must see a file as the program does walk it with this.
    static std::vector<TAC8RecordSpot> ScanRecords(TAC8Stream& Stream, int64_t FileSize);

    // Setting the name opens nothing.
    const std::string& FileName() const { return FFileName; }
    void SetFileName(const std::string& FileName) { FFileName = FileName; }

    const TImageList& Images() const { return FImages; }
    // Keys in lower case, values the record offsets.
    const std::map<std::string, int32_t>& Directory() const { return FDirectory; }
    // Blue, green, red, reserved per entry; nil while closed.
    const std::array<uint8_t, ColorTableSize>* ColorTable() const { return FColorTable.get(); }
    int32_t FileSize() const { return FFileSize; }
    bool IsOpen() const { return FStream != nullptr; }

private:
    std::string FFileName;
    TImageList FImages;
    std::unique_ptr<std::array<uint8_t, ColorTableSize>> FColorTable;
    HPALETTE FPalette = 0;
    std::map<std::string, int32_t> FDirectory;
    std::unique_ptr<TAC8Stream> FStream;
    int32_t FFileSize = 0;
};

// The one library of the process; set by the main window once it is open.
extern TAC8Library* AC8Library;
