// Dialogs whose controls are made the first time they are shown: nothing is
// made before, and once shown they are the dialogs made at once, control for
// control and pixel for pixel.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <map>

#include "DialogFixture.h"
#include "QtPrinters.h"
#include "Random.h"

namespace {

// What a person can see of a control, and where.
struct TLook {
    QRect Geometry;
    bool Enabled = false;
    bool Hidden = false;
    QString Text;
    QFont Font;
    QColor TextColour;
    Qt::CursorShape Cursor = Qt::ArrowCursor;
    bool Checked = false;
    bool operator==(const TLook&) const = default;
};

std::map<QString, TLook> Looks(QWidget& Dialog) {
    std::map<QString, TLook> Result;
    for (QWidget* W : Dialog.findChildren<QWidget*>()) {
        if (W->objectName().isEmpty()) continue;
        TLook L;
        L.Geometry = W->geometry();
        L.Enabled = W->isEnabled();
        L.Hidden = W->isHidden();
        L.Font = W->font();
        L.TextColour = W->palette().color(QPalette::WindowText);
        L.Cursor = W->cursor().shape();
        if (auto* Label = qobject_cast<QLabel*>(W)) L.Text = Label->text();
        if (auto* Button = qobject_cast<QAbstractButton*>(W)) {
            L.Text = Button->text();
            L.Checked = Button->isChecked();
        }
        Result[W->objectName()] = L;
    }
    return Result;
}

void ExpectSameDialogs(QDialog& Made, QDialog& Later) {
    EXPECT_EQ(Later.windowTitle(), Made.windowTitle());
    EXPECT_EQ(Later.size(), Made.size());
    EXPECT_EQ(Later.minimumSize(), Made.minimumSize());
    EXPECT_EQ(Later.maximumSize(), Made.maximumSize());
    EXPECT_EQ(Later.windowFlags(), Made.windowFlags());
    const auto MadeLooks = Looks(Made), LaterLooks = Looks(Later);
    ASSERT_EQ(LaterLooks.size(), MadeLooks.size());
    for (const auto& [Name, Look] : MadeLooks) {
        SCOPED_TRACE(Name.toStdString());
        ASSERT_TRUE(LaterLooks.count(Name));
        EXPECT_TRUE(LaterLooks.at(Name) == Look);
    }
    EXPECT_EQ(Later.grab().toImage(), Made.grab().toImage());
}

// The flashing line draws its colour from the shared random source; both
// dialogs must draw the same numbers.
void Reseed() { RandomSource().Seed(4711); }

class FirstShow : public ::testing::Test {
protected:
    FirstShow() { Fake.ClockDouble.Time = {10, 20, 30, 400}; }
    TFakePlatform Fake;
};

}  // namespace

TEST_F(FirstShow, AboutMadeWhenShownIsTheAboutMadeAtOnce) {
    bool MadeSplash = false, LaterSplash = false;
    TDlgAbout Made(MadeSplash, "Tollivar");
    const int32_t AfterMade = RandomSource().Random(1 << 30);
    TDlgAbout Later(LaterSplash, "Tollivar", nullptr, TBuild::OnFirstShow);
    // The creation reseeds and draws as before: the next number is the same.
    EXPECT_EQ(RandomSource().Random(1 << 30), AfterMade);

    EXPECT_TRUE(Made.Built());
    EXPECT_FALSE(Later.Built());
    EXPECT_EQ(Later.findChild<QLabel*>(), nullptr);
    EXPECT_EQ(Later.windowTitle(), "Tollivar: About");
    EXPECT_EQ(Later.FlashIndex(), Made.FlashIndex());

    // The line keeps flashing while nobody looks.
    for (TDlgAbout* Dialog : {&Made, &Later}) {
        Reseed();
        Dialog->tmrFlashTimer();
        Reseed();
        Dialog->tmrFlashTimer();
    }
    EXPECT_FALSE(Later.Built());
    EXPECT_EQ(Later.FlashIndex(), Made.FlashIndex());

    Made.show();
    Later.show();
    EXPECT_TRUE(Later.Built());
    ExpectSameDialogs(Made, Later);

    // Made, it behaves as the other: its check box writes the setting.
    Later.findChild<QCheckBox*>("chkShowScreen")->click();
    EXPECT_TRUE(LaterSplash);
}

TEST_F(FirstShow, HelpMadeWhenShownIsTheHelpMadeAtOnce) {
    bool Splash = true;
    TDlgAbout About(Splash, "Tollivar");
    TDlgHelp Made(&About);
    TDlgHelp Later(&About, nullptr, TBuild::OnFirstShow);
    EXPECT_FALSE(Later.Built());
    EXPECT_EQ(Later.findChild<QPushButton*>(), nullptr);

    Made.show();
    Later.show();
    EXPECT_TRUE(Later.Built());
    ExpectSameDialogs(Made, Later);
}

TEST_F(FirstShow, AboutFromAnInstructionsDialogMadeLaterStandsOnIt) {
    bool Splash = true;
    TDlgAbout About(Splash, "Tollivar", nullptr, TBuild::OnFirstShow);
    TDlgHelp Help(&About, nullptr, TBuild::OnFirstShow);
    Help.show();
    bool Checked = false;
    QWidget* ModalWhileUp = nullptr;
    QWindow* AboutOwner = nullptr;
    QSize SizeWhileUp;
    QTimer::singleShot(0, &About, [&] {
        Checked = true;
        ModalWhileUp = QApplication::activeModalWidget();
        AboutOwner = About.windowHandle() ? About.windowHandle()->transientParent() : nullptr;
        SizeWhileUp = About.size();
        Control<QPushButton>(About, "cmdOK")->click();
    });
    Control<QPushButton>(Help, "cmdAbout")->click();

    EXPECT_TRUE(Checked);
    EXPECT_TRUE(About.Built());
    EXPECT_EQ(ModalWhileUp, &About);
    EXPECT_EQ(AboutOwner, Help.windowHandle());
    EXPECT_EQ(SizeWhileUp, QSize(427, 280));
    EXPECT_EQ(About.result(), QDialog::Accepted);
}
