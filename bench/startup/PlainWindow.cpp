// The second yardstick for the tutor's start-up: the same window written the
// ordinary Qt way, without the engine, the image library or the script. Its
// controls stand where the tutor's do, in the same fonts; the 48 names fill
// a QListWidget; the map's first view is a PNG in a QLabel, made from the
// shipped library when the benchmark is built; the icon comes from PNGs.
#include <QApplication>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>
#include <QWidget>

// The Help button's glyph, as the tutor shows it.
#include "help.xpm"

namespace {

// Returns a font that asks for Family and falls back to Fallback when it is missing; the size is
// set in pixels, so the text keeps the same height whatever the screen's dots per inch.
QFont Font(const char* Family, const char* Fallback, int Pixels) {
    QFont F;
    F.setFamilies({QString::fromLatin1(Family), QString::fromLatin1(Fallback)});
    F.setPixelSize(Pixels);
    return F;
}

QFont Sans(int Pixels) { return Font("Arial", "Liberation Sans", Pixels); }

// The names go into the list exactly as written, trailing spaces included.
const char* const StateNames[] = {
    "Alabama ",        "Arizona",       "Arkansas ",       "California",     "Colorado",       "Connecticut",
    "Delaware ",       "Florida ",      "Georgia ",        "Idaho",          "Illinois ",      "Indiana",
    "Iowa ",           "Kansas",        "Kentucky",        "Louisiana ",     "Maine",          "Maryland",
    "Massachusetts ",  "Michigan",      "Minnesota ",      "Mississippi",    "Missouri",       "Montana",
    "Nebraska",        "Nevada",        "New Hampshire",   "New Jersey",     "New Mexico",     "New York",
    "North Carolina ", "North Dakota ", "Ohio",            "Oklahoma ",      "Oregon",         "Pennsylvania ",
    "Rhode Island",    "South Carolina ", "South Dakota",  "Tennessee",      "Texas",          "Utah",
    "Vermont",         "Virginia",      "Washington",      "West Virginia",  "Wisconsin",      "Wyoming ",
};

// Creates a control owned by Parent, which deletes it with itself, at fixed geometry in Parent's
// co-ordinates; no layout moves it afterwards.
template <class T>
T* Place(QWidget* Parent, int X, int Y, int W, int H) {
    auto* Control = new T(Parent);
    Control->setGeometry(X, Y, W, H);
    return Control;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication App(argc, argv);
    QIcon Icon;
    // Qt picks whichever of the five sizes best fits each place the icon is shown.
    for (int Size : {16, 24, 32, 48, 64}) Icon.addFile(QStringLiteral(":/icons/icon_%1.png").arg(Size));
    QApplication::setWindowIcon(Icon);

    QWidget Window;
    Window.setWindowTitle("Hobbeck Tollivar");
    Window.setFixedSize(592, 408);
    QPalette Face = Window.palette();
    // The window's background takes the button colour, so the whole face matches the controls.
    Face.setColor(QPalette::Window, Face.color(QPalette::Button));
    Face.setColor(QPalette::WindowText, Qt::black);
    Window.setPalette(Face);
    Window.setFont(Sans(12));

    // The black frame sits 12 pixels right of and below the map's frame at (12, 12); it is created
    // first, so the later sibling is drawn above it and only the offset shows as a shadow.
    auto* Shadow = Place<QFrame>(&Window, 24, 24, 402, 302);
    Shadow->setAutoFillBackground(true);
    QPalette Black = Shadow->palette();
    Black.setColor(QPalette::Window, Qt::black);
    Shadow->setPalette(Black);

    auto* Version = Place<QLabel>(&Window, 27, 313, 83, 14);
    Version->setText("V1.0.0 (2000-10-06)");
    Version->setFont(Sans(11));
    // The version label keeps its place but is not shown.
    Version->hide();

    auto* Instructions = Place<QLabel>(&Window, 12, 372, 414, 30);
    Instructions->setWordWrap(true);
    Instructions->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Instructions->setText(
        "Explore the map with your mouse, or click state names in the list.\n"
        "Click \"Find states\" or \"Identify states\" to start a quiz.");

    auto* Score = Place<QLabel>(&Window, 12, 352, 381, 15);
    Score->setAlignment(Qt::AlignCenter);
    // Without auto-fill a QLabel leaves its background unpainted and the yellow would not show.
    Score->setAutoFillBackground(true);
    QPalette Yellow = Score->palette();
    Yellow.setColor(QPalette::Window, Qt::yellow);
    Score->setPalette(Yellow);

    auto* Help = Place<QToolButton>(&Window, 400, 343, 25, 25);
    Help->setIcon(QIcon(QPixmap(help_xpm)));
    Help->setAutoRaise(true);

    auto* Frame = Place<QFrame>(&Window, 12, 12, 402, 302);
    Frame->setFont(Font("Times New Roman", "Liberation Serif", 11));
    // 402 x 302 holds the 400 x 300 view plus the one-pixel black frame that the PNG already
    // carries.
    auto* Map = Place<QLabel>(Frame, 0, 0, 402, 302);
    Map->setPixmap(QPixmap(":/view/first_view.png"));

    auto* List = Place<QListWidget>(&Window, 438, 0, 154, 408);
    List->setFont(Sans(11));
    // With uniform sizes the list measures one item instead of all 48.
    List->setUniformItemSizes(true);
    for (const char* Name : StateNames) List->addItem(QString::fromLatin1(Name));

    auto* Explore = Place<QRadioButton>(&Window, 40, 332, 113, 17);
    Explore->setText("Explore the USA");
    Explore->setChecked(true);
    // All three radio buttons share one parent, so Qt's auto-exclusivity makes them a single
    // group, with Explore checked.
    Place<QRadioButton>(&Window, 156, 332, 113, 17)->setText("Find states");
    Place<QRadioButton>(&Window, 272, 332, 113, 17)->setText("Identify states");

    // With no primary screen the window stays wherever the window manager puts it.
    if (const QScreen* Screen = QGuiApplication::primaryScreen()) {
        const QRect Area = Screen->availableGeometry();
        Window.move(Area.x() + (Area.width() - Window.width()) / 2, Area.y() + (Area.height() - Window.height()) / 2);
    }
    Window.show();
    return App.exec();
}
