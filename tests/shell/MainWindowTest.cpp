// The main window's layout, its state list, and its 55 ms main loop.
#include <QFontDatabase>
#include <functional>
#include <QFontInfo>
#include <QFrame>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QToolButton>

#include "FormFixture.h"
#include "Files.h"
#include "MessageTexts.h"
#include "StateList.h"

namespace {

// Layout -------------------------------------------------------------------------------

struct TPlace {
    const char* Name;
    int X, Y, Width, Height;
};

TEST_F(FormTest, EveryControlSitsWhereTheLayoutPutsIt) {
    // Shown rather than only made, so that visibility and the width the version label takes on
    // showing can be checked.
    ShowForm();
    // The version as a user brings it up, with Caps Lock: the label takes
    // the width of its text when it first shows.
    Fake.Keys.CapsLock = true;
    // One tick with Caps Lock on is what shows the version label; without it the label stays
    // hidden and its width would never be fixed.
    Form->tmrTickTimer();
    ASSERT_TRUE(Form->lblVersion->isVisible());
    // Each entry is x, y, width and height in the window's client coordinates; this holds only
    // because every control is a direct child of the form, as checked below.
    const TPlace Places[] = {
        {"rectShadow", 24, 24, 402, 302},     {"lblVersion", 27, 313, 83, 14},  {"lblInstructions", 12, 372, 414, 30},
        {"lblScore", 12, 352, 381, 15},       {"cmdHelp", 400, 343, 25, 25},    {"pnlFrame", 12, 12, 402, 302},
        {"lbxCountries", 438, 0, 154, 408},   {"rbExplore", 40, 332, 113, 17},  {"rbFind", 156, 332, 113, 17},
        {"rbIdentify", 272, 332, 113, 17},
    };
    for (const TPlace& Place : Places) {
        SCOPED_TRACE(Place.Name);
        auto* Control = Form->findChild<QWidget*>(Place.Name);
        ASSERT_NE(Control, nullptr);
        // A control inside another widget would report its geometry relative to that widget, so
        // the table would no longer apply.
        EXPECT_EQ(Control->parentWidget(), Form.get());
        // The version label alone may be wider than designed: its position and height are fixed,
        // but its width grows to fit its text.
        if (Control == Form->lblVersion) {
            // Wide enough for its whole text, from its designed place.
            EXPECT_EQ(Control->pos(), QPoint(Place.X, Place.Y));
            EXPECT_EQ(Control->height(), Place.Height);
            EXPECT_GE(Control->width(), Place.Width);
            EXPECT_GE(Control->width(), Form->lblVersion->fontMetrics().horizontalAdvance(Form->lblVersion->text()));
            continue;
        }
        // QRect(x, y, w, h) compares all four values, so a control one pixel off or one pixel too
        // wide fails here.
        EXPECT_EQ(Control->geometry(), QRect(Place.X, Place.Y, Place.Width, Place.Height));
    }
    // The list reaches the right edge of the fixed client area.
    EXPECT_EQ(Form->size(), QSize(592, 408));
    // Equal minimum and maximum sizes make the window unresizable, which matches the missing
    // maximize button checked below.
    EXPECT_EQ(Form->minimumSize(), Form->maximumSize());
    // QRect::right() is x + width - 1, so the list's 438 + 154 - 1 = 591, plus 1, must equal the
    // window width of 592.
    EXPECT_EQ(Form->lbxCountries->geometry().right() + 1, Form->width());
    EXPECT_EQ(Form->windowTitle(), "Hobbeck Tollivar");
    EXPECT_FALSE(Form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(Form->windowFlags() & Qt::WindowMinimizeButtonHint);
}

TEST_F(FormTest, WindowCentredOnTheScreen) {
    MakeForm();
    // availableGeometry leaves out areas such as panels, so the window is centred in the space it
    // can really use.
    const QRect Area = QGuiApplication::primaryScreen()->availableGeometry();
    // A tolerance of one pixel allows for halving an odd difference between the sizes, for example
    // (1920 - 592) / 2 against a centre rounded the other way.
    EXPECT_LE(std::abs(Form->geometry().center().x() - Area.center().x()), 1);
    EXPECT_LE(std::abs(Form->geometry().center().y() - Area.center().y()), 1);
}

// Built with MakeForm only, since the stacking and focus order do not depend on the window being
// shown.
TEST_F(FormTest, ControlsAreStackedAndOrderedAsDesigned) {
    MakeForm();
    // Back to front: the window-less controls first, then the panel, the
    // list and the mode buttons above them.
    const char* Stack[] = {"rectShadow", "lblVersion", "lblInstructions", "lblScore", "cmdHelp",
                           "pnlFrame",   "lbxCountries", "rbExplore",     "rbFind",   "rbIdentify"};
    // Qt draws a parent's children in the order of children(), the later ones on top, so rising
    // indexes mean each name lies above the ones before it.
    int Previous = -1;
    for (const char* Name : Stack) {
        SCOPED_TRACE(Name);
        const int At = int(Form->children().indexOf(Form->findChild<QWidget*>(Name)));
        EXPECT_GT(At, Previous);
        Previous = At;
    }
    // The keyboard goes panel, list, then the three modes.
    std::vector<QWidget*> Chain;
    QWidget* W = Form->pnlFrame;
    // Five stops from the panel; each step moves past the widget just taken.
    for (int I = 0; I < 5; ++I, W = W->nextInFocusChain()) {
        while (W->focusPolicy() == Qt::NoFocus || W == Form->lbxCountries->viewport()) W = W->nextInFocusChain();
        // Before each stop, widgets that take no focus and the list's own viewport are skipped, so
        // only the stops a Tab press can land on are compared.
        Chain.push_back(W);
    }
    EXPECT_EQ(Chain, (std::vector<QWidget*>{Form->pnlFrame, Form->lbxCountries, Form->rbExplore, Form->rbFind,
                                            Form->rbIdentify}));
}

// One control's expected font: its family list in order, and its size in pixels.
struct TFontCase {
    const char* Name;
    QStringList Families;
    int Pixels;
};

// The face that draws a layout's family here: the designed one where it is
// installed, else its Liberation stand-in (the second of the families).
QString DrawnFace(const QStringList& Families) {
    // QFontDatabase::families() lists the installed families; the list must have at least two
    // entries, because the second is taken without a check.
    return QFontDatabase::families().contains(Families[0]) ? Families[0] : Families[1];
}

TEST_F(FormTest, FontsAndColoursFollowTheLayout) {
    MakeForm();
    const QStringList Sans{"Arial", "Liberation Sans"};
    const QStringList Serif{"Times New Roman", "Liberation Serif"};
    // Every control uses 12 px Arial except the version label and the list at 11 px, and the
    // panel, which uses an 11 px serif.
    const TFontCase Fonts[] = {{"FormMain", Sans, 12},   {"lblInstructions", Sans, 12}, {"lblScore", Sans, 12},
                               {"rbFind", Sans, 12},     {"lblVersion", Sans, 11},      {"lbxCountries", Sans, 11},
                               {"pnlFrame", Serif, 11}};
    for (const TFontCase& Case : Fonts) {
        SCOPED_TRACE(Case.Name);
        // "FormMain" names the window itself, which findChild would not return.
        QWidget* Control = std::string(Case.Name) == "FormMain" ? Form.get() : Form->findChild<QWidget*>(Case.Name);
        ASSERT_NE(Control, nullptr);
        // QFont::pixelSize() is -1 for a font sized in points, so this also checks that the size
        // was set in pixels.
        EXPECT_EQ(Control->font().pixelSize(), Case.Pixels);
        // The designed face first, its metric-compatible stand-in behind it.
        EXPECT_EQ(Control->font().families(), Case.Families);
        // The font is really there: it resolves to one of the two.
        EXPECT_EQ(QFontInfo(Control->font()).family(), DrawnFace(Case.Families));
        EXPECT_EQ(QFontInfo(Control->font()).pixelSize(), Case.Pixels);
    }
    EXPECT_EQ(Form->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_TRUE(Form->rectShadow->autoFillBackground());
    EXPECT_EQ(Form->rectShadow->palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_TRUE(Form->lblScore->autoFillBackground());
    EXPECT_EQ(Form->lblScore->palette().color(QPalette::Window), QColor(Qt::yellow));
    EXPECT_EQ(Form->lblScore->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    EXPECT_EQ(Form->lblVersion->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_FALSE(Form->lblVersion->autoFillBackground());
    // Hidden at start: only a tick with Caps Lock on shows the label.
    EXPECT_TRUE(Form->lblVersion->isHidden());
    EXPECT_EQ(Form->lblVersion->text(), "V1.0.0 (2000-10-06)");
    EXPECT_TRUE(Form->lblInstructions->wordWrap());
    EXPECT_EQ(Form->pnlFrame->frameShape(), QFrame::NoFrame);
    // The panel has no frame line and is drawn as plain mid grey.
    EXPECT_EQ(Form->pnlFrame->palette().color(QPalette::Window), QColor(128, 128, 128));
    // The window opens in Explore mode, so the instructions are that mode's text, loaded from the
    // message texts.
    EXPECT_EQ(FromQString(Form->lblInstructions->text()), LoadText(Msg::ExploreInstructions));
    // No quiz has run yet, so there is no score to show.
    EXPECT_TRUE(Score().empty());
}

TEST_F(FormTest, ModeButtonsCarryTheirCaptionsAndTags) {
    MakeForm();
    // Each mode button, with its caption and the number it carries as a tag.
    const struct {
        QRadioButton* Button;
        const char* Caption;
        int Tag;
    } Cases[] = {{Form->rbExplore, "Explore the USA", 0}, {Form->rbFind, "Find states", 1},
                 {Form->rbIdentify, "Identify states", 2}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Caption);
        EXPECT_EQ(Case.Button->text(), Case.Caption);
        // "tag" is a dynamic Qt property; toInt() gives 0 when it is missing, and Explore's
        // expected tag is also 0, so Explore alone would not catch a missing property.
        EXPECT_EQ(Case.Button->property("tag").toInt(), Case.Tag);
        // Only Explore, tag 0, starts checked.
        EXPECT_EQ(Case.Button->isChecked(), Case.Tag == 0);
    }
}

// Counts the pixels of a picture that are close to Colour.
int CountColour(const QImage& Picture, QColor Colour) {
    // A pixel counts when it is mostly opaque (alpha over 128) and each of its channels lies
    // within 39 of Colour. For yellow, (230, 240, 20) counts and (200, 255, 0) does not.
    int Count = 0;
    for (int Y = 0; Y < Picture.height(); ++Y)
        for (int X = 0; X < Picture.width(); ++X) {
            const QColor C = Picture.pixelColor(X, Y);
            if (C.alpha() > 128 && std::abs(C.red() - Colour.red()) < 40 && std::abs(C.green() - Colour.green()) < 40 &&
                std::abs(C.blue() - Colour.blue()) < 40)
                ++Count;
        }
    return Count;
}

TEST_F(FormTest, HelpGlyphIsAYellowDiscWithARedMarkAndHasAGreyedForm) {
    MakeForm();
    const QIcon Icon = Form->cmdHelp->icon();
    // At 21 by 21, a pixmap has 441 pixels; the thresholds below need over 100 yellow and over 20
    // red in the normal form.
    const QImage Normal = Icon.pixmap(QSize(21, 21), QIcon::Normal).toImage();
    const QImage Greyed = Icon.pixmap(QSize(21, 21), QIcon::Disabled).toImage();
    EXPECT_GT(CountColour(Normal, Qt::yellow), 100);
    EXPECT_GT(CountColour(Normal, Qt::red), 20);
    // The disabled pixmap must have no pixel near either colour, so a greyed form that only dims
    // the glyph slightly would fail.
    EXPECT_EQ(CountColour(Greyed, Qt::yellow), 0);
    EXPECT_EQ(CountColour(Greyed, Qt::red), 0);
    // The corners stay transparent: the glyph is round.
    EXPECT_EQ(Normal.pixelColor(0, 0).alpha(), 0);

    int Opened = 0;
    // OnHelp is replaced with a counter, so a click shows whether the button reaches the help
    // action once and only once.
    Form->OnHelp = [&] { ++Opened; };
    QTest::mouseClick(Form->cmdHelp, Qt::LeftButton);
    EXPECT_EQ(Opened, 1);
}

// The list ---------------------------------------------------------------------------------

TEST_F(FormTest, ListHoldsTheBuiltInNamesInStateOrder) {
    // The list must match exactly, blanks and all, because other code compares names with these
    // strings.
    MakeForm();
    // Spelled out one by one: sixteen end with a blank that is part of the name.
    const char* const Names[] = {
        "Alabama ",       "Arizona",       "Arkansas ",      "California",    "Colorado",      "Connecticut",
        "Delaware ",      "Florida ",      "Georgia ",       "Idaho",         "Illinois ",     "Indiana",
        "Iowa ",          "Kansas",        "Kentucky",       "Louisiana ",    "Maine",         "Maryland",
        "Massachusetts ", "Michigan",      "Minnesota ",     "Mississippi",   "Missouri",      "Montana",
        "Nebraska",       "Nevada",        "New Hampshire",  "New Jersey",    "New Mexico",    "New York",
        "North Carolina ", "North Dakota ", "Ohio",          "Oklahoma ",     "Oregon",        "Pennsylvania ",
        "Rhode Island",   "South Carolina ", "South Dakota", "Tennessee",     "Texas",         "Utah",
        "Vermont",        "Virginia",      "Washington",     "West Virginia", "Wisconsin",     "Wyoming ",
    };
    // The checks below index up to 47, so a short list fails here before any lookup goes out of
    // range.
    ASSERT_EQ(Form->ItemCount(), 48);
    for (int I = 0; I < 48; ++I) {
        EXPECT_EQ(Form->GetStateName(I), Names[I]) << I;
        // The text shown in the list keeps each trailing blank, just as the stored name does.
        EXPECT_EQ(FromQString(Form->lbxCountries->item(I)->text()), Names[I]) << I;
    }
}

// Ink of the row of item Index as the list draws it.
int InkOfRow(TMainWindow& Form, int Index) {
    // Scrolling the row to the top and processing events lays it out, so visualItemRect and the
    // rendering below see the row where it is drawn.
    QListWidget* List = Form.lbxCountries;
    List->scrollToItem(List->item(Index), QAbstractItemView::PositionAtTop);
    QCoreApplication::processEvents();
    const QRect R = List->visualItemRect(List->item(Index));
    // A white background first, so anything the viewport leaves unpainted cannot count as black
    // ink.
    QImage Picture(List->viewport()->size(), QImage::Format_RGB32);
    Picture.fill(Qt::white);
    List->viewport()->render(&Picture);
    // Only where the names are written, clear of any scroll bar.
    return CountColour(Picture.copy(R.adjusted(0, 0, 100 - R.width(), 0)), Qt::black);
}

TEST_F(FormTest, ItemsAreFourteenPixelsHighAndMarkedOnesBold) {
    ShowForm();
    QListWidget* List = Form->lbxCountries;
    // Rows 0, 1 and 20 are all 14 px high, and row 1 starts 14 px below row 0, so rows are packed
    // with no gap.
    for (int I : {0, 1, 20}) EXPECT_EQ(List->visualItemRect(List->item(I)).height(), 14);
    EXPECT_EQ(List->visualItemRect(List->item(1)).top(), List->visualItemRect(List->item(0)).top() + 14);

    // Row 3's ink in regular type; it must be above zero, or the bold comparison below would prove
    // nothing.
    const int Regular = InkOfRow(*Form, 3);
    EXPECT_GT(Regular, 0);
    // Wrong answers in a quiz mark the asked item.
    Form->rbFind->setChecked(true);
    // In Find mode, answering the asked state correctly moves the quiz on, and state 3 is
    // unmarked. The loop stops when state 3 is asked or the quiz ends.
    while (Form->QuizPos() < 48 && Form->QuizOrder()[Form->QuizPos()] != 3)
        Form->StateClicked(Form->QuizOrder()[Form->QuizPos()]);
    // A click on the next state, 4, is a wrong answer while 3 is asked, and it marks 3.
    Form->StateClicked((3 + 1) % 48);
    ASSERT_TRUE(Form->IsMarked(3));
    Form->rbExplore->setChecked(true);
    // Back in Explore, with nothing selected in the list, so row 3 is drawn with no selection
    // highlight that would change its ink.
    Form->ShowStateInList(-1);
    // Bold must add more than a fifth of the regular ink; for 200 black pixels, more than 240.
    EXPECT_GT(InkOfRow(*Form, 3), Regular + Regular / 5);
}

struct TStateFileCase {
    const char* Name;
    std::string Text;
    // The test checks this count against the number quoted in the warning.
    int Found;  // names in the file
};

// Count names "State 0", "State 1" ...; the breaks are taken from Breaks in turn.
std::string Lines(int Count, const std::vector<std::string>& Breaks, bool FinalBreak) {
    std::string Text;
    for (int I = 0; I < Count; ++I) {
        Text += "State " + std::to_string(I);
        // The last name gets a break only when FinalBreak is set, so files that end with and
        // without one can both be built.
        if (I + 1 < Count || FinalBreak) Text += Breaks[size_t(I) % Breaks.size()];
    }
    return Text;
}

// gtest prints the case by its name rather than by the bytes of its text.
void PrintTo(const TStateFileCase& Case, std::ostream* Out) { *Out << Case.Name; }

class StateFileTest : public FormTest, public ::testing::WithParamInterface<TStateFileCase> {};

TEST_P(StateFileTest, ReplacesTheListOnlyWithExactly48Names) {
    const TStateFileCase& Case = GetParam();
    // The file has to be written before the form is made, since these checks expect the names it
    // holds once the form exists.
    WriteTextFile(DataFolder + "states.txt", Case.Text);
    MakeForm();
    // The list always holds 48 names, whether they came from the file or from the built-in set.
    ASSERT_EQ(Form->ItemCount(), 48);
    if (Case.Found == 48) {
        EXPECT_TRUE(Fake.Boxes.Shown.empty());
        for (int I = 0; I < 48; ++I) EXPECT_EQ(Form->GetStateName(I), "State " + std::to_string(I));
        return;
    }
    // A file with any other count is ignored: the built-in names stay, beginning with "Alabama ".
    EXPECT_EQ(Form->GetStateName(0), "Alabama ");
    ASSERT_EQ(Fake.Boxes.Shown.size(), 1u);
    const std::string& Text = Fake.Boxes.Shown[0].Text;
    // The warning names the file's path and, with a blank on each side, the number of names it
    // found; for a 47-name file, " 47 ".
    EXPECT_NE(Text.find(DataFolder + "states.txt"), std::string::npos) << Text;
    EXPECT_NE(Text.find(" " + std::to_string(Case.Found) + " "), std::string::npos) << Text;
    EXPECT_EQ(Fake.Boxes.Shown[0].Type, TMsgDlgType::Warning);
    // A wrong count is only a warning; start-up goes on.
    EXPECT_FALSE(StartupFailed);
}

// In EmptyLineCounts the extra "\n" after a final break leaves an empty line, which counts as a
// 49th name. An empty file has 0 names.
INSTANTIATE_TEST_SUITE_P(
    Files, StateFileTest,
    ::testing::Values(TStateFileCase{"LineFeeds", Lines(48, {"\n"}, false), 48},
                      TStateFileCase{"FinalBreakAddsNothing", Lines(48, {"\r\n"}, true), 48},
                      TStateFileCase{"CarriageReturns", Lines(48, {"\r"}, true), 48},
                      TStateFileCase{"MixedBreaks", Lines(48, {"\r\n", "\n", "\r"}, false), 48},
                      TStateFileCase{"TooFew", Lines(47, {"\n"}, true), 47},
                      TStateFileCase{"TooMany", Lines(49, {"\n"}, true), 49},
                      TStateFileCase{"EmptyLineCounts", Lines(48, {"\n"}, true) + "\n", 49},
                      TStateFileCase{"Empty", "", 0}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(StateListTest, SplitsAtEveryKindOfLineBreak) {
    // "\r\n", a lone "\r" and a lone "\n" each end one line, and "\r\n" is never split into two
    // breaks.
    EXPECT_EQ(SplitLines("a\r\nb\rc\nd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    // An empty line in the middle is kept, but a final break adds no empty entry.
    EXPECT_EQ(SplitLines("a\n\nb\n"), (std::vector<std::string>{"a", "", "b"}));
    // A trailing blank stays part of the name; only the break is removed.
    EXPECT_EQ(SplitLines("a \r\n"), (std::vector<std::string>{"a "}));
    EXPECT_TRUE(SplitLines("").empty());
}

// The main loop -------------------------------------------------------------------------------

class ActiveForm : public TMainWindow {
public:
    using TMainWindow::TMainWindow;
    // Set by the test to decide what the window reports as its activation, whatever the window
    // system says.
    bool Active = true;

protected:
    // Overridden so that the tick tests can switch the window between active and inactive without
    // real window focus.
    bool FormActive() const override { return Active; }
};

struct TTickCase {
    const char* Name;
    // The clock reading at the first tick, which becomes the base.
    uint32_t Base;
    std::vector<uint32_t> Later;  // clock readings of the following ticks
    std::vector<int32_t> Periods; // what the world is given, first tick included
};

void PrintTo(const TTickCase& Case, std::ostream* Out) { *Out << Case.Name; }

class TickTest : public FormTest, public ::testing::WithParamInterface<TTickCase> {};

// The tick timer is stopped, so the only ticks are the explicit calls, each with its own clock
// reading.
TEST_P(TickTest, CountsWholePeriodsAndKeepsTheRemainder) {
    const TTickCase& Case = GetParam();
    ActiveForm Window(WorldDouble);
    Window.tmrTick->stop();
    Fake.ClockDouble.Ticks = Case.Base;
    Window.tmrTickTimer();
    for (uint32_t Reading : Case.Later) {
        Fake.ClockDouble.Ticks = Reading;
        Window.tmrTickTimer();
    }
    EXPECT_EQ(WorldDouble.Ticks, Case.Periods);
    // Activation is reported to the world once, at the first tick, and not again while it stays
    // the same.
    EXPECT_EQ(WorldDouble.Actives, std::vector<bool>{true});
}

// The expected periods follow (elapsed + 27) / 55 in integer division, with the base moved by the
// periods given. So 82 gives 1 and moves the base to 1055, and then 28 + 27 = 55 gives 1. 83 gives
// 2 and moves the base to 1110, which leaves 0. In ClockWraps, unsigned subtraction still yields
// 82. In ClockRunsBack, -100 gives -73 / 55 = -1.
INSTANTIATE_TEST_SUITE_P(
    Clock, TickTest,
    ::testing::Values(TTickCase{"FirstTickGivesNothing", 1000, {}, {0}},
                      TTickCase{"EightyTwoIsOnePeriod", 1000, {1082, 1082 + 55 - 27}, {0, 1, 1}},
                      TTickCase{"EightyThreeIsTwo", 1000, {1083, 1083 + 55 - 28}, {0, 2, 0}},
                      TTickCase{"HalfPeriodRoundsDown", 1000, {1027}, {0, 0}},
                      TTickCase{"HalfPeriodAndOneRoundsUp", 1000, {1028}, {0, 1}},
                      TTickCase{"RemainderCarriesOver", 1000, {1040, 1080, 1120}, {0, 1, 0, 1}},
                      TTickCase{"LateMessageGivesSeveral", 1000, {1000 + 10 * 55}, {0, 10}},
                      TTickCase{"ClockWraps", 0xFFFFFFF0u, {0xFFFFFFF0u + 82}, {0, 1}},
                      TTickCase{"ClockRunsBack", 1000, {900}, {0, -1}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(FormTest, ZeroReadingTakesTheBaseAgain) {
    // 0 stands for "no base yet", so a clock at 0 is taken as the base again
    // at the next tick.
    ActiveForm Window(WorldDouble);
    Window.tmrTick->stop();
    // The tick at 0 gives 0 and keeps no base. The one at 82 takes 82 as the base and gives 0, and
    // 137 is one period later, giving 1.
    for (uint32_t Reading : {0u, 82u, 82u + 55u}) {
        Fake.ClockDouble.Ticks = Reading;
        Window.tmrTickTimer();
    }
    EXPECT_EQ(WorldDouble.Ticks, (std::vector<int32_t>{0, 0, 1}));
}

TEST_F(FormTest, InactiveWindowTellsTheWorldOnceAndDropsItsPeriods) {
    ActiveForm Window(WorldDouble);
    Window.tmrTick->stop();
    // The first tick, still active, reports activation and sets the base; the world gets 0
    // periods.
    Window.tmrTickTimer();  // base 5000
    Window.Active = false;
    // Four ticks while inactive: the world hears once that the window went inactive and gets no
    // periods, and each of these ticks moves the base along.
    for (int I = 1; I <= 4; ++I) {
        Fake.ClockDouble.Ticks = 5000 + I * 55;
        Window.tmrTickTimer();
    }
    EXPECT_EQ(WorldDouble.Actives, (std::vector<bool>{true, false}));
    EXPECT_EQ(WorldDouble.Ticks, std::vector<int32_t>{0});
    Window.Active = true;
    // 275 ms after the first tick, but only 55 ms after the last inactive one, so one period
    // reaches the world rather than five.
    Fake.ClockDouble.Ticks = 5000 + 5 * 55;
    Window.tmrTickTimer();
    EXPECT_EQ(WorldDouble.Actives, (std::vector<bool>{true, false, true}));
    // Only the period since the last inactive tick reaches the world.
    EXPECT_EQ(WorldDouble.Ticks, (std::vector<int32_t>{0, 1}));
}

// The plain window is used here, not ActiveForm, so its activation comes from the window system
// itself.
TEST_F(FormTest, RealActivationDecidesWhetherTheWorldIsTicked) {
    ShowForm();
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    Form->tmrTickTimer();
    QWidget Other;
    Other.resize(50, 50);
    Other.show();
    Other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Other));
    // Two periods pass while another window is active, so none of them reaches the world.
    Fake.ClockDouble.Ticks += 110;
    Form->tmrTickTimer();
    EXPECT_EQ(WorldDouble.Actives, (std::vector<bool>{true, false}));
    EXPECT_EQ(WorldDouble.Ticks, std::vector<int32_t>{0});
}

TEST_F(FormTest, VersionShowsExactlyWhileCapsLockIsOn) {
    MakeForm();
    // Repeated values check that each tick sets visibility from the current state, rather than
    // toggling it.
    for (bool Caps : {true, true, false, true, false}) {
        Fake.Keys.CapsLock = Caps;
        Form->tmrTickTimer();
        EXPECT_EQ(Form->lblVersion->isHidden(), !Caps);
    }
}

// Where no X server tells the state (Wayland; offscreen here), the label
// goes by the keys the window receives, in the order a compositor sends
// them: the new modifier state comes after the key that changed it.
TEST_F(FormTest, WithoutAnXServerTheVersionFollowsCapsLockInTheKeysTheWindowGets) {
    ShowForm();
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    TQtPlatform Qt;
    constexpr quint32 Lock = 0x2;  // the lock modifier in the native state
    const struct {
        const char* Step;
        QEvent::Type Type;
        int Key;
        quint32 Native;
        bool AutoRepeat;
        bool Shown;
    } Steps[] = {
        {"a letter, Caps Lock off", QEvent::KeyPress, Qt::Key_A, 0, false, false},
        {"Caps Lock pressed: the state before it, turned over", QEvent::KeyPress, Qt::Key_CapsLock, 0, false, true},
        {"its release, the state not yet sent", QEvent::KeyRelease, Qt::Key_CapsLock, 0, false, true},
        {"a letter with Caps Lock on", QEvent::KeyPress, Qt::Key_A, Lock, false, true},
        {"Caps Lock pressed again", QEvent::KeyPress, Qt::Key_CapsLock, Lock, false, false},
        {"held: its repeats turn nothing", QEvent::KeyPress, Qt::Key_CapsLock, Lock, true, false},
        {"released, the old state still in it", QEvent::KeyRelease, Qt::Key_CapsLock, Lock, false, false},
        {"a shift key carries the state as it is", QEvent::KeyRelease, Qt::Key_Shift, 0, false, false},
        {"Caps Lock turned on while the window was away", QEvent::KeyPress, Qt::Key_B, Lock, false, true},
    };
    for (const auto& Step : Steps) {
        SCOPED_TRACE(Step.Step);
        // The key goes where the window system would send it: to the focus widget, or to the form
        // if nothing has focus.
        QWidget* Target = QApplication::focusWidget() ? QApplication::focusWidget() : Form.get();
        // Scan code and virtual key are 0; only the native modifier state carries the lock bit, as
        // a compositor would deliver it.
        QKeyEvent Event(Step.Type, Step.Key, Qt::NoModifier, 0, 0, Step.Native, QString(), Step.AutoRepeat);
        QApplication::sendEvent(Target, &Event);
        Form->tmrTickTimer();
        // The label follows the rule each step names: a Caps Lock press turns over the state it
        // carries, its repeats and release do not, and any other key's state is taken as it is.
        EXPECT_EQ(!Form->lblVersion->isHidden(), Step.Shown);
    }
}

TEST_F(FormTest, WithoutAWorldTheTimerDoesNothing) {
    // No world present, with the quit flag set as well, so a tick that reached the world would
    // close the window.
    WorldDouble.Present = false;
    WorldDouble.FlagBits = WorldQuitFlag;
    ShowForm();
    Fake.Keys.CapsLock = true;
    for (int I = 0; I < 3; ++I) {
        Fake.ClockDouble.Ticks += 55;
        Form->tmrTickTimer();
    }
    // With Caps Lock on, the label would show after a normal tick; staying hidden shows the tick
    // returned before doing anything.
    EXPECT_TRUE(Form->lblVersion->isHidden());
    EXPECT_TRUE(WorldDouble.Ticks.empty());
    EXPECT_TRUE(WorldDouble.Actives.empty());
    // The window stays open although the quit flag is set, because the flag is never read.
    EXPECT_TRUE(Form->isVisible());
}

TEST_F(FormTest, QuitFlagClosesTheWindowAtTheEndOfTheTick) {
    ShowForm();
    // A first tick without the flag leaves the window open, so the close below comes from the flag
    // alone.
    Form->tmrTickTimer();
    EXPECT_TRUE(Form->isVisible());
    WorldDouble.FlagBits = WorldQuitFlag;
    Form->tmrTickTimer();
    // The window closes within the same tick that finds the flag set.
    EXPECT_FALSE(Form->isVisible());
}

TEST_F(FormTest, TimerRunsEveryFiftyFiveMilliseconds) {
    MakeForm();
    EXPECT_EQ(Form->tmrTick->interval(), 55);
    // A precise timer keeps the 55 ms ticks close to their interval, rather than letting Qt
    // coarsen them.
    EXPECT_EQ(Form->tmrTick->timerType(), Qt::PreciseTimer);
    // A newly made window starts its own timer in its constructor.
    TMainWindow Running(WorldDouble);
    EXPECT_TRUE(Running.tmrTick->isActive());
}

// The loop at rest ------------------------------------------------------------------------------

// After a tick with nothing left for the next, the timer stops; a wake-up
// starts it again at the earliest a period after the last tick, and the
// first tick after it counts no periods, however long the sleep.
struct TWakeCase {
    const char* Name;
    // Measured from the tick that put the loop to sleep.
    uint32_t Slept;         // ms from the last tick to the wake-up
    // Expected as 55 - Slept, and never below 0; for example, 20 ms asleep gives 35.
    int Delay;              // the timer's first wait
    // The first tick after waking counts no periods, however long the sleep was.
    uint32_t TickedAfter;   // ms from the wake-up to the tick
};

void PrintTo(const TWakeCase& Case, std::ostream* Out) { *Out << Case.Name; }

class WakeTest : public FormTest, public ::testing::WithParamInterface<TWakeCase> {};

TEST_P(WakeTest, SleepsWithoutWorkAndWakesWithoutCountingTheSleep) {
    const TWakeCase& Case = GetParam();
    ActiveForm Window(WorldDouble);
    // With no work left after this tick, the loop goes to sleep and stops its timer.
    WorldDouble.Work = false;
    Fake.ClockDouble.Ticks = 5000;
    ASSERT_TRUE(Window.tmrTick->isActive());
    Window.tmrTickTimer();
    EXPECT_TRUE(Window.MainLoopAsleep());
    EXPECT_FALSE(Window.tmrTick->isActive());

    Fake.ClockDouble.Ticks += Case.Slept;
    Window.WakeMainLoop();
    EXPECT_FALSE(Window.MainLoopAsleep());
    EXPECT_TRUE(Window.tmrTick->isActive());
    // The first wait puts the next tick at the earliest one period after the last one.
    EXPECT_EQ(Window.tmrTick->interval(), Case.Delay);

    WorldDouble.Work = true;
    Fake.ClockDouble.Ticks += Case.TickedAfter;
    Window.tmrTickTimer();
    Fake.ClockDouble.Ticks += 55;
    Window.tmrTickTimer();
    // 0 for the first tick, 0 for the tick after waking, however long the sleep, and 1 for the
    // tick 55 ms later.
    EXPECT_EQ(WorldDouble.Ticks, (std::vector<int32_t>{0, 0, 1}));
    // Still work: the timer goes on, every period.
    EXPECT_TRUE(Window.tmrTick->isActive());
    EXPECT_EQ(Window.tmrTick->interval(), 55);
    EXPECT_FALSE(Window.MainLoopAsleep());
}

// LongAfter sleeps 600000 ms and ticks 3 ms after waking, and still counts 0 periods for that
// tick.
INSTANTIATE_TEST_SUITE_P(Sleeps, WakeTest,
                         ::testing::Values(TWakeCase{"AtOnce", 0, 55, 55}, TWakeCase{"WithinAPeriod", 20, 35, 35},
                                           TWakeCase{"APeriodLater", 55, 0, 0},
                                           TWakeCase{"LongAfter", 600000, 0, 3}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(FormTest, WakingAnAwakeOrStoppedLoopChangesNothing) {
    ActiveForm Window(WorldDouble);
    // Waking a loop that is awake leaves its timer running every 55 ms, with no shortened first
    // wait.
    Window.WakeMainLoop();
    EXPECT_TRUE(Window.tmrTick->isActive());
    EXPECT_EQ(Window.tmrTick->interval(), 55);
    // Stopped from outside (as the tests that drive the ticks do): it stays
    // stopped, and its ticks put nothing to sleep.
    Window.tmrTick->stop();
    WorldDouble.Work = false;
    Window.tmrTickTimer();
    // A stopped timer's tick does not put the loop to sleep, even with no work left.
    EXPECT_FALSE(Window.MainLoopAsleep());
    Window.WakeMainLoop();
    // Waking does not restart a timer that was stopped from outside.
    EXPECT_FALSE(Window.tmrTick->isActive());
}

// What wakes a sleeping loop: input of any kind, the window's activation
// changing, a command to the map, the keyboard reporting Caps Lock.
struct TWakerCase {
    const char* Name;
    // Does one thing that should wake a sleeping loop; the platform double is passed in for events
    // it must simulate.
    std::function<void(TMainWindow&, TFakePlatform&)> Wake;
};

void PrintTo(const TWakerCase& Case, std::ostream* Out) { *Out << Case.Name; }

class WakerTest : public FormTest, public ::testing::WithParamInterface<TWakerCase> {};

TEST_P(WakerTest, WakesTheSleepingLoop) {
    ShowForm();
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    WorldDouble.Work = false;
    // Started here because only a running timer's tick puts the loop to sleep; a stopped timer's
    // tick leaves it awake.
    Form->tmrTick->start();
    Form->tmrTickTimer();
    ASSERT_TRUE(Form->MainLoopAsleep());
    // A tick tells the world something: a tick, or that the window went
    // inactive.
    auto Told = [&] { return WorldDouble.Ticks.size() + WorldDouble.Actives.size(); };
    const size_t Before = Told();
    GetParam().Wake(*Form, Fake);
    // qWaitFor processes events for up to 5 s, so the restarted timer can fire and its tick can
    // tell the world something.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Told() > Before; }, 5000));
}

INSTANTIATE_TEST_SUITE_P(
    Events, WakerTest,
    ::testing::Values(
        TWakerCase{"PointerMove",
                   [](TMainWindow& F, TFakePlatform&) { QTest::mouseMove(F.lbxCountries->viewport(), QPoint(20, 30)); }},
        TWakerCase{"KeyPress", [](TMainWindow& F, TFakePlatform&) { QTest::keyClick(F.lbxCountries, Qt::Key_Down); }},
        TWakerCase{"ModeChosenFromCode", [](TMainWindow& F, TFakePlatform&) { F.rbModeClick(F.rbFind); }},
        TWakerCase{"ListPickFromCode", [](TMainWindow& F, TFakePlatform&) { F.lbxCountriesClick(); }},
        TWakerCase{"CapsLockReported", [](TMainWindow&, TFakePlatform& P) { P.Keys.PressCapsLock(); }},
        TWakerCase{"AnotherWindowActivated",
                   [](TMainWindow&, TFakePlatform&) {
                       // Owned by the lambda, so the other window is destroyed once it has been
                       // activated and checked.
                       auto Other = std::make_unique<QWidget>();
                       Other->resize(50, 50);
                       Other->show();
                       Other->activateWindow();
                       // ASSERT works inside this lambda because it returns void; a failure ends
                       // only the lambda.
                       ASSERT_TRUE(QTest::qWaitForWindowActive(Other.get()));
                   }}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// An inactive window's ticks give the world nothing, so its damage does not
// keep the loop awake; the activation wakes it and the world is ticked.
TEST_F(FormTest, InactiveWindowSleepsUntilItIsActiveAgain) {
    ActiveForm Window(WorldDouble);
    Window.Active = false;
    // An inactive tick gives the world no periods and sends the loop to sleep.
    Window.tmrTickTimer();
    EXPECT_TRUE(Window.MainLoopAsleep());
    EXPECT_TRUE(WorldDouble.Ticks.empty());
    Window.Active = true;
    Window.WakeMainLoop();
    Window.tmrTickTimer();
    // Only true is recorded, so the inactive tick before reported no change of activation.
    EXPECT_EQ(WorldDouble.Actives, std::vector<bool>{true});
    EXPECT_EQ(WorldDouble.Ticks, std::vector<int32_t>{0});
    // The world still has work: the loop stays awake for it.
    EXPECT_FALSE(Window.MainLoopAsleep());
}

// Another start ----------------------------------------------------------------------------------

TEST_F(FormTest, InstanceMessageBringsTheWindowForward) {
    // Set before the form is made, so the form listens for this message.
    InstanceMessage = 0xC123;
    ShowForm();
    QWidget Other;
    Other.resize(50, 50);
    Other.show();
    Other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Other));

    // The form must have registered a handler with the instance double for the messages below to
    // reach it.
    ASSERT_TRUE(Fake.InstanceDouble.OnMessage);
    // A different message value is ignored: the other window stays in front.
    Fake.InstanceDouble.OnMessage(0xC124);  // someone else's message
    QCoreApplication::processEvents();
    EXPECT_FALSE(Form->isActiveWindow());

    Fake.InstanceDouble.OnMessage(0xC123);
    // The matching message brings the form to the front and activates it.
    EXPECT_TRUE(QTest::qWaitForWindowActive(Form.get()));
}

TEST_F(FormTest, InstanceMessageLeavesAModalDialogInFront) {
    InstanceMessage = 0xC123;
    ShowForm();
    QWidget Modal;
    Modal.setWindowModality(Qt::ApplicationModal);
    Modal.resize(50, 50);
    Modal.show();
    Modal.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Modal));
    // With an application-modal window open, the message does not put the form in front of it.
    Fake.InstanceDouble.OnMessage(0xC123);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Modal.isActiveWindow());
    EXPECT_FALSE(Form->isActiveWindow());
}

TEST_F(FormTest, FolderNamedLikeTheStateListIsIgnored) {
    MakeFolder(DataFolder + "states.txt");
    // FileExists is false for a folder, so this path must not count as a state list.
    ASSERT_FALSE(FileExists(DataFolder + "states.txt"));
    MakeForm();
    EXPECT_FALSE(StartupFailed);
    // No warning is shown, and the built-in names are used.
    EXPECT_TRUE(Fake.Boxes.Shown.empty());
    EXPECT_EQ(Form->GetStateName(0), "Alabama ");
}

}  // namespace
