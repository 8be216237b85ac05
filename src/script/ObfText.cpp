#include "ObfText.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <istream>

#include "Exceptions.h"
#include "Files.h"
#include "Text.h"

uint32_t BlockCount(uint64_t Size) {
    // Size div N <= MaxBlockLength holds exactly when N > Size div (MaxBlockLength + 1).
    const uint64_t Needed = Size / (uint64_t(MaxBlockLength) + 1) + 1;
    return uint32_t(Needed < MinBlockCount ? MinBlockCount : Needed);
}

namespace {

// The length of the record stream of Total bytes with its zero padding. The
// padding of one block count may push the length over the threshold of the
// next count; the stream then grows to a whole number of blocks of that count
// too, or the reader would find it unscrambleable. Past about a megabyte no
// length fits both counts, and the text is refused rather than written
// unreadable.
uint64_t PaddedLength(uint64_t Total) {
    uint64_t Count = BlockCount(Total);
    uint64_t Size = Total + (Count - Total % Count);
    for (int Round = 0; Round < 3; ++Round) {
        Count = BlockCount(Size);
        if (Size % Count == 0) return Size;
        Size += Count - Size % Count;
    }
    throw EStreamError("Init script too long to compile");
}

// The whole file. A file that is not there reads as empty; one that is there
// but cannot be read is an error, or a script nobody can read would start no
// rooms and leave the user guessing why.
TByteStream LoadFile(const std::string& FileName) {
    if (!FileExists(FileName)) return {};
    TByteStream Bytes;
    switch (ReadWholeFile(FileName, Bytes)) {
        case TFileRead::CannotOpen: throw EFOpenError("Cannot open file \"" + FileName + "\"");
        case TFileRead::CannotRead: throw EFOpenError("Cannot read file \"" + FileName + "\"");
        case TFileRead::Read: break;
    }
    return Bytes;
}

// One line of text from Get (which gives a byte, or EOF at the end): see
// ReadTextLine.
template <class TGet>
std::string ReadLineFrom(TGet&& Get) {
    std::string Line;
    Line.reserve(MaxTextLineLength);
    for (;;) {
        const int Got = Get();
        if (Got == EOF) throw EAbort();
        uint8_t C = uint8_t(Got);
        if (C == 10) return Line;
        if (C == 9) C = ' ';
        const bool Kept = (C >= 32 && C <= 126) || C >= 160;
        if (Kept && Line.size() < MaxTextLineLength) Line += char(C);
    }
}

// The records of the lines Get gives: see EncodeRecords.
template <class TGet>
TByteStream EncodeLinesFrom(TGet&& Get, const TNormalizeFunc& Normalize) {
    TByteStream Out;
    for (;;) {
        std::string Line;
        try {
            Line = ReadLineFrom(Get);
        } catch (const std::exception&) {
            break;  // the end of the text, or a read that failed
        }
        bool Write;
        if (Normalize) {
            Write = Normalize(Line);
        } else {
            Line = Trim(Line);
            Write = !Line.empty();
        }
        if (!Write) continue;
        if (Line.size() > MaxRecordLength) Line.resize(MaxRecordLength);
        Out.push_back(uint8_t(Line.size()));
        Out.insert(Out.end(), Line.begin(), Line.end());
    }
    Out.resize(PaddedLength(Out.size()), 0);
    return Out;
}

// The bytes of a stream one by one, EOF at its end (or a failed read).
auto BytesOf(std::istream& Stream) {
    return [&Stream]() -> int {
        const int Got = Stream.get();
        return Got == std::char_traits<char>::eof() ? EOF : Got;
    };
}

// The source text is read whole by plain reads (see ReadWholeFile); a read
// that fails part way ends the text where it failed, as the end of the file
// would.
TByteStream EncodeFile(const std::string& SourceName, const TNormalizeFunc& Normalize) {
    TByteStream Text;
    if (ReadWholeFile(SourceName, Text) == TFileRead::CannotOpen)
        throw EFOpenError("Cannot open file \"" + SourceName + "\"");
    size_t Next = 0;
    return EncodeLinesFrom([&]() -> int { return Next < Text.size() ? Text[Next++] : EOF; }, Normalize);
}

// Writes the bytes under a temporary name in the target's folder, puts them
// on the disk, and then renames that over the target: whatever goes wrong on
// the way, the target is either the old file or the whole new one, never a
// part.
void SaveFileWhole(const std::string& FileName, const TByteStream& Bytes) {
    const std::string Temporary = FileName + ".new" + std::to_string(::getpid());
    const int File = ::open(Temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (File < 0) throw EFCreateError("Cannot create file \"" + FileName + "\"");
    size_t Written = 0;
    while (Written < Bytes.size()) {
        const ssize_t Now = ::write(File, Bytes.data() + Written, Bytes.size() - Written);
        if (Now < 0 && errno == EINTR) continue;
        if (Now <= 0) break;
        Written += size_t(Now);
    }
    const bool Whole = Written == Bytes.size() && ::fsync(File) == 0;
    if (::close(File) != 0 || !Whole) {
        ::unlink(Temporary.c_str());
        throw EStreamError("Error writing file \"" + FileName + "\"");
    }
    if (std::rename(Temporary.c_str(), FileName.c_str()) != 0) {
        ::unlink(Temporary.c_str());
        throw EFCreateError("Cannot create file \"" + FileName + "\"");
    }
}

// Block K of a stream cut into Count blocks of Length bytes.
uint8_t* Block(TByteStream& Bytes, size_t K, size_t Length) { return Bytes.data() + K * Length; }

}  // namespace

std::string ReadTextLine(std::istream& Stream) { return ReadLineFrom(BytesOf(Stream)); }

TByteStream EncodeRecords(std::istream& Source, const TNormalizeFunc& Normalize) {
    return EncodeLinesFrom(BytesOf(Source), Normalize);
}

void ScrambleBlocks(TByteStream& Bytes) {
    if (Bytes.empty()) return;
    const size_t Count = BlockCount(Bytes.size());
    const size_t Length = Bytes.size() / Count;
    if (Length == 0) return;
    for (size_t K = 0; K + 1 < Count; ++K) {
        uint8_t* This = Block(Bytes, K, Length);
        const uint8_t* Next = Block(Bytes, K + 1, Length);
        for (size_t I = 0; I < Length; ++I) This[I] ^= Next[I];
    }
    uint8_t* Last = Block(Bytes, Count - 1, Length);
    const uint8_t* First = Block(Bytes, 0, Length);
    for (size_t I = 0; I < Length; ++I) Last[I] ^= First[I];
}

void UnscrambleBlocks(TByteStream& Bytes) {
    if (Bytes.empty()) return;
    const size_t Count = BlockCount(Bytes.size());
    if (Bytes.size() % Count != 0) return;
    const size_t Length = Bytes.size() / Count;
    uint8_t* Last = Block(Bytes, Count - 1, Length);
    const uint8_t* First = Block(Bytes, 0, Length);
    for (size_t I = Length; I-- > 0;) Last[I] ^= First[I];
    for (size_t K = Count - 1; K-- > 0;) {
        uint8_t* This = Block(Bytes, K, Length);
        const uint8_t* Next = Block(Bytes, K + 1, Length);
        for (size_t I = Length; I-- > 0;) This[I] ^= Next[I];
    }
}

TObfText::TObfText(const std::string& FileName) : FStream(LoadFile(FileName)) { Unscramble(); }

TObfText TObfText::FromBytes(TByteStream Bytes) {
    TObfText Text;
    Text.FStream = std::move(Bytes);
    Text.Unscramble();
    return Text;
}

std::string TObfText::ReadLine() {
    if (EndOfText()) return {};
    const uint8_t Length = FStream[FPosition++];
    // 255 is never written as a length; stepping over it keeps the reading
    // moving through a damaged file.
    if (Length == 255) return {};
    const size_t Available = std::min<size_t>(Length, FStream.size() - FPosition);
    std::string Line(reinterpret_cast<const char*>(FStream.data() + FPosition), Available);
    FPosition += Available;
    return Line;
}

void TObfText::WriteRecords(const std::string& SourceName, const std::string& TargetName,
                            const TNormalizeFunc& Normalize) {
    SaveFileWhole(TargetName, EncodeFile(SourceName, Normalize));
}

void TObfText::Compile(const std::string& SourceName, const std::string& TargetName,
                       const TNormalizeFunc& Normalize) {
    // Made whole in memory first: a text the encoder refuses leaves the
    // compiled form that was there untouched.
    TByteStream Bytes = EncodeFile(SourceName, Normalize);
    ScrambleBlocks(Bytes);
    SaveFileWhole(TargetName, Bytes);
}
