#pragma once
// The library file as the image classes read it: absolute seeks and reads
// that report how many bytes came, plus little-endian number decoding from
// byte buffers. Nothing casts file bytes to a struct.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class TAC8Stream {
public:
    virtual ~TAC8Stream() = default;
    // Size in bytes at the moment of the call.
    virtual int64_t Size() = 0;
    int64_t Position() const { return FPosition; }
    // Absolute; a position past the end is allowed (reads then give nothing).
    void Seek(int64_t Position) { FPosition = Position < 0 ? 0 : Position; }
    // Reads up to Count bytes at the position and moves past them; returns
    // the number of bytes read (fewer at the end of the data).
    size_t Read(uint8_t* Buffer, size_t Count);
    // Reads exactly Count bytes or returns false (the position then stands
    // after what could be read).
    bool ReadExact(uint8_t* Buffer, size_t Count) { return Read(Buffer, Count) == Count; }

protected:
    virtual size_t ReadAt(int64_t Position, uint8_t* Buffer, size_t Count) = 0;

private:
    int64_t FPosition = 0;
};

// A file opened for reading; others may read and write it meanwhile. Read
// by plain positioned system reads: a C++ file stream would first set up the
// standard library's locale, half a megabyte of its pages that nothing else
// at start touches.
class TAC8FileStream : public TAC8Stream {
public:
    // Raises EFOpenError when the file cannot be opened or is a folder.
    explicit TAC8FileStream(const std::string& FileName);
    ~TAC8FileStream() override;
    TAC8FileStream(const TAC8FileStream&) = delete;
    TAC8FileStream& operator=(const TAC8FileStream&) = delete;
    int64_t Size() override;

protected:
    size_t ReadAt(int64_t Position, uint8_t* Buffer, size_t Count) override;

private:
    int FFile = -1;
};

// Bytes in memory, for tools and tests.
class TAC8MemoryStream : public TAC8Stream {
public:
    explicit TAC8MemoryStream(std::vector<uint8_t> Bytes) : FBytes(std::move(Bytes)) {}
    int64_t Size() override { return int64_t(FBytes.size()); }
    const std::vector<uint8_t>& Bytes() const { return FBytes; }

protected:
    size_t ReadAt(int64_t Position, uint8_t* Buffer, size_t Count) override;

private:
    std::vector<uint8_t> FBytes;
};

inline uint16_t GetLE16(const uint8_t* P) { return uint16_t(P[0] | (P[1] << 8)); }
inline uint32_t GetLE32(const uint8_t* P) {
    return uint32_t(P[0]) | (uint32_t(P[1]) << 8) | (uint32_t(P[2]) << 16) | (uint32_t(P[3]) << 24);
}
