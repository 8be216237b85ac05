// The decoder against a plain reading of the coding rules, byte by byte:
// many random segments, long and short rows, every line code and run item,
// runs of every length, items that end exactly at the end of a row, of the
// payload or of the block, and damaged payloads. The decoder's own fast
// paths (pieces written past an item and put right later, a row begun as a
// copy of the row below) must give the same rows and the same first error.
#include <map>
#include <random>
#include <sstream>

#include "AC8TestSupport.h"

using namespace ac8test;

namespace {

struct TDecoded {
    std::string Error;  // empty: decoded
    TBytes Rows;        // every stored row with its padding
};

class TReferenceDecoder {
public:
    TReferenceDecoder(const TBytes& Payload, uint8_t Escape1, uint8_t Escape2)
        : FPayload(Payload), E1(Escape1), E2(Escape2) {}

    TDecoded Decode(uint8_t Flags, uint16_t Width, uint16_t Lines) {
        const uint32_t Stride = TAC8Image::RowStride(Width);
        TDecoded D;
        D.Rows.assign(size_t(Stride) * Lines, 0);
        try {
            if (Flags & SEG_RUNS)
                Runs(D.Rows, Width, Lines, Stride);
            else
                Coded(D.Rows, Flags, Width, Lines, Stride);
        } catch (const std::string& Message) {
            D.Error = Message;
            D.Rows.clear();
        }
        return D;
    }

private:
    uint8_t Next() {
        if (FPos >= FPayload.size()) throw std::string("Decode: source buffer overflow");
        return FPayload[FPos++];
    }
    static void Overflow() { throw std::string("Decode: output line overflow"); }
    static void Invalid() { throw std::string("Decode: invalid line code"); }

    void Coded(TBytes& Out, uint8_t Flags, uint16_t Width, uint16_t Lines, uint32_t Stride) {
        for (uint32_t R = 0; R < Lines; ++R) {
            uint8_t* Row = Out.data() + size_t(R) * Stride;
            const uint8_t* Below = R ? Row - Stride : nullptr;
            uint32_t B = 0;
            auto Put = [&](uint8_t V) {
                if (B >= Width) Overflow();
                Row[B++] = V;
            };
            auto Run = [&](uint8_t V, uint32_t Count) {
                if (Count > Width - B) Overflow();
                for (uint32_t K = 0; K < Count; ++K) Put(V);
            };
            auto Copy = [&](uint32_t Count) {
                if (Count > Width - B) Overflow();
                for (uint32_t K = 0; K < Count; ++K) Put(Below[B]);
            };
            while (B < Width) {
                if (FPos >= FPayload.size()) throw std::string("Decode: source buffer overflow");
                const uint8_t Code = (Flags & SEG_NO_LINE_CODES) ? 0 : Next();
                if (R == 0 && (Code == 2 || Code >= 7)) Invalid();
                if (Code == 0) {
                    const uint32_t Count = Width - B;
                    if (FPayload.size() - FPos < Count) throw std::string("Decode: source buffer overflow");
                    for (uint32_t K = 0; K < Count; ++K) Put(Next());
                } else if (Code <= 5) {
                    while (B < Width) {
                        const uint8_t X = Next();
                        if (X == E2) {
                            const uint8_t Y = Next();
                            if (Y == E1)
                                Run(E2, 1);
                            else if (Y == E2)
                                Run(E2, 2);
                            else
                                Run(Y, 3);
                        } else if (X == E1) {
                            const uint8_t C = Next();
                            if (C < 2) {
                                Run(E1, C + 1u);
                            } else if (C == 2) {
                                if (!Below) Invalid();
                                const uint8_t N = Next();
                                Copy(N ? N : Width - B);
                            } else {
                                const uint8_t V = Next();
                                Run(V, C);
                            }
                        } else {
                            Put(X);
                        }
                    }
                    if (Code == 2)
                        for (uint32_t K = 0; K < Width; ++K) Row[K] ^= Below[K];
                } else if (Code == 6) {
                    Run(Next(), Width - B);
                } else if (Code == 7) {
                    Copy(Width - B);
                } else {
                    Copy(Code);
                }
            }
        }
    }

    void Runs(TBytes& Out, uint16_t Width, uint16_t Lines, uint32_t Stride) {
        uint32_t Pending = 0;
        uint8_t Value = 0;
        for (uint32_t R = 0; R < Lines; ++R)
            for (uint32_t X = 0; X < Width; ++X) {
                if (Pending > 0) {
                    --Pending;
                } else {
                    Value = Next();
                    if (Value == E1) {
                        const uint8_t N = Next();
                        if (N >= 2) {
                            Value = Next();
                            Pending = N - 1u;
                        } else {
                            Pending = N;
                        }
                    }
                }
                Out[size_t(R) * Stride + X] = Value;
            }
    }

    const TBytes& FPayload;
    size_t FPos = 0;
    uint8_t E1, E2;
};

// Random segments of the kind a writer makes, with runs and copies of
// every length and now and then one that does not fit its row.
class TPayloadMaker {
public:
    TPayloadMaker(std::mt19937& Random, uint8_t Escape1, uint8_t Escape2, uint16_t Width)
        : R(Random), E1(Escape1), E2(Escape2), W(Width) {
        Faulty = Chance(20);
    }

    uint32_t Pick(uint32_t Low, uint32_t High) { return std::uniform_int_distribution<uint32_t>(Low, High)(R); }
    bool Chance(uint32_t Percent) { return Pick(1, 100) <= Percent; }

    uint8_t Plain() {
        for (;;) {
            const uint8_t V = uint8_t(Pick(0, 255));
            if (V != E1 && V != E2) return V;
        }
    }

    // A count for an item with Left bytes of the row still to come: most
    // fit, the longest and the shortest are favoured; in a faulty segment a
    // few are too long.
    uint32_t Count(uint32_t Left, uint32_t Low, uint32_t Most) {
        if (Faulty && Chance(3)) return std::min(Most, Left + Pick(1, 20));
        const uint32_t High = std::min(Left, Most);
        if (High < Low) return Low;
        if (Chance(20)) return High;
        if (Chance(30)) return Pick(Low, std::min(High, Low + 20));
        return Pick(Low, High);
    }

    void RunItems(TBytes& Out, uint32_t& B, bool First) {
        while (B < W) {
            const uint32_t Left = W - B;
            const uint32_t Kind = Pick(0, 99);
            if (Kind < 30 || (Kind >= 70 && Left < 3 && !Faulty)) {
                const uint32_t N = std::min(Left, Pick(1, Chance(10) ? 40 : 3));
                for (uint32_t K = 0; K < N; ++K) Out.push_back(Plain());
                B += N;
            } else if (Kind < 40) {
                const uint32_t Form = Pick(0, 2);
                Out.push_back(E2);
                Out.push_back(Form == 0 ? E1 : Form == 1 ? E2 : Plain());
                B += Form + 1;
            } else if (Kind < 45) {
                const uint32_t Form = Pick(0, 1);
                Out.insert(Out.end(), {E1, uint8_t(Form)});
                B += Form + 1;
            } else if (Kind < 70 && (!First || Chance(3))) {
                const uint32_t N = Chance(10) ? 0 : Count(Left, 1, 255);
                Out.insert(Out.end(), {E1, 2, uint8_t(N)});
                B += N ? N : Left;
            } else {
                const uint32_t C = Count(Left, 3, 255);
                Out.insert(Out.end(), {E1, uint8_t(C), uint8_t(Chance(10) ? E1 : Chance(10) ? E2 : Plain())});
                B += C;
            }
        }
    }

    TBytes Rows(uint16_t Lines, uint8_t Flags) {
        TBytes Out;
        if (Flags & SEG_RUNS) {
            for (uint32_t Left = uint32_t(W) * Lines; Left > 0;) {
                if (Chance(60)) {
                    Out.push_back(Plain());
                    --Left;
                } else {
                    const uint32_t N = std::min<uint32_t>(Pick(0, 255), Left + (Faulty ? 5 : 0));
                    Out.insert(Out.end(), {E1, uint8_t(N)});
                    if (N >= 2) Out.push_back(Plain());
                    Left -= std::min<uint32_t>(Left, N >= 2 ? N : N + 1);
                }
            }
            return Out;
        }
        for (uint32_t Row = 0; Row < Lines; ++Row) {
            if (Flags & SEG_NO_LINE_CODES) {
                for (uint32_t K = 0; K < W; ++K) Out.push_back(Plain());
                continue;
            }
            uint32_t B = 0;
            const bool First = Row == 0;
            // Now and then a row starts with a copy of some bytes from below.
            if (!First && (W > 8 || Faulty) && Chance(40)) {
                const uint32_t N = Count(W, 8, 255);
                Out.push_back(uint8_t(N));
                B = N;
                if (B >= W) continue;
            }
            const uint32_t Kind = Pick(0, 99);
            if (Kind < 8) {
                Out.push_back(0);
                for (; B < W; ++B) Out.push_back(Plain());
            } else if (Kind < 14) {
                Out.insert(Out.end(), {6, Plain()});
            } else if (Kind < 20 && !First) {
                Out.push_back(7);
            } else {
                // Code 2 (exclusive-or with the row below) not in a first row;
                // 3, 4 and 5 read like 1.
                const uint8_t Codes[] = {1, 1, 3, 4, 5};
                Out.push_back(!First && Chance(25) ? 2 : Codes[Pick(0, 4)]);
                RunItems(Out, B, First);
            }
        }
        return Out;
    }

private:
    std::mt19937& R;
    uint8_t E1, E2;
    uint16_t W;
    bool Faulty = false;
};

std::string Describe(uint32_t Case, uint16_t Width, uint16_t Lines, uint8_t Flags, uint8_t E1, uint8_t E2) {
    std::ostringstream S;
    S << "case " << Case << ": " << Width << "x" << Lines << " flags " << int(Flags) << " escapes " << int(E1)
      << " " << int(E2);
    return S.str();
}

// Decodes one segment both ways; false (with a test failure) when they differ.
bool SameAsReference(const TBytes& Payload, uint16_t Width, uint16_t Lines, uint8_t Flags, uint8_t E1,
                     uint8_t E2) {
    TRec Record;
    Record.Width = Width;
    Record.Height = Lines;
    Record.Segments.push_back({Payload, Flags, E1, E2});
    TLoaded L = Load(Record);
    const std::string Error = ErrorOf([&] { L.Image->DecodeAll(); });
    const TDecoded Expected = TReferenceDecoder(Payload, E1, E2).Decode(Flags, Width, Lines);
    EXPECT_EQ(Error, Expected.Error);
    if (Error != Expected.Error) return false;
    if (!Error.empty()) return true;
    const uint8_t* Rows = L.Image->FSegments[0]->Lock();
    const TBytes Got(Rows, Rows + Expected.Rows.size());
    L.Image->FSegments[0]->Unlock();
    EXPECT_EQ(Got, Expected.Rows);
    return Got == Expected.Rows;
}

struct TShape {
    uint16_t Width;
    uint16_t Lines;
    uint8_t Flags;
    uint8_t E1;
    uint8_t E2;
};

TShape RandomShape(std::mt19937& Random) {
    auto Pick = [&](uint32_t Low, uint32_t High) { return std::uniform_int_distribution<uint32_t>(Low, High)(Random); };
    // Narrow rows, rows of a few pieces, and map-wide rows; a segment of
    // up to eight rows, whose last row ends at the end of the block.
    const uint32_t Band = Pick(0, 3);
    const uint16_t Width = uint16_t(Band == 0 ? Pick(1, 8) : Band == 1 ? Pick(9, 70) : Band == 2 ? Pick(71, 300) : Pick(700, 800));
    const uint16_t Lines = uint16_t(Pick(1, 8));
    const uint32_t Form = Pick(0, 19);
    const uint8_t Flags = SEG_CODED | (Form == 0 ? SEG_RUNS : Form == 1 ? SEG_NO_LINE_CODES : 0);
    const uint8_t E1 = uint8_t(Pick(0, 255));
    // Writers never make equal escapes; a reader still decodes them one way.
    const uint8_t E2 = Pick(0, 19) == 0 ? E1 : uint8_t((E1 + Pick(1, 255)) & 0xFF);
    return {Width, Lines, Flags, E1, E2};
}

TEST(DecodeReference, SegmentsOfEveryKindDecodeAsTheRulesSay) {
    std::mt19937 Random(20261216);
    uint32_t Decoded = 0;
    for (uint32_t Case = 0; Case < 1500; ++Case) {
        const TShape S = RandomShape(Random);
        SCOPED_TRACE(Describe(Case, S.Width, S.Lines, S.Flags, S.E1, S.E2));
        TPayloadMaker Maker(Random, S.E1, S.E2, S.Width);
        const TBytes Payload = Maker.Rows(S.Lines, S.Flags);
        if (!SameAsReference(Payload, S.Width, S.Lines, S.Flags, S.E1, S.E2)) break;
        Decoded += TReferenceDecoder(Payload, S.E1, S.E2).Decode(S.Flags, S.Width, S.Lines).Error.empty();
    }
    // Most of the made segments are whole and valid, so the rows themselves
    // were compared, not only errors.
    EXPECT_GT(Decoded, 1000u);
}

// The same segments damaged: cut short, lengthened, bytes changed. Whatever
// the decoder makes of them, it is what the rules make of them, and it never
// reaches outside its blocks (the sanitizers watch that).
TEST(DecodeReference, DamagedSegmentsFailAsTheRulesSay) {
    std::mt19937 Random(1216);
    auto Pick = [&](uint32_t Low, uint32_t High) { return std::uniform_int_distribution<uint32_t>(Low, High)(Random); };
    std::map<std::string, uint32_t> Errors;
    for (uint32_t Case = 0; Case < 1500; ++Case) {
        const TShape S = RandomShape(Random);
        SCOPED_TRACE(Describe(Case, S.Width, S.Lines, S.Flags, S.E1, S.E2));
        TPayloadMaker Maker(Random, S.E1, S.E2, S.Width);
        TBytes Payload = Maker.Rows(S.Lines, S.Flags);
        switch (Pick(0, 3)) {
            case 0:  // cut anywhere, also inside the last item
                Payload.resize(Pick(0, uint32_t(Payload.size())));
                break;
            case 1:  // the last byte or the last few gone
                Payload.resize(Payload.size() - std::min<size_t>(Payload.size(), Pick(1, 3)));
                break;
            case 2:  // bytes changed, often into escapes or line codes
                for (uint32_t N = Pick(1, 4); N > 0 && !Payload.empty(); --N) {
                    const uint32_t At = Pick(0, uint32_t(Payload.size()) - 1);
                    const uint32_t Kind = Pick(0, 3);
                    Payload[At] = Kind == 0 ? S.E1 : Kind == 1 ? S.E2 : Kind == 2 ? uint8_t(Pick(0, 9)) : uint8_t(Pick(0, 255));
                }
                break;
            default:  // random bytes after a valid start
                for (uint32_t N = Pick(1, 40); N > 0; --N) Payload.push_back(uint8_t(Pick(0, 255)));
                Payload.erase(Payload.begin() + Pick(0, uint32_t(Payload.size()) / 2), Payload.begin() + uint32_t(Payload.size()) / 2);
                break;
        }
        if (!SameAsReference(Payload, S.Width, S.Lines, S.Flags, S.E1, S.E2)) break;
        ++Errors[TReferenceDecoder(Payload, S.E1, S.E2).Decode(S.Flags, S.Width, S.Lines).Error];
    }
    // Every error was met many times, and some damaged segments still decode.
    for (const char* Message :
         {"", "Decode: source buffer overflow", "Decode: output line overflow", "Decode: invalid line code"})
        EXPECT_GT(Errors[Message], 30u) << '"' << Message << '"';
}

}  // namespace
