#pragma once
// What assistive technology learns of the program beyond Qt's own widgets:
// the map view's states as items of their own, a line that is announced
// whenever it changes, and only the windows that are shown.
#include <QRect>
#include <QString>
#include <QWidget>

// The items a view paints that a screen reader should know one by one. The
// view's owner answers; the view asks whenever a reader does.
class IViewItems {
public:
    virtual ~IViewItems() = default;
    virtual int ItemCount() const = 0;
    // What the item may be called now: no more than the screen tells.
    virtual QString ItemName(int Item) const = 0;
    // What a reader says after the name: no more than the screen shows.
    virtual QString ItemDescription(int Item) const {
        (void)Item;
        return {};
    }
    // The item's place in the view widget's co-ordinates; it may lie outside
    // the part that is seen.
    virtual QRect ItemRect(int Item) const = 0;
    // The part of the view widget where items are seen.
    virtual QRect SeenArea() const = 0;
    // The item the keyboard stands on, or -1.
    virtual int CurrentItem() const = 0;
    // The item drawn highlighted.
    virtual bool ItemLit(int Item) const = 0;
};

// Makes the program's own accessible objects and keeps hidden windows out of
// the application's tree. Once, before the application object is made, so
// that nothing asks for the tree before.
void InstallAccessibility();

// Gives View (the widget that paints the items) its items; nil takes them
// away. Items must outlive the view or be taken away first.
void SetViewItems(QWidget* View, IViewItems* Items);
// Tells a screen reader that the keyboard moved to the view's current item
// (a focus event for that item, while the view has the focus).
void ViewCurrentItemMoved(QWidget* View);
// Tells a screen reader that the items' names may have changed.
void ViewItemsRenamed(QWidget* View);

// A line for screen readers only: it paints nothing and takes no room, and
// each Announce shows it anew with its text, which a screen reader speaks as
// a notification.
class TQtAnnouncer : public QWidget {
    Q_OBJECT
public:
    explicit TQtAnnouncer(QWidget* Parent);
    void Announce(const QString& Text);
    const QString& Text() const { return FText; }

private:
    QString FText;
};
