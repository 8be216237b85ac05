/*
 * Drives the program under test through X and checks what it draws against ShippedLibrary.
 * TTutor's constructor makes a private temporary home with config, runtime and data folders.
 * Environment points the program at them, and Start launches it. WaitForMainWindow must run before
 * GrabClient or any pointer move, because it records the client geometry they are offset from.
 * LearnList stores each list row as drawn unselected by scrolling the list with the wheel;
 * ReadList and RowLooksRegular compare later grabs with it, and the mismatch counters count pixels
 * that differ from the expected map, highlight or labels.
 */
#include "Tutor.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "MapTables.h"

namespace fs = std::filesystem;

namespace {

// Creates the parent folders first; binary mode writes the text byte for byte.
void WriteFile(const fs::path& Path, const std::string& Text) {
    fs::create_directories(Path.parent_path());
    std::ofstream(Path, std::ios::binary) << Text;
}

// Takes rows Top to Top + Height; the caller keeps them within From.
TImage Crop(const TImage& From, int Top, int Height) {
    TImage Part{From.Width, Height, {}};
    Part.Pixels.assign(From.Pixels.begin() + ptrdiff_t(Top) * From.Width,
                       From.Pixels.begin() + ptrdiff_t(Top + Height) * From.Width);
    return Part;
}

}  // namespace

// Counts dark pixels, whose channel sum is under 384. Example: 0x7F7F7F sums to 381 and counts,
// while 0x808080 sums to 384 and does not.
int Ink(const TImage& Picture) {
    int Count = 0;
    for (uint32_t Pixel : Picture.Pixels) Count += ((Pixel >> 16 & 0xFF) + (Pixel >> 8 & 0xFF) + (Pixel & 0xFF)) < 3 * 128;
    return Count;
}

uint32_t HighlightColour(int State) { return ShippedLibrary().Colour(MapTables::NationColours[size_t(State)]); }

// Label pixels are skipped. Outside the piece, or where its cell is transparent, the plain map
// colour is expected.
int HighlightMismatches(const TImage& View, TPoint Scroll, int State) {
    const TShippedLibrary& Library = ShippedLibrary();
    int Count = 0;
    for (int Y = 0; Y < View.Height; ++Y)
        for (int X = 0; X < View.Width; ++X) {
            const TPoint P{Scroll.X + X, Scroll.Y + Y};
            if (Library.UnderLabel(P)) continue;
            const int Index = Library.HighlightIndex(State, P);
            Count += View.At(X, Y) != (Index >= 0 ? Library.Colour(uint8_t(Index)) : Library.MapColour(P));
        }
    return Count;
}

TTutor::TTutor(TXSession& Session) : X(Session) {
    std::string Pattern = (fs::temp_directory_path() / "pelora-e2e-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, which the writable data() of a std::string allows.
    if (!mkdtemp(Pattern.data())) throw std::runtime_error("no temporary folder");
    Home = Pattern;
    for (const char* Sub : {"config", "runtime", "tmp", "dev/pelora/dat"}) fs::create_directories(Home / Sub);
    // The XDG rules want the runtime folder open to its owner alone.
    chmod((Home / "runtime").c_str(), 0700);
    WriteFile(Home / "config" / "Qev Software.conf", "[General]\nDevHome=" + (Home / "dev").string() + "\n");
    // A pointer left over the view would scroll the map before the test
    // looks at it.
    X.MoveMouse(0, 0);
}

TTutor::~TTutor() {
    std::error_code Error;
    // The error_code overload keeps the destructor from throwing when removal fails.
    fs::remove_all(Home, Error);
}

void TTutor::FillData(bool Library, bool Script) {
    const fs::path Shipped = PELORA_APP_DIR;
    // copy_file fails by default when the target already exists, so this is meant for a fresh
    // home. The two script files are copied only where the shipped folder has them.
    if (Library) fs::copy_file(Shipped / "pelora.ac8", Data() / "pelora.ac8");
    if (Script)
        for (const char* Name : {"zub_init.txt", "zub_init.dat"})
            if (fs::exists(Shipped / "dat" / Name)) fs::copy_file(Shipped / "dat" / Name, Data() / "dat" / Name);
}

void TTutor::SetShowSplash(bool Show) {
    WriteFile(Home / "config" / "Qev Software" / "Pelora.conf",
              std::string("[General]\nSplashScreen=") + (Show ? "1" : "0") + "\n");
}

std::string TTutor::ProgramSettings() const {
    std::ifstream File(Home / "config" / "Qev Software" / "Pelora.conf");
    std::stringstream Text;
    Text << File.rdbuf();
    return Text.str();
}

std::map<std::string, std::string> TTutor::Environment() const {
    auto Env = X.Environment();
    Env["XDG_CONFIG_HOME"] = (Home / "config").string();
    Env["XDG_RUNTIME_DIR"] = (Home / "runtime").string();
    Env["TMPDIR"] = (Home / "tmp").string();
    Env["QT_QPA_PLATFORM"] = "xcb";
    // libxkbcommon-x11 reads the keymap's names with strndup past their
    // ends, which the strict string checks of a sanitized run report inside
    // the X start-up; the program's own code keeps every check.
    const char* Asan = std::getenv("ASAN_OPTIONS");
    Env["ASAN_OPTIONS"] = std::string(Asan ? Asan : "") + ":strict_string_checks=0";
    return Env;
}

// An empty Exe falls back to the built program.
TChild TTutor::Start(const std::string& Exe) { return TChild({Exe.empty() ? PELORA_EXE : Exe}, Environment()); }

unsigned long TTutor::WaitForMainWindow() {
    FWindow = X.WaitForWindow("^Hobbeck Tollivar$");
    // Returns 0 when the window never appears or never shows the map.
    if (!FWindow) return 0;
    FClient = X.Geometry(FWindow);
    // There is no window manager to give the new window the focus, and the
    // program moves its world only while its window is active.
    X.Focus(FWindow);
    // Mapped is not yet painted: wait for the map's first pixels.
    const bool Painted = WaitUntil([&] {
        // Compares the view's top-left 8x8 block with the map scrolled to its far corner, (780 -
        // 400, 474 - 300) = (380, 174).
        const TImage View = GrabClient({ViewOrigin.X, ViewOrigin.Y, 8, 8});
        for (int Y = 0; Y < 8; ++Y)
            for (int X0 = 0; X0 < 8; ++X0)
                if (View.At(X0, Y) != ShippedLibrary().MapColour({MapWidth - ViewWidth + X0, MapHeight - ViewHeight + Y}))
                    return false;
        return true;
    });
    return Painted ? FWindow : 0;
}

TImage TTutor::GrabClient(const TGeometry& Area) {
    return X.Grab({FClient.X + Area.X, FClient.Y + Area.Y, Area.Width, Area.Height});
}

// Coordinates are relative to the client area recorded by WaitForMainWindow.
void TTutor::MoveTo(int X0, int Y0) { X.MoveMouse(FClient.X + X0, FClient.Y + Y0); }

void TTutor::ClickAt(int X0, int Y0) {
    MoveTo(X0, Y0);
    X.Click();
}

void TTutor::PointAt(TPoint P) {
    // Coming from the row above matches ComputePointers, which only picks rows where both rows
    // scroll the map alike.
    MoveTo(PaintBoxOrigin.X + P.X, PaintBoxOrigin.Y + P.Y - 1);
    MoveTo(PaintBoxOrigin.X + P.X, PaintBoxOrigin.Y + P.Y);
}

void TTutor::PressAt(TPoint P) {
    PointAt(P);
    X.Click();
}

bool TTutor::StartFindQuiz() {
    ClickExplore();
    // Explore first, so the empty score line shows no quiz is running; false when either wait
    // times out.
    if (!WaitUntil([&] { return ScoreLineEmpty(); }, 10s)) return false;
    ClickFindStates();
    return WaitUntil([&] { return !ScoreLineEmpty(); }, 10s);
}

TTutor::TListReference TTutor::LearnList() {
    // Rows fully shown at once; the list's height is taken to be a whole number of rows.
    const int Visible = ListRows.Height / ItemHeight;
    TListReference Reference;
    Reference.Rows.resize(StateCount);
    const TImage Top = GrabClient(ListRows);
    for (int I = 0; I < Visible; ++I) Reference.Rows[size_t(I)] = Crop(Top, I * ItemHeight, ItemHeight);

    // The wheel scrolls without selecting; at the end the last row sits on
    // the list's bottom edge.
    MoveTo(ListRows.X + 60, ListRows.Y + 100);
    TImage Bottom = Top;
    WaitUntil([&] {
        // Button 5 is the wheel down. The loop settles once two grabs in a row agree and differ
        // from the top, that is, at the end.
        X.Xdotool({"click", "--repeat", "10", "5"});
        TImage Now = GrabClient(ListRows);
        const bool Settled = Now == Bottom && !(Now == Top);
        Bottom = std::move(Now);
        return Settled;
    }, 10s);
    // At the end the last Visible states fill the list.
    const int FirstAtBottom = StateCount - Visible;
    for (int I = FirstAtBottom; I < StateCount; ++I) {
        TImage Row = Crop(Bottom, (I - FirstAtBottom) * ItemHeight, ItemHeight);
        // Rows seen in both the top and bottom grabs must agree, or the row slicing is off.
        if (I < Visible && !(Row == Reference.Rows[size_t(I)]))
            throw std::runtime_error("the list's rows do not line up at its end");
        Reference.Rows[size_t(I)] = std::move(Row);
    }
    // Button 4 scrolls back to the top so the list is left as found.
    X.Xdotool({"click", "--repeat", "10", "4"});
    WaitUntil([&] { return GrabClient(ListRows) == Top; }, 10s);
    return Reference;
}

TTutor::TListView TTutor::ReadList(const TListReference& Reference) {
    TListView View;
    View.Picture = GrabClient(ListRows);
    const TImage& P = View.Picture;
    const uint32_t Base = Reference.Rows[0].At(0, 0);
    // The selected row is the band whose left edge is not the list's base
    // colour.
    int BandTop = -1, BandBottom = -1;
    for (int Y = 0; Y < P.Height; ++Y)
        if (P.At(0, Y) != Base) {
            if (BandTop < 0) BandTop = Y;
            BandBottom = Y + 1;
        }
    // The scroll position: where the unselected rows match the reference.
    const int Span = StateCount * ItemHeight - P.Height;
    int Best = -1;
    long BestCost = 0;
    for (int Offset = 0; Offset <= Span; ++Offset) {
        long Cost = 0;
        // Stops adding once the cost reaches the best so far, since this offset can then no longer
        // win.
        for (int Y = 0; Y < P.Height && (Best < 0 || Cost < BestCost); ++Y) {
            if (Y >= BandTop && Y < BandBottom) continue;
            const TImage& Row = Reference.Rows[size_t((Offset + Y) / ItemHeight)];
            const int RowY = (Offset + Y) % ItemHeight;
            for (int X0 = 0; X0 < P.Width; ++X0) Cost += P.At(X0, Y) != Row.At(X0, RowY);
        }
        if (Best < 0 || Cost < BestCost) {
            Best = Offset;
            BestCost = Cost;
        }
    }
    View.Offset = Best;
    // Rounds the band's top, in list pixels, to the nearest row.
    if (BandTop >= 0) View.Selected = (Best + BandTop + ItemHeight / 2) / ItemHeight;
    return View;
}

std::optional<bool> TTutor::RowLooksRegular(const TListReference& Reference, const TListView& View,
                                            int State) const {
    const int Y0 = State * ItemHeight - View.Offset;
    // Rows not wholly in view give no verdict.
    if (Y0 < 0 || Y0 + ItemHeight > View.Picture.Height) return std::nullopt;
    return Crop(View.Picture, Y0, ItemHeight) == Reference.Rows[size_t(State)];
}

int TTutor::RowInk(const TListView& View, int State) const {
    // Clips a partly shown row to the visible part; a row wholly out of view gives 0.
    const int Y0 = std::max(0, State * ItemHeight - View.Offset);
    const int Y1 = std::min(View.Picture.Height, State * ItemHeight - View.Offset + ItemHeight);
    return Y1 > Y0 ? Ink(Crop(View.Picture, Y0, Y1 - Y0)) : 0;
}

int TTutor::MapMismatches(const TImage& View, TPoint Scroll, bool SkipLabels) const {
    const TShippedLibrary& Library = ShippedLibrary();
    int Count = 0;
    for (int Y = 0; Y < View.Height; ++Y)
        for (int X0 = 0; X0 < View.Width; ++X0) {
            const TPoint P{Scroll.X + X0, Scroll.Y + Y};
            if (SkipLabels && Library.UnderLabel(P)) continue;
            Count += View.At(X0, Y) != Library.MapColour(P);
        }
    return Count;
}

int TTutor::NamedMapMismatches(const TImage& View, TPoint Scroll) const {
    const TShippedLibrary& Library = ShippedLibrary();
    int Count = 0;
    for (int Y = 0; Y < View.Height; ++Y)
        for (int X0 = 0; X0 < View.Width; ++X0) {
            const TPoint P{Scroll.X + X0, Scroll.Y + Y};
            const int Label = Library.LabelIndex(P);
            // Where no label draws, the plain map colour is expected.
            Count += View.At(X0, Y) != (Label >= 0 ? Library.Colour(uint8_t(Label)) : Library.MapColour(P));
        }
    return Count;
}
