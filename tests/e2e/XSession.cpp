/*
 * Process and X helpers for the end-to-end tests. TChild spawns a program with the parent's
 * environment plus overrides, owns its pid, reaps it and ends it on destruction. Capture runs a
 * child and collects its standard output. TXSession starts Xvfb, which reports its display number
 * through a passed pipe, and keeps one Xlib connection to it. Pointer, keys, window search and
 * picture reading go through xdotool, xwininfo and ImageMagick, run with the session's
 * environment, while grabbing pixels, focus and close requests go straight through Xlib. WaitUntil
 * is the polling loop all the waits share.
 */
#include "XSession.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

// The condition is checked once even with a zero Limit and then every 50 ms, so a wait can run
// past Limit by one sleep plus one check.
bool WaitUntil(const std::function<bool()>& Condition, std::chrono::milliseconds Limit) {
    const auto End = std::chrono::steady_clock::now() + Limit;
    while (true) {
        if (Condition()) return true;
        if (std::chrono::steady_clock::now() >= End) return false;
        std::this_thread::sleep_for(50ms);
    }
}

namespace {
// Overrides replace inherited entries but never remove them: an empty value still yields "KEY=".
// Inherited entries without '=' are dropped.
std::vector<std::string> MergedEnvironment(const std::map<std::string, std::string>& Overrides) {
    std::map<std::string, std::string> All;
    for (char** E = environ; *E; ++E) {
        const std::string Entry = *E;
        const size_t Equals = Entry.find('=');
        if (Equals != std::string::npos) All[Entry.substr(0, Equals)] = Entry.substr(Equals + 1);
    }
    for (const auto& [Key, Value] : Overrides) All[Key] = Value;
    std::vector<std::string> Result;
    for (const auto& [Key, Value] : All) Result.push_back(Key + "=" + Value);
    return Result;
}

// The pointers point into Strings, so Strings must outlive them and stay unchanged; the trailing
// null ends the list for exec.
std::vector<char*> Pointers(std::vector<std::string>& Strings) {
    std::vector<char*> Result;
    for (std::string& S : Strings) Result.push_back(S.data());
    Result.push_back(nullptr);
    return Result;
}
}  // namespace

TChild::TChild(const std::vector<std::string>& Args, const std::map<std::string, std::string>& Overrides,
               int StdoutFd, int PassFd) {
    // A copy is needed because Pointers takes non-const strings.
    std::vector<std::string> ArgCopy = Args;
    std::vector<std::string> Env = MergedEnvironment(Overrides);
    std::vector<char*> Argv = Pointers(ArgCopy);
    std::vector<char*> Envp = Pointers(Env);
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    // dup2 leaves the copy without close-on-exec, also where the numbers
    // already agree; everything from the first descriptor not handed over
    // is closed, whatever flags it was opened with.
    if (StdoutFd >= 0) posix_spawn_file_actions_adddup2(&Actions, StdoutFd, STDOUT_FILENO);
    if (PassFd >= 0) posix_spawn_file_actions_adddup2(&Actions, PassFd, PassedFd);
    // Descriptors below PassedFd stay open in the child, the standard three among them; with a
    // passed descriptor the cut moves up by one so that PassedFd itself survives.
    posix_spawn_file_actions_addclosefrom_np(&Actions, PassFd >= 0 ? PassedFd + 1 : PassedFd);
    // posix_spawnp searches PATH for Argv[0] and returns an error number instead of setting errno.
    const int Error = posix_spawnp(&FPid, Argv[0], &Actions, nullptr, Argv.data(), Envp.data());
    posix_spawn_file_actions_destroy(&Actions);
    if (Error != 0) throw std::runtime_error("cannot start " + Args[0] + ": " + std::strerror(Error));
}

// A moved-from child has pid -1, so its Running is false and its destructor's Kill does nothing.
TChild::TChild(TChild&& Other) noexcept : FPid(Other.FPid), FStatus(Other.FStatus) { Other.FPid = -1; }

TChild& TChild::operator=(TChild&& Other) noexcept {
    if (this != &Other) {
        // Any child this object already held is ended before Other's is taken over.
        Kill();
        FPid = Other.FPid;
        FStatus = Other.FStatus;
        Other.FPid = -1;
    }
    return *this;
}

TChild::~TChild() { Kill(); }

// Once FStatus is set the child has been reaped, and later calls answer from it without calling
// waitpid again. A child ended by a signal gets the status -1.
bool TChild::Running() {
    if (FPid <= 0 || FStatus) return false;
    int WaitStatus = 0;
    if (waitpid(FPid, &WaitStatus, WNOHANG) == FPid) {
        FStatus = WIFEXITED(WaitStatus) ? WEXITSTATUS(WaitStatus) : -1;
        return false;
    }
    return true;
}

// nullopt when the child is still running at Limit or was never started; otherwise its exit code,
// or -1 after a signal.
std::optional<int> TChild::Wait(std::chrono::milliseconds Limit) {
    WaitUntil([this] { return !Running(); }, Limit);
    return FStatus;
}

// SIGTERM first, then SIGKILL if the child has not ended within five seconds; each step waits up
// to five seconds.
void TChild::Kill() {
    if (!Running()) return;
    kill(FPid, SIGTERM);
    if (!Wait(5s)) {
        kill(FPid, SIGKILL);
        Wait(5s);
    }
}

namespace {
// A pipe whose ends no child inherits unless it is handed to it.
void MakePipe(int (&Pipe)[2]) {
    // A child gets a pipe end only through TChild's dup2, and that copy carries no close-on-exec.
    if (pipe2(Pipe, O_CLOEXEC) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
}
}  // namespace

std::string Capture(const std::vector<std::string>& Args, const std::map<std::string, std::string>& Overrides) {
    int Pipe[2];
    MakePipe(Pipe);
    TChild Child;
    // If the child cannot be started, both pipe ends are closed before the error goes on.
    try {
        Child = TChild(Args, Overrides, Pipe[1]);
    } catch (...) {
        close(Pipe[0]);
        close(Pipe[1]);
        throw;
    }
    // With the parent's write end still open, read would never see end of file after the child
    // exits.
    close(Pipe[1]);
    std::string Out;
    char Buffer[4096];
    ssize_t Got;
    while ((Got = read(Pipe[0], Buffer, sizeof Buffer)) > 0) Out.append(Buffer, size_t(Got));
    close(Pipe[0]);
    Child.Wait();
    return Out;
}

// -noreset keeps the server from resetting when its last client disconnects, and -nolisten tcp
// keeps it off the network.
TXSession::TXSession(int Width, int Height, int Depth) {
    int Pipe[2];
    MakePipe(Pipe);
    // Xvfb picks a free display itself and writes its number to the pipe.
    FServer = TChild({"Xvfb", "-displayfd", std::to_string(TChild::PassedFd), "-noreset", "-nolisten", "tcp",
                      "-screen", "0", std::to_string(Width) + "x" + std::to_string(Height) + "x" + std::to_string(Depth)},
                     {}, -1, Pipe[1]);
    // Closing the parent's copy leaves Xvfb holding the only write end, so the read loop below
    // sees end of file if Xvfb dies before it writes a number.
    close(Pipe[1]);
    std::string Number;
    char C;
    while (read(Pipe[0], &C, 1) == 1 && C != '\n') Number += C;
    close(Pipe[0]);
    if (Number.empty()) throw std::runtime_error("Xvfb did not start");
    // For example, a written "7" gives the display ":7".
    FDisplay = ":" + Number;
    FConnection = XOpenDisplay(FDisplay.c_str());
    if (!FConnection) throw std::runtime_error("cannot connect to " + FDisplay);
}

TXSession::~TXSession() {
    if (FConnection) XCloseDisplay(static_cast<::Display*>(FConnection));
}

std::string TXSession::Tool(const std::vector<std::string>& Args) { return Capture(Args, Environment()); }

// Pattern is a regular expression matched against window names. xdotool prints one decimal id per
// line, and no match gives an empty list.
std::vector<unsigned long> TXSession::FindWindows(const std::string& Pattern) {
    std::vector<unsigned long> Windows;
    std::istringstream Out(Tool({"xdotool", "search", "--onlyvisible", "--name", Pattern}));
    unsigned long Id;
    while (Out >> Id) Windows.push_back(Id);
    return Windows;
}

// Returns the first match, or 0 when nothing matched within Limit.
unsigned long TXSession::WaitForWindow(const std::string& Pattern, std::chrono::milliseconds Limit) {
    unsigned long Found = 0;
    WaitUntil(
        [&] {
            const auto Windows = FindWindows(Pattern);
            if (!Windows.empty()) Found = Windows.front();
            return Found != 0;
        },
        Limit);
    return Found;
}

// Each field is read from xwininfo's "Name: value" lines; a field that is not found comes back as
// -1.
TGeometry TXSession::Geometry(unsigned long Window) {
    const std::string Out = Tool({"xwininfo", "-id", std::to_string(Window)});
    auto Field = [&](const std::string& Name) {
        std::smatch Match;
        const std::regex Line(Name + ":\\s*(-?\\d+)");
        return std::regex_search(Out, Match, Line) ? std::stoi(Match[1]) : -1;
    };
    return {Field("Absolute upper-left X"), Field("Absolute upper-left Y"), Field("Width"), Field("Height")};
}

// Empty output, where xdotool reports no focused window, gives 0.
unsigned long TXSession::FocusedWindow() {
    const std::string Out = Tool({"xdotool", "getwindowfocus", "-f"});
    return Out.empty() ? 0 : std::stoul(Out);
}

// Walks up from the focused window to the ancestor whose parent is the root. With focus in a child
// window W, whose parent F is a child of the root, F is returned. Focus on nothing, on PointerRoot
// or on the root itself, or a failed query, gives 0.
unsigned long TXSession::FocusedTopLevel() {
    auto* X = static_cast<::Display*>(FConnection);
    Window Focus = 0;
    int Revert = 0;
    XGetInputFocus(X, &Focus, &Revert);
    const Window Root = DefaultRootWindow(X);
    Window Current = Focus;
    while (Current && Current != PointerRoot && Current != Root) {
        Window RootOut, Parent, *Children = nullptr;
        unsigned Count = 0;
        if (!XQueryTree(X, Current, &RootOut, &Parent, &Children, &Count)) return 0;
        if (Children) XFree(Children);
        if (Parent == Root) return Current;
        Current = Parent;
    }
    return 0;
}

void TXSession::Focus(unsigned long Window) { Tool({"xdotool", "windowfocus", "--sync", std::to_string(Window)}); }

void TXSession::Key(const std::string& Keys) { Tool({"xdotool", "key", Keys}); }

void TXSession::MoveMouse(int X, int Y) {
    // xdotool's --sync waits for the pointer to leave where it was, up to
    // fifteen seconds, also when that is where it is sent. The move is sent
    // all the same: a program may count on the motion it reports.
    auto* Connection = static_cast<::Display*>(FConnection);
    Window Root, Child;
    // The -1 start values keep a failed query from counting as the pointer already being there.
    int RootX = -1, RootY = -1, WinX, WinY;
    unsigned Mask;
    const bool There = XQueryPointer(Connection, DefaultRootWindow(Connection), &Root, &Child, &RootX, &RootY, &WinX,
                                     &WinY, &Mask) &&
                       RootX == X && RootY == Y;
    if (There)
        Tool({"xdotool", "mousemove", std::to_string(X), std::to_string(Y)});
    else
        Tool({"xdotool", "mousemove", "--sync", std::to_string(X), std::to_string(Y)});
}

// A press and a release: xdotool's own click waits a tenth of a second after.
void TXSession::Click(int Button) {
    // Press and release go in one xdotool call, so nothing comes between them.
    Tool({"xdotool", "mousedown", std::to_string(Button), "mouseup", std::to_string(Button)});
}

// Window 0 captures the whole root window.
void TXSession::Screenshot(const std::string& Path, unsigned long Window) {
    Tool({"import", "-window", Window ? std::to_string(Window) : std::string("root"), Path});
}

// The result is the text "r,g,b", each channel scaled to 0..255.
std::string TXSession::PixelOf(const std::string& Picture, int X, int Y) {
    return Tool({"convert", Picture, "-format",
                 "%[fx:int(255*p{" + std::to_string(X) + "," + std::to_string(Y) + "}.r)],%[fx:int(255*p{" +
                     std::to_string(X) + "," + std::to_string(Y) + "}.g)],%[fx:int(255*p{" + std::to_string(X) +
                     "," + std::to_string(Y) + "}.b)]",
                 "info:"});
}

// The crop is written as WxH+X+Y; +repage drops the crop's offset, and fx:mean gives the mean over
// all channels, from 0 to 1.
double TXSession::MeanOf(const std::string& Picture, const TGeometry& Area) {
    const std::string Crop = std::to_string(Area.Width) + "x" + std::to_string(Area.Height) + "+" +
                             std::to_string(Area.X) + "+" + std::to_string(Area.Y);
    return std::stod(Tool({"convert", Picture, "-crop", Crop, "+repage", "-format", "%[fx:mean]", "info:"}));
}

// Area is in root co-ordinates. Pixels are stored row by row, so the pixel at (X0, Y) is at index
// Y * Width + X0.
TImage TXSession::Grab(const TGeometry& Area) {
    auto* X = static_cast<::Display*>(FConnection);
    XImage* Got = XGetImage(X, DefaultRootWindow(X), Area.X, Area.Y, unsigned(Area.Width), unsigned(Area.Height),
                            AllPlanes, ZPixmap);
    if (!Got) throw std::runtime_error("cannot read the screen");
    TImage Image{Area.Width, Area.Height, std::vector<uint32_t>(size_t(Area.Width) * size_t(Area.Height))};
    // The server's visual is 24-bit true colour: red, green, blue in the
    // low three bytes of each 32-bit pixel.
    for (int Y = 0; Y < Area.Height; ++Y)
        for (int X0 = 0; X0 < Area.Width; ++X0)
            Image.Pixels[size_t(Y) * size_t(Area.Width) + size_t(X0)] = uint32_t(XGetPixel(Got, X0, Y)) & 0xFFFFFFu;
    XDestroyImage(Got);
    return Image;
}

void TXSession::Xdotool(const std::vector<std::string>& Args) {
    std::vector<std::string> Line{"xdotool"};
    Line.insert(Line.end(), Args.begin(), Args.end());
    Tool(Line);
}

// Makes a 100 by 100 white window at the top left. It waits until the window is viewable because X
// refuses focus for a window that is not, and it syncs so that the focus is set before returning.
unsigned long TXSession::MakeFocusHolder() {
    auto* X = static_cast<::Display*>(FConnection);
    const Window Made = XCreateSimpleWindow(X, DefaultRootWindow(X), 0, 0, 100, 100, 0, 0, 0xFFFFFF);
    XStoreName(X, Made, "Focus holder");
    XMapRaised(X, Made);
    XSync(X, False);
    WaitUntil([&] {
        XWindowAttributes Attributes;
        return XGetWindowAttributes(X, Made, &Attributes) && Attributes.map_state == IsViewable;
    });
    XSetInputFocus(X, Made, RevertToParent, CurrentTime);
    XSync(X, False);
    return Made;
}

// Sends WM_DELETE_WINDOW inside WM_PROTOCOLS, the message a window manager's close sends. With no
// event mask the event goes to the window's owner, and the sync makes sure it has left before
// returning.
void TXSession::RequestClose(unsigned long Window) {
    auto* X = static_cast<::Display*>(FConnection);
    XEvent Event{};
    Event.xclient.type = ClientMessage;
    Event.xclient.window = Window;
    Event.xclient.message_type = XInternAtom(X, "WM_PROTOCOLS", False);
    Event.xclient.format = 32;
    Event.xclient.data.l[0] = long(XInternAtom(X, "WM_DELETE_WINDOW", False));
    Event.xclient.data.l[1] = CurrentTime;
    XSendEvent(X, Window, False, NoEventMask, &Event);
    XSync(X, False);
}
