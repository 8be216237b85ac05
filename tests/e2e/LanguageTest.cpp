// The real tutor in the desktop's language: started in Xvfb with LANG set,
// a whole Find quiz and a whole Identify quiz played with the pointer, and
// the texts on the screen compared with the same texts drawn here in the
// window's fonts: the instructions, the prompts and the feedback, the score
// line, and the list's names in the language's order. The same run in
// English shows what it always did.
#include <gtest/gtest.h>

#include <QCollator>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QTranslator>
#include <algorithm>
#include <memory>

#include "MapTables.h"
#include "TutorTest.h"

namespace {

constexpr TGeometry InstructionLine{12, 372, 414, 30};

// The English names of the states and the texts of the quizzes, in the
// language of a test.
struct TLanguage {
    const char* Name;
    const char* Lang;  // LANG of the tutor's environment
    // Expected word for word, independent of the translation file.
    const char* Explore;
    const char* FreshScore;
    const char* FirstRows[6];
};

const TLanguage English{"English", "C.UTF-8",
                        "Explore the map with your mouse, or click state names in the list.\n"
                        "Click \"Find states\" or \"Identify states\" to start a quiz.",
                        "0 right out of 0 turns, 48 turns to go",
                        {"Alabama ", "Arizona", "Arkansas ", "California", "Colorado", "Connecticut"}};
const TLanguage Spanish{"Spanish", "es_ES.UTF-8",
                        "Explora el mapa con el ratón o haz clic en los nombres de la lista.\n"
                        "Pulsa «Buscar estados» o «Identificar estados» para empezar.",
                        "0 aciertos de 0 turnos, quedan 48 turnos",
                        {"Alabama", "Arizona", "Arkansas", "California", "Carolina del Norte", "Carolina del Sur"}};

// Where the program's compiled Spanish texts lie in the build.
const char* const SpanishTranslation = PELORA_TRANSLATIONS_DIR "/pelora_es.qm";

// The window's fonts: Arial as the layout names it, Liberation Sans as it is
// found.
QFont WindowFont(int Pixels) {
    QFont Font;
    Font.setFamilies({"Arial", "Liberation Sans"});
    Font.setPixelSize(Pixels);
    return Font;
}

// Dark pixels of a picture, as a mask.
std::vector<bool> InkMask(const TImage& Picture) {
    std::vector<bool> Mask(Picture.Pixels.size());
    for (size_t I = 0; I < Picture.Pixels.size(); ++I) {
        const uint32_t P = Picture.Pixels[I];
        Mask[I] = ((P >> 16 & 0xFF) * 3 + (P >> 8 & 0xFF) * 6 + (P & 0xFF)) / 10 < 110;
    }
    return Mask;
}

// Text drawn as a label of Area's size draws it, black on white.
TImage Drawn(const QString& Text, const QFont& Font, int Width, int Height, int Flags, int Left = 0) {
    QImage Picture(Width, Height, QImage::Format_RGB32);
    Picture.fill(Qt::white);
    QPainter Painter(&Picture);
    Painter.setFont(Font);
    Painter.setPen(Qt::black);
    Painter.drawText(QRect(Left, 0, Width - Left, Height), Flags, Text);
    Painter.end();
    TImage Result{Width, Height, {}};
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X) Result.Pixels.push_back(Picture.pixel(X, Y) & 0xFFFFFF);
    return Result;
}

// How unlike two pictures' ink is: the pixels inked in one only, against
// those inked in either (0 the same text, near 1 another one).
double Unlike(const TImage& Screen, const TImage& Expected) {
    const std::vector<bool> A = InkMask(Screen), B = InkMask(Expected);
    int Either = 0, One = 0;
    for (size_t I = 0; I < A.size() && I < B.size(); ++I) {
        Either += A[I] || B[I];
        One += A[I] != B[I];
    }
    return Either == 0 ? 0.0 : double(One) / Either;
}

constexpr double SameText = 0.1;

class LanguageTest : public TutorTest, public ::testing::WithParamInterface<const TLanguage*> {
protected:
    void SetUp() override {
        TutorTest::SetUp();
        if (GetParam() == &Spanish) {
            ASSERT_TRUE(Translator.load(QString::fromUtf8(SpanishTranslation))) << SpanishTranslation;
            Translating = true;
        }
        for (int State = 0; State < TTutor::StateCount; ++State) Names.push_back(StateName(State));
    }

    // A text of the program in the test's language.
    QString Text(const char* Context, const char* Source, int Count = -1) const {
        QString Result = Translating ? Translator.translate(Context, Source, nullptr, Count) : QString();
        if (Result.isEmpty()) Result = QString::fromUtf8(Source);
        if (Count >= 0) Result.replace("%n", QString::number(Count));
        return Result;
    }
    QString StateName(int State) const {
        // English keeps its names with their trailing blanks.
        static const char* const Blanks[] = {"Alabama",  "Arkansas",      "Delaware",       "Florida",
                                             "Georgia",  "Illinois",      "Iowa",           "Louisiana",
                                             "Massachusetts", "Minnesota", "North Carolina", "North Dakota",
                                             "Oklahoma", "Pennsylvania",  "South Carolina", "Wyoming"};
        const char* English = MapTables::StateNames[size_t(State)];
        if (Translating) return Text("States", English);
        const bool Blank = std::any_of(std::begin(Blanks), std::end(Blanks),
                                       [&](const char* Name) { return std::string(Name) == English; });
        return QString::fromUtf8(English) + (Blank ? " " : "");
    }
    // The message text as the program fills it: %s, %d and %1, %2 in turn.
    QString Message(const char* Source, const QStringList& Values) const {
        QString Result = Text("MessageTexts", Source);
        int Next = 0;
        for (int I = 0; I < Result.size() - 1; ++I) {
            if (Result[I] != '%') continue;
            const QChar Kind = Result[I + 1];
            int Index = -1;
            if (Kind == 's' || Kind == 'd') Index = Next++;
            else if (Kind >= '1' && Kind <= '9') Index = Kind.digitValue() - 1;
            if (Index < 0 || Index >= Values.size()) continue;
            Result.replace(I, 2, Values[Index]);
            I += int(Values[Index].size()) - 1;
        }
        return Result;
    }

    TImage InstructionsOnScreen() { return Tutor.GrabClient(InstructionLine); }
    double InstructionsUnlike(const QString& Expected) {
        return Unlike(InstructionsOnScreen(), Drawn(Expected, WindowFont(12), InstructionLine.Width,
                                                    InstructionLine.Height, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap));
    }
    double ScoreUnlike(const QString& Expected) {
        return Unlike(Tutor.GrabClient(TTutor::ScoreLine),
                      Drawn(Expected, WindowFont(12), TTutor::ScoreLine.Width, TTutor::ScoreLine.Height, Qt::AlignCenter));
    }
    QString Score(int Right, int Turns) const {
        const QString Taken = Text("TQuiz", "%n turn(s)", Turns).replace("(s)", Turns == 1 ? "" : "s");
        const QString Left = Text("TQuiz", "%n turn(s) to go", 48 - Turns).replace("(s)", 48 - Turns == 1 ? "" : "s");
        return Text("TQuiz", "%n right out of %1, %2", Right).arg(Taken, Left);
    }
    // The line of the instructions that carries a prompt: the second once a
    // feedback stands before it.
    TImage PromptLine(bool AfterFeedback) {
        const TImage All = InstructionsOnScreen();
        const int Height = LineHeight();
        const int Top = AfterFeedback ? Height : 0;
        TImage Line{All.Width, Height, {}};
        for (int Y = Top; Y < Top + Height; ++Y)
            for (int X0 = 0; X0 < All.Width; ++X0) Line.Pixels.push_back(All.At(X0, std::min(Y, All.Height - 1)));
        return Line;
    }
    TImage DrawnLine(const QString& Line) {
        return Drawn(Line, WindowFont(12), InstructionLine.Width, LineHeight(), Qt::AlignLeft | Qt::AlignTop);
    }
    static int LineHeight() { return QFontMetrics(WindowFont(12)).lineSpacing(); }
    // Of Candidates, the one the line shows, and how unlike it is.
    std::pair<int, double> Closest(const TImage& Line, const std::vector<QString>& Candidates) {
        int Best = -1;
        double BestUnlike = 2;
        for (size_t I = 0; I < Candidates.size(); ++I)
            if (const double U = Unlike(Line, DrawnLine(Candidates[I])); U < BestUnlike) {
                Best = int(I);
                BestUnlike = U;
            }
        return {Best, BestUnlike};
    }

    QTranslator Translator;
    bool Translating = false;
    std::vector<QString> Names;
};

TEST_P(LanguageTest, QuizzesSpeakTheDesktopsLanguage) {
    const TLanguage& Language = *GetParam();
    Tutor.FillData();
    auto Environment = Tutor.Environment();
    Environment["LANG"] = Language.Lang;
    Environment.erase("LANGUAGE");
    Environment.erase("LC_ALL");
    Environment.erase("LC_MESSAGES");
    Pelora = TChild({PELORA_EXE}, Environment);
    ASSERT_NE(Tutor.WaitForMainWindow(), 0u) << "no painted main window on " << X.Display();

    // The explore instructions, word for word.
    EXPECT_TRUE(WaitUntil([&] { return InstructionsUnlike(QString::fromUtf8(Language.Explore)) < SameText; }, 10s))
        << InstructionsUnlike(QString::fromUtf8(Language.Explore));
    // The list's first rows in the language's order.
    const TImage List = Tutor.GrabClient(TTutor::ListRows);
    for (int Row = 0; Row < 6; ++Row) {
        TImage Shown{List.Width, TTutor::ItemHeight, {}};
        for (int Y = 0; Y < TTutor::ItemHeight; ++Y)
            for (int X0 = 0; X0 < List.Width; ++X0) Shown.Pixels.push_back(List.At(X0, Row * TTutor::ItemHeight + Y));
        const TImage Expected = Drawn(QString::fromUtf8(Language.FirstRows[Row]), WindowFont(11), List.Width,
                                      TTutor::ItemHeight, Qt::AlignLeft | Qt::AlignTop, 2);
        EXPECT_LT(Unlike(Shown, Expected), SameText) << "row " << Row << " is not " << Language.FirstRows[Row];
    }

    // A whole Find quiz: every prompt names a state, which is pressed on
    // the map; the fifth answer is wrong.
    const char* const FindPrompt = "%d. Click %s on the map.";
    ASSERT_TRUE(Tutor.StartFindQuiz()) << "no quiz started";
    EXPECT_TRUE(WaitUntil([&] { return ScoreUnlike(QString::fromUtf8(Language.FreshScore)) < SameText; }, 10s));
    int Right = 0;
    for (int Turn = 0; Turn < 48; ++Turn) {
        SCOPED_TRACE(Turn);
        std::vector<QString> Prompts;
        for (const QString& Name : Names) Prompts.push_back(Message(FindPrompt, {QString::number(Turn + 1), Name}));
        std::pair<int, double> Asked;
        ASSERT_TRUE(WaitUntil([&] { return (Asked = Closest(PromptLine(Turn > 0), Prompts)).second < SameText; }, 10s))
            << "no prompt of turn " << Turn + 1 << " (closest " << Asked.second << ")";
        const bool Wrong = Turn == 4;
        const int Pressed = Wrong ? (Asked.first + 1) % 48 : Asked.first;
        const QString Feedback = Wrong ? Message("Sorry - you clicked %s instead of %s.", {Names[size_t(Pressed)], Names[size_t(Asked.first)]})
                                       : Message("Yes! You identified %s correctly.", {Names[size_t(Asked.first)]});
        Tutor.PressAt(ShippedLibrary().PointerFor(Pressed));
        Right += !Wrong;
        EXPECT_TRUE(WaitUntil([&] { return Unlike(PromptLine(false), DrawnLine(Feedback)) < SameText; }, 10s))
            << Feedback.toStdString();
        EXPECT_TRUE(WaitUntil([&] { return ScoreUnlike(Score(Right, Turn + 1)) < SameText; }, 10s))
            << Score(Right, Turn + 1).toStdString();
    }
    EXPECT_LT(Unlike(PromptLine(true), DrawnLine(Message("You have finished the Find States quiz.", {}))), SameText);
    EXPECT_LT(ScoreUnlike(Score(47, 48)), SameText);

    // A whole Identify quiz, answered with the first name of the list each
    // time: right once, wrong otherwise. The Find quiz left the list where
    // its last question was; the wheel brings it back to its top.
    Tutor.MoveTo(TTutor::ListRows.X + 60, TTutor::ListRows.Y + 100);
    X.Xdotool({"click", "--repeat", "30", "4"});
    Tutor.ClickAt(272 + 8, 332 + 8);
    EXPECT_TRUE(WaitUntil([&] { return ScoreUnlike(QString::fromUtf8(Language.FreshScore)) < SameText; }, 10s));
    const QString First = QString::fromUtf8(Language.FirstRows[0]);
    Right = 0;
    for (int Turn = 0; Turn < 48; ++Turn) {
        SCOPED_TRACE(Turn);
        const QString Prompt = Message("%d. Identify the highlighted state by clicking its name in the list.",
                                       {QString::number(Turn + 1)});
        ASSERT_TRUE(WaitUntil([&] { return Unlike(PromptLine(Turn > 0), DrawnLine(Prompt)) < SameText; }, 10s))
            << Prompt.toStdString();
        // The prompt of the next turn differs from this one in a digit only,
        // which the likeness of two lines lets pass: the answer is taken once
        // the line has changed at all.
        const TImage Asking = PromptLine(true);
        // Each click a little beside the last, so that two quick ones are
        // not taken for a double click (whose second press picks nothing).
        Tutor.ClickAt(TTutor::ListRows.X + 20 + (Turn % 2) * 40, TTutor::ListRows.Y + 7);
        ASSERT_TRUE(WaitUntil([&] { return Unlike(PromptLine(true), Asking) > 0; }, 10s)) << "the click was no answer";
        // The answer is taken once the next question (or the closing line)
        // stands under the feedback.
        const QString Next = Turn < 47 ? Message("%d. Identify the highlighted state by clicking its name in the list.",
                                                 {QString::number(Turn + 2)})
                                       : Message("You have finished the Identify States quiz.", {});
        ASSERT_TRUE(WaitUntil([&] { return Unlike(PromptLine(true), DrawnLine(Next)) < SameText; }, 10s))
            << Next.toStdString();
        // The feedback names the state that was asked: one of the 48.
        std::vector<QString> Feedbacks;
        for (const QString& Name : Names)
            Feedbacks.push_back(Name == First ? Message("Yes! The state was %s.", {Name})
                                              : Message("Sorry - the state was %s, not %s.", {Name, First}));
        std::pair<int, double> Said;
        EXPECT_TRUE(WaitUntil([&] { return (Said = Closest(PromptLine(false), Feedbacks)).second < SameText; }, 10s))
            << "no feedback (closest " << Said.second << ")";
        Right += Names[size_t(std::max(Said.first, 0))] == First;
        EXPECT_TRUE(WaitUntil([&] { return ScoreUnlike(Score(Right, Turn + 1)) < SameText; }, 10s))
            << Score(Right, Turn + 1).toStdString();
    }
    EXPECT_EQ(Right, 1);
    EXPECT_LT(Unlike(PromptLine(true), DrawnLine(Message("You have finished the Identify States quiz.", {}))),
              SameText);
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageTest, ::testing::Values(&English, &Spanish),
                         [](const auto& Info) { return std::string(Info.param->Name); });

}  // namespace

int main(int argc, char** argv) {
    // The texts are drawn here as the tutor draws them, with the same fonts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication App(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
