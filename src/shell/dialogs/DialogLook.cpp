#include "DialogLook.h"

#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVariant>
#include <QWidget>

#include <utility>

QStringList LayoutFamilies(const QStringList& Families) {
    static const std::pair<const char*, const char*> StandIns[] = {
        {"Arial", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
    };
    QStringList Result;
    for (const QString& Family : Families) {
        if (!Result.contains(Family)) Result << Family;
        for (const auto& [Designed, StandIn] : StandIns)
            if (Family.compare(QLatin1String(Designed), Qt::CaseInsensitive) == 0 && !Result.contains(StandIn))
                Result << StandIn;
    }
    return Result;
}

QFont LayoutFont(const QString& Family, int Pixels) {
    QFont Font;
    Font.setFamilies(LayoutFamilies({Family}));
    Font.setPixelSize(Pixels);
    return Font;
}

void ApplyPixelSizes(QWidget* Root) {
    auto Apply = [Root](QWidget* W) {
        const QVariant Size = W->property("pixelSize");
        // Only fonts set on the widget itself; the others inherit theirs.
        const bool OwnFont = W == Root || W->testAttribute(Qt::WA_SetFont);
        if (!Size.isValid() && !OwnFont) return;
        QFont Font = W->font();
        if (OwnFont) Font.setFamilies(LayoutFamilies(Font.families()));
        if (Size.isValid()) Font.setPixelSize(Size.toInt());
        W->setFont(Font);
    };
    // The root first, so that the children without a size of their own
    // inherit its font.
    Apply(Root);
    for (QWidget* Child : Root->findChildren<QWidget*>()) Apply(Child);
}

void GrowWrappedLabels(QWidget* Root) {
    for (QLabel* Label : Root->findChildren<QLabel*>()) {
        if (!Label->wordWrap()) continue;
        // heightForWidth gives the height the text needs at the label's present width, and only
        // the height changes: a label 40 pixels tall that needs 52 becomes 52 tall and keeps its
        // width.
        const int Needed = Label->heightForWidth(Label->width());
        if (Needed > Label->height()) Label->resize(Label->width(), Needed);
    }
}

void MakeFixedDialog(QWidget* Dialog, bool MinimiseBox) {
    SetFixedDialogFlags(Dialog, MinimiseBox);
    // The size is fixed as it stands, so call this after the layout has given the dialog its size.
    Dialog->setFixedSize(Dialog->size());
}

void SetFixedDialogFlags(QWidget* Dialog, bool MinimiseBox) {
    Qt::WindowFlags Flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                            Qt::MSWindowsFixedSizeDialogHint;
    if (MinimiseBox) Flags |= Qt::WindowMinimizeButtonHint;
    Dialog->setWindowFlags(Flags);
}

void CentreOnScreen(QWidget* Window) {
    QScreen* Screen = Window->screen();
    if (!Screen) Screen = QGuiApplication::primaryScreen();
    // With no screen at all, the window stays where it is.
    if (!Screen) return;
    QRect Frame = Window->frameGeometry();
    // The whole frame, title bar included, is centred in the screen's available area.
    Frame.moveCenter(Screen->availableGeometry().center());
    Window->move(Frame.topLeft());
}
