// The window system the tutor runs on, and what it learns from the keys its
// windows receive where no X server answers its questions.
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <cstdlib>
#include <functional>

#include "QtPlatform.h"

std::string SessionPlatform(const std::string& Requested, const std::string& XDisplay,
                            const std::vector<std::string>& Arguments) {
    // The user's own choice stands, by the environment (Qt ignores an empty
    // value) or by Qt's -platform option.
    if (!Requested.empty()) return {};
    for (size_t I = 1; I < Arguments.size(); ++I)
        if (Arguments[I] == "-platform" || Arguments[I] == "--platform") return {};
    // Caps Lock and bringing the window forward on a second start ask the X
    // server, so an X display wins also inside a Wayland session (XWayland).
    // Should it not answer, Qt goes on to the next name in the list.
    if (!XDisplay.empty()) return "xcb;wayland";
    return "wayland";
}

TQtArguments::TQtArguments(int Argc, char* Argv[]) {
    for (int I = 0; I < Argc; ++I) FStrings.emplace_back(Argv[I] ? Argv[I] : "");
    auto Variable = [](const char* Name) {
        const char* Value = std::getenv(Name);
        return std::string(Value ? Value : "");
    };
    const std::string Platform = SessionPlatform(Variable("QT_QPA_PLATFORM"), Variable("DISPLAY"), FStrings);
    if (!Platform.empty()) {
        // Right after the program's name, where Qt looks for its options.
        const auto At = FStrings.empty() ? FStrings.end() : FStrings.begin() + 1;
        FStrings.insert(At, {"-platform", Platform});
    }
    for (std::string& S : FStrings) FPointers.push_back(S.data());
    FPointers.push_back(nullptr);
    Count = int(FStrings.size());
}

namespace {
// The lock modifier's bit in the modifier state a key event carries: X's
// LockMask, and on Wayland the same place, since xkbcommon numbers the eight
// real modifiers as X does.
constexpr quint32 LockBit = 1u << 1;

// Keeps the Caps Lock toggle as the key events the program's windows receive
// carry it. A compositor sends the new modifier state after the key that
// changed it, so a Caps Lock press still carries the state before it (and
// turns it over), and its release may carry either: it is skipped. Every
// other key carries the state as it is.
class TKeyLockWatch : public QObject {
public:
    explicit TKeyLockWatch(std::function<void()> Changed) : FChanged(std::move(Changed)) {}
    bool On() const { return FOn; }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::KeyPress || Event->type() == QEvent::KeyRelease) {
            const auto* Key = static_cast<QKeyEvent*>(Event);
            const bool Locked = (Key->nativeModifiers() & LockBit) != 0;
            const bool Was = FOn;
            if (Key->key() != Qt::Key_CapsLock)
                FOn = Locked;
            else if (Event->type() == QEvent::KeyPress && !Key->isAutoRepeat())
                FOn = !Locked;
            if (FOn != Was && FChanged) FChanged();
        }
        return QObject::eventFilter(Watched, Event);
    }

private:
    std::function<void()> FChanged;
    bool FOn = false;
};
}  // namespace

TQtKeyboard::TQtKeyboard() {
    // The X server is asked directly (QtX11.cpp); everywhere else the keys
    // are all there is to go by.
    if (!qGuiApp || QGuiApplication::platformName() == QLatin1String("xcb")) return;
    FKeyWatch = std::make_unique<TKeyLockWatch>([this] { CapsLockChanged(); });
    qGuiApp->installEventFilter(FKeyWatch.get());
}

TQtKeyboard::~TQtKeyboard() { StopServerReports(); }

void TQtKeyboard::CapsLockChanged() {
    if (OnCapsLockChange) OnCapsLockChange();
}

bool TQtKeyboard::CapsLockFromKeys() const {
    return FKeyWatch && static_cast<const TKeyLockWatch*>(FKeyWatch.get())->On();
}
