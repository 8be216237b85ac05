// The two dialogs against their layout tables: every control where it
// belongs, with its font, text and look.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <optional>

#include "DialogFixture.h"
#include "MakerTexts.h"
#include "QtPrinters.h"
#include "RoundRect.h"

namespace {

// The layouts ask for Arial and Times New Roman with the Liberation faces
// behind them; the face that really draws is the designed one where it is
// installed and its stand-in where not.
QString DrawnFace(const char* Designed, const char* StandIn) {
    // QFontDatabase::families() lists the installed families. When the designed face is installed
    // it wins, so the expected family matches whatever QFontInfo resolves on this machine.
    return QFontDatabase::families().contains(Designed) ? Designed : StandIn;
}
QString Sans() { return DrawnFace("Arial", "Liberation Sans"); }
QString Serif() { return DrawnFace("Times New Roman", "Liberation Serif"); }
// Labels in the layout tables are aligned either to the left or centred, and always to the top.
const Qt::Alignment Left = Qt::AlignLeft | Qt::AlignTop;
const Qt::Alignment Centred = Qt::AlignHCenter | Qt::AlignTop;

// One control looked up by object name, and the geometry it must have in its parent's
// co-ordinates.
struct TGeometryCase {
    const char* Name;
    QRect Bounds;
};

// One label's expected font, text and look. PixelSize is checked both on the font asked for and on
// the font actually drawn.
struct TLabelCase {
    const char* Name;
    QString Family;
    int PixelSize;
    bool Bold;
    std::optional<QString> Text;  // none: the text changes while running
    Qt::Alignment Alignment;
    bool WordWrap;
    // When Transparent is true, autoFillBackground is off, so the parent's background shows
    // through the label.
    bool Transparent;
};

class DialogLayout : public TwoDialogs {
protected:
    // A name that finds no control is skipped here rather than dereferenced. SCOPED_TRACE tags
    // every failure with the control's name.
    void CheckGeometry(QWidget& Dialog, const std::vector<TGeometryCase>& Cases) {
        for (const TGeometryCase& Case : Cases) {
            SCOPED_TRACE(Case.Name);
            QWidget* W = Control<QWidget>(Dialog, Case.Name);
            if (!W) continue;
            QRect Expected = Case.Bounds;
            // A wrapped label only grows when its text needs more lines.
            if (auto* L = qobject_cast<QLabel*>(W); L && L->wordWrap())
                Expected.setHeight(std::max(Expected.height(), L->heightForWidth(Expected.width())));
            // For example, Help's Label3 is laid out at 378 x 60. If heightForWidth(378) gives 75,
            // the expected height becomes 75. If it gives 45, the height stays 60.
            EXPECT_EQ(W->geometry(), Expected);
        }
    }

    // Family and pixel size are read through QFontInfo, so a font that asks for 12 pixels but
    // resolves to another size or face fails here. Text is compared only when the case carries
    // one.
    void CheckLabels(QWidget& Dialog, const std::vector<TLabelCase>& Cases) {
        for (const TLabelCase& Case : Cases) {
            SCOPED_TRACE(Case.Name);
            QLabel* L = Control<QLabel>(Dialog, Case.Name);
            if (!L) continue;
            EXPECT_EQ(L->font().pixelSize(), Case.PixelSize);
            EXPECT_EQ(L->font().bold(), Case.Bold);
            EXPECT_FALSE(L->font().underline());
            // The font the label really draws with, not only the one asked for.
            QFontInfo Drawn(L->font());
            EXPECT_EQ(Drawn.family(), Case.Family);
            EXPECT_EQ(Drawn.pixelSize(), Case.PixelSize);
            if (Case.Text) {
                EXPECT_EQ(L->text(), *Case.Text);
            }
            EXPECT_EQ(L->alignment(), Case.Alignment);
            EXPECT_EQ(L->wordWrap(), Case.WordWrap);
            // The background check is inverted: a transparent label must not fill its own
            // background.
            EXPECT_EQ(L->autoFillBackground(), !Case.Transparent);
        }
    }
};

}  // namespace

// The fixed outer size of the About box, followed by each control's bounds as the layout gives
// them.
TEST_F(DialogLayout, AboutControlsStandWhereTheLayoutPutsThem) {
    EXPECT_EQ(About.size(), QSize(427, 280));
    CheckGeometry(About, {
                             {"Bevel1", {7, 8, 413, 233}},
                             {"Label7", {117, 24, 140, 19}},
                             {"Label1", {124, 43, 265, 31}},
                             {"lblVersion", {341, 38, 30, 14}},
                             {"Image1", {17, 20, 84, 53}},
                             {"Shape1", {19, 123, 76, 37}},
                             {"Shape2", {332, 123, 76, 37}},
                             {"Label3", {31, 126, 52, 30}},
                             {"Label8", {338, 126, 64, 30}},
                             {"Shape3", {97, 129, 233, 25}},
                             {"lblURL", {101, 132, 224, 19}},
                             {"lblHomeOf", {16, 172, 397, 19}},
                             {"Label6", {154, 204, 118, 14}},
                             {"Label5", {75, 220, 276, 14}},
                             {"cmdOK", {340, 250, 75, 25}},
                             {"chkShowScreen", {4, 260, 181, 17}},
                         });
}

// Every font of both dialogs asks for the face the layout was designed with
// first, and for its metric-compatible Liberation face behind it.
TEST_F(DialogLayout, EveryFontAsksForTheDesignedFaceFirst) {
    // The list must match one chain exactly and in order, so a widget asking for Liberation Sans
    // first, or for Arial alone, fails.
    const QStringList SansChain{"Arial", "Liberation Sans"};
    const QStringList SerifChain{"Times New Roman", "Liberation Serif"};
    for (QWidget* Dialog : {static_cast<QWidget*>(&About), static_cast<QWidget*>(&Help)}) {
        QList<QWidget*> Widgets = Dialog->findChildren<QWidget*>();
        // The dialog is added in front of its children so that its own font is checked as well.
        Widgets.prepend(Dialog);
        for (QWidget* W : Widgets) {
            SCOPED_TRACE(W->objectName().toStdString());
            const QStringList Families = W->font().families();
            EXPECT_TRUE(Families == SansChain || Families == SerifChain) << Families.join(", ").toStdString();
        }
    }
}

TEST_F(DialogLayout, AboutLabelsHaveTheirFontsTextsAndLook) {
    // lblHomeOf carries no text (std::nullopt), so only its font, alignment and look are compared.
    CheckLabels(About, {
                           {"Label7", Sans(), 16, true, "The Hobbeck", Left, false, false},
                           {"Label1", Serif(), 27, true, "Tollivar", Centred, false, false},
                           {"lblVersion", Sans(), 11, false, "1.0.0", Left, false, false},
                           {"Label3", Sans(), 12, false, "Come by for a visit!", Centred, true, true},
                           {"Label8", Sans(), 12, false, "Lots to see and do!", Centred, true, true},
                           {"lblURL", Sans(), 17, true, QString::fromUtf8(MakerTexts::WebAddress), Centred, false, true},
                           {"lblHomeOf", Sans(), 16, true, std::nullopt, Centred, false, false},
                           {"Label6", Sans(), 11, false, QString::fromUtf8(MakerTexts::CreditLine), Centred, false, false},
                           {"Label5", Sans(), 11, false, QString::fromUtf8(MakerTexts::RightsNotice), Left, false, false},
                       });
    // lblHomeOf is left out of this list, so its text colour is not checked here.
    for (const char* Name : {"Label7", "Label1", "lblVersion", "Label3", "Label8", "lblURL", "Label6", "Label5"}) {
        SCOPED_TRACE(Name);
        if (QLabel* L = Control<QLabel>(About, Name)) {
            EXPECT_EQ(L->palette().color(QPalette::WindowText), QColor(Qt::black));
        }
    }
}

TEST_F(DialogLayout, AboutShapesBevelPictureAndButtons) {
    struct TShapeCase {
        const char* Name;
        QColor Fill;
    };
    // The corner is a quarter of the shorter side, using integer division. For example, Shape1 at
    // 76 x 37 gives 37 / 4 = 9.
    for (const TShapeCase& Case : {TShapeCase{"Shape1", QColor(255, 255, 0)}, TShapeCase{"Shape2", QColor(255, 255, 0)},
                                   TShapeCase{"Shape3", QColor(255, 255, 255)}}) {
        SCOPED_TRACE(Case.Name);
        if (TRoundRect* S = Control<TRoundRect>(About, Case.Name)) {
            EXPECT_EQ(S->brushColor(), Case.Fill);
            EXPECT_EQ(S->CornerSize(), std::min(S->width(), S->height()) / 4);
        }
    }

    QFrame* Bevel = Control<QFrame>(About, "Bevel1");
    ASSERT_NE(Bevel, nullptr);
    EXPECT_EQ(Bevel->frameShape(), QFrame::Box);
    EXPECT_EQ(Bevel->frameShadow(), QFrame::Sunken);
    // The About bevel is a disabled sunken box, whereas the Help bevel below is an enabled sunken
    // panel.
    EXPECT_FALSE(Bevel->isEnabled());

    QLabel* Image = Control<QLabel>(About, "Image1");
    ASSERT_NE(Image, nullptr);
    // The picture's own size equals Image1's bounds of 84 x 53, so it is shown without scaling.
    EXPECT_EQ(Image->pixmap().size(), QSize(84, 53));

    QPushButton* OK = Control<QPushButton>(About, "cmdOK");
    ASSERT_NE(OK, nullptr);
    EXPECT_EQ(OK->text(), "OK");
    EXPECT_TRUE(OK->isDefault());
    QCheckBox* Check = Control<QCheckBox>(About, "chkShowScreen");
    ASSERT_NE(Check, nullptr);
    EXPECT_EQ(Check->text(), "Show this screen on start-up");
    // The OK button, the check box and the About box itself must all draw in the sans face at 12
    // pixels.
    for (QWidget* W : {static_cast<QWidget*>(OK), static_cast<QWidget*>(Check), static_cast<QWidget*>(&About)}) {
        EXPECT_EQ(QFontInfo(W->font()).family(), Sans());
        EXPECT_EQ(W->font().pixelSize(), 12);
    }
}

TEST_F(DialogLayout, HelpControlsStandWhereTheLayoutPutsThem) {
    // The designed box, a hundred pixels taller for the keys.
    EXPECT_EQ(Help.size(), QSize(422, 463));
    EXPECT_EQ(Help.windowTitle(), "Instructions");
    // Help's labels start at x 20 and follow each other down the box. The wrapped ones may grow
    // past these heights, as CheckGeometry allows.
    CheckGeometry(Help, {
                            {"Bevel1", {8, 9, 405, 413}},
                            {"Label1", {20, 21, 366, 30}},
                            {"Label2", {20, 61, 377, 45}},
                            {"Label3", {20, 117, 378, 60}},
                            {"Label4", {20, 189, 369, 45}},
                            {"lblKeys", {20, 245, 377, 90}},
                            {"Label5", {20, 345, 293, 15}},
                            {"Label6", {20, 377, 72, 15}},
                            {"Label7", {20, 393, 173, 17}},
                            {"cmdOK", {298, 431, 89, 25}},
                            {"cmdAbout", {32, 432, 89, 25}},
                        });
    QFrame* Bevel = Control<QFrame>(Help, "Bevel1");
    ASSERT_NE(Bevel, nullptr);
    EXPECT_EQ(Bevel->frameShape(), QFrame::Panel);
    EXPECT_EQ(Bevel->frameShadow(), QFrame::Sunken);
    EXPECT_TRUE(Bevel->isEnabled());
}

TEST_F(DialogLayout, HelpLabelsCarryTheInstructions) {
    // Every Help label is bold sans at 12 pixels, word-wrapped, left-aligned and filled with its
    // own background.
    CheckLabels(
        Help,
        {
            {"Label1", Sans(), 12, true,
             "The Hobbeck Tollivar is a simple utility to help you learn the locations and names of the 48 "
             "contiguous states.",
             Left, true, false},
            {"Label2", Sans(), 12, true,
             "In \"Explore the USA\" mode, you can move around the scrolling map by pointing with your mouse. To "
             "find a state on the map, you can click its name in the state list on the right.",
             Left, true, false},
            {"Label3", Sans(), 12, true,
             "The \"Find States\" quiz gives you the names of states and asks you to locate them on the map. The 48 "
             "states are presented in random order. Any you identify incorrectly are highlighted in the state list "
             "so that you can review them after the quiz.",
             Left, true, false},
            {"Label4", Sans(), 12, true,
             "The \"Identify States\" quiz highlights states on the map and asks you to pick them on the state "
             "list. Again, any wrong guesses are highlighted for later review.",
             Left, true, false},
            {"lblKeys", Sans(), 12, true,
             "Keys: Tab goes from part to part of the window; the arrows go from state to state on the map and "
             "from name to name in the list, and Enter or Space chooses. Alt+1, Alt+2 and Alt+3 choose a mode; F1 "
             "shows these instructions, F4 says the question again and F5 where the cursor is.",
             Left, true, false},
            {"Label5", Sans(), 12, true, "We hope you enjoy using this tutor and find it useful.", Left, true, false},
            {"Label6", Sans(), 12, true, QString::fromUtf8(MakerTexts::Signature), Left, true, false},
            {"Label7", Sans(), 12, true, "The Hobbeck Web Center", Left, true, false},
        });
    struct TButtonCase {
        const char* Name;
        const char* Text;
        bool Default;
    };
    // Only cmdOK is the default button, so Enter closes Help rather than opening the About box.
    for (const TButtonCase& Case : {TButtonCase{"cmdOK", "OK", true}, TButtonCase{"cmdAbout", "About", false}}) {
        SCOPED_TRACE(Case.Name);
        if (QPushButton* B = Control<QPushButton>(Help, Case.Name)) {
            EXPECT_EQ(B->text(), Case.Text);
            EXPECT_EQ(B->isDefault(), Case.Default);
            EXPECT_EQ(B->font().pixelSize(), 12);
        }
    }
}

TEST_F(DialogLayout, BothDialogsAreFixedWithASystemMenu) {
    struct TWindowCase {
        QDialog* Dialog;
        bool MinimiseBox;
    };
    for (const TWindowCase& Case : {TWindowCase{&About, false}, TWindowCase{&Help, true}}) {
        SCOPED_TRACE(Case.Dialog->objectName().toStdString());
        // Equal minimum and maximum sizes mean that the dialog cannot be resized. Only Help keeps
        // a minimise button.
        EXPECT_EQ(Case.Dialog->minimumSize(), Case.Dialog->maximumSize());
        const Qt::WindowFlags Flags = Case.Dialog->windowFlags();
        EXPECT_TRUE(Flags.testFlag(Qt::WindowSystemMenuHint));
        EXPECT_FALSE(Flags.testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(Flags.testFlag(Qt::WindowMinimizeButtonHint), Case.MinimiseBox);
        EXPECT_EQ(Case.Dialog->palette().color(QPalette::WindowText), QColor(Qt::black));
    }
}

TEST_F(DialogLayout, BothDialogsOpenInTheMiddleOfTheScreen) {
    for (QDialog* Dialog : {static_cast<QDialog*>(&About), static_cast<QDialog*>(&Help)}) {
        SCOPED_TRACE(Dialog->objectName().toStdString());
        // Moving to the corner first means that a pass depends on where show() puts the dialog,
        // not on where it was before.
        Dialog->move(0, 0);
        Dialog->show();
        const QPoint Offset = Dialog->frameGeometry().center() - Dialog->screen()->availableGeometry().center();
        // QRect::center() rounds with integer division, so odd sizes can leave the two centres one
        // pixel apart. The Manhattan length allows that one pixel.
        EXPECT_LE(Offset.manhattanLength(), 1);
        Dialog->hide();
    }
}

// The texts we chose ourselves must fit the single-line labels that show them.
TEST_F(DialogLayout, OurOwnTextsFitTheirLabels) {
    struct TFitCase {
        QWidget* Dialog;
        const char* Label;
        const char* Text;
    };
    std::vector<TFitCase> Cases = {
        {&About, "lblURL", MakerTexts::WebAddress},
        {&About, "Label6", MakerTexts::CreditLine},
        {&About, "Label5", MakerTexts::RightsNotice},
        {&Help, "Label6", MakerTexts::Signature},
    };
    // Every home line is measured against lblHomeOf, because any one of them may be shown there.
    for (const char* Line : MakerTexts::HomeLines) Cases.push_back({&About, "lblHomeOf", Line});
    for (const TFitCase& Case : Cases) {
        SCOPED_TRACE(Case.Text);
        QLabel* L = Control<QLabel>(*Case.Dialog, Case.Label);
        if (!L) continue;
        // The width is measured with the label's own font. Because these labels do not wrap, a
        // wider text would be clipped.
        EXPECT_LE(QFontMetrics(L->font()).horizontalAdvance(QString::fromUtf8(Case.Text)), L->width());
    }
    for (const char* Line : MakerTexts::HomeLines) {
        SCOPED_TRACE(Line);
        EXPECT_TRUE(QString::fromUtf8(Line).startsWith("Home of \""));
    }
}

TEST_F(DialogLayout, NoWrappedTextIsCutOff) {
    struct TWrapCase {
        QWidget* Dialog;
        const char* Label;
    };
    const TWrapCase Cases[] = {
        {&About, "Label3"}, {&About, "Label8"}, {&Help, "Label1"}, {&Help, "Label2"}, {&Help, "Label3"},
        {&Help, "Label4"},  {&Help, "lblKeys"}, {&Help, "Label5"},  {&Help, "Label6"}, {&Help, "Label7"},
    };
    for (const TWrapCase& Case : Cases) {
        SCOPED_TRACE(Case.Label);
        QLabel* L = Control<QLabel>(*Case.Dialog, Case.Label);
        if (!L) continue;
        EXPECT_TRUE(L->wordWrap());
        // A height below heightForWidth at the current width would cut off the last lines.
        EXPECT_GE(L->height(), L->heightForWidth(L->width()));
    }
    // The growth never pushes a label onto the next one.
    QLabel* Hope = Control<QLabel>(Help, "Label5");
    QLabel* Signature = Control<QLabel>(Help, "Label6");
    ASSERT_TRUE(Hope && Signature);
    // Label5 laid out at y 345 with height 15 ends at row 359, well above Label6 at 377.
    EXPECT_LE(Hope->geometry().bottom(), Signature->geometry().top());
    QLabel* Keys = Control<QLabel>(Help, "lblKeys");
    ASSERT_TRUE(Keys);
    // lblKeys starts at y 245, and Label5 starts at 345. The keys label may therefore grow from 90
    // to at most 101 rows before this check fails.
    EXPECT_LE(Keys->geometry().bottom(), Hope->geometry().top());
}
