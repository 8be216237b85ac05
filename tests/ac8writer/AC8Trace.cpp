/*
 * Decodes one record segment by segment into rows stored bottom-first, checking each rule and
 * counting the forms it meets in a TAC8Trace, then flips the rows into top-first order. For each
 * segment TraceAC8Record chooses between stored rows with zero padding and a coded payload read by
 * TSegmentReader. The reader's FAt cursor runs through all rows of a segment: Row may use the row
 * decoded just before as the row below, and RunsRow carries an unfinished run into the next row
 * through the caller's Pending and Value. Any breach throws std::runtime_error.
 */
#include "AC8Trace.h"

#include "AC8Image.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

class TSegmentReader {
public:
    TSegmentReader(const uint8_t* Data, uint32_t Size, const TAC8SegmentInfo& Info, uint16_t Width, TAC8Trace& Trace)
        : FData(Data), FSize(Size), FE1(Info.Escape1), FE2(Info.Escape2), FWidth(Width), FTrace(Trace) {}

    uint8_t Next() {
        // Every read is bounds-checked, so a truncated payload throws rather than reading past the
        // segment.
        if (FAt >= FSize) throw std::runtime_error("payload ends inside a row");
        return FData[FAt++];
    }
    bool Done() const { return FAt == FSize; }

    // One row with line codes; Below is nil in the segment's first row.
    void Row(uint8_t* Out, const uint8_t* Below, bool HasCodes) {
        uint32_t B = 0;
        while (B < FWidth) {
            // Without line codes (segment flag 1), every row is read as code 0, that is, raw
            // bytes.
            const uint8_t Code = HasCodes ? Next() : 0;
            // The code is counted before it is validated, so a rejected code still shows in the
            // counts.
            ++FTrace.LineCodes[Code];
            // Codes 2 and 7 or more need the row below, which the first row of a segment does not
            // have.
            if (!Below && (Code == 2 || Code >= 7)) throw std::runtime_error("copy or xor in a first row");
            const uint32_t Rest = FWidth - B;
            if (Code == 0) {
                for (; B < FWidth; ++B) Out[B] = Next();
            } else if (Code <= 5) {
                while (B < FWidth) B = RunItem(Out, Below, B);
                if (Code == 2)
                    for (uint32_t I = 0; I < FWidth; ++I) Out[I] ^= Below[I];
                else if (Code != 1)
                    throw std::runtime_error("the writer only uses run code 1");
            } else if (Code == 6) {
                // Code 6 fills the rest of the row with one byte.
                const uint8_t V = Next();
                for (; B < FWidth; ++B) Out[B] = V;
            } else {
                // Code 7 copies the rest of the row from below, while 8 to 255 copy that many
                // pixels; for example, code 10 with 4 pixels left throws.
                const uint32_t N = Code == 7 ? Rest : Code;
                if (N > Rest) throw std::runtime_error("copy past the row's end");
                for (uint32_t I = 0; I < N; ++I, ++B) Out[B] = Below[B];
            }
        }
    }

    // Whole-segment runs: returns the run still pending for the next row.
    void RunsRow(uint8_t* Out, uint32_t& Pending, uint8_t& Value) {
        // Pending counts how many more pixels repeat Value, so a run may start in one row and end
        // in a later one.
        for (uint32_t B = 0; B < FWidth; ++B) {
            if (Pending > 0) {
                --Pending;
            } else {
                Value = Next();
                if (Value == FE1) {
                    const uint8_t N = Next();
                    // E1 N V with N of 2 or more is a run of N: one pixel is written now and N-1
                    // are left pending. E1 0 and E1 1 stand for the value E1 itself, written once
                    // or twice.
                    if (N >= 2) {
                        Value = Next();
                        Pending = N - 1u;
                        ++FTrace.RunRepeats;
                    } else {
                        Pending = N;
                        ++FTrace.EscapedValues;
                    }
                }
            }
            Out[B] = Value;
        }
    }

private:
    uint32_t RunItem(uint8_t* Out, const uint8_t* Below, uint32_t B) {
        auto Emit = [&](uint32_t Count, uint8_t V) {
            if (B + Count > FWidth) throw std::runtime_error("run past the row's end");
            for (uint32_t I = 0; I < Count; ++I) Out[B++] = V;
        };
        const uint8_t X = Next();
        // E2 V writes V three times. E2 E1 and E2 E2 instead stand for one or two copies of E2.
        if (X == FE2) {
            const uint8_t V = Next();
            if (V == FE1 || V == FE2) {
                ++FTrace.EscapedValues;
                Emit(V == FE1 ? 1 : 2, FE2);
            } else {
                ++FTrace.RunTriples;
                Emit(3, V);
            }
        } else if (X == FE1) {
            const uint8_t C = Next();
            // E1 0 and E1 1 give one or two copies of E1.
            if (C <= 1) {
                ++FTrace.EscapedValues;
                Emit(C + 1u, FE1);
            } else if (C == 2) {
                if (!Below) throw std::runtime_error("run copy in a first row");
                ++FTrace.RunCopies;
                const uint8_t N = Next();
                // A count of 0 means "to the end of the row".
                const uint32_t Count = N == 0 ? FWidth - B : N;
                if (B + Count > FWidth) throw std::runtime_error("run copy past the row's end");
                for (uint32_t I = 0; I < Count; ++I, ++B) Out[B] = Below[B];
            } else {
                // E1 C V with C of 3 or more repeats V C times.
                ++FTrace.RunRepeats;
                Emit(C, Next());
            }
        } else {
            // Any other byte is a single literal pixel.
            Emit(1, X);
        }
        // The new position is returned so Row's loop resumes from it.
        return B;
    }

    const uint8_t* FData;
    uint32_t FSize;
    uint32_t FAt = 0;
    uint8_t FE1, FE2;
    uint32_t FWidth;
    TAC8Trace& FTrace;
};

}  // namespace

TAC8Trace TraceAC8Record(const std::vector<uint8_t>& File, const TAC8RecordInfo& Record) {
    TAC8Trace Trace;
    const uint32_t W = Record.Width;
    // Stored rows are padded to the row stride, while decoded rows in Stored carry no padding.
    const uint32_t Stride = TAC8Image::RowStride(Record.Width);
    const std::vector<uint32_t> Lines = AC8SegmentRows(Record.Width, Record.Height);
    std::vector<uint8_t> Stored;  // bottom row first, no padding
    for (size_t I = 0; I < Record.Segments.size(); ++I) {
        const TAC8SegmentInfo& S = Record.Segments[I];
        const std::string Where = "segment " + std::to_string(I) + ": ";
        ++Trace.SegmentFlags[S.Flags];
        if (S.Escape1 == S.Escape2) throw std::runtime_error(Where + "equal escape bytes");
        if (S.PayloadSize > 65535) throw std::runtime_error(Where + "payload too large");
        const uint8_t* Data = File.data() + Record.Offset + S.Offset + 3;
        const size_t First = Stored.size();
        Stored.resize(First + size_t(Lines[I]) * W);
        uint8_t* Rows = Stored.data() + First;
        // A segment is coded only in a state-1 record with flag 8; every other segment holds plain
        // padded rows.
        const bool Coded = Record.State == 1 && (S.Flags & 8);
        if (!Coded) {
            // The payload must be exactly one stride per row, and every padding byte past the
            // width must be 0.
            if (S.PayloadSize != Stride * Lines[I]) throw std::runtime_error(Where + "stored rows of the wrong size");
            for (uint32_t R = 0; R < Lines[I]; ++R)
                for (uint32_t X = 0; X < Stride; ++X) {
                    const uint8_t V = Data[size_t(R) * Stride + X];
                    if (X < W)
                        Rows[size_t(R) * W + X] = V;
                    else if (V != 0)
                        throw std::runtime_error(Where + "padding not 0");
                }
            continue;
        }
        TSegmentReader Reader(Data, S.PayloadSize, S, Record.Width, Trace);
        uint32_t Pending = 0;
        uint8_t Value = 0;
        for (uint32_t R = 0; R < Lines[I]; ++R) {
            uint8_t* Out = Rows + size_t(R) * W;
            // Flag 2 selects whole-segment runs; otherwise flag 1 decides whether each row carries
            // line codes.
            if (S.Flags & 2)
                Reader.RunsRow(Out, Pending, Value);
            else
                Reader.Row(Out, R == 0 ? nullptr : Out - W, !(S.Flags & 1));
        }
        // Bytes left over, or a run still pending after the last row, both count as a payload
        // longer than its rows.
        if (!Reader.Done() || Pending != 0) throw std::runtime_error(Where + "payload longer than its rows");
    }
    Trace.Pixels.resize(Stored.size());
    const uint32_t H = Record.Height;
    // Stored holds the bottom row first across all segments; the copy flips them so that Y=0 takes
    // stored row H-1.
    for (uint32_t Y = 0; Y < H; ++Y)
        std::copy_n(Stored.data() + size_t(H - 1 - Y) * W, W, Trace.Pixels.data() + size_t(Y) * W);
    return Trace;
}
