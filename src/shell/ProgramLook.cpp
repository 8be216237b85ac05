#include "ProgramLook.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QPixmap>
#include <QPointer>

#include "QtPlatform.h"

// The pictures live in this library's resources, which the linker keeps only
// when something asks for them.
void InitShellResources() {
#ifdef PELORA_WITH_PICTURES
    Q_INIT_RESOURCE(pictures);
    Q_INIT_RESOURCE(pixels);
#endif
}

// The Help button's glyphs, compiled in: read straight from the arrays,
// without an image reader (which would look through the image plugins).
#include "resources/help.xpm"
#include "resources/help_grey.xpm"

namespace {
// The program's icon, decoded once for the whole run and freed with the
// application: the application and the main window both wear it.
class TIconKeeper : public QObject {
public:
    using QObject::QObject;
    QIcon Icon;
};
}  // namespace

QIcon ProgramIcon() {
    InitShellResources();
    static QPointer<TIconKeeper> Keeper;
    if (Keeper) return Keeper->Icon;
    QIcon Icon;
    // Ready pixels, kept in the format the window system is handed an icon
    // in, so that neither the pixmaps nor the window's icon property need a
    // converted copy. Only the sizes a window's icon is shown in: title bar,
    // task bar and switcher, twice as large on a doubled screen. The window
    // system is handed every size a window carries when the window is made
    // (a copy of each, in one growing list), and 128 and 256 would be four
    // fifths of it; the launchers and software centres that show the large
    // icon find them installed beside the desktop entry.
    for (int Size : WindowIconSizes) {
        QImage Picture = ReadPicture(QStringLiteral(":/icons/pelora_%1.argb").arg(Size));
        if (!Picture.isNull()) Icon.addPixmap(QPixmap::fromImage(std::move(Picture), Qt::NoFormatConversion));
    }
    if (QCoreApplication* App = QCoreApplication::instance()) {
        Keeper = new TIconKeeper(App);
        Keeper->Icon = Icon;
    }
    return Icon;
}

QIcon HelpGlyph() {
    QIcon Glyph;
    Glyph.addPixmap(QPixmap(help_xpm), QIcon::Normal);
    Glyph.addPixmap(QPixmap(help_grey_xpm), QIcon::Disabled);
    return Glyph;
}

void PrepareMainWindowFonts() {
    // The list of the installed faces, which Qt reads from fontconfig once
    // for the whole process, the first time any thread asks for a font. Only
    // the list: a font measured here would have a font engine, with a face
    // and glyph caches of its own, made on this thread for nothing, since
    // the engines belong to the thread that made them and the main thread
    // makes its own.
    (void)QFontDatabase::families();
}
