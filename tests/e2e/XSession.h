#pragma once
// A harness for driving the real program in a private X server: the server
// (Xvfb on a display it picks itself), child processes with their own
// environment, the usual X tools (xdotool, xwininfo, import) and a small X
// client of our own for what the tools cannot do (a window to hold the focus,
// the window manager's polite close request).
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace std::chrono_literals;

// Polls Condition until it holds or Limit has passed. A wait, not a measure:
// the limit only keeps a broken program from hanging the suite.
bool WaitUntil(const std::function<bool()>& Condition, std::chrono::milliseconds Limit = 30s);

// A child process. The environment is ours with Overrides applied. The child
// gets our standard input and error, StdoutFd (when given) as its standard
// output, PassFd (when given) as its descriptor 3, and no other descriptor of
// ours: a pipe end kept open by a long-lived child (the X server, the tutor)
// would keep the reader of that pipe waiting for an end that never comes.
class TChild {
public:
    // The descriptor number a passed descriptor has in the child.
    static constexpr int PassedFd = 3;

    TChild() = default;
    TChild(const std::vector<std::string>& Args, const std::map<std::string, std::string>& Overrides,
           int StdoutFd = -1, int PassFd = -1);
    TChild(TChild&& Other) noexcept;
    TChild& operator=(TChild&& Other) noexcept;
    ~TChild();

    bool Running();
    // The exit code once the child has ended within Limit; -1 when a signal
    // ended it.
    std::optional<int> Wait(std::chrono::milliseconds Limit = 30s);
    void Kill();
    pid_t Pid() const { return FPid; }

private:
    pid_t FPid = -1;
    std::optional<int> FStatus;
};

// Runs a tool to its end and returns what it wrote to standard output.
std::string Capture(const std::vector<std::string>& Args, const std::map<std::string, std::string>& Overrides);

struct TGeometry {
    int X = 0, Y = 0, Width = 0, Height = 0;
};

// A piece of the screen as 0xRRGGBB values, row by row.
struct TImage {
    int Width = 0, Height = 0;
    std::vector<uint32_t> Pixels;

    uint32_t At(int X, int Y) const { return Pixels[size_t(Y) * size_t(Width) + size_t(X)]; }
    bool operator==(const TImage&) const = default;
};

class TXSession {
public:
    // Depth is the screen's bits per pixel (8 is a palette screen).
    explicit TXSession(int Width = 1024, int Height = 768, int Depth = 24);
    ~TXSession();
    TXSession(const TXSession&) = delete;
    TXSession& operator=(const TXSession&) = delete;

    const std::string& Display() const { return FDisplay; }
    // Environment entries that point a child at this server.
    std::map<std::string, std::string> Environment() const { return {{"DISPLAY", FDisplay}}; }

    // Mapped windows whose name matches the regular expression Pattern.
    std::vector<unsigned long> FindWindows(const std::string& Pattern);
    // The first such window that appears within Limit, or 0.
    unsigned long WaitForWindow(const std::string& Pattern, std::chrono::milliseconds Limit = 30s);
    // The window's inside (client area) on the screen.
    TGeometry Geometry(unsigned long Window);
    unsigned long FocusedWindow();
    // The top-level window that holds the focus window.
    unsigned long FocusedTopLevel();
    void Focus(unsigned long Window);
    void Key(const std::string& Keys);
    void MoveMouse(int X, int Y);
    void Click(int Button = 1);
    // Saves a picture of the whole screen (or of one window) as PNG.
    void Screenshot(const std::string& Path, unsigned long Window = 0);
    // The colour of one pixel of a saved picture as "r,g,b".
    std::string PixelOf(const std::string& Picture, int X, int Y);
    // What the screen shows in Area (root co-ordinates): the pixels a
    // person sees, windows on top included.
    TImage Grab(const TGeometry& Area);
    // Runs one xdotool command line; several commands may be chained in it.
    void Xdotool(const std::vector<std::string>& Args);
    // The mean brightness (0 to 1) of a rectangle of a saved picture.
    double MeanOf(const std::string& Picture, const TGeometry& Area);

    // A plain window of our own, mapped and given the focus: someone else
    // to take the focus from.
    unsigned long MakeFocusHolder();
    // Asks Window to close the way a window manager does (WM_DELETE_WINDOW).
    void RequestClose(unsigned long Window);

private:
    std::string Tool(const std::vector<std::string>& Args);

    TChild FServer;
    std::string FDisplay;
    void* FConnection = nullptr;  // our own client's Display*
};
