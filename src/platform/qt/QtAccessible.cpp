#include "QtAccessible.h"

#include <QAccessible>
#include <QAccessibleApplication>
#include <QAccessibleWidget>
#include <QApplication>
#include <QPointer>
#include <QWindow>
#include <vector>

#include "QtPaintBox.h"

namespace {

// Hangs the items on their view: a child object, so the two go together.
class TViewItemsLink : public QObject {
public:
    // The program's view tells when the keyboard moved its current item; the
    // link passes that on for as long as the view has items.
    TViewItemsLink(QWidget* View, IViewItems* Items) : QObject(View), Items(Items) {
        if (auto* Box = qobject_cast<TQtPaintBoxWidget*>(View))
            connect(Box, &TQtPaintBoxWidget::CurrentItemMoved, this, [View] { ViewCurrentItemMoved(View); });
    }
    IViewItems* Items;
};

IViewItems* ItemsOf(const QWidget* View) {
    if (!View) return nullptr;
    const TViewItemsLink* Link = View->findChild<TViewItemsLink*>(QString(), Qt::FindDirectChildrenOnly);
    return Link ? Link->Items : nullptr;
}

// The keyboard is on the view: the view, or the frame it sits in, holds
// the focus.
bool HoldsFocus(const QWidget* View) {
    const QWidget* Focus = QApplication::focusWidget();
    return Focus && View && (Focus == View || Focus->isAncestorOf(View));
}

class TViewAccessible;

// One item of a view. It has no object of its own: it asks its view's items
// each time, so it always tells what the view shows now.
class TViewItemAccessible : public QAccessibleInterface {
public:
    TViewItemAccessible(QWidget* View, int Index) : FView(View), FIndex(Index) {
        if (const IViewItems* Items = ItemsOf(View)) FName = Items->ItemName(Index);
    }

    bool isValid() const override { return FView && Items(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return FView ? FView->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(FView.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text T) const override {
        const IViewItems* Items = this->Items();
        if (!Items) return {};
        if (T == QAccessible::Name) return Items->ItemName(FIndex);
        if (T == QAccessible::Description) return Items->ItemDescription(FIndex);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        const IViewItems* Items = this->Items();
        if (!Items) return {};
        const QRect R = Items->ItemRect(FIndex);
        return {FView->mapToGlobal(R.topLeft()), R.size()};
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QAccessible::State state() const override {
        QAccessible::State State;
        const IViewItems* Items = this->Items();
        if (!Items) {
            State.invalid = true;
            return State;
        }
        State.focusable = true;
        State.selectable = true;
        if (!FView->isVisible()) State.invisible = true;
        // Scrolled out of the view: there, but not seen.
        if (!Items->ItemRect(FIndex).intersects(Items->SeenArea())) State.offscreen = true;
        if (Items->CurrentItem() == FIndex && HoldsFocus(FView)) State.focused = true;
        if (Items->ItemLit(FIndex)) State.selected = true;
        return State;
    }

    int Index() const { return FIndex; }
    const QWidget* View() const { return FView; }
    // The name last told; true when it changed since.
    bool Renamed() {
        const IViewItems* Items = this->Items();
        const QString Now = Items ? Items->ItemName(FIndex) : QString();
        if (Now == FName) return false;
        FName = Now;
        return true;
    }

private:
    IViewItems* Items() const {
        IViewItems* Items = ItemsOf(FView);
        return Items && FIndex < Items->ItemCount() ? Items : nullptr;
    }

    QPointer<QWidget> FView;
    int FIndex;
    QString FName;
};

// The view: a list of its items, one of which the keyboard stands on.
class TViewAccessible : public QAccessibleWidget {
public:
    explicit TViewAccessible(QWidget* View) : QAccessibleWidget(View, QAccessible::List) {}
    ~TViewAccessible() override {
        for (QAccessible::Id Id : FChildren)
            if (Id) QAccessible::deleteAccessibleInterface(Id);
    }

    int childCount() const override {
        const IViewItems* Items = ItemsOf(widget());
        return Items ? Items->ItemCount() : 0;
    }

    QAccessibleInterface* child(int Index) const override {
        if (Index < 0 || Index >= childCount()) return nullptr;
        if (size_t(Index) >= FChildren.size()) FChildren.resize(size_t(Index) + 1, 0);
        QAccessible::Id& Id = FChildren[size_t(Index)];
        if (!Id) Id = QAccessible::registerAccessibleInterface(new TViewItemAccessible(widget(), Index));
        return QAccessible::accessibleInterface(Id);
    }

    int indexOfChild(const QAccessibleInterface* Child) const override {
        const auto* Item = dynamic_cast<const TViewItemAccessible*>(Child);
        return Item && Item->View() == widget() && Item->Index() < childCount() ? Item->Index() : -1;
    }

    QAccessibleInterface* focusChild() const override {
        const IViewItems* Items = ItemsOf(widget());
        if (!Items || !HoldsFocus(widget())) return nullptr;
        return child(Items->CurrentItem());
    }

    QAccessibleInterface* childAt(int X, int Y) const override {
        const IViewItems* Items = ItemsOf(widget());
        if (!Items) return nullptr;
        const QPoint P = widget()->mapFromGlobal(QPoint(X, Y));
        if (!Items->SeenArea().contains(P)) return nullptr;
        for (int I = 0; I < Items->ItemCount(); ++I)
            if (Items->ItemRect(I).contains(P)) return child(I);
        return nullptr;
    }

    // The items made so far, for the names that changed.
    std::vector<TViewItemAccessible*> MadeChildren() const {
        std::vector<TViewItemAccessible*> Made;
        for (QAccessible::Id Id : FChildren)
            if (Id) Made.push_back(static_cast<TViewItemAccessible*>(QAccessible::accessibleInterface(Id)));
        return Made;
    }

private:
    mutable std::vector<QAccessible::Id> FChildren;
};

class TAnnouncerAccessible : public QAccessibleWidget {
public:
    explicit TAnnouncerAccessible(TQtAnnouncer* Announcer) : QAccessibleWidget(Announcer, QAccessible::Notification) {}
    QString text(QAccessible::Text T) const override {
        return T == QAccessible::Name ? static_cast<const TQtAnnouncer*>(widget())->Text() : QString();
    }
};

// The application with only the windows that are shown: a dialog made once
// and hidden between showings is no part of what the user can reach.
class TApplicationAccessible : public QAccessibleApplication {
public:
    int childCount() const override { return int(ShownWindows().size()); }
    QAccessibleInterface* child(int Index) const override {
        const QObjectList Shown = ShownWindows();
        return Index >= 0 && Index < Shown.size() ? QAccessible::queryAccessibleInterface(Shown.at(Index)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* Child) const override {
        return Child ? int(ShownWindows().indexOf(Child->object())) : -1;
    }

private:
    static QObjectList ShownWindows() {
        QObjectList Shown;
        for (QWindow* Window : QGuiApplication::topLevelWindows()) {
            if (!Window->isVisible() || Window->type() == Qt::Popup || Window->type() == Qt::Desktop) continue;
            if (QAccessibleInterface* Root = Window->accessibleRoot())
                if (QObject* Object = Root->object()) Shown.append(Object);
        }
        return Shown;
    }
};

QAccessibleInterface* ProgramAccessibleFactory(const QString& ClassName, QObject* Object) {
    if (!Object) return nullptr;
    if (Object == QCoreApplication::instance()) return new TApplicationAccessible;
    if (ClassName == QLatin1String(TQtPaintBoxWidget::staticMetaObject.className()))
        return new TViewAccessible(static_cast<QWidget*>(Object));
    if (ClassName == QLatin1String(TQtAnnouncer::staticMetaObject.className()))
        return new TAnnouncerAccessible(static_cast<TQtAnnouncer*>(Object));
    // A window made straight from a plain widget (the main window) would be
    // told as a filler inside the application: it is a window.
    const QMetaObject* Meta = Object->metaObject();
    if (Object->isWidgetType() && static_cast<QWidget*>(Object)->isWindow() && ClassName == Meta->className() &&
        Meta->superClass() == &QWidget::staticMetaObject)
        return new QAccessibleWidget(static_cast<QWidget*>(Object), QAccessible::Window);
    return nullptr;
}

}  // namespace

void InstallAccessibility() {
    static bool Installed = false;
    if (Installed) return;
    Installed = true;
    QAccessible::installFactory(ProgramAccessibleFactory);
}

void SetViewItems(QWidget* View, IViewItems* Items) {
    if (!View) return;
    delete View->findChild<TViewItemsLink*>(QString(), Qt::FindDirectChildrenOnly);
    if (Items) new TViewItemsLink(View, Items);
}

void ViewCurrentItemMoved(QWidget* View) {
    if (!QAccessible::isActive() || !HoldsFocus(View)) return;
    const IViewItems* Items = ItemsOf(View);
    if (!Items || Items->CurrentItem() < 0) return;
    QAccessibleInterface* ViewInterface = QAccessible::queryAccessibleInterface(View);
    QAccessibleInterface* Item = ViewInterface ? ViewInterface->child(Items->CurrentItem()) : nullptr;
    if (!Item) return;
    // One item may stand for another state than before (a quiz shows only
    // the lit one): what a reader keeps of its description is renewed first.
    QAccessibleEvent Described(Item, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&Described);
    // Qt 6.4 has no announcement; the focus moving to the item is what a
    // screen reader speaks.
    QAccessibleEvent Event(Item, QAccessible::Focus);
    QAccessible::updateAccessibility(&Event);
}

void ViewItemsRenamed(QWidget* View) {
    if (!QAccessible::isActive() || !View) return;
    const auto* ViewInterface = dynamic_cast<TViewAccessible*>(QAccessible::queryAccessibleInterface(View));
    if (!ViewInterface) return;
    for (TViewItemAccessible* Item : ViewInterface->MadeChildren()) {
        if (!Item->Renamed()) continue;
        QAccessibleEvent Event(Item, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&Event);
    }
}

TQtAnnouncer::TQtAnnouncer(QWidget* Parent) : QWidget(Parent) {
    // Nothing to see, point at or tab to: it only speaks.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
    hide();
}

void TQtAnnouncer::Announce(const QString& Text) {
    FText = Text;
    // A notification is spoken when it is shown; shown again, it is spoken
    // again, also with the same text.
    if (!isHidden()) hide();
    show();
}
