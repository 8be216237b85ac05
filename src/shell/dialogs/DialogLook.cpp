#include "DialogLook.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVariant>
#include <QWidget>

void ApplyPixelSizes(QWidget* Root) {
    auto Apply = [](QWidget* W) {
        const QVariant Size = W->property("pixelSize");
        if (!Size.isValid()) return;
        QFont Font = W->font();
        Font.setPixelSize(Size.toInt());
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
        const int Needed = Label->heightForWidth(Label->width());
        if (Needed > Label->height()) Label->resize(Label->width(), Needed);
    }
}

void MakeFixedDialog(QWidget* Dialog, bool MinimiseBox) {
    Qt::WindowFlags Flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                            Qt::MSWindowsFixedSizeDialogHint;
    if (MinimiseBox) Flags |= Qt::WindowMinimizeButtonHint;
    Dialog->setWindowFlags(Flags);
    Dialog->setFixedSize(Dialog->size());
}

void CentreOnScreen(QWidget* Window) {
    QScreen* Screen = Window->screen();
    if (!Screen) Screen = QGuiApplication::primaryScreen();
    if (!Screen) return;
    QRect Frame = Window->frameGeometry();
    Frame.moveCenter(Screen->availableGeometry().center());
    Window->move(Frame.topLeft());
}
