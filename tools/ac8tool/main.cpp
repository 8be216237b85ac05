// ac8tool: lists, extracts, packs and verifies image library files.
// Listing, extraction and verification open the file with the library's own
// checks and directory scan and read images through the program's own image
// classes, so the tool sees a file exactly as the tutor does: a damaged
// record costs its own image only.
#include <QImage>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "AC8Image.h"
#include "AC8Lib.h"
#include "AC8Stream.h"
#include "AC8Writer.h"
#include "Exceptions.h"
#include "Text.h"

namespace {

const char* Usage =
    "usage: ac8tool list FILE\n"
    "       ac8tool extract FILE NAME OUT.png\n"
    "       ac8tool pack [--plain | --coding FORM] OUT.ac8 NAME=IN.png[:KEY] ...\n"
    "       ac8tool verify FILE\n"
    "\n"
    "list     one line per image: name, size, segments, state, colour key, coded bytes;\n"
    "         an image the tutor could not load is reported alone\n"
    "extract  writes image NAME as an indexed PNG with the library's colours\n"
    "pack     writes a library from indexed PNGs; KEY is the transparent colour index;\n"
    "         the colour table is the first PNG's; --plain stores rows uncoded (state 2);\n"
    "         FORM is one of best, plain, uncoded, raw, fill, copy, runs, xor, nolinecodes,\n"
    "         segmentruns (forced codings, for tests of the decoder)\n"
    "verify   decodes every image as the program does and reports the first error\n";

// A failure the user caused by the arguments (exit 2) or that lies in the
// files (exit 1).
struct TUsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
struct TFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The library file as the tutor opens it: header and colour table checked
// by the library's own reading of them, then the library's own walk over the
// records. An image that fails later fails alone, as it does in the tutor.
struct TOpenedFile {
    std::unique_ptr<TAC8FileStream> Stream;
    std::array<uint8_t, TAC8Library::ColorTableSize> Colours{};
    std::vector<TAC8RecordSpot> Spots;
};

TOpenedFile OpenAsTheTutorDoes(const std::string& Path) {
    TOpenedFile File;
    try {
        File.Stream = std::make_unique<TAC8FileStream>(Path);
    } catch (const EFOpenError&) {
        throw TFileError(Path + ": cannot open");
    }
    try {
        TAC8Library::ReadFileStart(*File.Stream, File.Colours);
        File.Spots = TAC8Library::ScanRecords(*File.Stream, File.Stream->Size());
    } catch (const std::exception& E) {
        throw TFileError(Path + ": " + E.what());
    }
    return File;
}

std::string ImageError(const std::string& Path, const TAC8RecordSpot& Spot, const std::exception& E) {
    return Path + ": image \"" + Spot.Name + "\" at offset " + std::to_string(Spot.Offset) + ": " + E.what();
}

// Decodes the record at Offset and returns its surface's rows, top row first.
std::vector<uint8_t> DecodeRecord(TAC8Stream& Stream, int64_t Offset, uint16_t& Width, uint16_t& Height) {
    TAC8Image Image;
    Stream.Seek(Offset);
    Image.LoadFromStream(Stream);
    Image.DecodeAll();
    std::unique_ptr<TAC8ImageData> Surface = Image.CreateImageData(&AC8BitmapInfo);
    if (!Surface) throw AC8Exception("CreateImageData: no surface");
    Width = Image.Width();
    Height = Image.Height();
    std::vector<uint8_t> Pixels(size_t(Width) * Height);
    for (int Y = 0; Y < Height; ++Y) {
        const uint8_t* Row = Surface->StartLine(0, Y);
        std::copy_n(Row, Width, Pixels.begin() + size_t(Y) * Width);
    }
    Image.FreeImageData(std::move(Surface));
    return Pixels;
}

// Every record the tutor's directory scan finds, one line each; a record
// whose header or segment table the tutor would refuse when the image is
// fetched is reported on its own and the listing goes on.
int List(const std::string& Path) {
    TOpenedFile File = OpenAsTheTutorDoes(Path);
    int Failed = 0;
    for (const TAC8RecordSpot& Spot : File.Spots) {
        TAC8Image Image;
        try {
            File.Stream->Seek(Spot.Offset);
            Image.LoadFromStream(*File.Stream);
        } catch (const std::exception& E) {
            std::fprintf(stderr, "ac8tool: %s\n", ImageError(Path, Spot, E).c_str());
            ++Failed;
            continue;
        }
        uint32_t Payload = 0;
        for (const auto& Segment : Image.FSegments) Payload += Segment->FSize;
        const std::string Key = Image.Transparent() ? std::to_string(Image.TransparentColour()) : "none";
        std::printf("%-8s %5ux%-5u segments %3u  state %u  key %-4s  bytes %u\n", Spot.Name.c_str(), Image.Width(),
                    Image.Height(), Image.SegmentCount(), Image.State(), Key.c_str(), Payload);
    }
    return Failed ? 1 : 0;
}

int Extract(const std::string& Path, const std::string& Name, const std::string& Out) {
    TOpenedFile File = OpenAsTheTutorDoes(Path);
    const TAC8RecordSpot* Found = nullptr;
    // Of several records of one name the last is the one the program finds.
    for (const TAC8RecordSpot& Spot : File.Spots)
        if (LowerCase(Spot.Name) == LowerCase(Name)) Found = &Spot;
    if (!Found) throw TFileError(Path + ": no image named \"" + Name + "\"");
    uint16_t W = 0, H = 0;
    std::vector<uint8_t> Pixels;
    try {
        Pixels = DecodeRecord(*File.Stream, Found->Offset, W, H);
    } catch (const std::exception& E) {
        throw TFileError(ImageError(Path, *Found, E));
    }

    QImage Picture(W, H, QImage::Format_Indexed8);
    QList<QRgb> Table;
    for (int I = 0; I < 256; ++I)
        Table.append(qRgb(File.Colours[4 * I + 2], File.Colours[4 * I + 1], File.Colours[4 * I]));
    Picture.setColorTable(Table);
    for (int Y = 0; Y < H; ++Y) std::copy_n(Pixels.begin() + size_t(Y) * W, W, Picture.scanLine(Y));
    if (!Picture.save(QString::fromStdString(Out), "PNG")) throw TFileError(Out + ": cannot write");
    return 0;
}

// Strict: every image must decode, and the first failure ends the check.
int Verify(const std::string& Path) {
    TOpenedFile File = OpenAsTheTutorDoes(Path);
    for (const TAC8RecordSpot& Spot : File.Spots) {
        uint16_t W = 0, H = 0;
        try {
            DecodeRecord(*File.Stream, Spot.Offset, W, H);
        } catch (const std::exception& E) {
            throw TFileError(ImageError(Path, Spot, E));
        }
    }
    std::printf("%s: %zu images decoded\n", Path.c_str(), File.Spots.size());
    return 0;
}

TAC8Coding ParseCoding(const std::string& Form) {
    const std::pair<const char*, TAC8Coding> Forms[] = {
        {"best", TAC8Coding::Best},           {"plain", TAC8Coding::Plain},
        {"uncoded", TAC8Coding::UncodedSegments}, {"raw", TAC8Coding::Raw},
        {"fill", TAC8Coding::Fill},           {"copy", TAC8Coding::CopyBelow},
        {"runs", TAC8Coding::Runs},           {"xor", TAC8Coding::RunsXor},
        {"nolinecodes", TAC8Coding::NoLineCodes}, {"segmentruns", TAC8Coding::SegmentRuns},
    };
    for (const auto& [Text, Coding] : Forms)
        if (Form == Text) return Coding;
    throw TUsageError("unknown coding \"" + Form + "\"");
}

// NAME=IN.png[:KEY]; the key is taken only when what follows the last colon
// is a number, so that paths with colons still work.
TAC8SourceImage ParseImageArgument(const std::string& Arg, bool First, TAC8ColourTable& Colours) {
    const size_t Equals = Arg.find('=');
    if (Equals == std::string::npos || Equals == 0 || Equals + 1 == Arg.size())
        throw TUsageError("\"" + Arg + "\": expected NAME=IN.png[:KEY]");
    TAC8SourceImage Image;
    Image.Name = Arg.substr(0, Equals);
    if (Image.Name.size() > 8) throw TUsageError("\"" + Image.Name + "\": a name has at most 8 characters");
    std::string File = Arg.substr(Equals + 1);
    const size_t Colon = File.rfind(':');
    if (Colon != std::string::npos && Colon + 1 < File.size() &&
        File.find_first_not_of("0123456789", Colon + 1) == std::string::npos) {
        const std::string Key = File.substr(Colon + 1);
        if (Key.size() > 3 || std::stoi(Key) > 255) throw TUsageError("\"" + Key + "\": a key is 0 to 255");
        Image.TransparentColour = uint8_t(std::stoi(Key));
        Image.Transparent = true;
        File.resize(Colon);
    }

    QImage Picture;
    if (!Picture.load(QString::fromStdString(File), "PNG")) throw TFileError(File + ": not a readable PNG");
    if (Picture.format() == QImage::Format_Mono || Picture.format() == QImage::Format_MonoLSB)
        Picture = Picture.convertToFormat(QImage::Format_Indexed8);
    if (Picture.format() != QImage::Format_Indexed8) throw TFileError(File + ": not an indexed-colour PNG");
    if (Picture.width() > 65535 || Picture.height() > 65535) throw TFileError(File + ": too large");
    if (First) {
        Colours = {};
        const QList<QRgb> Table = Picture.colorTable();
        for (qsizetype I = 0; I < Table.size() && I < 256; ++I)
            Colours[I] = {uint8_t(qRed(Table[I])), uint8_t(qGreen(Table[I])), uint8_t(qBlue(Table[I]))};
    }
    Image.Width = uint16_t(Picture.width());
    Image.Height = uint16_t(Picture.height());
    Image.Pixels.resize(size_t(Image.Width) * Image.Height);
    for (int Y = 0; Y < Image.Height; ++Y)
        std::copy_n(Picture.constScanLine(Y), Image.Width, Image.Pixels.begin() + size_t(Y) * Image.Width);
    return Image;
}

int Pack(const std::vector<std::string>& Args) {
    TAC8WriteOptions Options;
    size_t I = 0;
    for (; I < Args.size() && Args[I].rfind("--", 0) == 0; ++I) {
        if (Args[I] == "--plain") {
            Options.Coding = TAC8Coding::Plain;
        } else if (Args[I] == "--coding" && I + 1 < Args.size()) {
            Options.Coding = ParseCoding(Args[++I]);
        } else {
            throw TUsageError("unknown option \"" + Args[I] + "\"");
        }
    }
    if (Args.size() < I + 2) throw TUsageError("pack needs OUT.ac8 and at least one NAME=IN.png");
    const std::string Out = Args[I];
    TAC8ColourTable Colours{};
    std::vector<TAC8SourceImage> Images;
    for (size_t A = I + 1; A < Args.size(); ++A) Images.push_back(ParseImageArgument(Args[A], A == I + 1, Colours));
    try {
        WriteAC8Library(Out, Colours, Images, Options);
    } catch (const std::exception& E) {
        throw TFileError(Out + ": " + E.what());
    }
    return 0;
}

int Run(const std::vector<std::string>& Args) {
    if (Args.empty()) {
        std::fputs(Usage, stderr);
        return 2;
    }
    const std::string& Command = Args[0];
    if (Command == "--help" || Command == "-h") {
        std::fputs(Usage, stdout);
        return 0;
    }
    const std::vector<std::string> Rest(Args.begin() + 1, Args.end());
    if (Command == "list" && Rest.size() == 1) return List(Rest[0]);
    if (Command == "extract" && Rest.size() == 3) return Extract(Rest[0], Rest[1], Rest[2]);
    if (Command == "verify" && Rest.size() == 1) return Verify(Rest[0]);
    if (Command == "pack") return Pack(Rest);
    if (Command == "list" || Command == "extract" || Command == "verify")
        throw TUsageError("wrong number of arguments for " + Command);
    throw TUsageError("unknown command \"" + Command + "\"");
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const TUsageError& E) {
        std::fprintf(stderr, "ac8tool: %s (see ac8tool --help)\n", E.what());
        return 2;
    } catch (const std::exception& E) {
        std::fprintf(stderr, "ac8tool: %s\n", E.what());
        return 1;
    }
}
