#pragma once
// The list of state names as a single-selection list box of the desktop:
// the user picks a name with the left button (a press, maybe dragged over
// other rows, ends in a pick when it is released) or with the keys, and each
// such pick is reported once, by Picked. Nothing else is a pick: the keyboard
// focus arriving by Tab, by activation of the window or after a dialog, the
// program moving the selection, the wheel. The right and middle buttons and
// a double click's second press select nothing, and a Ctrl+click never
// clears the selection. Another button pressed and released while the left
// one is down (a chord) changes nothing of its pick.
//
// The keys pick in one of two ways. Picking (as the list box of the desktop
// does): the arrows, Home, End, the page keys and a typed letter pick the
// name they land on, and the space bar does nothing. Browsing (while a pick
// is an answer): the same keys only select the name they land on, and Enter
// or the space bar picks the selected name.
#include <QListWidget>

class TStateListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TStateListBox(QWidget* Parent = nullptr);

    enum class TKeyMode { Pick, Browse };
    void SetKeyMode(TKeyMode Mode) { FKeyMode = Mode; }
    TKeyMode KeyMode() const { return FKeyMode; }

signals:
    // The user made a selection; the selected row is the one picked.
    void Picked();
    // Browsing, Enter or Space asked for a pick while no name is selected.
    void NothingToPick();

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    // Entering the list, a screen reader hears the row the keys stand on.
    void focusInEvent(QFocusEvent* Event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& Index,
                                                         const QEvent* Event = nullptr) const override;
    // Qt 6.4's list tells assistive technology that its new current row
    // has the focus also when the focus is elsewhere (on the map, which the
    // list follows): a screen reader would jump to the list. It is told so
    // only while the list has the focus.
    void currentChanged(const QModelIndex& Current, const QModelIndex& Previous) override;

private:
    // Whether a left press on a row is being followed until its release.
    bool FTracking = false;
    TKeyMode FKeyMode = TKeyMode::Pick;
};
