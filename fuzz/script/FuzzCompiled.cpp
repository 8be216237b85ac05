// Compiled init scripts of any content: unscrambled and read line by line
// into a world made for the input, as at start-up. The input is used twice:
// as a file on disk (unscrambled when it is whole blocks), and as the plain
// record stream itself, so that mutations reach the statement parser
// directly.
#include <cstdint>
#include <cstdlib>

#include "Exceptions.h"
#include "FakePlatform.h"
#include "InitScript.h"
#include "ObfText.h"
#include "World.h"

namespace {

void ReadInto(TObfText& Reader) {
    // No room is drawn: a tiny view spares each input a full-size backing image.
    RequestedViewWidth = 1;
    RequestedViewHeight = 1;
    TFakePlatform Fake;  // answers every script error box at once
    TFakeFrame Frame{Fake.DisplayDouble};
    TWorld Target{Frame, nullptr};
    World = &Target;
    try {
        ParseCompiledScript(Target, Reader);
        // A reading that was not stopped by an error reaches the end.
        if (!Reader.EndOfText()) std::abort();
    } catch (const Exception&) {
        // The errors that end the reading: bad bounds, numbers, ROOMINIT.
    }
    World = nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    TByteStream Bytes(Data, Data + Size);
    TObfText AsOnDisk = TObfText::FromBytes(Bytes);
    ReadInto(AsOnDisk);

    while (Bytes.empty() || Bytes.size() % BlockCount(Bytes.size()) != 0) Bytes.push_back(0);
    const TByteStream Plain = Bytes;
    ScrambleBlocks(Bytes);
    TByteStream Back = Bytes;
    UnscrambleBlocks(Back);
    if (Back != Plain) std::abort();
    TObfText AsRecords = TObfText::FromBytes(Bytes);
    ReadInto(AsRecords);
    return 0;
}
