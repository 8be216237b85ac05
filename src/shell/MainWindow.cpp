#include "MainWindow.h"

#include <QSignalBlocker>

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QListWidget>
#include <QLocale>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <algorithm>
#include <iterator>

#include "AC8Lib.h"
#include "About.h"
#include "DialogLook.h"
#include "EngineHost.h"
#include "Help.h"
#include "MainLoop.h"
#include "MessageTexts.h"
#include "QtApplicationObject.h"
#include "QtPaintBox.h"
#include "QtPlatform.h"
#include "QuizScreen.h"
#include "Random.h"
#include "StateListBox.h"
#include "StateListView.h"
#include "Startup.h"
#include "Text.h"
#include "Translation.h"
#include "ui_MainWindow.h"

namespace {
const char* const VersionText = "V%s (%s)";
const char* const ProgramVersion = "1.0.0";
const char* const ProgramDate = "2000-10-06";
}  // namespace

void ReportError(const std::exception& Error) { ShowException(Error); }

TMainWindow::TMainWindow(QWidget* Parent) : TMainWindow(nullptr, Parent) {}

TMainWindow::TMainWindow(IWorldCalls& World, QWidget* Parent) : TMainWindow(&World, Parent) {}

TMainWindow::TMainWindow(IWorldCalls* World, QWidget* Parent)
    : QWidget(Parent),
      FUi(std::make_unique<Ui::FormMain>()),
      FEngine(World ? nullptr : std::make_unique<TEngineHost>()),
      FCanvas(Platform().Display(), 0, 0) {
    InitShellResources();
    FUi->setupUi(this);
    rectShadow = FUi->rectShadow;
    lblVersion = FUi->lblVersion;
    lblInstructions = FUi->lblInstructions;
    lblScore = FUi->lblScore;
    cmdHelp = FUi->cmdHelp;
    cmdHelp->setIcon(HelpGlyph());
    pnlFrame = FUi->pnlFrame;
    lbxCountries = FUi->lbxCountries;
    rbExplore = FUi->rbExplore;
    rbFind = FUi->rbFind;
    rbIdentify = FUi->rbIdentify;

    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(592, 408);
    // A window without an icon of its own wears the application's. Given
    // the same icon again, Qt would hand the window system every size of it
    // a second time while the window is made.
    const QIcon Icon = ProgramIcon();
    if (QApplication::windowIcon().cacheKey() != Icon.cacheKey()) setWindowIcon(Icon);
    // The face colour of buttons, as the window was designed with.
    QPalette Face = palette();
    Face.setColor(QPalette::Window, Face.color(QPalette::Button));
    setPalette(Face);
    ApplyPixelFonts();
    // English is laid out as designed; a translation's captions may be longer.
    if (!SpokenLanguage().empty()) GiveModesRoom();
    FList = std::make_unique<TStateListView>(*FUi->lbxCountries);
    FFrame = std::make_unique<TQtFrame>(pnlFrame, Platform().Display());
    FLoop = new TMainLoop(World ? *World : *FEngine, this);
    FQuizScreen = std::make_unique<TQuizScreen>(TQuizScreen::TParts{*this, *lblInstructions, *lblScore, *FList},
                                                FLoop->Calls(), RandomSource());
    // A practise round may start from Explore: the buttons show its mode.
    connect(FQuizScreen.get(), &TQuizScreen::ModeChanged, this, [this](TQuizMode Mode) {
        QRadioButton* Button = Mode == TQuizMode::Find ? rbFind : Mode == TQuizMode::Identify ? rbIdentify : rbExplore;
        if (Button->isChecked()) return;
        const QSignalBlocker Quiet(Button);
        Button->setChecked(true);
    });

    if (const QScreen* Screen = QGuiApplication::primaryScreen()) {
        const QRect Area = Screen->availableGeometry();
        move(Area.x() + (Area.width() - width()) / 2, Area.y() + (Area.height() - height()) / 2);
    }

    tmrTick = FLoop->Timer();
    FLoop->IsActive = [this] { return FormActive(); };
    FLoop->OnQuit = [this] { close(); };
    FLoop->OnCapsLock = [this] { FollowCapsLock(); };

    // Only what the user picks is judged: the list reports each pick once,
    // and nothing that merely moves its focus or current row.
    connect(FUi->lbxCountries, &TStateListBox::Picked, this, Guarded([this] { lbxCountriesClick(); }));
    connect(FUi->lbxCountries, &TStateListBox::NothingToPick, this, Guarded([this] { FQuizScreen->NothingPicked(); }));
    for (QRadioButton* Button : {rbExplore, rbFind, rbIdentify})
        connect(Button, &QRadioButton::toggled, this, Guarded([this, Button](bool On) {
                    FollowChosenMode();
                    if (On) rbModeClick(Button);
                }));
    connect(cmdHelp, &QToolButton::clicked, this, Guarded([this] { cmdHelpClick(); }));

    FormCreate();
    ArrangeKeyboard();
    FLoop->Start();
}

TMainWindow::~TMainWindow() {
    FQuizScreen->AttachMap(nullptr);
    FLoop->Stop();
    // The world goes before the window's parts it draws in.
    if (FEngine) FEngine->Close();
    try {
        Platform().Instance().OnMessage = nullptr;
    } catch (const Exception&) {
        // The platform went first; nobody can call us any more.
    }
}

QWidget* TMainWindow::MapView() const { return FEngine ? FEngine->View() : nullptr; }

TAC8Library* TMainWindow::Library() const { return FEngine ? FEngine->Library() : nullptr; }

const TListOrder& TMainWindow::ListOrder() const { return FList->Order(); }

const TQuiz& TMainWindow::Quiz() const { return FQuizScreen->Quiz(); }

void TMainWindow::tmrTickTimer() { FLoop->Tick(); }

void TMainWindow::WakeMainLoop() { FLoop->Wake(); }

bool TMainWindow::MainLoopAsleep() const { return FLoop->Asleep(); }

void TMainWindow::FollowCapsLock() {
    if (Platform().Keyboard().CapsLockOn() != !lblVersion->isHidden()) lblVersion->setVisible(lblVersion->isHidden());
}

void TMainWindow::ArrangeKeyboard() {
    // The window's order, from the map at the top left to Help at the
    // bottom right. The map's view is made by the world inside the panel:
    // the panel hands it the focus, its place in the order and the name the
    // layout gives the panel.
    pnlFrame->setAccessibleDescription(
        tr("Arrows: to the next state; Enter: choose it; F4: the prompt again; F5: where you are"));
    if (QWidget* View = MapView()) {
        View->setAccessibleName(pnlFrame->accessibleName());
        View->setAccessibleDescription(pnlFrame->accessibleDescription());
        pnlFrame->setAccessibleName(QString());
        pnlFrame->setAccessibleDescription(QString());
        pnlFrame->setFocusProxy(View);
        setTabOrder(View, lbxCountries);
        // The first stop has the focus when the window first comes up.
        View->setFocus(Qt::ActiveWindowFocusReason);
    }
    setTabOrder(lbxCountries, rbExplore);
    setTabOrder(rbExplore, rbFind);
    setTabOrder(rbFind, rbIdentify);
    setTabOrder(rbIdentify, cmdHelp);
    for (QRadioButton* Button : {rbExplore, rbFind, rbIdentify}) Button->installEventFilter(this);
    FollowChosenMode();

    // Anywhere in the window. The mode keys choose as a click on the button
    // does, and leave the focus where it is, so that the map or the list
    // can go on being played.
    auto* HelpKey = new QShortcut(QKeySequence(Qt::Key_F1), this);
    HelpKey->setObjectName("HelpKey");
    connect(HelpKey, &QShortcut::activated, this, Guarded([this] { cmdHelpClick(); }));
    // For a screen reader's user: F4 says the prompt again, F5 where the
    // map's cursor stands.
    auto* LinesKey = new QShortcut(QKeySequence(Qt::Key_F4), this);
    LinesKey->setObjectName("LinesKey");
    connect(LinesKey, &QShortcut::activated, this, Guarded([this] { FQuizScreen->SayLines(); }));
    auto* CursorKey = new QShortcut(QKeySequence(Qt::Key_F5), this);
    CursorKey->setObjectName("CursorKey");
    connect(CursorKey, &QShortcut::activated, this, Guarded([this] { FQuizScreen->SayCursor(); }));
    const std::pair<QRadioButton*, Qt::Key> Modes[] = {
        {rbExplore, Qt::Key_1}, {rbFind, Qt::Key_2}, {rbIdentify, Qt::Key_3}};
    for (const auto& [Button, Digit] : Modes) {
        auto* ModeKey = new QShortcut(QKeySequence(Qt::AltModifier | Digit), this);
        connect(ModeKey, &QShortcut::activated, Button, [Button = Button] { Button->click(); });
    }
}

void TMainWindow::ApplyPixelFonts() {
    // The layout format knows point sizes only; the window is designed in
    // pixels, so the sizes are set here.
    setFont(LayoutFont("Arial", 12));
    // Small white text on the black shadow: drawn without smoothing, so its
    // strokes come out white instead of grey.
    QFont Version = LayoutFont("Arial", 11);
    Version.setStyleStrategy(QFont::NoAntialias);
    lblVersion->setFont(Version);
    lbxCountries->setFont(LayoutFont("Arial", 11));
    pnlFrame->setFont(LayoutFont("Times New Roman", 11));
}

void TMainWindow::GiveModesRoom() {
    // Each mode button as wide as its caption needs, never narrower than
    // designed; the ones after it move along, keeping the designed gaps. A
    // row that would then reach the Help button moves left, at most to the
    // map panel's left edge.
    QRadioButton* const Modes[] = {rbExplore, rbFind, rbIdentify};
    int X = rbExplore->x();
    QRect Previous;
    for (QRadioButton* Mode : Modes) {
        if (Previous.isValid()) X += Mode->x() - (Previous.x() + Previous.width());
        Previous = Mode->geometry();
        Mode->setGeometry(X, Mode->y(), std::max(Mode->width(), Mode->sizeHint().width()), Mode->height());
        X += Mode->width();
    }
    const int Over = std::min(X - cmdHelp->x(), rbExplore->x() - pnlFrame->x());
    if (Over > 0)
        for (QRadioButton* Mode : Modes) Mode->move(Mode->x() - Over, Mode->y());
}

void TMainWindow::FormCreate() {
    try {
        Platform().Instance().OnMessage = [this](uint16_t Message) { AppMessage(Message); };
        connect(qApp, &QGuiApplication::applicationStateChanged, this, Guarded([this](Qt::ApplicationState State) {
                    if (State == Qt::ApplicationActive) AppActivate();
                }));
        FList->Load(DataFolder + "states.txt");
        FQuizScreen->LoadFacts(DataFolder + "capitals.txt");
        lblVersion->setText(ToQString(Format(VersionText, {std::string(ProgramVersion), std::string(ProgramDate)})));
        // The label takes the width of its text when it is first shown (see
        // eventFilter): measuring it here would make its font, drawn without
        // smoothing and used by nothing else, before the window is up.
        lblVersion->installEventFilter(this);
        if (FEngine) StartEngine();
        else FQuizScreen->ShowInstructions();
    } catch (const std::exception& Error) {
        // Failed before the box shows: while it is up, an activation of the
        // program must not ask the engine that did not start for anything,
        // and once it is answered the program ends.
        StartupFailed = true;
        if (FEngine) FEngine->Close();
        ShowMessage(FromQString(tr("%1 encountered a problem on start-up: %2")
                                    .arg(ToQString(Platform().Application().Title()), QString::fromUtf8(Error.what()))));
    }
}

void TMainWindow::StartEngine() {
    FEngine->Open(*FFrame, *FQuizScreen, DataFolder, ScriptFolder, QLocale().name().toStdString());
    FQuizScreen->ShowInstructions();
    FEngine->Start();
    FQuizScreen->AttachMap(MapView());
}

void TMainWindow::FollowChosenMode() {
    // Only the chosen button is a Tab stop; a click still focuses any.
    for (QRadioButton* Button : {rbExplore, rbFind, rbIdentify})
        Button->setFocusPolicy(Button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

bool TMainWindow::ModeButtonKey(QRadioButton* Button, QKeyEvent* Event) {
    QRadioButton* const Modes[] = {rbExplore, rbFind, rbIdentify};
    const int Count = int(std::size(Modes));
    const int At = int(std::find(std::begin(Modes), std::end(Modes), Button) - std::begin(Modes));
    int Step = 0;
    switch (Event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up: Step = -1; break;
    case Qt::Key_Right:
    case Qt::Key_Down: Step = 1; break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // The buttons are one stop, whichever of them has the focus.
        if (Event->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) return false;
        if (Event->key() == Qt::Key_Tab && !(Event->modifiers() & Qt::ShiftModifier))
            cmdHelp->setFocus(Qt::TabFocusReason);
        else
            lbxCountries->setFocus(Qt::BacktabFocusReason);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (Event->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) return false;
        if (!Event->isAutoRepeat() && !Button->isChecked()) Button->click();
        return true;
    default: return false;
    }
    if (Event->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) return false;
    Modes[(At + Step + Count) % Count]->setFocus(Qt::OtherFocusReason);
    return true;
}

bool TMainWindow::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::KeyPress)
        for (QRadioButton* Button : {rbExplore, rbFind, rbIdentify})
            if (Watched == Button) return ModeButtonKey(Button, static_cast<QKeyEvent*>(Event));
    if (Watched == lblVersion && Event->type() == QEvent::Show) {
        // The label sizes itself to its text, which is wider than its place
        // in the layout; cut at 83 pixels it would lose the date. Once is
        // enough: the text never changes.
        lblVersion->removeEventFilter(this);
        lblVersion->resize(std::max(lblVersion->width(), lblVersion->sizeHint().width()), lblVersion->height());
    }
    return QWidget::eventFilter(Watched, Event);
}

void TMainWindow::showEvent(QShowEvent* Event) {
    QWidget::showEvent(Event);
    if (FShown) return;
    FShown = true;
    // After the window is on the screen, so that the About box comes up over it.
    QTimer::singleShot(0, this, Guarded([this] { FormShow(); }));
}

void TMainWindow::FormShow() {
    if (FDlgAbout && !FDlgAbout->isVisible() && ShowSplash) FDlgAbout->exec();
}

void TMainWindow::SetDialogs(TDlgAbout* About, TDlgHelp* Help) {
    FDlgAbout = About;
    FDlgHelp = Help;
}

void TMainWindow::AppActivate() {
    // A window whose start failed never runs and has no palette to show.
    if (StartupFailed) return;
    try {
        RealizeMainPalette();
    } catch (const std::exception& Error) {
        ReportError(Error);
    }
}

unsigned TMainWindow::RealizeMainPalette() {
    if (!AC8Library) return 0;
    const HPALETTE Old = FCanvas.SelectPalette(AC8Library->GetHPal(), false);
    const unsigned Changed = FCanvas.RealizePalette() & 0xFFFF;
    if (Changed > 0) update();
    FCanvas.SelectPalette(Old, false);
    return Changed;
}

void TMainWindow::WMQueryNewPalette() { RealizeMainPalette(); }

void TMainWindow::WMPaletteChanged(const QObject* ChangedBy) {
    if (!AC8Library || ChangedBy == this) return;
    const HPALETTE Old = FCanvas.SelectPalette(AC8Library->GetHPal(), true);
    FCanvas.UpdateColors();
    FCanvas.SelectPalette(Old, true);
}

bool TMainWindow::FormActive() const { return isActiveWindow(); }

// The list and the quiz, as the window is asked for them -----------------------------

int TMainWindow::ItemCount() const { return FList->ItemCount(); }

std::string TMainWindow::GetStateName(int Index) const { return FList->Name(Index); }

bool TMainWindow::IsMarked(int Index) const { return FList->IsMarked(Index); }

int TMainWindow::ListIndex() const { return FList->Selected(); }

bool TMainWindow::IsExploring() { return FQuizScreen->IsExploring(); }

void TMainWindow::ShowStateInList(int32_t Index) { FQuizScreen->ShowStateInList(Index); }

void TMainWindow::StateClicked(int32_t Index) { FQuizScreen->StateClicked(Index); }

void TMainWindow::lbxCountriesClick() { FQuizScreen->ListPicked(); }

void TMainWindow::rbModeClick(QObject* Sender) {
    // Each button's tag is the number of its mode.
    const uint32_t Tag = Sender ? Sender->property("tag").toUInt() : 0;
    FQuizScreen->SetMode(Tag <= uint32_t(TMapMode::Identify) ? TMapMode(Tag) : TMapMode::Identify);
}

void TMainWindow::cmdHelpClick() {
    if (FDlgHelp)
        FDlgHelp->exec();
    else if (OnHelp)
        OnHelp();
}

void TMainWindow::AppMessage(uint16_t Message) {
    if (Message != InstanceMessage) return;
    // A modal dialog or message box keeps the window from taking the focus.
    if (!isVisible() || !isEnabled() || QApplication::activeModalWidget()) return;
    if (isMinimized()) showNormal();
    BringWindowForward(this);
}
