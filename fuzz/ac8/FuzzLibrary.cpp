// Fuzz target over image library files: open, fetch every image of the
// directory, attach its surface, draw it (plain, mirrored and cut) onto a
// 400x300 work surface, transfer both to a device context, release.
// Errors of the program's own family are expected answers to bad files;
// anything else, and every sanitizer report, is a finding.
//
// Fuzzing (new inputs go to the first folder, the seeds stay as they are):
//   cmake --preset fuzz && cmake --build build/fuzz --target fuzz_ac8_library
//   build/fuzz/fuzz/ac8/fuzz_ac8_library -max_total_time=600 WORK_FOLDER fuzz/ac8/corpus
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "AC8Lib.h"
#include "Exceptions.h"
#include "FakePlatform.h"

namespace {

// The library reads files only, so every input goes through one file of
// this process, removed when the process ends.
struct TInputFile {
    TInputFile() {
        const std::filesystem::path Shm = "/dev/shm";
        const auto Dir = std::filesystem::is_directory(Shm) ? Shm : std::filesystem::temp_directory_path();
        Path = (Dir / ("fuzz_ac8_" + std::to_string(::getpid()) + ".ac8")).string();
    }
    ~TInputFile() { std::remove(Path.c_str()); }
    std::string Path;
};

const std::string& InputPath() {
    static const TInputFile File;
    return File.Path;
}

void DrawAndPaint(TAC8Library& Library, TAC8ImageData& Work, TAC8ImageData& Picture, TDeviceContext& DC) {
    Work.Draw({0, 0}, Picture, Picture.GetBounds());
    Picture.FFlipX = Picture.FFlipY = true;
    Work.Draw({-7, 5}, Picture, {3, -2, 500, 400});
    Picture.FFlipX = Picture.FFlipY = false;
    Work.PaintRect(DC, {0, 0}, Work.GetBounds());
    // The picture itself, so that keyed transfers and every segment are used.
    TRect R = Picture.GetBounds();
    R.Right = std::min(R.Right, 400);
    R.Bottom = std::min(R.Bottom, 300);
    Picture.PaintRect(DC, {0, 0}, R);
    Work.ClearDamage();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    static TFakePlatform* Platform = new TFakePlatform;  // lives for the whole run
    {
        std::ofstream File(InputPath(), std::ios::binary | std::ios::trunc);
        File.write(reinterpret_cast<const char*>(Data), std::streamsize(Size));
    }
    TAC8Library Library;
    try {
        Library.OpenLibrary(InputPath());
    } catch (const Exception&) {
        return 0;
    }
    TDeviceContext DC(Platform->DisplayDouble, 400, 300);
    DC.SelectPalette(Library.GetHPal(), false);
    // Longer than any name a file can carry, so that no image of the file is
    // mistaken for it (a fetch would count a holder on it, and the release
    // that follows would free it under our feet).
    TImageNode* WorkNode = Library.NewImage("fuzz-work-surface", 400, 300);
    TAC8ImageData* Work = Library.AttachImageData(WorkNode);
    if (!Work) __builtin_trap();  // a blank image must always give a surface

    std::vector<std::string> Names;
    for (const auto& Entry : Library.Directory()) Names.push_back(Entry.first);
    for (const std::string& Name : Names) {
        TImageNode* Node = nullptr;
        try {
            Node = Library.GetImage(Name);
        } catch (const Exception&) {
            continue;
        }
        if (TAC8ImageData* Picture = Library.AttachImageData(Node)) {
            try {
                DrawAndPaint(Library, *Work, *Picture, DC);
            } catch (const QevException&) {
            }
        }
        Library.DetachImageData(Node);
        Library.ReleaseImage(Node);
    }
    Library.DetachImageData(WorkNode);
    Library.ReleaseImage(WorkNode);
    Library.CloseLibrary();
    return 0;
}
