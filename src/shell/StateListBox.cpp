#include "StateListBox.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {
int SelectedRow(const QListWidget& List) {
    const QModelIndexList Rows = List.selectionModel() ? List.selectionModel()->selectedRows() : QModelIndexList();
    return Rows.isEmpty() ? -1 : Rows.first().row();
}
}  // namespace

TStateListBox::TStateListBox(QWidget* Parent) : QListWidget(Parent) {}

void TStateListBox::mousePressEvent(QMouseEvent* Event) {
    // Only the left button selects, and only on a name; the other buttons
    // leave the list as it is, also while the left one is down: its press
    // already selected a name, and its release must still make that one
    // pick, whatever the other buttons do meanwhile.
    if (Event->button() != Qt::LeftButton) {
        Event->accept();
        return;
    }
    FTracking = indexAt(Event->position().toPoint()).isValid();
    if (!FTracking) {
        Event->accept();
        return;
    }
    QListWidget::mousePressEvent(Event);
}

void TStateListBox::mouseMoveEvent(QMouseEvent* Event) {
    // While the left button is down the selection follows the pointer, but
    // only when the press was one this list followed.
    if ((Event->buttons() & Qt::LeftButton) && !FTracking) {
        Event->accept();
        return;
    }
    QListWidget::mouseMoveEvent(Event);
}

void TStateListBox::mouseReleaseEvent(QMouseEvent* Event) {
    if (Event->button() != Qt::LeftButton || !FTracking) {
        Event->accept();
        return;
    }
    FTracking = false;
    QListWidget::mouseReleaseEvent(Event);
    // A press, dragged or not, is one pick of the name it ended on.
    if (SelectedRow(*this) >= 0) emit Picked();
}

void TStateListBox::mouseDoubleClickEvent(QMouseEvent* Event) {
    // The second press of a double click: the first one already picked the
    // name, and the list box tells no second pick for it. A double click of
    // another button while the left one is down leaves that press alone.
    if (Event->button() == Qt::LeftButton) FTracking = false;
    Event->accept();
}

void TStateListBox::keyPressEvent(QKeyEvent* Event) {
    CursorAction Action;
    bool Moves = true;
    // One column: left and right step like up and down.
    switch (Event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left: Action = MoveUp; break;
    case Qt::Key_Down:
    case Qt::Key_Right: Action = MoveDown; break;
    case Qt::Key_Home: Action = MoveHome; break;
    case Qt::Key_End: Action = MoveEnd; break;
    case Qt::Key_PageUp: Action = MovePageUp; break;
    case Qt::Key_PageDown: Action = MovePageDown; break;
    default: Moves = false; break;
    }
    const bool Browsing = FKeyMode == TKeyMode::Browse;
    if (Moves && !(Event->modifiers() & Qt::AltModifier)) {
        // A moving key selects the name it lands on; picking, it picks it,
        // also when that is the name already there.
        const QModelIndex Target = moveCursor(Action, Qt::NoModifier);
        if (Target.isValid()) {
            selectionModel()->setCurrentIndex(Target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            scrollTo(Target);
            if (!Browsing) emit Picked();
        }
        Event->accept();
        return;
    }
    const bool Choosing = Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter;
    if (Event->key() == Qt::Key_Space || Event->key() == Qt::Key_Select || (Browsing && Choosing)) {
        // Browsing, Enter and the space bar pick the selected name, once for
        // a key held down; with none selected (a row the keys only stand on
        // is not chosen: a second Enter must not answer the next turn too)
        // the user is told so. Picking, the space bar does not select (no name
        // begins with a blank).
        if (Browsing && !Event->isAutoRepeat()) {
            if (SelectedRow(*this) >= 0)
                emit Picked();
            else
                emit NothingToPick();
        }
        Event->accept();
        return;
    }
    // A typed letter goes to the next name that begins with it.
    const int Before = SelectedRow(*this);
    const QModelIndex CurrentBefore = currentIndex();
    QListWidget::keyPressEvent(Event);
    const int After = SelectedRow(*this);
    if (!Browsing && After >= 0 && (After != Before || currentIndex() != CurrentBefore)) emit Picked();
}

QItemSelectionModel::SelectionFlags TStateListBox::selectionCommand(const QModelIndex& Index,
                                                                    const QEvent* Event) const {
    // A release selects nothing (the press did), and no modifier turns a
    // press into a toggle that would leave no name selected.
    if (!Index.isValid() || (Event && Event->type() == QEvent::MouseButtonRelease))
        return QItemSelectionModel::NoUpdate;
    return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
}

void TStateListBox::currentChanged(const QModelIndex& Current, const QModelIndex& Previous) {
    if (hasFocus())
        QListWidget::currentChanged(Current, Previous);
    else
        // What the list view adds is only that focus event.
        QAbstractItemView::currentChanged(Current, Previous);
}

void TStateListBox::focusInEvent(QFocusEvent* Event) {
    // Without a current row Qt makes the first one current, and tells so.
    const bool HadRow = currentIndex().isValid();
    QListWidget::focusInEvent(Event);
    // The list itself takes the focus first; its current row then, so that a
    // screen reader says where the keys go on from.
    if (HadRow && QAccessible::isActive() && currentIndex().isValid() && hasFocus()) {
        QAccessibleEvent Focus(this, QAccessible::Focus);
        Focus.setChild(currentIndex().row());
        QAccessible::updateAccessibility(&Focus);
    }
}
