// Speed of the image library. Decoding the tutor's own 780x474 map record,
// as the build wrote it into pelora.ac8, against a plain copy of the decoded
// bytes; a map-like picture of the same size read from its AC8 record and
// from an indexed PNG; that picture with every row forced into one coding
// form, to see what each kind of item costs, and a one-colour picture for
// what a row costs by itself; drawing with a colour key onto the 400x300 work
// surface; the transfer of that surface to a window.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <unistd.h>

#include "AC8Lib.h"
#include "AC8Pictures.h"
#include "AC8Stream.h"
#include "AC8Trace.h"
#include "AC8Writer.h"
#include "FakePlatform.h"

namespace {

constexpr uint16_t MapWidth = 780;
constexpr uint16_t MapHeight = 474;

struct TFixture {
    TFixture() {
        Picture = MakePicture(TPictureKind::Map, MapWidth, MapHeight);
        Picture.Name = "nations";
        Picture.TransparentColour = 0;  // the borders
        Picture.Transparent = true;

        QImage Image(MapWidth, MapHeight, QImage::Format_Indexed8);
        QList<QRgb> Table;
        for (const TAC8Colour& C : MakeColourTable()) Table.append(qRgb(C.Red, C.Green, C.Blue));
        Image.setColorTable(Table);
        for (int Y = 0; Y < MapHeight; ++Y)
            std::memcpy(Image.scanLine(Y), Picture.Pixels.data() + size_t(Y) * MapWidth, MapWidth);
        QBuffer Buffer(&Png);
        Buffer.open(QIODevice::WriteOnly);
        Image.save(&Buffer, "PNG");

        Path = (std::filesystem::temp_directory_path() / ("bench_ac8_" + std::to_string(::getpid()) + ".ac8"))
                   .string();
        WriteAC8Library(Path, MakeColourTable(), {Picture});
        Library.OpenLibrary(Path);
        MapNode = Library.GetImage("nations");
        Map = Library.AttachImageData(MapNode);
        WorkNode = Library.NewImage("work", 400, 300);
        Work = Library.AttachImageData(WorkNode);
        DC = std::make_unique<TDeviceContext>(Platform.DisplayDouble, 400, 300);
        DC->SelectPalette(Library.GetHPal(), false);
    }
    ~TFixture() {
        Library.CloseLibrary();
        std::filesystem::remove(Path);
    }

    TFakePlatform Platform;
    TAC8SourceImage Picture;
    QByteArray Png;
    std::string Path;
    TAC8Library Library;
    TImageNode* MapNode = nullptr;
    TAC8ImageData* Map = nullptr;
    TImageNode* WorkNode = nullptr;
    TAC8ImageData* Work = nullptr;
    std::unique_ptr<TDeviceContext> DC;
};

TFixture& Fixture() {
    static TFixture F;
    return F;
}

// How many items of each kind a record holds, as counters of its row.
void CountItems(benchmark::State& State, const std::vector<uint8_t>& File, const TAC8RecordInfo& Record) {
    const TAC8Trace Trace = TraceAC8Record(File, Record);
    uint32_t Rows = 0;
    for (uint32_t Count : Trace.LineCodes) Rows += Count;
    State.counters["payload_bytes"] = double(Record.PayloadBytes());
    State.counters["line_items"] = double(Rows);
    State.counters["copies"] = double(Trace.RunCopies);
    State.counters["repeats"] = double(Trace.RunRepeats);
    State.counters["triples"] = double(Trace.RunTriples);
}

// The shipped library, read whole into memory, and where its map record is.
struct TShipped {
    TShipped() {
        std::ifstream In(PELORA_APP_DIR "/pelora.ac8", std::ios::binary);
        File.assign(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
        if (File.empty()) return;
        for (const TAC8RecordInfo& R : ReadAC8LibraryInfo(File).Records)
            if (R.Name == "map") Map = R;
    }
    std::vector<uint8_t> File;
    TAC8RecordInfo Map;
};

// The program's own decode of its map: the record read from the file's bytes
// into segments of movable memory blocks, the form the drawing surface uses.
void BM_DecodeAC8(benchmark::State& State) {
    static const TShipped Shipped;
    if (Shipped.Map.Name.empty()) {
        State.SkipWithError("no map record in " PELORA_APP_DIR "/pelora.ac8");
        return;
    }
    TAC8MemoryStream Stream(Shipped.File);
    for (auto _ : State) {
        TAC8Image Image;
        Stream.Seek(Shipped.Map.Offset);
        Image.LoadFromStream(Stream);
        Image.DecodeAll();
        benchmark::DoNotOptimize(Image.FSegments.data());
    }
    State.SetBytesProcessed(int64_t(State.iterations()) * Shipped.Map.Width * Shipped.Map.Height);
    CountItems(State, Shipped.File, Shipped.Map);
}
BENCHMARK(BM_DecodeAC8)->Unit(benchmark::kMicrosecond);

// The picture in one coding form: what the decoder does per item of that
// kind. The counters say how many items of each kind the record holds.
struct TFormCase {
    const char* Name;
    TPictureKind Kind;
    TAC8Coding Coding;
};
const TFormCase FormCases[] = {
    {"map/best", TPictureKind::Map, TAC8Coding::Best},
    {"map/raw rows", TPictureKind::Map, TAC8Coding::Raw},
    {"map/run items", TPictureKind::Map, TAC8Coding::Runs},
    {"map/run items xor", TPictureKind::Map, TAC8Coding::RunsXor},
    {"map/copies from below", TPictureKind::Map, TAC8Coding::CopyBelow},
    {"map/no line codes", TPictureKind::Map, TAC8Coding::NoLineCodes},
    {"map/segment runs", TPictureKind::Map, TAC8Coding::SegmentRuns},
    {"noise/run items", TPictureKind::Noise, TAC8Coding::Runs},
    {"flat/filled rows", TPictureKind::Flat, TAC8Coding::Fill},
};

void BM_DecodeForm(benchmark::State& State) {
    const TFormCase& Case = FormCases[State.range(0)];
    State.SetLabel(Case.Name);
    TAC8SourceImage Picture = MakePicture(Case.Kind, MapWidth, MapHeight);
    Picture.Name = "form";
    TAC8WriteOptions Options;
    Options.Coding = Case.Coding;
    const std::vector<uint8_t> File = EncodeAC8Library(MakeColourTable(), {Picture}, Options);
    const TAC8LibraryInfo Info = ReadAC8LibraryInfo(File);
    TAC8MemoryStream Stream(File);
    for (auto _ : State) {
        TAC8Image Image;
        Stream.Seek(Info.Records[0].Offset);
        Image.LoadFromStream(Stream);
        Image.DecodeAll();
        benchmark::DoNotOptimize(Image.FSegments.data());
    }
    State.SetBytesProcessed(int64_t(State.iterations()) * MapWidth * MapHeight);
    CountItems(State, File, Info.Records.at(0));
}
BENCHMARK(BM_DecodeForm)->DenseRange(0, int(std::size(FormCases)) - 1)->Unit(benchmark::kMicrosecond);

void BM_DecodePNG(benchmark::State& State) {
    TFixture& F = Fixture();
    for (auto _ : State) {
        QImage Image;
        Image.loadFromData(F.Png, "PNG");
        benchmark::DoNotOptimize(Image.constBits());
    }
    State.SetBytesProcessed(int64_t(State.iterations()) * MapWidth * MapHeight);
    State.counters["png_bytes"] = double(F.Png.size());
}
BENCHMARK(BM_DecodePNG)->Unit(benchmark::kMicrosecond);

// What decoding produces, copied as it is: the floor any decoder is
// measured against.
void BM_CopyDecoded(benchmark::State& State) {
    const size_t Bytes = size_t(TAC8Image::RowStride(MapWidth)) * MapHeight;
    std::vector<uint8_t> From(Bytes, 7), To(Bytes);
    for (auto _ : State) {
        std::memcpy(To.data(), From.data(), Bytes);
        benchmark::DoNotOptimize(To.data());
        benchmark::ClobberMemory();
    }
    State.SetBytesProcessed(int64_t(State.iterations()) * MapWidth * MapHeight);
}
BENCHMARK(BM_CopyDecoded)->Unit(benchmark::kMicrosecond);

void BM_DrawKeyed(benchmark::State& State) {
    TFixture& F = Fixture();
    for (auto _ : State) {
        F.Work->Draw({0, 0}, *F.Map, {200, 100, 600, 400});
        F.Work->ClearDamage();
    }
    State.SetItemsProcessed(int64_t(State.iterations()) * 400 * 300);
}
BENCHMARK(BM_DrawKeyed)->Unit(benchmark::kMicrosecond);

void BM_PaintRect(benchmark::State& State) {
    TFixture& F = Fixture();
    for (auto _ : State) F.Work->PaintRect(*F.DC, {0, 0}, F.Work->GetBounds());
    State.SetItemsProcessed(int64_t(State.iterations()) * 400 * 300);
}
BENCHMARK(BM_PaintRect)->Unit(benchmark::kMicrosecond);

// The writer on the same picture, for the time a data build spends per map.
void BM_EncodeAC8(benchmark::State& State) {
    TFixture& F = Fixture();
    for (auto _ : State) benchmark::DoNotOptimize(EncodeAC8Library(MakeColourTable(), {F.Picture}).data());
}
BENCHMARK(BM_EncodeAC8)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
