#include <cstdio>

#include "QtPlatform.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QResource>
#include <QScreen>
#include <QTime>
#include <QSysInfo>
#include <QUrl>

#include <cstring>

#include "QtApplicationObject.h"
#include "QtSettings.h"

// Message boxes ----------------------------------------------------------------

namespace {
// Notes that a window was asked to close (buttons hide a box without that).
class TCloseWatch : public QObject {
public:
    explicit TCloseWatch(bool& Closed) : FClosed(Closed) {}
    bool eventFilter(QObject*, QEvent* Event) override {
        if (Event->type() == QEvent::Close) FClosed = true;
        return false;
    }

private:
    bool& FClosed;
};
}  // namespace

TModalResult TQtMessageBoxes::Show(const std::string& Text, TMsgDlgType Type, TMsgDlgButtons Buttons) {
    // The program is being ended: nobody is there to answer.
    if (TQtTerminationSignals::Requested()) return TModalResult::None;
    // On a screen the toolkit cannot paint (a palette screen, or fewer bits a
    // pixel) the box would be a black rectangle: the text goes to the error
    // output, and nobody answers.
    if (!TQtDisplay::CanBePainted()) {
        std::fprintf(stderr, "pelora: %s\n", Text.c_str());
        return TModalResult::None;
    }
    if (BeforeShow) BeforeShow();
    QMessageBox Box;
    Box.setWindowTitle(ToQString(FApp.Title()));
    Box.setText(ToQString(Text));
    Box.setTextFormat(Qt::PlainText);
    switch (Type) {
    case TMsgDlgType::Plain: Box.setIcon(QMessageBox::NoIcon); break;
    case TMsgDlgType::Error: Box.setIcon(QMessageBox::Critical); break;
    case TMsgDlgType::Warning: Box.setIcon(QMessageBox::Warning); break;
    case TMsgDlgType::Information: Box.setIcon(QMessageBox::Information); break;
    case TMsgDlgType::Confirmation: Box.setIcon(QMessageBox::Question); break;
    }
    if (Buttons == TMsgDlgButtons::YesNo) {
        Box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        Box.setDefaultButton(QMessageBox::Yes);
    } else {
        Box.setStandardButtons(QMessageBox::Ok);
    }
    // A box closed from its title bar answers None; Qt would count that as
    // a press of its escape button.
    bool Closed = false;
    TCloseWatch Watch(Closed);
    Box.installEventFilter(&Watch);
    Box.exec();
    QAbstractButton* Clicked = Box.clickedButton();
    if (Closed || !Clicked) return TModalResult::None;
    switch (Box.standardButton(Clicked)) {
    case QMessageBox::Ok: return TModalResult::OK;
    case QMessageBox::Yes: return TModalResult::Yes;
    case QMessageBox::No: return TModalResult::No;
    default: return TModalResult::None;
    }
}

// Display -------------------------------------------------------------------------

namespace {
QScreen* MainScreen() { return QGuiApplication::primaryScreen(); }
}  // namespace

int TQtDisplay::BitsPerPixel() {
    QScreen* Screen = MainScreen();
    return Screen ? Screen->depth() : 32;
}

bool TQtDisplay::CanBePainted() {
    // Qt draws into true-colour images only: 15 bits a pixel and more.
    QScreen* Screen = MainScreen();
    return !Screen || Screen->depth() >= LowestPaintedDepth;
}

bool TQtDisplay::PaletteInStaticUse() { return true; }

int TQtDisplay::NumColors() {
    const int Depth = BitsPerPixel();
    return Depth > 8 ? -1 : 1 << Depth;
}

void TQtDisplay::GetSystemPaletteEntries(std::array<TPaletteEntry, 256>& Entries) {
    // There is no system palette on a true-colour screen; report the twenty
    // colours a palette display keeps at its two ends, black in between.
    static const uint8_t Low[10][3] = {{0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},
                                       {0, 0, 128},     {128, 0, 128},   {0, 128, 128},   {192, 192, 192},
                                       {192, 220, 192}, {166, 202, 240}};
    static const uint8_t High[10][3] = {{255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},
                                        {0, 255, 0},     {255, 255, 0},   {0, 0, 255},     {255, 0, 255},
                                        {0, 255, 255},   {255, 255, 255}};
    Entries.fill(TPaletteEntry{});
    for (int I = 0; I < 10; ++I) {
        Entries[I] = {Low[I][0], Low[I][1], Low[I][2], 0};
        Entries[246 + I] = {High[I][0], High[I][1], High[I][2], 0};
    }
}

// Screen and cursors ------------------------------------------------------------------

namespace {
std::map<int16_t, QCursor>& InstalledCursors() {
    static std::map<int16_t, QCursor> Cursors;
    return Cursors;
}

// The hot spots the two pointing hands were drawn with.
QPoint HotSpotOf(int ResourceId) {
    switch (ResourceId) {
    case 3000: return {12, 5};
    case 3001: return {13, 7};
    default: return {0, 0};
    }
}
}  // namespace

QCursor TQtCursorTable::CursorOf(int16_t Number) {
    if (Number == crNone) return QCursor(Qt::BlankCursor);
    if (Number == crHourGlass) return QCursor(Qt::WaitCursor);
    if (Number == crDefault || Number >= 100) return QCursor(Qt::ArrowCursor);
    auto It = InstalledCursors().find(Number);
    return It == InstalledCursors().end() ? QCursor(Qt::ArrowCursor) : It->second;
}

void TQtCursorTable::Install(int16_t Number, const QCursor& Cursor) { InstalledCursors()[Number] = Cursor; }

void TQtCursorTable::Clear() { InstalledCursors().clear(); }

void TQtScreen::SetCursor(int16_t Cursor) {
    FCursor = Cursor;
    if (Cursor == crDefault) {
        if (FOverridden) QApplication::restoreOverrideCursor();
        FOverridden = false;
        return;
    }
    if (FOverridden)
        QApplication::changeOverrideCursor(TQtCursorTable::CursorOf(Cursor));
    else
        QApplication::setOverrideCursor(TQtCursorTable::CursorOf(Cursor));
    FOverridden = true;
}

bool TQtScreen::LoadCursor(int16_t Number, int ResourceId) {
    const QString Base = QStringLiteral(":/cursors/%1").arg(ResourceId);
    QImage Picture;
    for (const char* Suffix : {".argb", ".png", ".xpm"})
        if (!(Picture = ReadPicture(Base + QLatin1String(Suffix))).isNull()) break;
    if (Picture.isNull()) return false;
    const QPoint Hot = HotSpotOf(ResourceId);
    TQtCursorTable::Install(Number, QCursor(QPixmap::fromImage(Picture), Hot.x(), Hot.y()));
    return true;
}

namespace {
constexpr char ReadyPixelsMagic[4] = {'P', 'X', '3', '2'};
constexpr qsizetype ReadyPixelsHeader = 12;

uint32_t LittleEndian32(const uchar* P) {
    return uint32_t(P[0]) | uint32_t(P[1]) << 8 | uint32_t(P[2]) << 16 | uint32_t(P[3]) << 24;
}

// The ready pixels in Bytes (which must outlive the image when Shared), or a
// null image when they are not whole.
QImage ReadyPixels(const uchar* Bytes, qsizetype Size, bool Shared) {
    if (Size < ReadyPixelsHeader || std::memcmp(Bytes, ReadyPixelsMagic, sizeof ReadyPixelsMagic) != 0) return {};
    const uint32_t Width = LittleEndian32(Bytes + 4), Height = LittleEndian32(Bytes + 8);
    if (Width == 0 || Height == 0 || Width > 4096 || Height > 4096 ||
        qsizetype(Width) * qsizetype(Height) * 4 != Size - ReadyPixelsHeader)
        return {};
    const uchar* Pixels = Bytes + ReadyPixelsHeader;
    // The stored order is the machine's own on little-endian processors;
    // a 32-bit pixel must also start on a 32-bit boundary to be used in place.
    const bool InPlace = Shared && QSysInfo::ByteOrder == QSysInfo::LittleEndian &&
                         reinterpret_cast<uintptr_t>(Pixels) % alignof(uint32_t) == 0;
    if (InPlace) return QImage(Pixels, int(Width), int(Height), int(Width) * 4, QImage::Format_ARGB32);
    QImage Copy(int(Width), int(Height), QImage::Format_ARGB32);
    if (Copy.isNull()) return {};
    for (uint32_t Y = 0; Y < Height; ++Y) {
        auto* Row = reinterpret_cast<QRgb*>(Copy.scanLine(int(Y)));
        for (uint32_t X = 0; X < Width; ++X) Row[X] = LittleEndian32(Pixels + (size_t(Y) * Width + X) * 4);
    }
    return Copy;
}

QImage ReadReadyPixels(const QString& Path) {
    const QResource Resource(Path);
    if (Resource.isValid() && Resource.compressionAlgorithm() == QResource::NoCompression && Resource.data())
        return ReadyPixels(Resource.data(), qsizetype(Resource.size()), true);
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly)) return {};
    const QByteArray Bytes = File.readAll();
    return ReadyPixels(reinterpret_cast<const uchar*>(Bytes.constData()), Bytes.size(), false);
}
}  // namespace

QImage ReadPicture(const QString& Path) {
    const QByteArray Format = QFileInfo(Path).suffix().toLower().toLatin1();
    if (Format == "argb") return ReadReadyPixels(Path);
    if (Format.isEmpty() || !QFileInfo::exists(Path)) return {};
    QImageReader Reader(Path, Format);
    Reader.setAutoDetectImageFormat(false);
    return Reader.read();
}

TPoint TQtScreen::CursorPos() {
    const QPoint P = QCursor::pos();
    return {P.x(), P.y()};
}

void TQtScreen::SetCursorPos(TPoint P) {
    const QPoint Target(P.X, P.Y);
    if (Target != QCursor::pos()) {
        QCursor::setPos(Target);
        return;
    }
    // Setting the pointer where it already is moves nothing, and no window
    // hears of it; whoever asked wants the widget under the pointer to look
    // at it again (and choose its cursor), so it gets the move it missed.
    if (QWidget* Under = QApplication::widgetAt(Target)) {
        const QPointF Global(Target);
        QCoreApplication::postEvent(Under, new QMouseEvent(QEvent::MouseMove, Under->mapFromGlobal(Global), Global,
                                                           Qt::NoButton, QGuiApplication::mouseButtons(),
                                                           QGuiApplication::keyboardModifiers()));
    }
}

// Application and clock ------------------------------------------------------------

void TQtApplication::ProcessMessages() { QCoreApplication::processEvents(); }

std::string TQtApplication::Title() const {
    return FTitle.empty() ? FromQString(QCoreApplication::applicationName()) : FTitle;
}

uint32_t TQtClock::TickCount() {
    // Milliseconds of the monotonic clock, cut to 32 bits: wraps like the
    // system tick count the main loop was written for.
    QElapsedTimer Now;
    Now.start();
    return uint32_t(uint64_t(Now.msecsSinceReference()) & 0xFFFFFFFFu);
}

TTimeOfDay TQtClock::TimeOfDay() {
    const QTime Now = QTime::currentTime();
    return {Now.hour(), Now.minute(), Now.second(), Now.msec()};
}

// Shell ---------------------------------------------------------------------------------

bool TQtShell::OpenAddress(const std::string& Address) {
    return QDesktopServices::openUrl(QUrl::fromUserInput(ToQString(Address)));
}

// The platform -----------------------------------------------------------------------------

TQtPlatform::TQtPlatform() : FPrevious(InstalledPlatform()) { SetPlatform(this); }

TQtPlatform::~TQtPlatform() {
    if (FScreen.Cursor() != crDefault) FScreen.SetCursor(crDefault);
    SetPlatform(FPrevious);
}

std::unique_ptr<ISettings> TQtPlatform::CreateSettings() { return std::make_unique<TQtSettings>(); }
