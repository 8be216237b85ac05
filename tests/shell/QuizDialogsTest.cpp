// The results view and the quiz options as a person uses them: by keys and
// clicks on the real widgets, in English and Spanish.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "FakePlatform.h"
#include "QuizDialogs.h"
#include "Translation.h"

namespace {

class TSpanish {
public:
    TSpanish() { SpeakLanguage("es"); }
    ~TSpanish() {
        SpeakLanguage("");
        QLocale::setDefault(Before);
    }

private:
    QLocale Before;
};

// Alt and Key, on the focused control; the button of a mnemonic is
// clicked a moment later (as it shows pressed).
void Mnemonic(Qt::Key Key) {
    QTest::keyClick(QApplication::focusWidget(), Key, Qt::AltModifier);
    QTest::qWait(200);
}

// Runs Act once Dialog is up in its own loop, then returns exec()'s result.
int ExecAndDo(QDialog& Dialog, const std::function<void()>& Act) {
    QTimer::singleShot(0, &Dialog, [&] {
        Dialog.activateWindow();
        if (!QTest::qWaitForWindowActive(&Dialog)) ADD_FAILURE() << "the dialog did not come up";
        Act();
        // A mnemonic clicks its button a moment later, as a click would show.
        // A dialog the keys left open is closed here, so the test goes on.
        if (!QTest::qWaitFor([&] { return !Dialog.isVisible(); }, 2000)) {
            ADD_FAILURE() << "still open";
            Dialog.done(-1);
        }
    });
    return Dialog.exec();
}

TEST(QuizDialogs, TheResultsViewPractisesOrClosesByKeys) {
    struct TCase {
        const char* Name;
        bool CanPractise;
        std::function<void(TDlgResults&)> Keys;
        int Result;
    };
    const TCase Cases[] = {
        {"Enter practises", true, [](TDlgResults& D) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); (void)D; },
         QDialog::Accepted},
        {"Escape returns to the map", true, [](TDlgResults& D) { QTest::keyClick(&D, Qt::Key_Escape); }, QDialog::Rejected},
        {"Alt+P practises", true, [](TDlgResults& D) { Mnemonic(Qt::Key_P); (void)D; },
         QDialog::Accepted},
        {"Space on Close", true,
         [](TDlgResults& D) {
             D.cmdClose->setFocus();
             QTest::keyClick(D.cmdClose, Qt::Key_Space);
         },
         QDialog::Rejected},
        {"nothing to practise: Enter closes", false,
         [](TDlgResults&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }, QDialog::Rejected},
    };
    TFakePlatform Fake;
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TDlgResults Results;
        const QStringList Lines = {"Texas: you clicked Oklahoma", "Maine: you clicked Vermont"};
        Results.SetResults("You missed 2 states of 48.", Case.CanPractise ? Lines : QStringList(), Case.CanPractise);
        const int Result = ExecAndDo(Results, [&] {
            // The first stop: the way on that makes sense.
            EXPECT_EQ(QApplication::focusWidget(), Case.CanPractise ? Results.cmdPractise : Results.cmdClose);
            EXPECT_EQ(Results.cmdPractise->isEnabled(), Case.CanPractise);
            Case.Keys(Results);
        });
        EXPECT_EQ(Result, Case.Result);
    }
}

TEST(QuizDialogs, TheResultsViewListsTheMissesForAScreenReader) {
    TFakePlatform Fake;
    TDlgResults Results;
    Results.SetResults("You missed 2 states of 48.", {"Texas: you clicked Oklahoma", "Maine: you clicked Vermont"},
                       true);
    EXPECT_EQ(Results.accessibleDescription(), "You missed 2 states of 48.");
    EXPECT_EQ(Results.lbxMissed->accessibleName(), "Missed states");
    ASSERT_EQ(Results.lbxMissed->count(), 2);
    EXPECT_EQ(Results.lbxMissed->item(1)->text(), "Maine: you clicked Vermont");
    // Tab reaches the list and the lines go by with the arrows.
    ExecAndDo(Results, [&] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), Results.lbxMissed);
        QTest::keyClick(Results.lbxMissed, Qt::Key_Down);
        EXPECT_EQ(Results.lbxMissed->currentRow(), 1);
        QTest::keyClick(&Results, Qt::Key_Escape);
    });
}

TEST(QuizDialogs, OptionsAreChosenByKeysAndGiveBackWhatWasChosen) {
    TFakePlatform Fake;
    TDlgQuizOptions Options;
    // Nothing chosen: the seed's quiz.
    EXPECT_EQ(Options.Options(), TQuizOptions{});
    TQuizOptions Chosen;
    const int Result = ExecAndDo(Options, [&] {
        Mnemonic(Qt::Key_C);  // capitals
        Mnemonic(Qt::Key_S);  // to the states
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        Mnemonic(Qt::Key_T);  // the clock
        Mnemonic(Qt::Key_R);  // results at the end
        Chosen = Options.Options();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(Result, QDialog::Accepted);
    EXPECT_EQ(Chosen.Ask, TQuizAsk::Capital);
    EXPECT_EQ(Chosen.Region, TRegion::Northeast);
    EXPECT_TRUE(Chosen.Clock);
    EXPECT_TRUE(Chosen.ResultsAtEnd);
    // Set and read back, every choice.
    for (int Ask = 0; Ask < AskCount; ++Ask)
        for (int Region = 0; Region < RegionCount; ++Region) {
            const TQuizOptions Each{TQuizAsk(Ask), TRegion(Region), Ask % 2 == 0, Region % 2 == 1};
            Options.SetOptions(Each);
            EXPECT_EQ(Options.Options(), Each) << Ask << " " << Region;
        }
    // Escape keeps what was there.
    EXPECT_EQ(ExecAndDo(Options, [&] { QTest::keyClick(&Options, Qt::Key_Escape); }), QDialog::Rejected);
}

TEST(QuizDialogs, SpanishTextsFitTheirControls) {
    TFakePlatform Fake;
    TSpanish Spanish;
    TDlgResults Results;
    Results.SetResults(QString::fromStdString("Has fallado 12 estados de 48."),
                       {"Ciudad de Oklahoma (Oklahoma): has pulsado Carolina del Norte"}, true);
    TDlgQuizOptions Options;
    EXPECT_EQ(Results.cmdPractise->text(), "&Repasar los fallados");
    EXPECT_EQ(Options.rbAsk[1]->text(), "&Capitales");
    EXPECT_EQ(Options.cbxRegion->itemText(2), "Medio Oeste");
    for (QDialog* Dialog : {static_cast<QDialog*>(&Results), static_cast<QDialog*>(&Options)}) {
        SCOPED_TRACE(Dialog->objectName().toStdString());
        Dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Dialog));
        // Each caption in its control as laid out, and the dialog within a
        // small screen.
        for (QAbstractButton* Button : Dialog->findChildren<QAbstractButton*>())
            EXPECT_GE(Button->width(), Button->sizeHint().width()) << Button->text().toStdString();
        for (QLabel* Label : Dialog->findChildren<QLabel*>())
            if (!Label->wordWrap()) {
                EXPECT_GE(Label->width(), Label->sizeHint().width()) << Label->text().toStdString();
            }
        EXPECT_LE(Dialog->width(), 640);
        EXPECT_LE(Dialog->height(), 480);
        Dialog->hide();
    }
}

}  // namespace
