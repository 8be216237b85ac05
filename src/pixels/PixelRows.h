#pragma once
// The machine-level pixel loops of the map room and the Qt view, in one
// home on the ground floor. The generic loops build on every processor (the
// compiler takes them in its own vector steps); where the processor has
// wider steps a file of their own holds them, chosen once at run time. The
// callers see plain rows and never an instruction set.
//
// Plain C++ on no other part of the program, so that both the Qt view in
// the platform layer and the map room in the engine can call it.
#include <cstddef>
#include <cstdint>

namespace PixelRows {

// The highlight on: the atlas row A over the surface row S, but for the
// atlas' Key pixels. W pixels; the rows are different pictures' and never
// overlap.
void HighlightRow(uint8_t* S, const uint8_t* A, int W, uint8_t Key);

// The highlight off: where the atlas holds the state's Colour the map row M
// comes back, other atlas pixels are drawn as they are, and a result equal to
// the Key leaves the surface alone.
void PutMapBackRow(uint8_t* S, const uint8_t* A, const uint8_t* M, int W, uint8_t Colour, uint8_t Key);

// Height rows of Width 32-bit pixels made opaque, as the image formats want
// them; strides in pixels.
void CopyOpaque(uint32_t* Dest, size_t DestStride, const uint32_t* Source, size_t SourceStride, int Width,
                int Height);

// The set of loops in use, for the benchmarks and the report of a test run:
// "avx2" or "generic".
const char* InstructionSet();

}  // namespace PixelRows
