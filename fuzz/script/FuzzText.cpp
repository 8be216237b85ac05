// Init script text forms of any content: compiled to the record stream,
// scrambled, unscrambled and read back. Every line read back must be what the
// text reader and the normalisation made of the text, cut to a record's
// length, followed by nothing but padding.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "Exceptions.h"
#include "ObfText.h"
#include "ScriptText.h"
#include "Text.h"

namespace {

// The lines the compiler should write, found with the text reader alone.
std::vector<std::string> ExpectedLines(const std::string& Text, bool Normalize) {
    std::istringstream Source(Text);
    std::vector<std::string> Lines;
    for (;;) {
        std::string Line;
        try {
            Line = ReadTextLine(Source);
        } catch (const EAbort&) {
            return Lines;
        }
        if (Line.size() > MaxTextLineLength) std::abort();
        const bool Written = Normalize ? NormalizeScriptLine(Line) : !(Line = Trim(Line)).empty();
        if (!Written) continue;
        if (Line.size() > MaxRecordLength) Line.resize(MaxRecordLength);
        Lines.push_back(Line);
    }
}

void CheckRoundTrip(const std::string& Text, bool Normalize) {
    std::istringstream Source(Text);
    TByteStream Bytes;
    try {
        Bytes = EncodeRecords(Source, Normalize ? TNormalizeFunc(NormalizeScriptLine) : nullptr);
    } catch (const EStreamError&) {
        return;  // too long for any block count
    }
    if (Bytes.empty() || Bytes.size() % BlockCount(Bytes.size()) != 0) std::abort();
    ScrambleBlocks(Bytes);
    TObfText Reader = TObfText::FromBytes(Bytes);
    for (const std::string& Expected : ExpectedLines(Text, Normalize)) {
        if (Reader.EndOfText() || Reader.ReadLine() != Expected) std::abort();
    }
    if (Reader.EndOfText()) std::abort();  // at least one byte of padding
    while (!Reader.EndOfText())
        if (!Reader.ReadLine().empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const std::string Text(reinterpret_cast<const char*>(Data), Size);
    CheckRoundTrip(Text, true);
    CheckRoundTrip(Text, false);
    return 0;
}
