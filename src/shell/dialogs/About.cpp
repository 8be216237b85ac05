#include "About.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>
#include <algorithm>
#include <array>

#include "DialogLook.h"
#include "MakerTexts.h"
#include "Platform.h"
#include "QtApplicationObject.h"
#include "Random.h"
#include "ScreenCursor.h"
#include "ui_About.h"

namespace {

constexpr int PictureWidth = 84;
constexpr int PictureHeight = 53;
const QColor Water(166, 202, 240);

// The colours of the flashing line, drawn at random each time it changes.
const std::array<QColor, 6> FlashColours = {
    QColor(0, 0, 0),   QColor(128, 0, 0), QColor(0, 0, 128),
    QColor(255, 0, 0), QColor(0, 0, 255), QColor(0, 128, 0),
};

void SetTextColour(QWidget* W, const QColor& Colour) {
    QPalette Palette = W->palette();
    Palette.setColor(QPalette::WindowText, Colour);
    W->setPalette(Palette);
}

}  // namespace

QPixmap AboutPicture(const QString& Path) {
    // Read as the PNG it is: left to guess, Qt would load every image plugin
    // of the system first to ask each of them.
    QImageReader Reader(Path, "png");
    Reader.setAutoDetectImageFormat(false);
    QPixmap Picture = QPixmap::fromImage(Reader.read());
    if (Picture.isNull()) {
        Picture = QPixmap(PictureWidth, PictureHeight);
        Picture.fill(Water);
    } else if (Picture.size() != QSize(PictureWidth, PictureHeight)) {
        Picture = Picture.scaled(PictureWidth, PictureHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    return Picture;
}

bool IsWebAddress(const std::string& Address) {
    const QUrl Url(QString::fromStdString(Address), QUrl::StrictMode);
    if (!Url.isValid()) return false;
    const QString Scheme = Url.scheme();  // QUrl keeps schemes in lower case
    return (Scheme == "http" || Scheme == "https") && !Url.host().isEmpty();
}

TDlgAbout::TDlgAbout(bool& ShowSplash, const std::string& AppTitle, QWidget* Parent, TBuild Build)
    : QDialog(Parent), FShowSplash(ShowSplash), FAppTitle(AppTitle) {
    SetFixedDialogFlags(this, false);

    tmrFlash = new TTaggedTimer(this);
    tmrFlash->setObjectName("tmrFlash");
    tmrFlash->setInterval(FlashInterval);
    connect(tmrFlash, &QTimer::timeout, this, Guarded([this] { tmrFlashTimer(); }));
    // It runs while the dialog shows; the time while it is hidden is made
    // up for when it opens (CatchUpFlash), so that a hidden dialog never
    // wakes the program.

    if (Build == TBuild::Now) BuildControls();
    FormCreate();
}

TDlgAbout::~TDlgAbout() = default;

void TDlgAbout::WidenRightsNotice() {
    // A notice longer than its line (the Spanish one) widens the line about
    // its middle, inside the bevel: nothing else stands on that row.
    QLabel* Notice = FUi->Label5;
    const int Needed = Notice->fontMetrics().horizontalAdvance(Notice->text());
    if (Needed <= Notice->width()) return;
    const QRect Inside = FUi->Bevel1->geometry().adjusted(4, 0, -4, 0);
    QRect Line = Notice->geometry();
    const int Middle = Line.center().x();
    Line.setWidth(std::min(Needed, Inside.width()));
    Line.moveLeft(std::clamp(Middle - Line.width() / 2, Inside.left(), Inside.right() + 1 - Line.width()));
    Notice->setGeometry(Line);
}

void TDlgAbout::BuildControls() {
    FUi = std::make_unique<Ui::DlgAbout>();
    FUi->setupUi(this);
    ApplyPixelSizes(this);
    setFixedSize(size());

    FUi->Image1->setPixmap(AboutPicture());
    FUi->lblURL->setText(QString::fromUtf8(MakerTexts::WebAddress));
    FUi->Label6->setText(MakerTexts::MakerText(MakerTexts::CreditLine));
    FUi->Label5->setText(MakerTexts::MakerText(MakerTexts::RightsNotice));
    WidenRightsNotice();
    GrowWrappedLabels(this);

    connect(FUi->cmdOK, &QPushButton::clicked, this, Guarded([this] { accept(); }));
    connect(FUi->chkShowScreen, &QCheckBox::toggled, this, Guarded([this] { chkShowScreenClick(); }));
    RouteMouseMoves();

    // A disabled bevel passes the pointer to the dialog beneath it.
    FUi->Bevel1->setEnabled(false);
    FUi->lblURL->setCursor(ScreenCursor(2));
    FUi->lblVersion->setText("1.0.0");
    FUi->chkShowScreen->setChecked(FShowSplash);
    // The layout's caption gives way to the program's.
    setWindowTitle(Caption());
    if (FFlashColour.isValid()) ShowFlash();
}

Ui::DlgAbout& TDlgAbout::Controls() {
    if (!FUi) BuildControls();
    return *FUi;
}

void TDlgAbout::setVisible(bool Visible) {
    if (Visible && !FUi) BuildControls();
    // Before the first paint, so that it shows the line of this moment.
    if (Visible && !isVisible()) CatchUpFlash();
    QDialog::setVisible(Visible);
    if (!Visible) tmrFlash->stop();
}

void TDlgAbout::CatchUpFlash() {
    const uint32_t Now = Platform().Clock().TickCount();
    // A reading behind the last change counts as no time.
    const int32_t Since = std::max<int32_t>(0, int32_t(Now - FFlashedAt));
    const int32_t Changes = Since / FlashInterval;
    // Each change the timer would have made, its colour drawn too, so that
    // the random source is drawn from as often as if the timer had run.
    for (int32_t I = 0; I < Changes; ++I) {
        tmrFlash->Tag = (tmrFlash->Tag + 1) % int(MakerTexts::HomeLines.size());
        FFlashColour = FlashColours[RandomSource().Random(int(FlashColours.size()))];
    }
    FFlashedAt += uint32_t(Changes) * uint32_t(FlashInterval);
    if (FUi && Changes > 0) ShowFlash();
    // The next change comes when it would have; the timer's handler goes
    // back to the whole interval after it.
    tmrFlash->start(FlashInterval - (Since - Changes * FlashInterval));
}

QString TDlgAbout::Caption() const {
    //: The About box's caption; %1 is the program's name.
    return tr("%1: About").arg(QString::fromStdString(FAppTitle));
}

void TDlgAbout::FormCreate() {
    setWindowTitle(Caption());
    Randomize();
    FlashNext();
}

void TDlgAbout::RouteMouseMoves() {
    setMouseTracking(true);
    for (QWidget* W : findChildren<QWidget*>()) W->setMouseTracking(true);

    FFormMoveSources = {FUi->Bevel1, FUi->Label1, FUi->Label5, FUi->Label7,
                        FUi->Shape1, FUi->Shape2, FUi->Image1, FUi->lblVersion};
    FLinkMoveSources = {FUi->lblURL, FUi->Shape3};
    for (QObject* Source : FFormMoveSources) Source->installEventFilter(this);
    for (QObject* Source : FLinkMoveSources) Source->installEventFilter(this);

    // These have no move handler: the pointer over them changes nothing,
    // so their moves must not travel on to the dialog either.
    for (QWidget* Quiet : std::initializer_list<QWidget*>{FUi->Label3, FUi->Label6, FUi->Label8, FUi->lblHomeOf,
                                                          FUi->cmdOK, FUi->chkShowScreen})
        Quiet->setAttribute(Qt::WA_NoMousePropagation);
}

bool TDlgAbout::eventFilter(QObject* Watched, QEvent* Event) {
    switch (Event->type()) {
        case QEvent::MouseMove:
            if (FLinkMoveSources.contains(Watched)) {
                Guarded([this] { lblURLMove(); })();
                return true;
            }
            if (FFormMoveSources.contains(Watched)) {
                Guarded([this] { FormMouseMove(); })();
                return true;
            }
            break;
        case QEvent::MouseButtonPress:
            if (Watched == FUi->lblURL && static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton) {
                FURLPressed = true;
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (Watched == FUi->lblURL && static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton) {
                // A click is a press and a release both on the link.
                const bool Click =
                    FURLPressed && FUi->lblURL->rect().contains(static_cast<QMouseEvent*>(Event)->position().toPoint());
                FURLPressed = false;
                if (Click) Guarded([this] { lblURLClick(); })();
                return true;
            }
            break;
        default:
            break;
    }
    return QDialog::eventFilter(Watched, Event);
}

void TDlgAbout::mouseMoveEvent(QMouseEvent* Event) {
    Guarded([this] { FormMouseMove(); })();
    QDialog::mouseMoveEvent(Event);
}

void TDlgAbout::showEvent(QShowEvent* Event) {
    if (!Event->spontaneous()) CentreOnScreen(this);
    QDialog::showEvent(Event);
    // The line may have moved on while the box was hidden.
    if (FUi) FUi->lblHomeOf->setAccessibleName(FUi->lblHomeOf->text());
}

void TDlgAbout::FormMouseMove() { SetLinkHot(false); }

void TDlgAbout::lblURLMove() { SetLinkHot(true); }

void TDlgAbout::SetLinkHot(bool Hot) {
    if (Hot == FLinkHot) return;
    Ui::DlgAbout& Ui = Controls();
    FLinkHot = Hot;
    QFont Font = Ui.lblURL->font();
    Font.setBold(true);
    Font.setUnderline(Hot);
    Ui.lblURL->setFont(Font);
    SetTextColour(Ui.lblURL, Hot ? QColor(0, 0, 255) : QColor(0, 0, 0));
}

void TDlgAbout::lblURLClick() {
    IScreen& Screen = Platform().Screen();
    Screen.SetCursor(crHourGlass);
    // The pointer comes back whatever the shell does.
    struct TRestoreCursor {
        IScreen& Screen;
        ~TRestoreCursor() { Screen.SetCursor(crDefault); }
    } Restore{Screen};

    const std::string Address = Controls().lblURL->text().toStdString();
    if (!IsWebAddress(Address)) return;
    try {
        // The answer is not examined: a site that does not open leaves no
        // message, and nothing may unwind through the event loop.
        Platform().Shell().OpenAddress(Address);
    } catch (...) {
    }
}

void TDlgAbout::tmrFlashTimer() {
    // After a catch-up the first change came after the rest of an interval.
    if (tmrFlash->isActive() && tmrFlash->interval() != FlashInterval) tmrFlash->setInterval(FlashInterval);
    FlashNext();
}

void TDlgAbout::FlashNext() {
    FFlashedAt = Platform().Clock().TickCount();
    // The line and its colour change whether or not the controls exist yet,
    // so the random source is drawn from at the same moments either way.
    tmrFlash->Tag = (tmrFlash->Tag + 1) % int(MakerTexts::HomeLines.size());
    FFlashColour = FlashColours[RandomSource().Random(int(FlashColours.size()))];
    if (FUi) ShowFlash();
}

void TDlgAbout::ShowFlash() {
    const QString Line = MakerTexts::MakerText(MakerTexts::HomeLines[tmrFlash->Tag]);
    // A label with a name of its own tells a screen reader nothing when its
    // text changes. The line's name follows its text only while the box is
    // shown, so a hidden box sends nothing.
    if (isVisible() || FUi->lblHomeOf->accessibleName().isEmpty()) FUi->lblHomeOf->setAccessibleName(Line);
    FUi->lblHomeOf->setText(Line);
    SetTextColour(FUi->lblHomeOf, FFlashColour);
}

void TDlgAbout::chkShowScreenClick() {
    const bool Show = Controls().chkShowScreen->isChecked();
    if (Show == FShowSplash) return;
    FShowSplash = Show;
    if (OnShowSplashChanged) OnShowSplashChanged();
}
