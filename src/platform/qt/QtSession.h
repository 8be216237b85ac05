#pragma once
// The window system the tutor runs on, chosen before the application is made.
#include <string>
#include <vector>

// The Qt platform the tutor asks for in this session: with an X display the
// X server's (Wayland should it not answer), otherwise Wayland; empty when
// the user chose one (QT_QPA_PLATFORM or Qt's -platform option).
std::string SessionPlatform(const std::string& Requested, const std::string& XDisplay,
                            const std::vector<std::string>& Arguments);

// The program's arguments as QApplication takes them, with the session's
// platform added from the environment. Must outlive the application.
class TQtArguments {
public:
    TQtArguments(int Argc, char* Argv[]);
    TQtArguments(const TQtArguments&) = delete;
    TQtArguments& operator=(const TQtArguments&) = delete;
    char** Values() { return FPointers.data(); }
    const std::vector<std::string>& Strings() const { return FStrings; }
    int Count = 0;

private:
    std::vector<std::string> FStrings;
    std::vector<char*> FPointers;
};
