#include "QtWarmUp.h"

#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstring>

void MoveVariableLast(const char* Name) {
    char** Entries = environ;
    if (!Entries) return;
    const size_t Length = std::strlen(Name);
    char** End = Entries;
    while (*End) ++End;
    char** Found = std::find_if(Entries, End, [&](const char* Entry) {
        return std::strncmp(Entry, Name, Length) == 0 && Entry[Length] == '=';
    });
    if (Found != End) std::rotate(Found, Found + 1, End);
}

TWarmUp::TWarmUp() {
    // The locale the application object will set, set now: its own call
    // then finds everything as it wants it and changes nothing.
    std::setlocale(LC_ALL, "");
    for (const char* Taken : {"DESKTOP_STARTUP_ID", "XDG_ACTIVATION_TOKEN"}) MoveVariableLast(Taken);
    try {
        FThread = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        // No thread to spare: Qt does it all itself when needed.
    }
}

TWarmUp::~TWarmUp() { Finish(); }

void TWarmUp::Run() {
    FcInit();
    std::function<void()> Work;
    {
        std::unique_lock Lock(FLock);
        FChanged.wait(Lock, [this] { return FClosed || FWork; });
        Work = std::move(FWork);
    }
    if (Work) Work();
}

void TWarmUp::Then(std::function<void()> Work) {
    std::lock_guard Lock(FLock);
    if (!FThread.joinable() || FClosed || FWork) return;
    FWork = std::move(Work);
    FChanged.notify_all();
}

void TWarmUp::Finish() {
    {
        std::lock_guard Lock(FLock);
        FClosed = true;
        FChanged.notify_all();
    }
    if (FThread.joinable()) FThread.join();
}
