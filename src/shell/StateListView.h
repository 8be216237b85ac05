#pragma once
// The list of state names beside the map, as the rest of the window speaks
// to it: in state numbers, whichever row the language's order puts a state
// on. It draws the names the way the window was designed (a fixed row, a
// wrong answer's state in bold), keeps the selection and reads the names,
// from the translation or from a "states.txt" beside the data.
#include <QCoreApplication>
#include <string>
#include <vector>

#include "ListOrder.h"
#include "StateListBox.h"

class QListWidgetItem;

class TStateListView {
    Q_DECLARE_TR_FUNCTIONS(TStateListView)
public:
    // Box is the window's list; it is drawn from here on by this view.
    explicit TStateListView(TStateListBox& Box);

    // The height of a row, in pixels.
    static constexpr int ItemHeight = 14;

    // Fills the list: the built-in names in the language spoken, replaced by
    // those of StatesFile where that file exists and holds one name a state.
    // A file that cannot be used is reported and the built-in names stay.
    void Load(const std::string& StatesFile);

    // Shows Texts (one a state, by state number) in the rows instead of the
    // names, in the language's order; an empty Texts shows the names again.
    // The marks stay on their states; Name goes on giving the names.
    void ShowTexts(const std::vector<std::string>& Texts);

    // The name a state is shown by (empty for no state).
    std::string Name(int State) const;
    int ItemCount() const;
    // Which row shows which state.
    const TListOrder& Order() const { return FOrder; }

    // A marked state's name is drawn bold.
    bool IsMarked(int State) const;
    void SetMarked(int State, bool Marked);
    // Draws the rows again (a mark changed while the list is on screen).
    void Repaint();

    // The state of the selected name, or -1.
    int Selected() const;
    // Selects the name of State; -1 clears the selection and leaves the
    // current row where it was, so that the keys go on from there.
    void Select(int State);

    // Whether a pick in the list is an answer (the keys then browse, and
    // Enter or Space picks) or a plain pick.
    void SetPickIsAnswer(bool Answer);

    TStateListBox& Box() { return FBox; }

private:
    QListWidgetItem* ItemOf(int State) const;
    void Fill(const std::vector<std::string>& Texts, const TListOrder& Order);
    void SetSpokenName(int State);

    TStateListBox& FBox;
    TListOrder FOrder;
    std::vector<std::string> FNames;
    TListOrder FNameOrder;
    bool FShowingTexts = false;
};
