#pragma once
// A private Wayland compositor for the tests: weston on a socket of its own,
// either headless (no screen, no input devices) or as a window of a private
// X server, whose keys and pointer then reach weston's clients and whose
// screen shows what they draw.
#include <filesystem>
#include <map>
#include <string>

#include "XSession.h"

class TWeston {
public:
    // The socket goes into RuntimeFolder, which clients must have as their
    // XDG_RUNTIME_DIR. With X, weston runs as a Width x Height window at the
    // top left of that server's screen, its panel along the top; it places
    // new windows where it likes and gives them the keyboard.
    explicit TWeston(const std::filesystem::path& RuntimeFolder, TXSession* X = nullptr, int Width = 800,
                     int Height = 600);
    TWeston(const TWeston&) = delete;
    TWeston& operator=(const TWeston&) = delete;

    const std::string& Socket() const { return FSocket; }
    // Entries that point a client at this compositor and at no X server.
    std::map<std::string, std::string> Environment() const;
    // What weston wrote about itself, for failure messages.
    std::string Log() const;

private:
    std::filesystem::path FRuntime;
    std::filesystem::path FLogFile;
    std::string FSocket;
    TChild FServer;
};

// Starts Exe with Env, its standard error going to the file ErrorLog (where
// WAYLAND_DEBUG=1 writes the protocol). The child is the program itself.
TChild StartWithErrorLog(const std::string& Exe, const std::map<std::string, std::string>& Env,
                         const std::filesystem::path& ErrorLog);

// The whole text of a file; empty when it is not there.
std::string ReadWhole(const std::filesystem::path& File);
