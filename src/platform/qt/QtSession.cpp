// The window system the tutor runs on.
#include "QtSession.h"

#include <cstdlib>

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
