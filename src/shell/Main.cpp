#include "Main.h"

#include <QApplication>
#include <QCollator>
#include <algorithm>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTimer>

#include "AC8Lib.h"
#include "About.h"
#include "DialogLook.h"
#include "Files.h"
#include "Help.h"
#include "HotImage.h"
#include "InitScript.h"
#include "MapItems.h"
#include "MessageTexts.h"
#include "QtAccessible.h"
#include "QtApplicationObject.h"
#include "QtPaintBox.h"
#include "QtPlatform.h"
#include "StateListBox.h"
#include "Startup.h"
#include "Text.h"
#include "Translation.h"
#include "World.h"
#include "ui_Main.h"


// The pictures live in this library's resources, which the linker keeps only
// when something asks for them.
static void InitShellResources() {
#ifdef PELORA_WITH_PICTURES
    Q_INIT_RESOURCE(pictures);
    Q_INIT_RESOURCE(pixels);
#endif
}

// The Help button's glyphs, compiled in: read straight from the arrays,
// without an image reader (which would look through the image plugins).
#include "resources/help.xpm"
#include "resources/help_grey.xpm"

namespace {
// The program's icon, decoded once for the whole run and freed with the
// application: the application and the main window both wear it.
class TIconKeeper : public QObject {
public:
    using QObject::QObject;
    QIcon Icon;
};
}  // namespace

QIcon ProgramIcon() {
    InitShellResources();
    static QPointer<TIconKeeper> Keeper;
    if (Keeper) return Keeper->Icon;
    QIcon Icon;
    // Ready pixels, kept in the format the window system is handed an icon
    // in, so that neither the pixmaps nor the window's icon property need a
    // converted copy. Only the sizes a window's icon is shown in: title bar,
    // task bar and switcher, twice as large on a doubled screen. The window
    // system is handed every size a window carries when the window is made
    // (a copy of each, in one growing list), and 128 and 256 would be four
    // fifths of it; the launchers and software centres that show the large
    // icon find them installed beside the desktop entry.
    for (int Size : WindowIconSizes) {
        QImage Picture = ReadPicture(QStringLiteral(":/icons/pelora_%1.argb").arg(Size));
        if (!Picture.isNull()) Icon.addPixmap(QPixmap::fromImage(std::move(Picture), Qt::NoFormatConversion));
    }
    if (QCoreApplication* App = QCoreApplication::instance()) {
        Keeper = new TIconKeeper(App);
        Keeper->Icon = Icon;
    }
    return Icon;
}

namespace {

// A wrong answer marks the asked state's item; marked items are drawn bold.
constexpr int MarkRole = Qt::UserRole;

const char* const VersionText = "V%s (%s)";
const char* const ProgramVersion = "1.0.0";
const char* const ProgramDate = "2000-10-06";

// Draws the list the way it was designed: a fixed 14 pixel row, the text two
// pixels in from the left edge, bold for a marked item.
class TCountryItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
        const bool Selected = Option.state & QStyle::State_Selected;
        Painter->save();
        Painter->fillRect(Option.rect, Selected ? Option.palette.highlight() : Option.palette.base());
        QFont Font = Option.font;
        Font.setBold(Index.data(MarkRole).toInt() == 1);
        Painter->setFont(Font);
        Painter->setPen(Selected ? Option.palette.color(QPalette::HighlightedText) : Option.palette.color(QPalette::Text));
        Painter->drawText(Option.rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                          Index.data(Qt::DisplayRole).toString());
        Painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex&) const override {
        return {Option.rect.width(), TFormMain::ItemHeight};
    }
};

// The round yellow question mark, and its grey form for a disabled button.
QIcon HelpGlyph() {
    QIcon Glyph;
    Glyph.addPixmap(QPixmap(help_xpm), QIcon::Normal);
    Glyph.addPixmap(QPixmap(help_grey_xpm), QIcon::Disabled);
    return Glyph;
}

}  // namespace

void ReportError(const std::exception& Error) { ShowException(Error); }

TFormMain::TFormMain(QWidget* Parent) : TFormMain(ProcessWorld(), true, Parent) {}

TFormMain::TFormMain(IWorldCalls& World, QWidget* Parent) : TFormMain(World, false, Parent) {}

TFormMain::TFormMain(IWorldCalls& World, bool StartEngine, QWidget* Parent)
    : QWidget(Parent),
      FUi(std::make_unique<Ui::FormMain>()),
      FCommands(World),
      FWorld(FCommands),
      FStartEngine(StartEngine),
      FCanvas(Platform().Display(), 0, 0),
      FQuiz([this](int State) { return GetStateName(State); }) {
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
    lbxCountries->setItemDelegate(new TCountryItemDelegate(lbxCountries));
    FFrame = std::make_unique<TQtFrame>(pnlFrame, Platform().Display());
    // What a screen reader hears of the lines below the map.
    FAnnouncer = new TQtAnnouncer(this);
    FAnnouncer->setObjectName("lblAnnouncement");

    if (const QScreen* Screen = QGuiApplication::primaryScreen()) {
        const QRect Area = Screen->availableGeometry();
        move(Area.x() + (Area.width() - width()) / 2, Area.y() + (Area.height() - height()) / 2);
    }

    tmrTick = new QTimer(this);
    tmrTick->setObjectName("tmrTick");
    tmrTick->setInterval(TickInterval);
    // Every firing one whole period: a coarse timer may move each firing by
    // up to a twentieth of the interval to share wake-ups, which wakes the
    // program more often than every 55 ms and hands the world a 0 now and then.
    tmrTick->setTimerType(Qt::PreciseTimer);
    connect(tmrTick, &QTimer::timeout, this, Guarded([this] { tmrTickTimer(); }));

    // Only what the user picks is judged: the list reports each pick once,
    // and nothing that merely moves its focus or current row.
    connect(FUi->lbxCountries, &TStateListBox::Picked, this, Guarded([this] { lbxCountriesClick(); }));
    for (QRadioButton* Button : {rbExplore, rbFind, rbIdentify})
        connect(Button, &QRadioButton::toggled, this, Guarded([this, Button](bool On) {
                    if (On) rbModeClick(Button);
                }));
    connect(cmdHelp, &QToolButton::clicked, this, Guarded([this] { cmdHelpClick(); }));

    FormCreate();
    ArrangeKeyboard();
    StartMainLoop();
}

TFormMain::~TFormMain() {
    SetViewItems(MapView(), nullptr);
    FormDestroy();
    try {
        Platform().Instance().OnMessage = nullptr;
    } catch (const Exception&) {
        // The platform went first; nobody can call us any more.
    }
}

QWidget* TFormMain::MapView() const {
    if (!FWorldObject) return nullptr;
    auto* View = dynamic_cast<TQtPaintBox*>(&FWorldObject->View());
    return View ? View->Widget() : nullptr;
}

void TFormMain::ArrangeKeyboard() {
    // The window's order, from the map at the top left to Help at the
    // bottom right. The map's view is made by the world inside the panel:
    // the panel hands it the focus, its place in the order and the name the
    // layout gives the panel.
    if (QWidget* View = MapView()) {
        View->setAccessibleName(pnlFrame->accessibleName());
        pnlFrame->setAccessibleName(QString());
        pnlFrame->setFocusProxy(View);
        setTabOrder(View, lbxCountries);
        // The first stop has the focus when the window first comes up.
        View->setFocus(Qt::ActiveWindowFocusReason);
    }
    setTabOrder(lbxCountries, rbExplore);
    setTabOrder(rbExplore, rbFind);
    setTabOrder(rbFind, rbIdentify);
    setTabOrder(rbIdentify, cmdHelp);

    // Anywhere in the window. The mode keys choose as a click on the button
    // does, and leave the focus where it is, so that the map or the list
    // can go on being played.
    auto* HelpKey = new QShortcut(QKeySequence(Qt::Key_F1), this);
    HelpKey->setObjectName("HelpKey");
    connect(HelpKey, &QShortcut::activated, this, Guarded([this] { cmdHelpClick(); }));
    const std::pair<QRadioButton*, Qt::Key> Modes[] = {
        {rbExplore, Qt::Key_1}, {rbFind, Qt::Key_2}, {rbIdentify, Qt::Key_3}};
    for (const auto& [Button, Digit] : Modes) {
        auto* ModeKey = new QShortcut(QKeySequence(Qt::AltModifier | Digit), this);
        connect(ModeKey, &QShortcut::activated, Button, [Button = Button] { Button->click(); });
    }
}

void TFormMain::FormDestroy() {
    StopMainLoop();
    // The world before the library: its rooms and hot images give their
    // images back to it.
    if (FWorldObject) {
        if (World == FWorldObject.get()) World = nullptr;
        FWorldObject.reset();
    }
    if (FLibrary) {
        if (THotImage::Library() == FLibrary.get()) THotImage::SetLibrary(nullptr);
        if (AC8Library == FLibrary.get()) AC8Library = nullptr;
        FLibrary.reset();
    }
}

void TFormMain::ApplyPixelFonts() {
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

void TFormMain::GiveModesRoom() {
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

void PrepareMainWindowFonts() {
    // The list of the installed faces, which Qt reads from fontconfig once
    // for the whole process, the first time any thread asks for a font. Only
    // the list: a font measured here would have a font engine, with a face
    // and glyph caches of its own, made on this thread for nothing, since
    // the engines belong to the thread that made them and the main thread
    // makes its own.
    (void)QFontDatabase::families();
}

void TFormMain::FormCreate() {
    try {
        Platform().Instance().OnMessage = [this](uint16_t Message) { AppMessage(Message); };
        connect(qApp, &QGuiApplication::applicationStateChanged, this, Guarded([this](Qt::ApplicationState State) {
                    if (State == Qt::ApplicationActive) AppActivate();
                }));
        LoadStateList();
        lblVersion->setText(ToQString(Format(VersionText, {std::string(ProgramVersion), std::string(ProgramDate)})));
        // The label takes the width of its text when it is first shown (see
        // eventFilter): measuring it here would make its font, drawn without
        // smoothing and used by nothing else, before the window is up.
        lblVersion->installEventFilter(this);
        if (FStartEngine) StartEngine();
        else lblInstructions->setText(ToQString(LoadText(Msg::ExploreInstructions)));
    } catch (const std::exception& Error) {
        ShowMessage(FromQString(tr("%1 encountered a problem on start-up: %2")
                                    .arg(ToQString(Platform().Application().Title()), QString::fromUtf8(Error.what()))));
        StartupFailed = true;
    }
}

void TFormMain::StartEngine() {
    FLibrary = std::make_unique<TAC8Library>();
    AC8Library = FLibrary.get();
    AC8Library->OpenLibrary(DataFolder + "pelora.ac8");
    THotImage::SetLibrary(AC8Library);
    SetViewSize();
    FWorldObject = std::make_unique<TWorld>(*FFrame, this);
    World = FWorldObject.get();
    // The map's names follow the language the program speaks.
    World->SetLanguage(QLocale().name().toStdString());
    InstallScriptReader(*World, ScriptFolder);
    World->Load();
    LoadCursors();
    lblInstructions->setText(ToQString(LoadText(Msg::ExploreInstructions)));
    World->Start();
    FMapItems = std::make_unique<TMapItems>(
        FWorld, [this](int State) { return GetStateName(State); }, [this] { return FQuiz.IsExploring(); },
        [this] { return FWorld.LitState(); });
    SetViewItems(MapView(), FMapItems.get());
}

void TFormMain::SetViewSize() {
    RequestedViewWidth = DesignedViewWidth;
    RequestedViewHeight = DesignedViewHeight;
}

void TFormMain::LoadCursors() {
    // Without them the hit boxes and the About link show the default cursor.
    try {
        for (int16_t Number : {int16_t(1), int16_t(2)})
            if (!Platform().Screen().LoadCursor(Number, 2999 + Number)) return;
    } catch (const std::exception&) {
    }
}

bool TFormMain::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == lblVersion && Event->type() == QEvent::Show) {
        // The label sizes itself to its text, which is wider than its place
        // in the layout; cut at 83 pixels it would lose the date. Once is
        // enough: the text never changes.
        lblVersion->removeEventFilter(this);
        lblVersion->resize(std::max(lblVersion->width(), lblVersion->sizeHint().width()), lblVersion->height());
    }
    return QWidget::eventFilter(Watched, Event);
}

void TFormMain::showEvent(QShowEvent* Event) {
    QWidget::showEvent(Event);
    if (FShown) return;
    FShown = true;
    // After the window is on the screen, so that the About box comes up over it.
    QTimer::singleShot(0, this, Guarded([this] { FormShow(); }));
}

void TFormMain::FormShow() {
    if (FDlgAbout && !FDlgAbout->isVisible() && ShowSplash) FDlgAbout->exec();
}

void TFormMain::SetDialogs(TDlgAbout* About, TDlgHelp* Help) {
    FDlgAbout = About;
    FDlgHelp = Help;
}

void TFormMain::AppActivate() {
    // A window whose start failed never runs and has no palette to show.
    if (StartupFailed) return;
    try {
        RealizeMainPalette();
    } catch (const std::exception& Error) {
        ReportError(Error);
    }
}

unsigned TFormMain::RealizeMainPalette() {
    if (!AC8Library) return 0;
    const HPALETTE Old = FCanvas.SelectPalette(AC8Library->GetHPal(), false);
    const unsigned Changed = FCanvas.RealizePalette() & 0xFFFF;
    if (Changed > 0) update();
    FCanvas.SelectPalette(Old, false);
    return Changed;
}

void TFormMain::WMQueryNewPalette() { RealizeMainPalette(); }

void TFormMain::WMPaletteChanged(const QObject* ChangedBy) {
    if (!AC8Library || ChangedBy == this) return;
    const HPALETTE Old = FCanvas.SelectPalette(AC8Library->GetHPal(), true);
    FCanvas.UpdateColors();
    FCanvas.SelectPalette(Old, true);
}

void TFormMain::LoadStateList() {
    // English keeps its built-in names, trailing blanks and all; another
    // language names the states as its translation does.
    std::function<std::string(const char*)> Translate;
    if (!SpokenLanguage().empty())
        Translate = [](const char* Source) { return TranslateText("States", Source); };
    std::vector<std::string> Names = LocalStateNames(Translate);
    const std::string Path = DataFolder + "states.txt";
    if (FileExists(Path)) {
        const std::optional<std::vector<std::string>> Read = ReadStateFile(Path);
        if (!Read) {
            MessageDlg(FromQString(tr("The state list \"%1\" is not text in UTF-8, UTF-16 or Windows-1252; the "
                                      "built-in names are used.")
                                       .arg(ToQString(Path))),
                       TMsgDlgType::Warning, TMsgDlgButtons::OK);
        } else if (Read->size() == size_t(StateCount)) {
            // A blank line leaves its state the name it has without the file.
            for (size_t State = 0; State < Read->size(); ++State)
                if (!Trim((*Read)[State]).empty()) Names[State] = (*Read)[State];
        } else {
            // The quiz and the map both count 48 states; any other list would
            // put names on the wrong states.
            MessageDlg(FromQString(tr("The state list \"%1\" holds %2 names instead of %3; the built-in names are used.")
                                       .arg(ToQString(Path))
                                       .arg(qsizetype(Read->size()))
                                       .arg(StateCount)),
                       TMsgDlgType::Warning, TMsgDlgButtons::OK);
        }
    }
    // English keeps the order of the state numbers, which is its alphabet;
    // another language lists the names in its own alphabet's order.
    FOrder = SpokenLanguage().empty() ? TListOrder() : TListOrder::Collated(Names, QCollator(QLocale()));
    lbxCountries->clear();
    for (int Row = 0; Row < StateCount; ++Row)
        lbxCountries->addItem(ToQString(Names[size_t(FOrder.StateAt(Row))]));
}

bool TFormMain::FormActive() const { return isActiveWindow(); }

// The quiz ---------------------------------------------------------------------------

int TFormMain::ItemCount() const { return lbxCountries->count(); }

QListWidgetItem* TFormMain::ItemOf(int State) const { return lbxCountries->item(FOrder.RowOf(State)); }

std::string TFormMain::GetStateName(int Index) const {
    const QListWidgetItem* Item = ItemOf(Index);
    return Item ? FromQString(Item->text()) : std::string();
}

bool TFormMain::IsMarked(int Index) const {
    const QListWidgetItem* Item = ItemOf(Index);
    return Item && Item->data(MarkRole).toInt() == 1;
}

void TFormMain::ShowMark(int State) {
    if (QListWidgetItem* Item = ItemOf(State))
        Item->setData(MarkRole, FQuiz.IsMarked(State) ? QVariant(1) : QVariant());
}

void TFormMain::ShowMarks() {
    for (int State = 0; State < StateCount; ++State) ShowMark(State);
}

int TFormMain::ListIndex() const {
    const QList<QListWidgetItem*> Selected = lbxCountries->selectedItems();
    return Selected.isEmpty() ? -1 : FOrder.StateAt(lbxCountries->row(Selected.first()));
}

void TFormMain::SetListIndex(int Index) {
    const int Row = FOrder.RowOf(Index);
    if (Row < 0 || Row >= ItemCount()) {
        // The current row stays where it was, so the keys go on from there.
        lbxCountries->clearSelection();
    } else {
        lbxCountries->setCurrentRow(Row);
        lbxCountries->scrollToItem(lbxCountries->item(Row));
    }
}

bool TFormMain::IsExploring() { return FQuiz.IsExploring(); }

void TFormMain::ShowStateInList(int32_t Index) {
    if (IsExploring()) SetListIndex(Index);
}

void TFormMain::rbModeClick(QObject* Sender) {
    const uint32_t Tag = Sender ? Sender->property("tag").toUInt() : 0;
    const TQuizMode Mode = Tag == 0 ? TQuizMode::Explore : Tag == 1 ? TQuizMode::Find : TQuizMode::Identify;
    if (FWorld.Exists()) FWorld.SetMode(uint32_t(Mode));
    FQuiz.SetMode(Mode);
    if (Mode == TQuizMode::Explore) {
        UpdateListKeys();
        // The quiz and its marks stay for review.
        lblInstructions->setText(ToQString(FQuiz.Prompt()));
        lblScore->clear();
        LinesChanged();
        return;
    }
    ShowMarks();
    UpdateScore();
    UpdateListKeys();
    if (Mode == TQuizMode::Find)
        PromptFind("");
    else
        PromptIdentify("");
}

void TFormMain::UpdateScore() {
    lblScore->setText(ToQString(FQuiz.Score()));
    LinesChanged();
}

void TFormMain::LinesChanged() {
    if (FAnnouncePending) return;
    FAnnouncePending = true;
    // A turn changes the score and the instruction line one after the
    // other; they are told together, as they then stand.
    QTimer::singleShot(0, this, &TFormMain::AnnounceLines);
}

void TFormMain::AnnounceLines() {
    FAnnouncePending = false;
    QString Lines = lblInstructions->text().simplified();
    const QString Score = lblScore->text().simplified();
    if (!Score.isEmpty()) Lines += ' ' + Score;
    FAnnouncer->Announce(Lines);
    ViewItemsRenamed(MapView());
}

void TFormMain::SetInstructionLine(const std::string& Feedback, const std::string& Prompt) {
    LinesChanged();
    if (Feedback.empty()) {
        lblInstructions->setText(ToQString(Prompt));
        return;
    }
    // A feedback that fits keeps a line of its own; a wider one runs on and
    // the label wraps.
    const int Width = QFontMetrics(font()).horizontalAdvance(ToQString(Feedback));
    const char* Separator = Width > lblInstructions->width() ? " " : "\n";
    lblInstructions->setText(ToQString(Feedback + Separator + Prompt));
}

void TFormMain::PromptFind(const std::string& Feedback) {
    // The name being asked is selected in the list; none once the quiz is over.
    SetListIndex(FQuiz.Asked());
    SetInstructionLine(Feedback, FQuiz.Prompt());
}

void TFormMain::PromptIdentify(const std::string& Feedback) {
    if (FQuiz.Asked() >= 0 && FWorld.Exists()) FWorld.SelectState(FQuiz.Asked());
    SetListIndex(-1);
    SetInstructionLine(Feedback, FQuiz.Prompt());
}

void TFormMain::StateClicked(int32_t Index) {
    const std::optional<TQuizTurn> Turn = FQuiz.AnswerFind(Index);
    if (!Turn) return;
    ShowMark(Turn->Asked);
    UpdateScore();
    PromptFind(Turn->Feedback);
}

void TFormMain::lbxCountriesClick() {
    if (IsExploring()) {
        if (FWorld.Exists()) FWorld.SelectState(ListIndex());
        return;
    }
    if (FQuiz.Mode() == TQuizMode::Find) {
        // The name being asked stays selected through a Find quiz.
        SetListIndex(FQuiz.Asked());
        return;
    }
    const std::optional<TQuizTurn> Turn = FQuiz.AnswerIdentify(ListIndex());
    if (!Turn) return;
    ShowMark(Turn->Asked);
    lbxCountries->viewport()->update();
    UpdateScore();
    UpdateListKeys();
    PromptIdentify(Turn->Feedback);
}

void TFormMain::UpdateListKeys() {
    // While the Identify quiz runs a pick in the list is an answer: the keys
    // then look for the name, and Enter or Space answers with it.
    FUi->lbxCountries->SetKeyMode(FQuiz.Running(TQuizMode::Identify) ? TStateListBox::TKeyMode::Browse
                                                                      : TStateListBox::TKeyMode::Pick);
}

void TFormMain::cmdHelpClick() {
    if (FDlgHelp)
        FDlgHelp->exec();
    else if (OnHelp)
        OnHelp();
}

void TFormMain::AppMessage(uint16_t Message) {
    if (Message != InstanceMessage) return;
    // A modal dialog or message box keeps the window from taking the focus.
    if (!isVisible() || !isEnabled() || QApplication::activeModalWidget()) return;
    if (isMinimized()) showNormal();
    BringWindowForward(this);
}
