// Without libFuzzer, a fuzz target builds as a test that feeds it every file
// of its seed corpus (files and folders named on the command line).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Feeds a fuzz target its inputs as a plain test: each command-line argument is either a file,
// replayed once, or a folder whose regular files are replayed in sorted order. main counts the
// replays and fails on a path that is neither, or when nothing was replayed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size);

namespace {

void Replay(const std::filesystem::path& File) {
    std::ifstream Stream(File, std::ios::binary);
    // A file that cannot be opened reads as empty and still reaches the target as a zero-length
    // input.
    const std::vector<char> Bytes((std::istreambuf_iterator<char>(Stream)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(Bytes.data()), Bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
    size_t Inputs = 0;
    for (int I = 1; I < argc; ++I) {
        const std::filesystem::path Path = argv[I];
        if (std::filesystem::is_directory(Path)) {
            std::vector<std::filesystem::path> Files;
            for (const auto& Entry : std::filesystem::directory_iterator(Path))
                if (Entry.is_regular_file()) Files.push_back(Entry.path());
            // directory_iterator gives no order, so sorting keeps the replay order the same on
            // every run.
            std::sort(Files.begin(), Files.end());
            for (const auto& File : Files) Replay(File), ++Inputs;
        } else if (std::filesystem::is_regular_file(Path)) {
            Replay(Path), ++Inputs;
        } else {
            std::fprintf(stderr, "no such input: %s\n", argv[I]);
            return 1;
        }
    }
    // Naming only empty folders fails here instead of passing with nothing tested.
    if (Inputs == 0) {
        std::fprintf(stderr, "no inputs replayed\n");
        return 1;
    }
    std::printf("%zu inputs replayed\n", Inputs);
    return 0;
}
