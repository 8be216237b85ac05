// The tutor in the desktop's language: the choice of the language, every
// visible text in English and in Spanish, the list in the language's order
// with its rows turned into states in both directions, every translated text
// measured in its control, and the state list file in its encodings.
#include <QCheckBox>
#include <QCollator>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <map>

#include "About.h"
#include "FormFixture.h"
#include "Help.h"
#include "MessageTexts.h"
#include "Quiz.h"
#include "QuizTexts.h"
#include "StateList.h"
#include "Text.h"
#include "Translation.h"

namespace {

// Speaks Language while it lives; then English and the locale it found again.
class TSpeaking {
public:
    // The member Before is built before this body runs, so it holds the default locale as it was
    // before SpeakLanguage can change it. Found takes what SpeakLanguage answers for Language.
    explicit TSpeaking(const std::string& Language) { Found = SpeakLanguage(Language); }
    ~TSpeaking() {
        // Speaking the empty language returns to English. The saved locale is set again
        // afterwards, because speaking Spanish also moves the default QLocale (see the check of
        // QLocale().language() below).
        SpeakLanguage("");
        QLocale::setDefault(Before);
    }
    // Copies are refused: each copy would return to English and reset the locale when it ends,
    // undoing a TSpeaking that still lives.
    TSpeaking(const TSpeaking&) = delete;
    TSpeaking& operator=(const TSpeaking&) = delete;
    // What SpeakLanguage answered for the language asked; the Spanish test expects true.
    bool Found = false;

private:
    // The default locale seen at construction, put back by the destructor.
    QLocale Before;
};

// The language's choice ----------------------------------------------------------------

struct TChoiceCase {
    // Names the instance and is all that PrintTo prints.
    const char* Name;
    // Stands in for the process environment; a variable missing from the map reads as an empty
    // string in the lookup below.
    std::map<std::string, std::string> Environment;
    // The language ChooseLanguage should answer; empty means English, with no translation loaded.
    std::string Chosen;
};

// Without this, gtest would print the whole case, map included, in its messages; only the name is
// printed.
void PrintTo(const TChoiceCase& Case, std::ostream* Out) { *Out << Case.Name; }

class LanguageChoiceTest : public ::testing::TestWithParam<TChoiceCase> {};

TEST_P(LanguageChoiceTest, FollowsTheEnvironmentAsGettextDoes) {
    const TChoiceCase& Case = GetParam();
    // WantedLanguages is handed a lookup instead of the real environment, so no case has to set or
    // restore environment variables.
    const std::vector<std::string> Wanted = WantedLanguages([&](const char* Name) {
        const auto Found = Case.Environment.find(Name);
        return Found == Case.Environment.end() ? std::string() : Found->second;
    });
    // HasTranslation decides which wanted languages can be spoken. An English or C wish met first
    // ends the search with "", and a list with no match falls through to the locale variables.
    EXPECT_EQ(ChooseLanguage(Wanted, HasTranslation), Case.Chosen);
}

// The cases fix the order of precedence: LANGUAGE's list before LC_ALL, LC_ALL before LC_MESSAGES,
// LC_MESSAGES before LANG. Country, codeset and modifier are dropped, so "es_MX.UTF-8@x" gives
// "es". For example, "fr:es_AR:en" skips fr, which has no translation, and takes es.
INSTANTIATE_TEST_SUITE_P(
    Environments, LanguageChoiceTest,
    ::testing::Values(
        TChoiceCase{"Nothing", {}, ""},
        TChoiceCase{"Lang", {{"LANG", "es_ES.UTF-8"}}, "es"},
        TChoiceCase{"OtherCountry", {{"LANG", "es_MX.UTF-8@x"}}, "es"},
        TChoiceCase{"BareLanguage", {{"LANG", "es"}}, "es"},
        TChoiceCase{"English", {{"LANG", "en_US.UTF-8"}}, ""},
        TChoiceCase{"CLocale", {{"LANG", "C.UTF-8"}}, ""},
        TChoiceCase{"Untranslated", {{"LANG", "de_DE.UTF-8"}}, ""},
        TChoiceCase{"LcMessagesBeforeLang", {{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "es_ES.UTF-8"}}, "es"},
        TChoiceCase{"LcAllBeforeLcMessages", {{"LC_ALL", "en_GB.UTF-8"}, {"LC_MESSAGES", "es_ES.UTF-8"}}, ""},
        TChoiceCase{"LanguageListFirst", {{"LANGUAGE", "fr:es_AR:en"}, {"LANG", "en_US.UTF-8"}}, "es"},
        TChoiceCase{"EnglishEarlierInTheList", {{"LANGUAGE", "en_GB:es"}, {"LANG", "es_ES.UTF-8"}}, ""},
        TChoiceCase{"ListWithoutMatchFallsToLocale", {{"LANGUAGE", "fr:de"}, {"LANG", "es_ES.UTF-8"}}, "es"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The inner block ends the TSpeaking, so every check after it runs in English again.
TEST(TranslationTest, EnglishLoadsNoTranslatorAndSpanishSetsTheLocale) {
    {
        TSpeaking Spanish("es");
        EXPECT_TRUE(Spanish.Found);
        EXPECT_EQ(SpokenLanguage(), "es");
        EXPECT_EQ(QLocale().language(), QLocale::Spanish);
        EXPECT_EQ(LoadText(Msg::FindFinished), "Has terminado la prueba «Buscar estados».");
        EXPECT_EQ(TranslateText("TWorld", "Quit game?"), "¿Salir del tutor?");
        // Qt's own texts: the message boxes' buttons.
        QMessageBox Box;
        Box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // The Spanish button text comes from Qt's own translations, loaded along with the tutor's.
        EXPECT_EQ(Box.button(QMessageBox::Yes)->text(), QString::fromUtf8("&Sí"));
    }
    EXPECT_EQ(SpokenLanguage(), "");
    // translate gives back the source text, so no tutor translator is left installed.
    EXPECT_EQ(QCoreApplication::translate("TWorld", "Quit game?"), "Quit game?");
    EXPECT_EQ(LoadText(Msg::FindFinished), "You have finished the Find States quiz.");
    QMessageBox Box;
    Box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(Box.button(QMessageBox::Yes)->text(), "&Yes");
}

// ScoreText is given right answers, turns taken and the total of 48; turns to go is 48 minus
// turns. Example: 1 right of 47 turns leaves 48 - 47 = 1, said in the singular ("1 turn", "queda 1
// turno"). 0 takes the plural in both languages.
TEST(TranslationTest, ScoreLineTakesEachLanguagesPluralForms) {
    struct TCase {
        std::string Language;
        int Right, Turns;
        std::string Expected;
    };
    const TCase Cases[] = {
        {"", 0, 0, "0 right out of 0 turns, 48 turns to go"},
        {"", 1, 1, "1 right out of 1 turn, 47 turns to go"},
        {"", 1, 47, "1 right out of 47 turns, 1 turn to go"},
        {"", 45, 48, "45 right out of 48 turns, 0 turns to go"},
        {"es", 0, 0, "0 aciertos de 0 turnos, quedan 48 turnos"},
        {"es", 1, 1, "1 acierto de 1 turno, quedan 47 turnos"},
        {"es", 2, 47, "2 aciertos de 47 turnos, queda 1 turno"},
        {"es", 45, 48, "45 aciertos de 48 turnos, quedan 0 turnos"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Expected);
        // Made inside the loop, so each case starts from English; the "" cases speak English
        // explicitly.
        TSpeaking Speaking(Case.Language);
        EXPECT_EQ(ScoreText(Case.Right, Case.Turns, 48), Case.Expected);
    }
}

// Format takes both printf-style and numbered placeholders. The English texts use the first kind,
// the translations the second.
TEST(TranslationTest, MessageTextsWithTwoValuesLetTheTranslationOrderThem) {
    // A translation numbers the values (%1, %2) to put them where its
    // language wants them; English reads as it always did.
    EXPECT_EQ(Format(LoadText(Msg::FindWrong), {std::string("Ohio"), std::string("Utah")}),
              "Sorry - you clicked Ohio instead of Utah.");
    EXPECT_EQ(Format(LoadText(Msg::IdentifyWrong), {std::string("Ohio"), std::string("Utah")}),
              "Sorry - the state was Ohio, not Utah.");
    // Numbered placeholders may come in any order and repeat: %2 takes the second value (2), and
    // both %1 take "a".
    EXPECT_EQ(Format("%2, %1 (%1)", {std::string("a"), int64_t(2)}), "2, a (a)");
    // Unnumbered placeholders take the values in order, whatever their letter.
    EXPECT_EQ(Format("%s then %d", {std::string("a"), int64_t(2)}), "a then 2");
    TSpeaking Spanish("es");
    EXPECT_EQ(Format(LoadText(Msg::FindWrong), {std::string("Ohio"), std::string("Utah")}),
              "Lo siento: has hecho clic en Ohio, no en Utah.");
    // FindPrompt takes the turn number first and the state's name second.
    EXPECT_EQ(Format(LoadText(Msg::FindPrompt), {int64_t(12), std::string("Texas")}), "12. Haz clic en Texas en el mapa.");
}

// The window in each language ----------------------------------------------------------

struct TTextCase {
    std::string Language;
    const char* Explore;
    const char* Find;
    const char* Identify;
    // The English built-in names end in a blank; the Spanish ones do not.
    const char* FirstRow;
    const char* Instructions;
    // A Find quiz asking for Michigan, answered with Minnesota.
    const char* FindPrompt;
    // The English name keeps its trailing blank inside the message, so "Minnesota " and " instead"
    // leave two spaces.
    const char* FindWrong;
    const char* Score;
    const char* Help;
};

// Prints "en" for the empty language so the failing case can be told apart.
void PrintTo(const TTextCase& Case, std::ostream* Out) { *Out << (Case.Language.empty() ? "en" : Case.Language); }

// Joins the form fixture to the parameter so each language gets a fresh form.
class WindowTextTest : public FormTest, public ::testing::WithParamInterface<TTextCase> {};

TEST_P(WindowTextTest, EveryVisibleTextInTheLanguage) {
    const TTextCase& Case = GetParam();
    TSpeaking Speaking(Case.Language);
    ShowForm();
    EXPECT_EQ(Form->rbExplore->text(), QString::fromUtf8(Case.Explore));
    EXPECT_EQ(Form->rbFind->text(), QString::fromUtf8(Case.Find));
    EXPECT_EQ(Form->rbIdentify->text(), QString::fromUtf8(Case.Identify));
    EXPECT_EQ(Form->cmdHelp->toolTip(), QString::fromUtf8(Case.Help));
    EXPECT_EQ(Form->lbxCountries->item(0)->text(), QString::fromUtf8(Case.FirstRow));
    EXPECT_EQ(Instructions(), Case.Instructions);
    // The brand stays.
    EXPECT_EQ(Form->windowTitle(), "Hobbeck Tollivar");

    // Checking Find starts a Find quiz; the score line then reads the empty quiz's text.
    Form->rbFind->setChecked(true);
    EXPECT_EQ(Score(), Case.Score);
    // The quiz asks in state numbers; Michigan is 19 whatever row shows it.
    const int Michigan = 19, Minnesota = 20;
    // Turn is the 0-based position of Michigan in the quiz's order.
    const int Turn = int(std::find(Form->QuizOrder().begin(), Form->QuizOrder().end(), Michigan) -
                         Form->QuizOrder().begin());
    // Each click answers the state asked at that turn, so every earlier turn goes right and the
    // quiz arrives at Michigan's turn.
    for (int Before = 0; Before < Turn; ++Before) Form->StateClicked(Form->QuizOrder()[size_t(Before)]);
    // The prompt is the last line of the instructions; turns are said from 1, so Turn 0 gives "1.
    // Click Michigan on the map.".
    EXPECT_EQ(Instructions().substr(Instructions().rfind('\n') + 1),
              Format(Case.FindPrompt, {int64_t(Turn + 1)}));
    // ListIndex answers a state number, not a row, so it is Michigan whatever row Michigan sits on
    // in this language.
    EXPECT_EQ(Form->ListIndex(), Michigan);
    Form->StateClicked(Minnesota);
    // After a wrong click the feedback is the first line, above the next prompt.
    EXPECT_EQ(Instructions().substr(0, Instructions().find('\n')), Case.FindWrong);
    // The state asked is the one marked, not the one clicked.
    EXPECT_TRUE(Form->IsMarked(Michigan));
    EXPECT_FALSE(Form->IsMarked(Minnesota));
}

// One instance per language; the English instance is named "English" since its language is empty.
INSTANTIATE_TEST_SUITE_P(
    Languages, WindowTextTest,
    ::testing::Values(
        TTextCase{"", "Explore the USA", "Find states", "Identify states", "Alabama ",
                  "Explore the map with your mouse, or click state names in the list.\n"
                  "Click \"Find states\" or \"Identify states\" to start a quiz.",
                  "%d. Click Michigan on the map.", "Sorry - you clicked Minnesota  instead of Michigan.",
                  "0 right out of 0 turns, 48 turns to go", "Help"},
        TTextCase{"es", "Explorar EE. UU.", "Buscar estados", "Identificar estados", "Alabama",
                  "Explora el mapa con el ratón o haz clic en los nombres de la lista.\n"
                  "Pulsa «Buscar estados» o «Identificar estados» para empezar.",
                  "%d. Haz clic en Míchigan en el mapa.", "Lo siento: has hecho clic en Minnesota, no en Míchigan.",
                  "0 aciertos de 0 turnos, quedan 48 turnos", "Ayuda"}),
    [](const auto& Info) { return Info.param.Language.empty() ? std::string("English") : Info.param.Language; });

// The list's order ----------------------------------------------------------------------

class ListOrderTest : public FormTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ListOrderTest, RowsAndStatesRoundTrip) {
    TSpeaking Speaking(GetParam());
    ShowForm();
    const TListOrder& Order = Form->ListOrder();
    // Seen makes sure each row gives a different state, so the 48 rows are a permutation of the 48
    // states.
    std::vector<bool> Seen(48, false);
    for (int Row = 0; Row < 48; ++Row) {
        const int State = Order.StateAt(Row);
        ASSERT_GE(State, 0);
        EXPECT_FALSE(Seen[size_t(State)]) << State;
        Seen[size_t(State)] = true;
        // RowOf must undo StateAt for every row.
        EXPECT_EQ(Order.RowOf(State), Row);
        // The row shows the same name the form gives for its state.
        EXPECT_EQ(FromQString(Form->lbxCountries->item(Row)->text()), Form->GetStateName(State));
    }
    // Rows and states out of range answer -1 rather than reaching past the table.
    EXPECT_EQ(Order.StateAt(-1), -1);
    EXPECT_EQ(Order.StateAt(48), -1);
    EXPECT_EQ(Order.RowOf(48), -1);

    for (int State = 0; State < 48; ++State) {
        SCOPED_TRACE(State);
        // The map names a state: its name is selected, on its own row.
        Form->ShowStateInList(State);
        EXPECT_EQ(Form->ListIndex(), State);
        EXPECT_EQ(Form->lbxCountries->currentRow(), Order.RowOf(State));
        // A click on a row shows that row's state on the map.
        WorldDouble.Selected.clear();
        // Offset by 5 so the row clicked is not the row just selected. Example: state 45 clicks
        // the row of (45 + 5) % 48 = 2.
        ClickItem(Order.RowOf((State + 5) % 48));
        EXPECT_EQ(WorldDouble.Selected, std::vector<int32_t>{(State + 5) % 48});
    }

    // An Identify quiz judges the state of the row picked.
    Form->rbIdentify->setChecked(true);
    const int Asked = Form->QuizOrder()[0];
    // Clicking the asked state's row is a right answer, so the count goes to 1.
    ClickItem(Order.RowOf(Asked));
    EXPECT_EQ(Form->RightCount(), 1);
    const int Next = Form->QuizOrder()[1];
    // (Next + 1) % 48 is always a state other than Next, so this answer is wrong: the count stays
    // 1 and Next is marked.
    ClickItem(Order.RowOf((Next + 1) % 48));
    EXPECT_EQ(Form->RightCount(), 1);
    EXPECT_TRUE(Form->IsMarked(Next));
    // The bold mark sits on the asked state's row.
    EXPECT_EQ(Form->lbxCountries->item(Order.RowOf(Next))->data(Qt::UserRole).toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Languages, ListOrderTest, ::testing::Values(std::string(), std::string("es")),
                         [](const auto& Info) { return Info.param.empty() ? std::string("English") : Info.param; });

// MakeForm builds the form without showing it; in English row and state numbers are the same.
TEST_F(FormTest, EnglishListsTheStatesInTheirOwnOrder) {
    MakeForm();
    for (int Row = 0; Row < 48; ++Row) EXPECT_EQ(Form->ListOrder().StateAt(Row), Row);
}

TEST_F(FormTest, SpanishListsTheNamesInSpanishOrder) {
    TSpeaking Spanish("es");
    MakeForm();
    QCollator Collator{QLocale(QLocale::Spanish)};
    QStringList Rows;
    for (int Row = 0; Row < 48; ++Row) Rows << Form->lbxCountries->item(Row)->text();
    // Each pair of neighbouring rows must be in order by the Spanish collator; equal names are
    // allowed.
    for (int Row = 1; Row < 48; ++Row) EXPECT_LE(Collator.compare(Rows[Row - 1], Rows[Row]), 0) << Row;
    // The accented í sorts as i, ahead of "Minnesota".
    EXPECT_LT(Rows.indexOf(QString::fromUtf8("Míchigan")), Rows.indexOf("Minnesota"));
    // The "del Norte" names go under C and D, Nueva and Nuevo under N.
    EXPECT_LT(Rows.indexOf("Carolina del Norte"), Rows.indexOf("Colorado"));
    EXPECT_LT(Rows.indexOf("Nueva Jersey"), Rows.indexOf(QString::fromUtf8("Nuevo México")));
    EXPECT_EQ(Rows.size(), 48);
    // State numbers stay those of the English table; only the names shown are Spanish.
    EXPECT_EQ(Form->GetStateName(30), "Carolina del Norte");
    EXPECT_EQ(Form->GetStateName(45), "Virginia Occidental");
}

// The state list file -------------------------------------------------------------------

struct TEncodingCase {
    const char* Name;
    // The UTF-16 cases carry all 48 lines themselves; any other case gets 47 plain lines appended
    // by the test.
    std::string Bytes;  // the first line; 47 plain lines follow
    std::string Language;
    // A null pointer means the file is refused with a warning.
    const char* FirstName;  // state 0 as the list shows it; nil: the file is refused
};

void PrintTo(const TEncodingCase& Case, std::ostream* Out) { *Out << Case.Name; }

// Writes the byte order mark for the chosen order, then each 16-bit unit as two bytes. For
// example, u'M' (0x004D) gives 4D 00 in little-endian order and 00 4D in big-endian order.
std::string Utf16(const std::u16string& Text, bool BigEndian) {
    std::string Bytes = BigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t Unit : Text) {
        const char High = char(Unit >> 8), Low = char(Unit & 0xFF);
        Bytes += BigEndian ? std::string{High, Low} : std::string{Low, High};
    }
    return Bytes;
}

// Builds 48 lines joined by CR LF: First, then "State 1" to "State 47". The ASCII digits are
// widened one by one to 16-bit units.
std::u16string Lines16(const std::u16string& First) {
    std::u16string Text = First;
    for (int I = 1; I < 48; ++I) {
        Text += u"\r\nState ";
        for (const char C : std::to_string(I)) Text += char16_t(C);
    }
    return Text;
}

class StateFileEncodingTest : public FormTest, public ::testing::WithParamInterface<TEncodingCase> {};

TEST_P(StateFileEncodingTest, ReadsTheNamesInTheirEncoding) {
    const TEncodingCase& Case = GetParam();
    TSpeaking Speaking(Case.Language);
    std::string Text = Case.Bytes;
    // Lines are appended unless the bytes open with one of the two UTF-16 byte order marks; the
    // size check covers the empty first-line case. The four bytes without a mark therefore get
    // plain lines too.
    if (Case.Bytes.size() < 2 || (Case.Bytes.compare(0, 2, "\xFF\xFE") != 0 && Case.Bytes.compare(0, 2, "\xFE\xFF") != 0))
        for (int I = 1; I < 48; ++I) Text += "\nState " + std::to_string(I);
    // Written before MakeForm, which reads the state list when the form is built.
    WriteTextFile(DataFolder + "states.txt", Text);
    MakeForm();
    if (!Case.FirstName) {
        // A refused file shows exactly one warning, and the warning names the file's path.
        ASSERT_EQ(Fake.Boxes.Shown.size(), 1u);
        EXPECT_EQ(Fake.Boxes.Shown[0].Type, TMsgDlgType::Warning);
        EXPECT_NE(Fake.Boxes.Shown[0].Text.find(DataFolder + "states.txt"), std::string::npos);
        // After a refusal every state keeps its built-in name in the language spoken, with the
        // English trailing blank.
        EXPECT_EQ(Form->GetStateName(0), Case.Language.empty() ? "Alabama " : "Alabama");
        EXPECT_EQ(Form->GetStateName(47), Case.Language.empty() ? "Wyoming " : "Wyoming");
        return;
    }
    // A file that is read raises no message box.
    EXPECT_TRUE(Fake.Boxes.Shown.empty());
    EXPECT_EQ(Form->GetStateName(0), Case.FirstName);
    EXPECT_EQ(Form->GetStateName(1), "State 1");
    EXPECT_EQ(Form->GetStateName(47), "State 47");
}

// An empty or blank line keeps the built-in name for that state, in the language spoken.
INSTANTIATE_TEST_SUITE_P(
    Files, StateFileEncodingTest,
    ::testing::Values(
        TEncodingCase{"Utf8", "M\xC3\xAD" "chigan", "", "Míchigan"},
        TEncodingCase{"Utf8WithByteOrderMark", "\xEF\xBB\xBFM\xC3\xAD" "chigan", "", "Míchigan"},
        // Latin-1 and Windows-1252 alike, with the curly quote only the latter has.
        TEncodingCase{"Windows1252", "M\xED" "chigan \x93" "MI\x94", "", "Míchigan “MI”"},
        TEncodingCase{"Utf16LittleEndian", Utf16(Lines16(u"Míchigan"), false), "", "Míchigan"},
        TEncodingCase{"Utf16BigEndian", Utf16(Lines16(u"Nuevo México"), true), "es", "Nuevo México"},
        TEncodingCase{"Utf16WithoutByteOrderMark", std::string("M\0i\0", 4), "", nullptr},
        TEncodingCase{"BlankNameKeepsTheBuiltInName", "", "", "Alabama "},
        TEncodingCase{"BlanksNameKeepsTheTranslatedName", "   ", "es", "Alabama"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// DecodeStateText answers UTF-8 text, or nullopt for bytes it will not read.
TEST(StateTextTest, DecodesEachEncoding) {
    EXPECT_EQ(DecodeStateText("plain"), "plain");
    EXPECT_EQ(DecodeStateText("\xEF\xBB\xBFok"), "ok");
    // Not UTF-8: an overlong form and a lone continuation byte.
    EXPECT_EQ(DecodeStateText("\xC0\xAF"), "\xC3\x80\xC2\xAF");
    EXPECT_EQ(DecodeStateText("\x80"), "\xE2\x82\xAC");
    // A pair of halves is one character beyond the first plane; a lone half
    // is the replacement character.
    EXPECT_EQ(DecodeStateText(std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6)), "\xF0\x9F\x98\x80");
    EXPECT_EQ(DecodeStateText(std::string("\xFF\xFE\x3D\xD8", 4)), "\xEF\xBF\xBD");
    // A zero byte with no byte order mark is refused, as in the UTF-16-without-mark file case.
    EXPECT_EQ(DecodeStateText(std::string("a\0b", 3)), std::nullopt);
}

// Every translated text fits its control -------------------------------------------------

// Text less the mnemonic marks.
QString Shown(QString Text) { return Text.remove(QRegularExpression("&(?!&)")); }

// Whether Control holds its text in its size: single lines across, wrapped
// labels in their height, buttons and boxes with room for their frame or mark.
void ExpectFits(QWidget* Control, const QSize& Designed) {
    SCOPED_TRACE(Control->objectName().toStdString());
    if (auto* Label = qobject_cast<QLabel*>(Control)) {
        // Empty labels and labels showing a picture have no text to measure.
        if (Label->text().isEmpty() || !Label->pixmap().isNull()) return;
        if (Label->wordWrap()) {
            // A wrapping label must fit its height at the width it was designed with.
            EXPECT_LE(Label->heightForWidth(Designed.width()), Designed.height()) << Label->text().toStdString();
        } else {
            // A single-line label must fit across its width.
            EXPECT_LE(Label->fontMetrics().horizontalAdvance(Label->text()), Designed.width())
                << Label->text().toStdString();
        }
    } else if (auto* Button = qobject_cast<QAbstractButton*>(Control)) {
        if (Button->text().isEmpty()) return;
        // Mnemonic marks take no room on screen, so they are removed before measuring.
        const int Text = Button->fontMetrics().horizontalAdvance(Shown(Button->text()));
        // Push buttons are given 8 pixels for their frame. Radio and check buttons are measured by
        // sizeHint, which includes their indicator.
        if (qobject_cast<QPushButton*>(Control))
            EXPECT_LE(Text + 8, Designed.width()) << Button->text().toStdString();
        else
            EXPECT_LE(Button->sizeHint().width(), Designed.width()) << Button->text().toStdString();
    }
}

TEST(TranslationFitTest, EveryDialogTextFitsItsControl) {
    TFakePlatform Fake;
    bool ShowSplash = true;
    // Sizes of the English controls, keyed "Dialog.Control" by object name.
    std::map<QString, QSize> Designed;
    {
        // English dialogs built in their own block and destroyed before the Spanish ones are made.
        TDlgAbout About(ShowSplash, "Tollivar");
        TDlgHelp Help(&About);
        for (QWidget* Dialog : {static_cast<QWidget*>(&About), static_cast<QWidget*>(&Help)})
            for (QWidget* Control : Dialog->findChildren<QWidget*>())
                Designed[Dialog->objectName() + "." + Control->objectName()] = Control->size();
    }
    TSpeaking Spanish("es");
    TDlgAbout About(ShowSplash, "Tollivar");
    TDlgHelp Help(&About);
    EXPECT_EQ(Help.windowTitle(), "Instrucciones");
    EXPECT_EQ(About.windowTitle(), "Tollivar: Acerca de");
    int Measured = 0;
    for (QWidget* Dialog : {static_cast<QWidget*>(&About), static_cast<QWidget*>(&Help)})
        for (QWidget* Control : Dialog->findChildren<QWidget*>()) {
            const QString Key = Dialog->objectName() + "." + Control->objectName();
            // Every Spanish control must have an English counterpart to be measured against.
            ASSERT_TRUE(Designed.count(Key)) << Key.toStdString();
            // The rights notice is the one control allowed to widen, so it is checked against its
            // own new size.
            if (Key == "DlgAbout.Label5") {
                // The rights notice alone on its row: its line widens inside
                // the bevel, keeps its height and touches no other control.
                EXPECT_EQ(Control->height(), Designed[Key].height());
                EXPECT_TRUE(About.findChild<QWidget*>("Bevel1")->geometry().contains(Control->geometry()));
                // Siblings of the notice must stay clear of it; the bevel that holds it is left
                // out.
                for (QWidget* Other : About.findChildren<QWidget*>())
                    if (Other != Control && Other->objectName() != "Bevel1" && Other->parent() == Control->parent())
                        EXPECT_FALSE(Other->geometry().intersects(Control->geometry())) << Other->objectName().toStdString();
                EXPECT_EQ(qobject_cast<QLabel*>(Control)->text(),
                          "© 2000 The Hobbeck Web Center. Todos los derechos reservados.");
                ExpectFits(Control, Control->size());
                ++Measured;
                continue;
            }
            // Nothing was grown for the translation.
            EXPECT_LE(Control->width(), Designed[Key].width()) << Key.toStdString();
            EXPECT_LE(Control->height(), Designed[Key].height()) << Key.toStdString();
            ExpectFits(Control, Designed[Key]);
            ++Measured;
        }
    // Guards against a run that finds no controls and so passes without measuring anything.
    EXPECT_GT(Measured, 20);
    // The flashing line, in each of its texts.
    auto* HomeOf = About.findChild<QLabel*>("lblHomeOf");
    ASSERT_NE(HomeOf, nullptr);
    // Calls the timer handler four times and measures the text after each call against the
    // designed label.
    for (int I = 0; I < 4; ++I) {
        About.tmrFlashTimer();
        EXPECT_NE(HomeOf->text().indexOf("Creadores"), -1) << HomeOf->text().toStdString();
        ExpectFits(HomeOf, Designed["DlgAbout.lblHomeOf"]);
    }
}

class TranslatedWindowFitTest : public FormTest {};

TEST_F(TranslatedWindowFitTest, EveryTextOfTheWindowFitsItsControl) {
    TSpeaking Spanish("es");
    ShowForm();
    // Each mode button is wide enough for its Spanish text and keeps its designed height and row.
    for (QRadioButton* Mode : {Form->rbExplore, Form->rbFind, Form->rbIdentify}) {
        SCOPED_TRACE(Mode->objectName().toStdString());
        EXPECT_LE(Mode->sizeHint().width(), Mode->width()) << Mode->text().toStdString();
        EXPECT_EQ(Mode->height(), 17);
        EXPECT_EQ(Mode->y(), 332);
    }
    // The mode buttons stay in their row, side by side, clear of the Help button.
    EXPECT_LE(Form->rbExplore->geometry().right(), Form->rbFind->x());
    EXPECT_LE(Form->rbFind->geometry().right(), Form->rbIdentify->x());
    EXPECT_LE(Form->rbIdentify->geometry().right(), Form->cmdHelp->x());
    EXPECT_GE(Form->rbExplore->x(), Form->pnlFrame->x());

    // The list's names across its rows.
    const QFontMetrics List = Form->lbxCountries->fontMetrics();
    // The viewport's width less 2 pixels is the room a row's text has.
    const int ListRoom = Form->lbxCountries->viewport()->width() - 2;
    for (int Row = 0; Row < 48; ++Row)
        EXPECT_LE(List.horizontalAdvance(Form->lbxCountries->item(Row)->text()), ListRoom) << Row;

    // The score line in every state of a quiz.
    const QFontMetrics Line = Form->lblScore->fontMetrics();
    // Every score reachable in a 48-turn quiz: 0 to 48 turns, each with 0 to that many right, 1225
    // lines. ASSERT stops at the first line too wide.
    for (int Turns = 0; Turns <= 48; ++Turns)
        for (int Right = 0; Right <= Turns; ++Right)
            ASSERT_LE(Line.horizontalAdvance(ToQString(ScoreText(Right, Turns, 48))), Form->lblScore->width())
                << ScoreText(Right, Turns, 48);

    // The instruction line holds a feedback on a line of its own and a
    // prompt on the next, with the longest turn number and every name;
    // the explore text holds its two lines.
    QLabel* Instructions = Form->lblInstructions;
    const int Width = Instructions->width();
    // Measured with the form's font, the one the instruction label shows.
    const QFontMetrics Metrics(Form->font());
    auto OneLine = [&](const std::string& Text) {
        EXPECT_LE(Metrics.horizontalAdvance(ToQString(Text)), Width) << Text;
    };
    // The explore text has two lines and must fit the label's height at its width.
    Instructions->setText(ToQString(LoadText(Msg::ExploreInstructions)));
    EXPECT_LE(Instructions->heightForWidth(Width), Instructions->height());
    for (const uint16_t Closing : {Msg::FindFinished, Msg::IdentifyFinished}) OneLine(LoadText(Closing));
    // 48 gives the longest turn number a quiz says.
    OneLine(Format(LoadText(Msg::IdentifyPrompt), {int64_t(48)}));
    for (int Asked = 0; Asked < 48; ++Asked) {
        const std::string Name = Form->GetStateName(Asked);
        OneLine(Format(LoadText(Msg::FindPrompt), {int64_t(48), Name}));
        OneLine(Format(LoadText(Msg::FindRight), {Name}));
        OneLine(Format(LoadText(Msg::IdentifyRight), {Name}));
        // Every ordered pair of different states, in both wrong-answer texts: 48 × 47 = 2256
        // pairs.
        for (int Other = 0; Other < 48; ++Other) {
            if (Other == Asked) continue;
            OneLine(Format(LoadText(Msg::FindWrong), {Form->GetStateName(Other), Name}));
            OneLine(Format(LoadText(Msg::IdentifyWrong), {Name, Form->GetStateName(Other)}));
        }
    }
    // Two lines: a feedback and a prompt.
    Instructions->setText(ToQString(Format(LoadText(Msg::FindWrong), {Form->GetStateName(45), Form->GetStateName(30)}) +
                                    "\n" + Format(LoadText(Msg::FindPrompt), {int64_t(48), Form->GetStateName(45)})));
    EXPECT_LE(Instructions->heightForWidth(Width), Instructions->height());
}

// In English the mode buttons keep their designed geometry exactly.
TEST_F(TranslatedWindowFitTest, EnglishLayoutStaysAsDesigned) {
    ShowForm();
    EXPECT_EQ(Form->rbExplore->geometry(), QRect(40, 332, 113, 17));
    EXPECT_EQ(Form->rbFind->geometry(), QRect(156, 332, 113, 17));
    EXPECT_EQ(Form->rbIdentify->geometry(), QRect(272, 332, 113, 17));
}

}  // namespace
