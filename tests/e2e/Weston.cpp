/*
 * Starts weston as a child process on a socket named after the test process and a counter,
 * headless or as a window of a given X display. The constructor returns only once the socket file
 * exists in the runtime folder, and it throws if weston exits first. The free functions start a
 * program with its standard error in a file and read such files back.
 */
#include "Weston.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

TWeston::TWeston(const fs::path& RuntimeFolder, TXSession* X, int Width, int Height) : FRuntime(RuntimeFolder) {
    static std::atomic<int> Made{0};
    // The pid keeps names apart across test processes; the counter keeps them apart within one,
    // e.g. pelora-test-1234-0, then pelora-test-1234-1.
    FSocket = "pelora-test-" + std::to_string(getpid()) + "-" + std::to_string(Made++);
    FLogFile = FRuntime / (FSocket + ".log");
    // Weston's own desktop: a panel along the top, windows decorated by
    // their clients. No idle time, so that nothing blanks or locks the
    // output during a long test.
    std::vector<std::string> Args{"weston", "--socket=" + FSocket, "--idle-time=0", "--no-config",
                                  "--log=" + FLogFile.string()};
    std::map<std::string, std::string> Env{{"XDG_RUNTIME_DIR", FRuntime.string()}, {"WAYLAND_DISPLAY", ""}};
    if (X) {
        Args.insert(Args.end(), {"--backend=x11-backend.so", "--use-pixman", "--width=" + std::to_string(Width),
                                 "--height=" + std::to_string(Height)});
        Env["DISPLAY"] = X->Display();
    } else {
        Args.push_back("--backend=headless-backend.so");
        Env["DISPLAY"] = "";
    }
    FServer = TChild(Args, Env);
    // The socket file shows weston is listening; an early exit ends the wait too and is caught by
    // the second Running check.
    if (!WaitUntil([&] { return fs::exists(FRuntime / FSocket) || !FServer.Running(); }) || !FServer.Running())
        throw std::runtime_error("weston did not start:\n" + Log());
}

std::map<std::string, std::string> TWeston::Environment() const {
    return {{"WAYLAND_DISPLAY", FSocket}, {"XDG_RUNTIME_DIR", FRuntime.string()}, {"DISPLAY", ""}};
}

std::string TWeston::Log() const { return ReadWhole(FLogFile); }

// sh -c takes Exe as $0 and the log path as $1, so neither is re-parsed by the shell and neither
// needs quoting.
TChild StartWithErrorLog(const std::string& Exe, const std::map<std::string, std::string>& Env,
                         const fs::path& ErrorLog) {
    // The shell only redirects, then becomes the program.
    return TChild({"sh", "-c", "exec \"$0\" 2>\"$1\"", Exe, ErrorLog.string()}, Env);
}

std::string ReadWhole(const fs::path& File) {
    std::ifstream In(File, std::ios::binary);
    std::stringstream Text;
    Text << In.rdbuf();
    return Text.str();
}
