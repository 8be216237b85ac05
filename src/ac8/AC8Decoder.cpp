// The decoder of coded segment payloads.
#include "AC8Decoder.h"

#include <algorithm>
#include <cstring>

#include "Exceptions.h"

namespace {

const char* const SourceOverflow = "Decode: source buffer overflow";
const char* const InvalidLineCode = "Decode: invalid line code";
const char* const LineOverflow = "Decode: output line overflow";

[[noreturn]] void Fail(const char* Message) { throw AC8Exception(Message); }

// The payload being read, with the overflow check on every byte.
struct TPayload {
    const uint8_t* Bytes;
    uint32_t Size;
    uint32_t Pos = 0;

    bool AtEnd() const { return Pos >= Size; }
    uint8_t Next() {
        if (Pos >= Size) Fail(SourceOverflow);
        return Bytes[Pos++];
    }
};

// Sixteen bytes moved as one piece: one load and one store, kept in a
// register (a plain array would be copied through the stack).
typedef uint8_t TPiece __attribute__((vector_size(16)));
inline TPiece LoadPiece(const uint8_t* From) {
    TPiece P;
    std::memcpy(&P, From, sizeof P);
    return P;
}
inline void StorePiece(uint8_t* To, TPiece P) { std::memcpy(To, &P, sizeof P); }
inline TPiece Repeated(uint8_t Value) { return TPiece{} + Value; }
inline uint32_t WholePieces(uint32_t Count) { return (Count + 15) & ~15u; }

// Room left in the row being built.
struct TRowOut {
    uint8_t* Row;
    const uint8_t* Below;  // the previous stored row; nil in the first row
    uint32_t Width;
    // The end of the segment's block. Where the block reaches far enough,
    // runs are written in whole 16-byte pieces: the up to 15 bytes a piece
    // puts past its run lie further on in the row, in its padding or in the
    // next row, and are all written again before the row is done (a copy
    // from below puts back those at its start, see CopyBelow). A row reads
    // the row below it, which is finished, and in those restoring pieces up
    // to 15 bytes past the copy's end: further on in the row below, then its
    // padding, then the start of the row being written. What they bring
    // lands only past the copy's end, where later items or the next row
    // write again. Nothing is ever read or written past the block.
    const uint8_t* End;
    uint32_t B = 0;

    uint32_t Left() const { return Width - B; }
    // Runs as long as a row (line code 6) go to the library's block fill,
    // which writes wider pieces than these.
    void Fill(uint8_t Value, uint32_t Count) {
        if (Count > Left()) Fail(LineOverflow);
        uint8_t* To = Row + B;
        if (Count < 256 && To + WholePieces(Count) <= End) {
            const TPiece P = Repeated(Value);
            for (uint32_t K = 0; K < Count; K += 16) StorePiece(To + K, P);
        } else {
            std::memset(To, Value, Count);
        }
        B += Count;
    }
    // The first copy from below in a row takes the rest of the row below at
    // once, with the library's block copy: most of a map's bytes are such
    // copies. From then on the row holds the row below wherever no later
    // item writes, so a copy only puts back what the pieces of earlier
    // items wrote past their ends: less than 16 bytes, all at its start.
    bool Ahead = false;
    void CopyAhead() {
        std::memcpy(Row + B, Below + B, Width - B);
        Ahead = true;
    }
    void CopyBelow(uint32_t Count) {
        if (Count > Left()) Fail(LineOverflow);
        uint8_t* To = Row + B;
        const uint8_t* From = Below + B;
        if (!Ahead)
            CopyAhead();
        else if (To + 16 <= End)
            StorePiece(To, LoadPiece(From));
        else
            std::memcpy(To, From, std::min(Count, 16u));
        B += Count;
    }
};

// Copies the plain bytes that stand before the next escape byte straight into
// the row: they are the bulk of a run-coded row. Returns how many it copied.
uint32_t CopyLiterals(TPayload& In, TRowOut& Out, uint8_t E1, uint8_t E2) {
    const uint8_t* From = In.Bytes + In.Pos;
    const uint32_t Limit = std::min(In.Size - In.Pos, Out.Left());
    uint8_t* To = Out.Row + Out.B;
    uint32_t N = 0;
    while (N < Limit) {
        const uint8_t V = From[N];
        if (V == E1 || V == E2) break;
        To[N++] = V;
    }
    In.Pos += N;
    Out.B += N;
    return N;
}

// One run item. E2 is looked at before E1, so a segment whose two escapes
// are equal still decodes one way: the E1 forms simply never occur.
void RunItem(TPayload& In, TRowOut& Out, uint8_t E1, uint8_t E2) {
    const uint8_t X = In.Next();
    if (X == E2) {
        const uint8_t Y = In.Next();
        if (Y == E1)
            Out.Fill(E2, 1);
        else if (Y == E2)
            Out.Fill(E2, 2);
        else
            Out.Fill(Y, 3);
    } else if (X == E1) {
        const uint8_t C = In.Next();
        if (C == 0 || C == 1) {
            Out.Fill(E1, C + 1u);
        } else if (C == 2) {
            if (!Out.Below) Fail(InvalidLineCode);
            const uint8_t N = In.Next();
            Out.CopyBelow(N ? N : Out.Left());
        } else {
            Out.Fill(In.Next(), C);
        }
    } else {
        Out.Fill(X, 1);
    }
}

// The run items of the rest of a row. While at least three payload bytes
// are left (no item is longer) and the block has room for a whole piece at
// the next byte of the row, the items are read without a bounds check per
// byte; the last few of a segment go the careful way.
void RunItems(TPayload& In, TRowOut& Out, uint8_t E1, uint8_t E2) {
    const uint8_t* P = In.Bytes + In.Pos;
    const uint8_t* const Safe = In.Size >= 3 ? In.Bytes + In.Size - 2 : In.Bytes;
    uint8_t* const Row = Out.Row;
    uint8_t* const RowEnd = Row + Out.Width;
    // One bound for the row and the block: below it a piece fits.
    const size_t Room = size_t(Out.End - Row);
    // Equal escapes read as E2 forms only, which the loop below (E1 tested
    // first) would get wrong: such a segment goes the careful way throughout.
    uint8_t* const Stop = E1 == E2           ? Row
                          : Room >= Out.Width + 16u ? RowEnd
                          : Room >= 16              ? Row + (Room - 15)
                                                    : Row;
    uint8_t* To = Row + Out.B;
    while (To < Stop && P < Safe) {
        // The kinds in the order of how often a map holds them: runs and
        // copies from below (both start with E1), then E2 triples; plain
        // bytes pay the two tests whatever the order.
        const uint8_t X = P[0];
        if (X == E1) {
            const uint8_t Y = P[1];
            const uint32_t Left = uint32_t(RowEnd - To);
            if (Y > 2) {
                // E1 C V: C copies of V.
                if (Y > Left) Fail(LineOverflow);
                const TPiece Piece = Repeated(P[2]);
                StorePiece(To, Piece);
                if (Y > 16) {
                    if (To + WholePieces(Y) <= Out.End) {
                        for (uint32_t K = 16; K < Y; K += 16) StorePiece(To + K, Piece);
                    } else {
                        std::memset(To + 16, P[2], Y - 16u);
                    }
                }
                To += Y;
                P += 3;
            } else if (Y == 2) {
                // E1 2 N: N bytes from below, 0 = the rest of the row. The first
                // in a row takes the whole rest of the row below; after that the
                // row holds them already but for what earlier pieces wrote past
                // their items (see CopyBelow).
                if (!Out.Below) Fail(InvalidLineCode);
                const uint32_t Count = P[2] ? P[2] : Left;
                if (Count > Left) Fail(LineOverflow);
                if (!Out.Ahead) {
                    Out.B = uint32_t(To - Row);
                    Out.CopyAhead();
                } else {
                    StorePiece(To, LoadPiece(Out.Below + (To - Row)));
                }
                To += Count;
                P += 3;
            } else {
                // E1 0: one E1; E1 1: two E1.
                if (Y + 1u > Left) Fail(LineOverflow);
                StorePiece(To, Repeated(E1));
                To += Y + 1u;
                P += 2;
            }
        } else if (X == E2) {
            // E2 E1: one E2; E2 E2: two E2; E2 V: three V.
            const uint8_t Y = P[1];
            const uint32_t Count = Y == E1 ? 1 : Y == E2 ? 2 : 3;
            if (Count > uint32_t(RowEnd - To)) Fail(LineOverflow);
            StorePiece(To, Repeated(Y == E1 || Y == E2 ? E2 : Y));
            To += Count;
            P += 2;
        } else {
            *To++ = X;
            ++P;
        }
    }
    In.Pos = uint32_t(P - In.Bytes);
    Out.B = uint32_t(To - Row);
    while (Out.B < Out.Width)
        if (!CopyLiterals(In, Out, E1, E2)) RunItem(In, Out, E1, E2);
}

}  // namespace

void AC8DecodeLines(const uint8_t* Source, uint16_t Size, uint8_t* Out, uint16_t Width, uint16_t Lines,
                    uint32_t Stride, bool HasCodes, uint8_t E1, uint8_t E2) {
    TPayload In{Source, Size};
    const uint8_t* const End = Out + size_t(Lines) * Stride;
    for (uint32_t R = 0; R < Lines; ++R) {
        uint8_t* Row = Out + R * Stride;
        TRowOut Line{Row, R ? Row - Stride : nullptr, Width, End};
        while (Line.B < Width) {
            if (In.AtEnd()) Fail(SourceOverflow);
            const uint8_t Code = HasCodes ? In.Next() : 0;
            if (R == 0 && (Code == 2 || Code >= 7)) Fail(InvalidLineCode);
            switch (Code) {
                case 0: {
                    const uint32_t Count = Line.Left();
                    if (In.Size - In.Pos < Count) Fail(SourceOverflow);
                    std::memcpy(Row + Line.B, Source + In.Pos, Count);
                    In.Pos += Count;
                    Line.B = Width;
                    break;
                }
                case 1:
                case 2:
                case 3:
                case 4:
                case 5:
                    RunItems(In, Line, E1, E2);
                    if (Code == 2)
                        for (uint32_t K = 0; K < Width; ++K) Row[K] ^= Line.Below[K];
                    break;
                case 6:
                    Line.Fill(In.Next(), Line.Left());
                    break;
                case 7:
                    Line.CopyBelow(Line.Left());
                    break;
                default:
                    Line.CopyBelow(Code);
                    break;
            }
        }
        // Every item checks its count against what is left of the row, so
        // the row ends exactly at its width.
        // At most three bytes, none in rows whose width is a multiple of 4.
        for (uint32_t K = Width; K < Stride; ++K) Row[K] = 0;
    }
}

void AC8DecodeRuns(const uint8_t* Source, uint16_t Size, uint8_t* Out, uint16_t Width, uint16_t Lines,
                   uint32_t Stride, uint8_t E1) {
    TPayload In{Source, Size};
    const uint8_t* const End = Out + size_t(Lines) * Stride;
    uint32_t Pending = 0;  // copies of Value still to come; a run goes on into the next row
    uint8_t Value = 0;
    for (uint32_t R = 0; R < Lines; ++R) {
        uint8_t* Row = Out + R * Stride;
        TRowOut Line{Row, nullptr, Width, End};
        while (Line.B < Width) {
            if (Pending == 0) {
                Value = In.Next();
                Pending = 1;
                if (Value == E1) {
                    // E1 N V: N copies of V; E1 0 and E1 1: one and two E1.
                    const uint8_t N = In.Next();
                    if (N >= 2) {
                        Value = In.Next();
                        Pending = N;
                    } else {
                        Pending = N + 1u;
                    }
                }
            }
            // The part of the run that falls in this row, as a run item would.
            const uint32_t Take = std::min(Pending, Line.Left());
            Line.Fill(Value, Take);
            Pending -= Take;
        }
        for (uint32_t K = Width; K < Stride; ++K) Row[K] = 0;
    }
}
