/*
 * Implements the stream reads. Read asks the subclass's ReadAt for bytes at the current position
 * and moves on by as many as came. The file stream reads with positioned system reads and retries
 * when a signal interrupts one; the memory stream copies from its vector.
 */
#include "AC8Stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "Exceptions.h"

size_t TAC8Stream::Read(uint8_t* Buffer, size_t Count) {
    // A zero count returns at once, so no subclass is ever asked for nothing.
    if (Count == 0) return 0;
    size_t Got = ReadAt(FPosition, Buffer, Count);
    FPosition += int64_t(Got);
    return Got;
}

TAC8FileStream::TAC8FileStream(const std::string& FileName) {
    FFile = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC);
    // A folder opens for reading here and then reads as nothing; it is no
    // file, and saying so beats calling its (absent) header invalid.
    struct stat Info {};
    if (FFile >= 0 && (::fstat(FFile, &Info) != 0 || S_ISDIR(Info.st_mode))) {
        ::close(FFile);
        // Resetting the descriptor sends a folder into the same open error as a file that failed
        // to open.
        FFile = -1;
    }
    if (FFile < 0) throw EFOpenError("Cannot open file \"" + FileName + "\"");
}

TAC8FileStream::~TAC8FileStream() { ::close(FFile); }

int64_t TAC8FileStream::Size() {
    struct stat Info {};
    // A failed fstat is reported as size 0, as is a size that is not positive.
    return ::fstat(FFile, &Info) == 0 && Info.st_size > 0 ? int64_t(Info.st_size) : 0;
}

size_t TAC8FileStream::ReadAt(int64_t Position, uint8_t* Buffer, size_t Count) {
    size_t Got = 0;
    while (Got < Count) {
        // Each pass reads at Position plus what has already come, so a partial read continues
        // right after its last byte.
        const ssize_t Now = ::pread(FFile, Buffer + Got, Count - Got, off_t(Position) + off_t(Got));
        // A read interrupted by a signal tries the same piece again.
        if (Now < 0 && errno == EINTR) continue;
        // End of file (0) or any other error stops the loop, and the caller gets the bytes read so
        // far.
        if (Now <= 0) break;
        Got += size_t(Now);
    }
    return Got;
}

size_t TAC8MemoryStream::ReadAt(int64_t Position, uint8_t* Buffer, size_t Count) {
    // A negative position, or one at or past the end, gives 0 bytes.
    if (Position < 0 || uint64_t(Position) >= FBytes.size()) return 0;
    // Example: 10 bytes held, position 8, count 5 gives min(5, 2) = 2 bytes.
    size_t Got = std::min(Count, FBytes.size() - size_t(Position));
    std::memcpy(Buffer, FBytes.data() + Position, Got);
    return Got;
}
