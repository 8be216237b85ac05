/*
 * Answers file questions through std::filesystem and POSIX calls. These cover existence tests that
 * report false rather than throwing, a file's modification time packed into 32 bits, the
 * executable's folder read from /proc/self/exe, and a whole-file reader using plain system reads.
 */
#include "Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <ctime>
#include <filesystem>
#include <system_error>

bool FileExists(const std::string& Path) {
    // The error_code overload turns an unreadable path into false instead of an exception.
    std::error_code Error;
    return !Path.empty() && std::filesystem::is_regular_file(Path, Error);
}

bool DirectoryExists(const std::string& Path) {
    std::error_code Error;
    return !Path.empty() && std::filesystem::is_directory(Path, Error);
}

int32_t FileAge(const std::string& Path) {
    struct stat Info {};
    // Missing files, non-regular files and a failed local-time conversion all give -1.
    if (Path.empty() || stat(Path.c_str(), &Info) != 0 || !S_ISREG(Info.st_mode)) return -1;
    std::tm Local{};
    time_t Seconds = Info.st_mtime;
    if (!localtime_r(&Seconds, &Local)) return -1;
    const int Year = Local.tm_year + 1900 - 1980;
    // Times before 1980 cannot be packed and give 0.
    if (Year < 0) return 0;
    const uint32_t Date = (uint32_t(Year) << 9) | (uint32_t(Local.tm_mon + 1) << 5) | uint32_t(Local.tm_mday);
    // Example: 13:45:31 packs as (13<<11)|(45<<5)|15 = 28079; the odd second is lost.
    const uint32_t Time = (uint32_t(Local.tm_hour) << 11) | (uint32_t(Local.tm_min) << 5) | uint32_t(Local.tm_sec / 2);
    return int32_t((Date << 16) | Time);
}

std::string ExecutableFolder() {
    std::error_code Error;
    auto Exe = std::filesystem::read_symlink("/proc/self/exe", Error);
    // When the link cannot be read, the current folder is the fallback.
    if (Error) return "./";
    std::string Folder = Exe.parent_path().string();
    if (Folder.empty() || Folder.back() != PathDelim) Folder += PathDelim;
    return Folder;
}

TFileRead ReadWholeFile(const std::string& Path, std::vector<uint8_t>& Bytes) {
    Bytes.clear();
    const int File = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC);
    if (File < 0) return TFileRead::CannotOpen;
    struct stat Info {};
    // The reported size only reserves space. Pipes and special files that report 0 are still read
    // to their end.
    if (::fstat(File, &Info) == 0 && S_ISREG(Info.st_mode) && Info.st_size > 0) Bytes.reserve(size_t(Info.st_size));
    bool Failed = false;
    uint8_t Chunk[16384];
    for (;;) {
        const ssize_t Got = ::read(File, Chunk, sizeof Chunk);
        // A read interrupted by a signal is retried rather than counted as a failure; a return of
        // 0 is the end of the file.
        if (Got < 0 && errno == EINTR) continue;
        if (Got < 0) Failed = true;
        if (Got <= 0) break;
        Bytes.insert(Bytes.end(), Chunk, Chunk + Got);
    }
    ::close(File);
    return Failed ? TFileRead::CannotRead : TFileRead::Read;
}
