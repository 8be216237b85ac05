// The About box's behaviour: creation, the flashing line, the link's hover
// look and click, the start-up check box, and what it keeps between showings.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTimerEvent>
#include <array>

#include "DialogFixture.h"
#include "MakerTexts.h"
#include "QtPrinters.h"
#include "Random.h"
#include "ScreenCursor.h"

namespace {

// The six colours of the flashing line, in the order the draw picks them.
const std::array<QColor, 6> ExpectedColours = {
    QColor(0, 0, 0),   QColor(128, 0, 0), QColor(0, 0, 128),
    QColor(255, 0, 0), QColor(0, 0, 255), QColor(0, 128, 0),
};

// A shell that notes the pointer shape at the moment it is asked, and answers
// as the test wants.
class TWatchingShell : public IShell {
public:
    enum class TAnswer { Opened, Failed, Raises };
    bool OpenAddress(const std::string& Address) override {
        Requests.push_back(Address);
        // The pointer shape is noted at the moment of the request, so a test can tell that the
        // hourglass was showing during the call and not only before or after it.
        CursorsWhileAsked.push_back(Platform().Screen().Cursor());
        // The throwing answer lets the click tests check that the pointer is restored even when
        // the shell fails by exception.
        if (Answer == TAnswer::Raises) throw Exception("No browser");
        return Answer == TAnswer::Opened;
    }
    TAnswer Answer = TAnswer::Opened;
    std::vector<std::string> Requests;
    std::vector<int16_t> CursorsWhileAsked;
};

class TWatchedPlatform : public TFakePlatform {
public:
    IShell& Shell() override { return Watching; }
    TWatchingShell Watching;
};

class AboutBox : public ::testing::Test {
protected:
    AboutBox() {
        Fake.ClockDouble.Time = {9, 41, 27, 315};
        // Fake, ShowSplash and Dialog are built in declaration order before this body runs, so the
        // clock reading is in place when the dialog is made, and the dialog is destroyed before
        // the bool and the platform it uses. The dialog writes the check box's state back into
        // ShowSplash, as CheckBoxWritesTheStartUpSetting shows.
        Dialog = std::make_unique<TDlgAbout>(ShowSplash, "Tollivar");
    }

    template <typename T = QWidget>
    T* Control(const char* Name) {
        // The global template from DialogFixture.h is named with :: so that this member does not
        // call itself; a missing control fails the test there.
        return ::Control<T>(*Dialog, Name);
    }
    QLabel* Link() { return Control<QLabel>("lblURL"); }
    QLabel* HomeOf() { return Control<QLabel>("lblHomeOf"); }

    // Fires the flash timer the way its interval would.
    void FireFlashTimer() {
        QTimer* Timer = Control<QTimer>("tmrFlash");
        ASSERT_NE(Timer, nullptr);
        // A timer event carrying the timer's own id makes the QTimer emit its timeout at once, so
        // a change is tested without waiting the interval.
        QTimerEvent Tick(Timer->timerId());
        QCoreApplication::sendEvent(Timer, &Tick);
    }

    // Moves the pointer to Point of the dialog: the event goes to the
    // topmost control there, as the window system would send it.
    QWidget* MovePointerTo(QPoint Point) {
        // childAt gives the deepest visible child under the point; where no child lies, the dialog
        // itself receives the move.
        QWidget* Target = Dialog->childAt(Point);
        if (!Target) Target = Dialog.get();
        const QPoint Local = Target->mapFrom(Dialog.get(), Point);
        QMouseEvent Move(QEvent::MouseMove, Local, Target->mapToGlobal(Local), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(Target, &Move);
        return Target;
    }

    void SendButton(QWidget* Target, QEvent::Type Type, QPoint Local) {
        // The button that caused the event is always the left one; it is held in the buttons state
        // only on the press, as on a real release nothing stays held.
        QMouseEvent Event(Type, Local, Target->mapToGlobal(Local), Qt::LeftButton,
                          Type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(Target, &Event);
    }

    void ClickLink() {
        QLabel* L = Link();
        ASSERT_NE(L, nullptr);
        // Press and release at the same point inside the label make a complete click;
        // PressOnTheLinkReleasedElsewhereOpensNothing moves the release out of the label.
        const QPoint Centre = L->rect().center();
        SendButton(L, QEvent::MouseButtonPress, Centre);
        SendButton(L, QEvent::MouseButtonRelease, Centre);
    }

    TWatchedPlatform Fake;
    bool ShowSplash = true;
    std::unique_ptr<TDlgAbout> Dialog;
};

}  // namespace

TEST_F(AboutBox, CreationSetsCaptionVersionCheckBoxAndCursor) {
    EXPECT_EQ(Dialog->windowTitle(), "Tollivar: About");
    EXPECT_EQ(Control<QLabel>("lblVersion")->text(), "1.0.0");
    EXPECT_TRUE(Control<QCheckBox>("chkShowScreen")->isChecked());
    EXPECT_FALSE(Control("Bevel1")->isEnabled());
    EXPECT_FALSE(Dialog->LinkHot());
    EXPECT_EQ(Link()->cursor().shape(), Qt::PointingHandCursor);

    // Another title and a switched-off start-up setting reach the new dialog.
    bool Off = false;
    // A dialog made with a false setting shows the check box unchecked, and its creation leaves
    // Off false rather than writing to it.
    TDlgAbout Other(Off, "Pelora");
    EXPECT_EQ(Other.windowTitle(), "Pelora: About");
    EXPECT_FALSE(Other.findChild<QCheckBox*>("chkShowScreen")->isChecked());
    EXPECT_FALSE(Off);
}

TEST_F(AboutBox, LinkTakesTheShellsScreenCursorTwo) {
    std::vector<int16_t> Asked;
    // The lookup records every number it is asked for and has a cursor only for number 2, so any
    // other number falls back to a standard shape.
    SetScreenCursorLookup([&](int16_t Number) -> std::optional<QCursor> {
        Asked.push_back(Number);
        if (Number == 2) return QCursor(Qt::CrossCursor);
        return std::nullopt;
    });
    TDlgAbout WithCursors(ShowSplash, "Tollivar");
    const Qt::CursorShape Shape = WithCursors.findChild<QLabel*>("lblURL")->cursor().shape();
    // ScreenCursor is asked while the lookup is still installed; number 1 gets nothing from it and
    // so falls back to the pointing hand.
    const QCursor Unknown = ScreenCursor(1);
    // The lookup is removed before the checks so that the tests after this one see the fallback
    // shapes.
    SetScreenCursorLookup(nullptr);

    EXPECT_EQ(Shape, Qt::CrossCursor);
    EXPECT_EQ(Asked.front(), 2);
    EXPECT_EQ(Unknown.shape(), Qt::PointingHandCursor);  // the lookup had no cursor 1
}

TEST(ScreenCursorFallback, StandardShapesStandInForUnloadedCursors) {
    struct TCase {
        int16_t Number;
        Qt::CursorShape Shape;
    };
    // Numbers outside the known ones fall back to the arrow: 100 gives the arrow, -1 the blank
    // cursor, and 1 and 2 the pointing hand.
    for (const TCase& Case : {TCase{-1, Qt::BlankCursor}, TCase{0, Qt::ArrowCursor}, TCase{1, Qt::PointingHandCursor},
                              TCase{2, Qt::PointingHandCursor}, TCase{100, Qt::ArrowCursor}}) {
        SCOPED_TRACE(Case.Number);
        EXPECT_EQ(ScreenCursor(Case.Number).shape(), Case.Shape);
    }
}

TEST_F(AboutBox, FlashingLineStartsWithTheSecondTextAndCyclesInDrawnColours) {
    // Creation reseeded the random source from the clock and drew once.
    TRandom Reference;
    // Seeded from the same clock reading as the dialog's creation, Reference's first draw must
    // give the colour chosen at creation.
    Reference.Randomize(Fake.ClockDouble.Time);
    EXPECT_EQ(Dialog->FlashIndex(), 1);
    EXPECT_EQ(HomeOf()->text(), QString::fromUtf8(MakerTexts::HomeLines[1]));
    EXPECT_EQ(HomeOf()->palette().color(QPalette::WindowText), ExpectedColours[Reference.Random(6)]);

    // The timer runs while the dialog shows.
    Dialog->show();
    // Both sources are seeded after show, so whatever show draws does not matter; from here every
    // timer tick must draw exactly one colour, in step with Reference.
    RandomSource().Seed(2024);
    Reference.Seed(2024);
    // The four lines cycle from the starting index 1: 2, 3, 0, 1 and round again, three rounds in
    // all.
    const int Order[] = {2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1};
    for (int Expected : Order) {
        SCOPED_TRACE(Expected);
        FireFlashTimer();
        EXPECT_EQ(Dialog->FlashIndex(), Expected);
        EXPECT_EQ(HomeOf()->text(), QString::fromUtf8(MakerTexts::HomeLines[Expected]));
        EXPECT_EQ(HomeOf()->palette().color(QPalette::WindowText), ExpectedColours[Reference.Random(6)]);
    }
}

TEST_F(AboutBox, FlashTimerRunsEveryFourSecondsOnlyWhileTheDialogShows) {
    QTimer* Timer = Control<QTimer>("tmrFlash");
    ASSERT_NE(Timer, nullptr);
    EXPECT_EQ(Timer->interval(), 4000);
    EXPECT_FALSE(Timer->isSingleShot());
    // Hidden, nothing wakes the program for the line.
    EXPECT_FALSE(Timer->isActive());
    Dialog->show();
    EXPECT_TRUE(Timer->isActive());
    EXPECT_EQ(Timer->interval(), 4000);
    FireFlashTimer();
    EXPECT_EQ(Dialog->FlashIndex(), 2);
    Dialog->hide();
    EXPECT_FALSE(Timer->isActive());
}

// Hidden, the line goes on changing every 4 seconds as a matter of time: the
// dialog opened later shows the line (and a colour drawn as often) that the
// timer would have brought, and its next change comes when it would have.
struct TSleepCase {
    const char* Name;
    uint32_t Hidden;    // ms from the last change to the opening
    int Line;           // the line then shown
    int Draws;          // colours drawn meanwhile
    int NextChangeIn;   // ms until the timer changes the line
};

// PrintTo gives Google Test the case's name in failure messages instead of a dump of the struct's
// bytes.
void PrintTo(const TSleepCase& Case, std::ostream* Out) { *Out << Case.Name; }

class AboutAfterSleep : public AboutBox, public ::testing::WithParamInterface<TSleepCase> {};

TEST_P(AboutAfterSleep, OpensOnTheLineTheRotationWouldShow) {
    const TSleepCase& Case = GetParam();
    // The box was made (and drew its first line) at clock reading 0; each
    // case starts on a clock of its own.
    Fake.ClockDouble.Ticks = 0x7FFFF000u;
    // The dialog is made again, so that its creation, and with it the time of its first line,
    // falls on this case's clock reading.
    Dialog = std::make_unique<TDlgAbout>(ShowSplash, "Tollivar");
    ASSERT_EQ(Dialog->FlashIndex(), 1);
    const QColor FirstColour = HomeOf()->palette().color(QPalette::WindowText);
    QTimer* Timer = Control<QTimer>("tmrFlash");
    ASSERT_NE(Timer, nullptr);
    EXPECT_FALSE(Timer->isActive());

    Fake.ClockDouble.Ticks += Case.Hidden;
    // The source is seeded after creation, so only the colours drawn while catching up at show are
    // counted against Reference.
    RandomSource().Seed(77);
    TRandom Reference;
    Reference.Seed(77);
    QColor Expected = FirstColour;
    // The expected colour is the last of Draws draws, or the colour from creation when no change
    // fell in the hidden time.
    for (int I = 0; I < Case.Draws; ++I) Expected = ExpectedColours[Reference.Random(6)];
    Dialog->show();
    EXPECT_EQ(Dialog->FlashIndex(), Case.Line);
    EXPECT_EQ(HomeOf()->text(), QString::fromUtf8(MakerTexts::HomeLines[Case.Line]));
    EXPECT_EQ(HomeOf()->palette().color(QPalette::WindowText), Expected);
    // The random source was drawn from exactly as often.
    EXPECT_EQ(RandomSource().Random(1 << 30), Reference.Random(1 << 30));
    EXPECT_TRUE(Timer->isActive());
    // The first interval after opening is what is left of the current 4 second period; after the
    // next tick it goes back to 4000.
    EXPECT_EQ(Timer->interval(), Case.NextChangeIn);

    // The next change, and from then on every 4 seconds.
    FireFlashTimer();
    EXPECT_EQ(Dialog->FlashIndex(), (Case.Line + 1) % 4);
    EXPECT_TRUE(Timer->isActive());
    EXPECT_EQ(Timer->interval(), 4000);
}

INSTANTIATE_TEST_SUITE_P(
    Clock, AboutAfterSleep,
    ::testing::Values(TSleepCase{"OpenedAtOnce", 0, 1, 0, 4000},
                      TSleepCase{"JustBeforeTheFirstChange", 3999, 1, 0, 1},
                      TSleepCase{"AtTheFirstChange", 4000, 2, 1, 4000},
                      TSleepCase{"NineSeconds", 9000, 3, 2, 3000},
                      TSleepCase{"AWholeRound", 16500, 1, 4, 3500},
                      TSleepCase{"AnHourAndNineSeconds", 3609000, 3, 902, 3000}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(AboutBox, ReopenedItCatchesUpFromItsLastChangeNotFromItsCreation) {
    Fake.ClockDouble.Ticks = 1000;
    Dialog = std::make_unique<TDlgAbout>(ShowSplash, "Tollivar");
    Dialog->show();
    // The tick is delivered at 5100, 4100 ms after creation; the catch-up counts from this tick,
    // not from the planned change at 5000.
    Fake.ClockDouble.Ticks = 1000 + 4100;
    FireFlashTimer();  // the change at 4 s, seen while open
    ASSERT_EQ(Dialog->FlashIndex(), 2);
    Dialog->hide();
    // 7.9 s after that change: one more, at 4 s after it.
    Fake.ClockDouble.Ticks += 7900;
    Dialog->show();
    EXPECT_EQ(Dialog->FlashIndex(), 3);
    EXPECT_EQ(Control<QTimer>("tmrFlash")->interval(), 100);
}

TEST_F(AboutBox, PointerMovesLightOrDimTheLinkByWhatIsUnderThePointer) {
    enum class TRule { Hot, Cold, Unchanged };
    struct TCase {
        const char* Under;  // the control the point lies on
        QPoint Point;       // in the dialog's client area
        TRule Rule;
    };
    // The points lie in the dialog's client area; each must land on the named control (checked
    // below), so a change of layout fails here first.
    const TCase Cases[] = {
        {"lblURL", {213, 141}, TRule::Hot},
        {"Shape3", {99, 141}, TRule::Hot},  // the link's frame, beside the text
        {"DlgAbout", {200, 250}, TRule::Cold},
        {"Bevel1", {10, 100}, TRule::Cold},
        {"Label1", {256, 60}, TRule::Cold},
        {"Label5", {213, 227}, TRule::Cold},
        {"Label7", {187, 33}, TRule::Cold},
        {"lblVersion", {356, 45}, TRule::Cold},
        {"Image1", {59, 46}, TRule::Cold},
        {"Shape1", {22, 140}, TRule::Cold},
        {"Shape2", {335, 140}, TRule::Cold},
        {"Label3", {57, 141}, TRule::Unchanged},
        {"Label8", {370, 141}, TRule::Unchanged},
        {"Label6", {213, 211}, TRule::Unchanged},
        {"lblHomeOf", {214, 181}, TRule::Unchanged},
        {"cmdOK", {377, 262}, TRule::Unchanged},
        {"chkShowScreen", {94, 268}, TRule::Unchanged},
    };
    Dialog->show();
    for (const TCase& Case : Cases) {
        // Every point is tried with the link lit and dark beforehand; Unchanged controls must
        // leave either state as it was.
        for (bool Before : {false, true}) {
            SCOPED_TRACE(std::string(Case.Under) + (Before ? " from hot" : " from cold"));
            Dialog->SetLinkHot(Before);
            QWidget* Target = MovePointerTo(Case.Point);
            EXPECT_EQ(Target->objectName(), Case.Under);
            const bool Expected = Case.Rule == TRule::Hot ? true : Case.Rule == TRule::Cold ? false : Before;
            EXPECT_EQ(Dialog->LinkHot(), Expected);
        }
    }
}

TEST_F(AboutBox, HotLinkIsBlueBoldAndUnderlinedColdLinkBlackAndBold) {
    struct TCase {
        bool Hot;
        QColor Colour;
        bool Underlined;
    };
    // The third case lights the link again after darkening it, to check that the hot look comes
    // back and is not kept from the first time.
    for (const TCase& Case : {TCase{true, QColor(0, 0, 255), true}, TCase{false, QColor(0, 0, 0), false},
                              TCase{true, QColor(0, 0, 255), true}}) {
        SCOPED_TRACE(Case.Hot);
        Dialog->SetLinkHot(Case.Hot);
        EXPECT_EQ(Dialog->LinkHot(), Case.Hot);
        EXPECT_EQ(Link()->palette().color(QPalette::WindowText), Case.Colour);
        EXPECT_TRUE(Link()->font().bold());
        EXPECT_EQ(Link()->font().underline(), Case.Underlined);
        // In every state the font stays bold at 17 pixels; only the colour and the underline
        // follow the hot state.
        EXPECT_EQ(Link()->font().pixelSize(), 17);
    }
}

TEST_F(AboutBox, ClickShowsTheHourglassWhileTheShellIsAskedAndAlwaysRestoresThePointer) {
    using TAnswer = TWatchingShell::TAnswer;
    for (TAnswer Answer : {TAnswer::Opened, TAnswer::Failed, TAnswer::Raises}) {
        SCOPED_TRACE(int(Answer));
        // The watching shell is emptied for each answer, so the requests and cursors noted come
        // from this click only.
        Fake.Watching = {};
        Fake.Watching.Answer = Answer;
        Fake.ScreenDouble.CursorHistory.clear();
        ClickLink();
        EXPECT_EQ(Fake.Watching.Requests, std::vector<std::string>{MakerTexts::WebAddress});
        EXPECT_EQ(Fake.Watching.CursorsWhileAsked, std::vector<int16_t>{crHourGlass});
        // For each of the three answers, failure and exception included, the pointer goes to the
        // hourglass and then back to the default, once each.
        EXPECT_EQ(Fake.ScreenDouble.CursorHistory, (std::vector<int16_t>{crHourGlass, crDefault}));
        EXPECT_EQ(Fake.ScreenDouble.Cursor(), crDefault);
        // No message box is shown, not even when the shell fails or throws.
        EXPECT_TRUE(Fake.Boxes.Shown.empty());
    }
}

TEST_F(AboutBox, PressOnTheLinkReleasedElsewhereOpensNothing) {
    QLabel* L = Link();
    ASSERT_NE(L, nullptr);
    SendButton(L, QEvent::MouseButtonPress, L->rect().center());
    // The release falls 20 pixels beyond the label's bottom right corner, outside it, so the press
    // does not count as a click: no request and no change of pointer.
    SendButton(L, QEvent::MouseButtonRelease, L->rect().bottomRight() + QPoint(20, 20));
    EXPECT_TRUE(Fake.Watching.Requests.empty());
    EXPECT_TRUE(Fake.ScreenDouble.CursorHistory.empty());
}

TEST_F(AboutBox, OnlyWebAddressesAreOpened) {
    struct TCase {
        const char* Address;
        bool Opens;
    };
    // Only http and https addresses with a host open, whatever the case of the scheme; other
    // schemes, plain paths, a scheme with nothing after it and the empty text are refused.
    const TCase Cases[] = {
        {"https://hobbeck.example", true},
        {"http://hobbeck.example/tollivar", true},
        {"HTTPS://Hobbeck.Example/", true},
        {"file:///etc/passwd", false},
        {"mailto:someone@hobbeck.example", false},
        {"javascript:alert(1)", false},
        {"ftp://hobbeck.example", false},
        {"/usr/bin/xterm", false},
        {"xterm", false},
        {"http://", false},
        {"", false},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Address);
        // IsWebAddress and the click on the link must agree, address for address.
        EXPECT_EQ(IsWebAddress(Case.Address), Case.Opens);
        Fake.Watching = {};
        Fake.ScreenDouble.CursorHistory.clear();
        Link()->setText(QString::fromUtf8(Case.Address));
        ClickLink();
        EXPECT_EQ(Fake.Watching.Requests.size(), Case.Opens ? 1u : 0u);
        EXPECT_EQ(Fake.ScreenDouble.Cursor(), crDefault);
        // For refused addresses too, the pointer history is expected to end on the default
        // pointer.
        EXPECT_EQ(Fake.ScreenDouble.CursorHistory.back(), crDefault);
    }
}

TEST_F(AboutBox, CheckBoxWritesTheStartUpSetting) {
    QCheckBox* Check = Control<QCheckBox>("chkShowScreen");
    ASSERT_NE(Check, nullptr);
    // The box starts checked, so three clicks give false, true, false, and ShowSplash follows each
    // one.
    for (bool Expected : {false, true, false}) {
        SCOPED_TRACE(Expected);
        Check->click();
        EXPECT_EQ(Check->isChecked(), Expected);
        EXPECT_EQ(ShowSplash, Expected);
    }
}

TEST_F(AboutBox, KeepsItsStateBetweenShowingsAndDoesNotRereadTheSetting) {
    Dialog->show();
    Dialog->SetLinkHot(true);
    FireFlashTimer();
    const QString Line = HomeOf()->text();
    Dialog->findChild<QPushButton*>("cmdOK")->click();
    EXPECT_FALSE(Dialog->isVisible());
    EXPECT_EQ(Dialog->result(), QDialog::Accepted);

    // Changing the bool does not reach the shown dialog: show does not read the setting again, so
    // the box stays checked.
    ShowSplash = false;  // changed behind the dialog's back
    Dialog->show();
    EXPECT_TRUE(Control<QCheckBox>("chkShowScreen")->isChecked());
    EXPECT_TRUE(Dialog->LinkHot());
    EXPECT_EQ(Dialog->FlashIndex(), 2);
    EXPECT_EQ(HomeOf()->text(), Line);
    EXPECT_EQ(Dialog->windowTitle(), "Tollivar: About");
}

TEST(AboutPictureFile, ReadsThePictureOrPaintsPlainWater) {
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    auto Striped = [](QSize Size) {
        QImage Picture(Size, QImage::Format_RGB32);
        for (int Y = 0; Y < Size.height(); ++Y)
            for (int X = 0; X < Size.width(); ++X) Picture.setPixel(X, Y, (X / 4) % 2 ? 0xFF20A040 : 0xFFE0C020);
        return Picture;
    };
    const QString Exact = Folder.filePath("exact.png"), Large = Folder.filePath("large.png");
    ASSERT_TRUE(Striped({84, 53}).save(Exact));
    ASSERT_TRUE(Striped({168, 106}).save(Large));

    // A picture of exactly 84 by 53 is read as it is, pixel for pixel, once both images are in the
    // same format.
    EXPECT_EQ(AboutPicture(Exact).toImage().convertToFormat(QImage::Format_RGB32), Striped({84, 53}));
    // A larger picture is brought to the same 84 by 53.
    EXPECT_EQ(AboutPicture(Large).size(), QSize(84, 53));

    // A missing file and a missing resource are both answered with plain water of the same size.
    for (const QString& Missing : {Folder.filePath("none.png"), QString(":/no/such/picture.png")}) {
        SCOPED_TRACE(Missing.toStdString());
        const QImage Water = AboutPicture(Missing).toImage();
        ASSERT_EQ(Water.size(), QSize(84, 53));
        const QRgb First = Water.pixel(0, 0);
        EXPECT_GT(qBlue(First), qRed(First));  // light blue: more blue than red, and light
        EXPECT_GT(qGray(First), 160);
        bool Plain = true;
        for (int Y = 0; Y < Water.height(); ++Y)
            for (int X = 0; X < Water.width(); ++X) Plain = Plain && Water.pixel(X, Y) == First;
        EXPECT_TRUE(Plain);
    }
}
