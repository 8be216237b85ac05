#pragma once
// The two forms of the init script on disk. The text form is what people
// edit: lines ended by a line feed. The compiled form is a stream of records
// (one length byte, then that many characters), padded with zero bytes to a
// whole number of blocks and scrambled block by block. TObfText reads the
// compiled form; its class operations write it.
#include <cstdint>
#include <functional>
#include <istream>
#include <string>
#include <vector>

using TByteStream = std::vector<uint8_t>;

// The writer, the scrambler and the reader share these two numbers: a stream
// of S bytes is cut into BlockCount(S) blocks of S div BlockCount(S) bytes.
constexpr uint32_t MinBlockCount = 8;
constexpr uint32_t MaxBlockLength = 1023;

// The smallest N >= MinBlockCount for which Size div N <= MaxBlockLength.
uint32_t BlockCount(uint64_t Size);

// The longest line a record can carry: its length byte never holds 255.
constexpr size_t MaxRecordLength = 254;
// The most characters ReadTextLine keeps of one line; the rest of the line
// (up to its line feed) is read and dropped.
constexpr size_t MaxTextLineLength = 255;

// The next line of a text file, without its line feed. Tabs become spaces;
// bytes 32..126 and 160..255 stay, every other byte is dropped. At the end of
// the stream EAbort is raised, and an unterminated last line is lost with it.
std::string ReadTextLine(std::istream& Stream);

// Decides whether a text line is written to the compiled form, and may change
// it on the way.
using TNormalizeFunc = std::function<bool(std::string& Line)>;

// The padded record stream of a text (no scrambling). Without Normalize each
// line is trimmed and written when not empty. Records longer than
// MaxRecordLength are cut there. The padding makes the length a whole number
// of blocks of its own block count, so that the reader can unscramble it.
TByteStream EncodeRecords(std::istream& Source, const TNormalizeFunc& Normalize);

// Scrambles Bytes in place: each block XOR the next one, the last block XOR
// the (already changed) first one. Bytes after the last whole block stay.
void ScrambleBlocks(TByteStream& Bytes);
// Undoes ScrambleBlocks. A stream that is empty or not a whole number of
// blocks is left as it stands.
void UnscrambleBlocks(TByteStream& Bytes);

class TObfText {
public:
    // Loads FileName whole and unscrambles it; a missing file reads as empty,
    // one that exists but cannot be read raises EFOpenError naming it.
    explicit TObfText(const std::string& FileName);
    // The same over bytes already in memory (the compiled form as on disk).
    static TObfText FromBytes(TByteStream Bytes);

    // The next record. Past the end: an empty line. A length byte of 255 is
    // no record; it is skipped and reads as an empty line. A record cut short
    // by the end of the stream gives what is there.
    std::string ReadLine();
    bool EndOfText() const { return FPosition >= FStream.size(); }
    void Unscramble() { UnscrambleBlocks(FStream); }

    // Writes the compiled form of the text file SourceName to TargetName. The
    // form is made in memory and written under a temporary name that then
    // replaces TargetName, so a refused text or a failed write leaves the old
    // file as it was.
    static void Compile(const std::string& SourceName, const std::string& TargetName,
                        const TNormalizeFunc& Normalize);
    // Writes the padded record stream only, replacing TargetName the same way.
    // Raises EFOpenError when the source cannot be opened and EFCreateError
    // when the target cannot be created.
    static void WriteRecords(const std::string& SourceName, const std::string& TargetName,
                             const TNormalizeFunc& Normalize);

private:
    TObfText() = default;
    TByteStream FStream;
    size_t FPosition = 0;
};
