#include "QuizScreen.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QRegularExpression>
#include <QTimer>

#include "MapItems.h"
#include "MessageTexts.h"
#include "QtAccessible.h"
#include "QtPlatform.h"
#include "QuizStudy.h"
#include "QuizTexts.h"
#include "StateFacts.h"
#include "Translation.h"
#include "StateListView.h"
#include "StateWords.h"
#include "Text.h"

TQuizScreen::TQuizScreen(const TParts& Parts, IWorldCalls& World, TRandom& Random)
    : FParts(Parts),
      FWorld(World),
      FQuiz(TQuizTexts{[&List = Parts.List](int State) { return List.Name(State); }, ScoreText, CountedText,
                       [&List = Parts.List](int Picked, int Asked) {
                           return TStateWords::WayFrom(Picked, Asked, [&List](int State) { return List.Name(State); })
                               .toStdString();
                       }},
            Random) {
    // What a screen reader hears of the lines below the map.
    FAnnouncer = new TQtAnnouncer(&FParts.Window);
    FAnnouncer->setObjectName("lblAnnouncement");
    FStudy = new TQuizStudy(FQuiz, &FParts.Window,
                            {[this] {
                                 // A practise round: the map and the mode buttons in its mode.
                                 if (FWorld.Exists()) FWorld.SetMode(uint32_t(FQuiz.Mode()));
                                 ShowRoundStart();
                                 emit ModeChanged(FQuiz.Mode());
                             },
                             [this] {
                                 if (FQuiz.Mode() != TQuizMode::Explore) SetMode(FQuiz.Mode());
                             },
                             [this] {
                                 FScoreLine = FQuiz.Score();
                                 FParts.Score.setText(ToQString(FScoreLine));
                             }});
}

void TQuizScreen::LoadFacts(const std::string& CapitalsFile) {
    std::function<std::string(const char*)> Translate;
    if (!SpokenLanguage().empty())
        Translate = [](const char* Source) { return TranslateText("Capitals", Source); };
    std::string Warning;
    FQuiz.SetFacts(ReadFactsFile(CapitalsFile, LocalStateFacts(Translate), Warning));
    if (!Warning.empty()) MessageDlg(Warning, TMsgDlgType::Warning, TMsgDlgButtons::OK);
}

void TQuizScreen::UpdateListTexts() {
    std::vector<std::string> Texts;
    if (FQuiz.Mode() != TQuizMode::Explore && !FQuiz.Finished() && FQuiz.BestKey().Ask != TQuizAsk::Name)
        for (int State = 0; State < StateCount; ++State) Texts.push_back(FQuiz.AnswerText(State, FQuiz.BestKey().Ask));
    FParts.List.ShowTexts(Texts);
}

void TQuizScreen::ShowRoundStart() {
    ShowMarks();
    UpdateListTexts();
    ShowScore();
    UpdateListKeys();
    FStudy->RoundBegun();
    if (FQuiz.Mode() == TQuizMode::Find)
        PromptFind(FQuiz.BestNote());
    else
        PromptIdentify(FQuiz.BestNote());
}

std::string TQuizScreen::TurnFeedback(const TQuizTurn& Turn) {
    const std::string Note = FStudy->TurnTaken();
    if (FQuiz.Finished()) UpdateListTexts();
    return Note.empty() ? Turn.Feedback : Turn.Feedback + " " + Note;
}

TQuizScreen::~TQuizScreen() {
    AttachMap(nullptr);
    // Its keys and clock act on this screen's quiz.
    delete FStudy;
}

void TQuizScreen::AttachMap(QWidget* View) {
    if (FMapView) SetViewItems(FMapView, nullptr);
    FMapItems.reset();
    FMapView = View;
    if (!View) return;
    FMapItems = std::make_unique<TMapItems>(
        FWorld, [this](int State) { return FParts.List.Name(State); }, [this] { return FQuiz.IsExploring(); },
        [this] { return FWorld.LitState(); });
    SetViewItems(View, FMapItems.get());
}

void TQuizScreen::ShowInstructions() { ShowLine(LoadText(Msg::ExploreInstructions)); }

void TQuizScreen::ShowLine(const std::string& Line) {
    FLine = Line;
    FParts.Instructions.setText(ToQString(Line));
}

void TQuizScreen::ShowMark(int State) { FParts.List.SetMarked(State, FQuiz.IsMarked(State)); }

void TQuizScreen::ShowMarks() {
    for (int State = 0; State < StateCount; ++State) ShowMark(State);
}

void TQuizScreen::ShowStateInList(int32_t State) {
    if (IsExploring()) FParts.List.Select(State);
    // Exploring with capitals or abbreviations chosen, the score line
    // (empty in Explore) tells both of the state the map is on.
    if (FQuiz.Mode() == TQuizMode::Explore && FQuiz.Ask() != TQuizAsk::Name && State >= 0 && State < StateCount) {
        //: Explore with capitals or abbreviations chosen: %1 the state, %2 its capital, %3 its postal abbreviation.
        FScoreLine = QCoreApplication::translate("TQuizScreen", "%1: capital %2, %3")
                         .arg(ToQString(Trim(FParts.List.Name(State))),
                              ToQString(FQuiz.AnswerText(State, TQuizAsk::Capital)),
                              ToQString(FQuiz.AnswerText(State, TQuizAsk::Abbreviation)))
                         .toStdString();
        FParts.Score.setText(ToQString(FScoreLine));
    }
}

void TQuizScreen::SetMode(TQuizMode Mode) {
    FLastTurn.reset();
    FWaySaid.clear();
    if (FWorld.Exists()) FWorld.SetMode(uint32_t(Mode));
    FQuiz.SetMode(Mode);
    // Chosen while the map has the keys (by Alt and a digit): the cursor
    // stays in sight, and its place is told after the mode's lines, so the
    // first arrow moves from a place the pupil knows. In Identify the map
    // shows the asked state instead.
    FCursorToSay = FWorld.Exists() && FMapView && FMapView->hasFocus() && Mode != TQuizMode::Identify;
    if (FCursorToSay) FWorld.ShowKeyCursor();
    if (Mode == TQuizMode::Explore) {
        UpdateListTexts();
        FStudy->RoundBegun();
        UpdateListKeys();
        // The quiz and its marks stay for review.
        ShowLine(FQuiz.Prompt());
        FScoreLine.clear();
        FParts.Score.clear();
        LinesChanged();
    } else {
        ShowRoundStart();
    }
    emit ModeChanged(Mode);
}

void TQuizScreen::ShowScore() {
    FScoreLine = FQuiz.Score();
    FParts.Score.setText(ToQString(FScoreLine));
    LinesChanged();
}

void TQuizScreen::LinesChanged() {
    if (FAnnouncePending) return;
    FAnnouncePending = true;
    // A turn changes the score and the instruction line one after the
    // other; they are told together, as they then stand.
    QTimer::singleShot(0, this, &TQuizScreen::AnnounceLines);
}

QString TQuizScreen::Announcement() const {
    QString Lines = ToQString(FLine).simplified();
    // The way from a wrong answer follows its feedback, which starts the line.
    if (!FWaySaid.empty()) {
        const std::optional<TQuizTurn>& Last = FLastTurn;
        const QString Feedback = Last ? ToQString(Last->Feedback).simplified() : QString();
        if (!Feedback.isEmpty() && Lines.startsWith(Feedback))
            Lines.insert(Feedback.size(), ' ' + ToQString(FWaySaid));
    }
    // Each Identify turn describes the lit state as a sighted pupil sees it,
    // its neighbours by name, never its own.
    if (FQuiz.Running(TQuizMode::Identify))
        Lines += ' ' + TStateWords::Description(FQuiz.Asked(), [this](int State) { return FParts.List.Name(State); }) +
                 '.';
    const QString Score = ToQString(FScoreLine).simplified();
    if (!Score.isEmpty()) Lines += ' ' + Score;
    // A name drawn with trailing blanks is said without them.
    static const QRegularExpression BlankBeforeStop(QStringLiteral(" +([.,;:!?])"));
    return Lines.replace(BlankBeforeStop, QStringLiteral("\\1"));
}

void TQuizScreen::AnnounceLines() {
    FAnnouncePending = false;
    QString Said = Announcement();
    if (FCursorToSay) {
        FCursorToSay = false;
        if (const QString Cursor = CursorWords(); !Cursor.isEmpty()) {
            // The score line ends without a stop; a reader pauses before the cursor.
            if (!Said.isEmpty() && !Said.back().isPunct()) Said += '.';
            //: Told after a mode's first lines when the map has the keys: where its cursor stands.
            Said += ' ' + tr("Cursor: %1").arg(Cursor);
        }
    }
    FAnnouncer->Announce(Said);
    ViewItemsRenamed(FMapView);
}

void TQuizScreen::SetInstructionLine(const std::string& Feedback, const std::string& Prompt) {
    LinesChanged();
    if (Feedback.empty()) {
        ShowLine(Prompt);
        return;
    }
    // A feedback that fits keeps a line of its own; a wider one runs on and
    // the label wraps.
    const int Width = QFontMetrics(FParts.Window.font()).horizontalAdvance(ToQString(Feedback));
    const char* Separator = Width > FParts.Instructions.width() ? " " : "\n";
    ShowLine(Feedback + Separator + Prompt);
}

void TQuizScreen::PromptFind(const std::string& Feedback) {
    // The name being asked is selected in the list; none once the quiz is over.
    FParts.List.Select(FQuiz.Asked());
    SetInstructionLine(Feedback, FQuiz.Prompt());
}

void TQuizScreen::PromptIdentify(const std::string& Feedback) {
    if (FQuiz.Asked() >= 0 && FWorld.Exists()) FWorld.SelectState(FQuiz.Asked());
    FParts.List.Select(-1);
    SetInstructionLine(Feedback, FQuiz.Prompt());
}

void TQuizScreen::ArrowBlocked(int32_t State, uint8_t Direction) {
    if (Direction > uint8_t(TMapDirection::Down)) return;
    FAnnouncer->Announce(TStateWords::Beyond(State, TMapDirection(Direction)));
}

void TQuizScreen::StateClicked(int32_t State) {
    const std::optional<TQuizTurn> Turn = FQuiz.AnswerFind(State);
    if (!Turn) return;
    const std::string Feedback = TurnFeedback(*Turn);
    FLastTurn = Turn;
    FWaySaid = Turn->Way;
    ShowMark(Turn->Asked);
    ShowScore();
    PromptFind(Feedback);
    emit Answered(*Turn);
}

void TQuizScreen::ListPicked() {
    if (IsExploring()) {
        if (FWorld.Exists()) FWorld.SelectState(FParts.List.Selected());
        return;
    }
    if (FQuiz.Mode() == TQuizMode::Find) {
        // The name being asked stays selected through a Find quiz.
        FParts.List.Select(FQuiz.Asked());
        return;
    }
    const std::optional<TQuizTurn> Turn = FQuiz.AnswerIdentify(FParts.List.Selected());
    if (!Turn) return;
    const std::string Feedback = TurnFeedback(*Turn);
    FLastTurn = Turn;
    FWaySaid.clear();
    ShowMark(Turn->Asked);
    FParts.List.Repaint();
    ShowScore();
    UpdateListKeys();
    PromptIdentify(Feedback);
    emit Answered(*Turn);
}

void TQuizScreen::NothingPicked() {
    if (FQuiz.Running(TQuizMode::Identify)) FAnnouncer->Announce(tr("No name is chosen."));
}

void TQuizScreen::SayLines() { FAnnouncer->Announce(Announcement()); }

QString TQuizScreen::CursorWords() {
    const int State = FWorld.Exists() ? FWorld.LitState() : -1;
    if (State < 0) return QString();
    // As the map's item says it: no name while a quiz runs.
    const QString Name = IsExploring() ? ToQString(FParts.List.Name(State)).simplified() : tr("State");
    return Name + ". " + TStateWords::Description(State) + '.';
}

void TQuizScreen::SayCursor() {
    const QString Cursor = CursorWords();
    FAnnouncer->Announce(Cursor.isEmpty() ? tr("No state is highlighted.") : Cursor);
}

void TQuizScreen::UpdateListKeys() { FParts.List.SetPickIsAnswer(FQuiz.Running(TQuizMode::Identify)); }
