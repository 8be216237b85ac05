#pragma once
// Helpers shared by the init script tests: a scratch folder that goes away,
// whole-file reads and writes, and file times set to the second.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class TTempFolder {
public:
    TTempFolder() {
        static std::atomic<int> Serial{0};
        FRoot = std::filesystem::temp_directory_path() /
                ("pelora_script_" + std::to_string(::getpid()) + "_" + std::to_string(Serial++));
        std::filesystem::remove_all(FRoot);
        std::filesystem::create_directories(FRoot);
    }
    ~TTempFolder() {
        std::error_code Ignored;
        std::filesystem::remove_all(FRoot, Ignored);
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    std::string Path(const std::string& Name) const { return (FRoot / Name).string(); }
    // The folder as the program names it: ending with the separator.
    std::string Folder() const { return FRoot.string() + "/"; }

private:
    std::filesystem::path FRoot;
};

// A file that exists but may not be read. The superuser reads any file, so
// a test running as root reads it as "nobody" for as long as this lives (the
// effective user only; the real one stays, so it can switch back).
class TUnreadableFile {
public:
    explicit TUnreadableFile(const std::string& Path) {
        ::chmod(Path.c_str(), 0);
        // The folder itself stays open to everybody, so that the file is
        // seen to exist.
        ::chmod(std::filesystem::path(Path).parent_path().c_str(), 0755);
        if (::geteuid() == 0) FSwitched = ::seteuid(65534) == 0;
    }
    ~TUnreadableFile() {
        if (FSwitched && ::seteuid(0) != 0) std::abort();
    }
    TUnreadableFile(const TUnreadableFile&) = delete;
    TUnreadableFile& operator=(const TUnreadableFile&) = delete;

private:
    bool FSwitched = false;
};

inline void WriteFile(const std::string& Path, const std::string& Bytes) {
    std::ofstream File(Path, std::ios::binary | std::ios::trunc);
    File.write(Bytes.data(), std::streamsize(Bytes.size()));
}

inline std::string ReadFile(const std::string& Path) {
    std::ifstream File(Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>());
}

// Sets the last-write time of Path to Seconds after a fixed, even moment in
// 2025, so that ages compare in whole seconds whatever the clock says now.
inline void SetFileTime(const std::string& Path, int Seconds) {
    const time_t Base = 1741608000;  // 2025-03-10 12:00:00 UTC
    const timespec Times[2] = {{Base + Seconds, 0}, {Base + Seconds, 0}};
    ::utimensat(AT_FDCWD, Path.c_str(), Times, 0);
}
