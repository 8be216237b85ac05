// Row coding. Every row is a sequence of items, each starting with a line
// code, until Width bytes are produced:
//   0        the rest of the row raw
//   1        run items for the rest of the row
//   2        run items for the whole row, then exclusive-or with the row below
//   6 V      the rest of the row filled with V
//   7        the rest of the row copied from below
//   8..255   that many bytes copied from below, then the next item
// Run items: a literal byte; E2 E1 (one E2); E2 E2 (two E2); E2 V (three V);
// E1 0 (one E1); E1 1 (two E1); E1 2 N (N bytes from below, 0 = the rest);
// E1 C V (C copies of V, C >= 3).
// The first stored row of a segment has no row below it, so codes 2, 7..255
// and E1 2 N are never written there.
//
// The smallest coding of a row is found by two passes from the row's end:
// Runs[B] is the cheapest run-item coding of bytes B.. of the row, Items[B]
// the cheapest sequence of items for them. Each position keeps its choice so
// that the bytes can be written afterwards in one forward walk.
#include "AC8SegmentCoder.h"

#include "AC8Image.h"

#include <algorithm>
#include <array>
#include <limits>
#include <tuple>

namespace {

constexpr uint32_t MaxPayload = 65535;
constexpr uint32_t Infinite = std::numeric_limits<uint32_t>::max() / 2;

enum class TRunItem : uint8_t {
    Literal,      // X
    OneE2,        // E2 E1
    TwoE2,        // E2 E2
    Triple,       // E2 V
    OneE1,        // E1 0
    TwoE1,        // E1 1
    CopyBelow,    // E1 2 N
    CopyRest,     // E1 2 0
    Repeat,       // E1 C V
};

enum class TLineItem : uint8_t {
    Raw,        // 0
    Runs,       // 1
    RunsXor,    // 2
    Fill,       // 6 V
    CopyRest,   // 7
    CopyCount,  // 8..255
};

struct TRunChoice {
    TRunItem Item = TRunItem::Literal;
    uint16_t Advance = 1;
};

struct TLineChoice {
    TLineItem Item = TLineItem::Raw;
    uint16_t Advance = 0;
};

// The cheapest of the forms offered at one position; the first offer wins a
// tie.
template <typename TItem, typename TChoice>
struct TCheapest {
    uint32_t Cost = Infinite;
    TChoice Pick;
    void Offer(uint32_t C, TItem Item, uint32_t Advance) {
        if (C < Cost) {
            Cost = C;
            Pick = {Item, uint16_t(Advance)};
        }
    }
};

// Bytes from B on that equal byte B (Same) or the byte below (Below).
void FillRunLengths(const uint8_t* Row, uint16_t Width, std::vector<uint16_t>& Same) {
    Same.assign(size_t(Width) + 1, 0);
    for (int B = int(Width) - 1; B >= 0; --B)
        Same[B] = (B + 1 < Width && Row[B + 1] == Row[B]) ? uint16_t(Same[B + 1] + 1) : uint16_t(1);
}

void FillEqualLengths(const uint8_t* Row, const uint8_t* Below, uint16_t Width, std::vector<uint16_t>& Equal) {
    Equal.assign(size_t(Width) + 1, 0);
    if (!Below) return;
    for (int B = int(Width) - 1; B >= 0; --B) Equal[B] = Row[B] == Below[B] ? uint16_t(Equal[B + 1] + 1) : 0;
}

class TRowCoder {
public:
    TRowCoder(uint16_t Width, uint8_t E1, uint8_t E2) : FWidth(Width), FE1(E1), FE2(E2) {
        FXor.resize(Width);
    }

    // Appends the row's coding in the given form; Below is nil for the first
    // stored row of the segment.
    void Code(const uint8_t* Row, const uint8_t* Below, TAC8Coding Form, std::vector<uint8_t>& Out) {
        FillRunLengths(Row, FWidth, FSame);
        FillEqualLengths(Row, Below, FWidth, FEqual);
        PlanRuns(Row, Below, FSame, FEqual, FRunCost, FRunChoice);
        bool XorUsable = Below != nullptr;
        if (XorUsable) {
            for (uint16_t I = 0; I < FWidth; ++I) FXor[I] = Row[I] ^ Below[I];
            FillRunLengths(FXor.data(), FWidth, FXorSame);
            PlanRuns(FXor.data(), nullptr, FXorSame, FEqual, FXorCost, FXorChoice);
        }
        PlanItems(Below != nullptr, XorUsable);

        switch (Form) {
            case TAC8Coding::Raw:
                WriteItem(TLineItem::Raw, 0, Row, Out);
                return;
            case TAC8Coding::Fill:
                if (FSame[0] == FWidth) {
                    WriteItem(TLineItem::Fill, 0, Row, Out);
                    return;
                }
                break;
            case TAC8Coding::CopyBelow:
                if (Below && FEqual[0] == FWidth) {
                    WriteItem(TLineItem::CopyRest, 0, Row, Out);
                    return;
                }
                if (Below && FEqual[0] >= 8) {
                    uint16_t B = 0;
                    while (FEqual[B] >= 8) {
                        WriteItem(TLineItem::CopyCount, B, Row, Out);
                        B = uint16_t(B + CopyCount(B));
                    }
                    WriteItemsFrom(B, Row, Out);
                    return;
                }
                break;
            case TAC8Coding::Runs:
                WriteItem(TLineItem::Runs, 0, Row, Out);
                return;
            case TAC8Coding::RunsXor:
                if (XorUsable) {
                    WriteItem(TLineItem::RunsXor, 0, Row, Out);
                    return;
                }
                break;
            default:
                break;
        }
        WriteItemsFrom(0, Row, Out);
    }

private:
    // Cheapest run items for each suffix of Data. Equal holds the bytes equal
    // to the row below from each position (all 0 when copies are not allowed).
    void PlanRuns(const uint8_t* Data, const uint8_t* Below, const std::vector<uint16_t>& Same,
                  const std::vector<uint16_t>& Equal, std::vector<uint32_t>& Cost, std::vector<TRunChoice>& Choice) {
        const uint16_t W = FWidth;
        Cost.assign(size_t(W) + 1, Infinite);
        Choice.assign(size_t(W) + 1, {});
        Cost[W] = 0;
        for (int B = int(W) - 1; B >= 0; --B) {
            const uint8_t V = Data[B];
            TCheapest<TRunItem, TRunChoice> Best;
            auto Offer = [&](uint32_t C, TRunItem Item, uint32_t Advance) { Best.Offer(C, Item, Advance); };
            const uint32_t Same0 = Same[B];
            if (V == FE2) {
                Offer(2 + Cost[B + 1], TRunItem::OneE2, 1);
                if (Same0 >= 2) Offer(2 + Cost[B + 2], TRunItem::TwoE2, 2);
            } else if (V == FE1) {
                Offer(2 + Cost[B + 1], TRunItem::OneE1, 1);
                if (Same0 >= 2) Offer(2 + Cost[B + 2], TRunItem::TwoE1, 2);
            } else {
                Offer(1 + Cost[B + 1], TRunItem::Literal, 1);
                if (Same0 >= 3) Offer(2 + Cost[B + 3], TRunItem::Triple, 3);
            }
            if (Same0 >= 3) {
                uint32_t C = std::min<uint32_t>(255, Same0);
                Offer(3 + Cost[B + C], TRunItem::Repeat, C);
            }
            if (Below && Equal[B] > 0) {
                uint32_t N = Equal[B];
                if (B + N == W)
                    Offer(3, TRunItem::CopyRest, N);
                else
                    Offer(3 + Cost[B + std::min<uint32_t>(255, N)], TRunItem::CopyBelow, std::min<uint32_t>(255, N));
            }
            Cost[B] = Best.Cost;
            Choice[B] = Best.Pick;
        }
    }

    void PlanItems(bool HasBelow, bool XorUsable) {
        const uint16_t W = FWidth;
        FItemCost.assign(size_t(W) + 1, Infinite);
        FItemChoice.assign(size_t(W) + 1, {});
        FItemCost[W] = 0;
        for (int B = int(W) - 1; B >= 0; --B) {
            const uint32_t Rest = W - B;
            TCheapest<TLineItem, TLineChoice> Best;
            auto Offer = [&](uint32_t C, TLineItem Item, uint32_t Advance) { Best.Offer(C, Item, Advance); };
            // On a tie the form that is quicker to decode wins.
            if (HasBelow && FEqual[B] == Rest) Offer(1, TLineItem::CopyRest, Rest);
            if (FSame[B] == Rest) Offer(2, TLineItem::Fill, Rest);
            Offer(1 + Rest, TLineItem::Raw, Rest);
            if (HasBelow && FEqual[B] >= 8)
                Offer(1 + FItemCost[B + CopyCount(B)], TLineItem::CopyCount, CopyCount(B));
            Offer(1 + FRunCost[B], TLineItem::Runs, Rest);
            // The exclusive-or covers the whole row, so it only starts a row.
            if (B == 0 && XorUsable) Offer(1 + FXorCost[0], TLineItem::RunsXor, Rest);
            FItemCost[B] = Best.Cost;
            FItemChoice[B] = Best.Pick;
        }
    }

    void WriteItemsFrom(uint16_t B, const uint8_t* Row, std::vector<uint8_t>& Out) {
        while (B < FWidth) {
            const TLineChoice& C = FItemChoice[B];
            WriteItem(C.Item, B, Row, Out);
            B = uint16_t(B + C.Advance);
        }
    }

    // A count item copies as much as the row below allows, up to 255 bytes.
    uint16_t CopyCount(uint16_t B) const { return std::min<uint16_t>(255, FEqual[B]); }

    // One item starting at byte B.
    void WriteItem(TLineItem Item, uint16_t B, const uint8_t* Row, std::vector<uint8_t>& Out) {
        switch (Item) {
            case TLineItem::Raw:
                Out.push_back(0);
                Out.insert(Out.end(), Row + B, Row + FWidth);
                break;
            case TLineItem::Runs:
                Out.push_back(1);
                WriteRuns(B, Row, FRunChoice, Out);
                break;
            case TLineItem::RunsXor:
                Out.push_back(2);
                WriteRuns(0, FXor.data(), FXorChoice, Out);
                break;
            case TLineItem::Fill:
                Out.push_back(6);
                Out.push_back(Row[B]);
                break;
            case TLineItem::CopyRest:
                Out.push_back(7);
                break;
            case TLineItem::CopyCount:
                Out.push_back(uint8_t(CopyCount(B)));
                break;
        }
    }

    void WriteRuns(uint16_t B, const uint8_t* Data, const std::vector<TRunChoice>& Choice, std::vector<uint8_t>& Out) {
        while (B < FWidth) {
            const TRunChoice& C = Choice[B];
            const uint8_t V = Data[B];
            switch (C.Item) {
                case TRunItem::Literal: Out.push_back(V); break;
                case TRunItem::OneE2: Out.insert(Out.end(), {FE2, FE1}); break;
                case TRunItem::TwoE2: Out.insert(Out.end(), {FE2, FE2}); break;
                case TRunItem::Triple: Out.insert(Out.end(), {FE2, V}); break;
                case TRunItem::OneE1: Out.insert(Out.end(), {FE1, uint8_t(0)}); break;
                case TRunItem::TwoE1: Out.insert(Out.end(), {FE1, uint8_t(1)}); break;
                case TRunItem::CopyBelow: Out.insert(Out.end(), {FE1, uint8_t(2), uint8_t(C.Advance)}); break;
                case TRunItem::CopyRest: Out.insert(Out.end(), {FE1, uint8_t(2), uint8_t(0)}); break;
                case TRunItem::Repeat: Out.insert(Out.end(), {FE1, uint8_t(C.Advance), V}); break;
            }
            B = uint16_t(B + C.Advance);
        }
    }

    uint16_t FWidth;
    uint8_t FE1;
    uint8_t FE2;
    std::vector<uint8_t> FXor;
    std::vector<uint16_t> FSame, FXorSame, FEqual;
    std::vector<uint32_t> FRunCost, FXorCost, FItemCost;
    std::vector<TRunChoice> FRunChoice, FXorChoice;
    std::vector<TLineChoice> FItemChoice;
};

// The two least used pixel values of the segment, the rarer first; ties go
// to the lower value so that the output depends on the pixels only.
std::pair<uint8_t, uint8_t> ChooseEscapes(const TAC8SegmentRows& Rows) {
    std::array<uint32_t, 256> Count{};
    for (uint32_t R = 0; R < Rows.Lines; ++R) {
        const uint8_t* Row = Rows.Row(R);
        for (uint16_t X = 0; X < Rows.Width; ++X) ++Count[Row[X]];
    }
    std::array<uint8_t, 256> Order;
    for (int V = 0; V < 256; ++V) Order[V] = uint8_t(V);
    std::stable_sort(Order.begin(), Order.end(), [&](uint8_t A, uint8_t B) { return Count[A] < Count[B]; });
    return {Order[0], Order[1]};
}

std::vector<uint8_t> StoredRows(const TAC8SegmentRows& Rows) {
    const uint32_t Stride = TAC8Image::RowStride(Rows.Width);
    std::vector<uint8_t> Out(size_t(Stride) * Rows.Lines, 0);
    for (uint32_t R = 0; R < Rows.Lines; ++R) std::copy_n(Rows.Row(R), Rows.Width, Out.begin() + size_t(R) * Stride);
    return Out;
}

std::vector<uint8_t> RowsWithoutCodes(const TAC8SegmentRows& Rows) {
    std::vector<uint8_t> Out;
    Out.reserve(size_t(Rows.Width) * Rows.Lines);
    for (uint32_t R = 0; R < Rows.Lines; ++R) Out.insert(Out.end(), Rows.Row(R), Rows.Row(R) + Rows.Width);
    return Out;
}

// One stream of runs over all rows; only E1 is an escape in this form:
// E1 0 = one E1, E1 1 = two E1, E1 N V = N copies of V (N >= 2).
std::vector<uint8_t> SegmentRuns(const TAC8SegmentRows& Rows, uint8_t E1) {
    const std::vector<uint8_t> Stream = RowsWithoutCodes(Rows);
    std::vector<uint8_t> Out;
    size_t I = 0;
    while (I < Stream.size()) {
        const uint8_t V = Stream[I];
        size_t N = 1;
        while (N < 255 && I + N < Stream.size() && Stream[I + N] == V) ++N;
        if (V == E1) {
            if (N <= 2)
                Out.insert(Out.end(), {E1, uint8_t(N - 1)});
            else
                Out.insert(Out.end(), {E1, uint8_t(N), E1});
        } else if (N >= 4) {
            Out.insert(Out.end(), {E1, uint8_t(N), V});
        } else {
            Out.insert(Out.end(), N, V);
        }
        I += N;
    }
    return Out;
}

std::vector<uint8_t> RowsWithCodes(const TAC8SegmentRows& Rows, uint8_t E1, uint8_t E2, TAC8Coding Form) {
    TRowCoder Coder(Rows.Width, E1, E2);
    std::vector<uint8_t> Out;
    for (uint32_t R = 0; R < Rows.Lines; ++R) {
        Coder.Code(Rows.Row(R), R == 0 ? nullptr : Rows.Row(R - 1), Form, Out);
        // A forced form may outgrow the 16-bit payload size; the caller then
        // falls back to the best coding.
        if (Out.size() > MaxPayload) break;
    }
    return Out;
}

}  // namespace

TAC8CodedSegment CodeAC8Segment(const TAC8SegmentRows& Rows, TAC8Coding Coding) {
    TAC8CodedSegment Result;
    std::tie(Result.Escape1, Result.Escape2) = ChooseEscapes(Rows);

    switch (Coding) {
        case TAC8Coding::Plain:
        case TAC8Coding::UncodedSegments:
            Result.Payload = StoredRows(Rows);
            return Result;
        case TAC8Coding::NoLineCodes:
            Result.Flags = AC8FlagCoded | AC8FlagNoLineCodes;
            Result.Payload = RowsWithoutCodes(Rows);
            return Result;
        case TAC8Coding::SegmentRuns:
            Result.Payload = SegmentRuns(Rows, Result.Escape1);
            if (Result.Payload.size() <= MaxPayload) {
                Result.Flags = AC8FlagCoded | AC8FlagSegmentRuns;
                return Result;
            }
            break;
        case TAC8Coding::Best:
            break;
        default:
            Result.Payload = RowsWithCodes(Rows, Result.Escape1, Result.Escape2, Coding);
            if (Result.Payload.size() <= MaxPayload) {
                Result.Flags = AC8FlagCoded;
                return Result;
            }
            break;
    }

    // Best: rows with line codes unless one of the segment-wide forms is
    // strictly smaller. Rows without codes never exceed 65,280 bytes, so the
    // result always fits.
    Result.Flags = AC8FlagCoded;
    Result.Payload = RowsWithCodes(Rows, Result.Escape1, Result.Escape2, TAC8Coding::Best);
    const size_t Plain = size_t(Rows.Width) * Rows.Lines;
    if (Plain < Result.Payload.size()) {
        Result.Flags = AC8FlagCoded | AC8FlagNoLineCodes;
        Result.Payload = RowsWithoutCodes(Rows);
    }
    std::vector<uint8_t> Runs = SegmentRuns(Rows, Result.Escape1);
    if (Runs.size() < Result.Payload.size()) {
        Result.Flags = AC8FlagCoded | AC8FlagSegmentRuns;
        Result.Payload = std::move(Runs);
    }
    return Result;
}
