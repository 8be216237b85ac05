#include "AC8Stream.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "Exceptions.h"

size_t TAC8Stream::Read(uint8_t* Buffer, size_t Count) {
    if (Count == 0) return 0;
    size_t Got = ReadAt(FPosition, Buffer, Count);
    FPosition += int64_t(Got);
    return Got;
}

TAC8FileStream::TAC8FileStream(const std::string& FileName) {
    // A folder opens for reading here and then reads as nothing; it is no
    // file, and saying so beats calling its (absent) header invalid.
    std::error_code Error;
    if (std::filesystem::is_directory(FileName, Error)) throw EFOpenError("Cannot open file \"" + FileName + "\"");
    FFile.open(FileName, std::ios::in | std::ios::binary);
    if (!FFile.is_open()) throw EFOpenError("Cannot open file \"" + FileName + "\"");
}

int64_t TAC8FileStream::Size() {
    FFile.clear();
    FFile.seekg(0, std::ios::end);
    auto End = FFile.tellg();
    return End < 0 ? 0 : int64_t(End);
}

size_t TAC8FileStream::ReadAt(int64_t Position, uint8_t* Buffer, size_t Count) {
    FFile.clear();
    FFile.seekg(Position, std::ios::beg);
    if (!FFile) return 0;
    FFile.read(reinterpret_cast<char*>(Buffer), std::streamsize(Count));
    return size_t(FFile.gcount());
}

size_t TAC8MemoryStream::ReadAt(int64_t Position, uint8_t* Buffer, size_t Count) {
    if (Position < 0 || uint64_t(Position) >= FBytes.size()) return 0;
    size_t Got = std::min(Count, FBytes.size() - size_t(Position));
    std::memcpy(Buffer, FBytes.data() + Position, Got);
    return Got;
}
