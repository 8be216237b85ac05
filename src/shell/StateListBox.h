#pragma once
// The list of state names as a single-selection list box of the desktop:
// the user picks a name with the left button (a press, maybe dragged over
// other rows, ends in a pick when it is released) or with the keys, and each
// such pick is reported once, by Picked. Nothing else is a pick: the keyboard
// focus arriving by Tab, by activation of the window or after a dialog, the
// program moving the selection, the wheel. The right and middle buttons, a
// double click's second press and the space bar select nothing, and a
// Ctrl+click never clears the selection. Another button pressed and released
// while the left one is down (a chord) changes nothing of its pick.
#include <QListWidget>

class TStateListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TStateListBox(QWidget* Parent = nullptr);

signals:
    // The user made a selection; the selected row is the one picked.
    void Picked();

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& Index,
                                                         const QEvent* Event = nullptr) const override;

private:
    // Whether a left press on a row is being followed until its release.
    bool FTracking = false;
};
