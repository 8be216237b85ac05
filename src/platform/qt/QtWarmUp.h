#pragma once
// Work of the start that the main thread would otherwise do itself, done
// ahead on a thread of its own.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// Fontconfig reads its whole configuration (on a Debian desktop some sixty
// XML files) the first time anybody asks it for a font; for this program that
// is while the main window is made, when Qt measures its first label. Started
// first thing in the program, the reading runs beside everything the main
// thread does before that (connecting to the display, the platform plugin,
// the settings, the single-instance check).
//
// Once the application object is made, Then() hands the thread one more
// piece of work that needs it, after which the thread ends. Finish() before
// the first window is made: Qt would otherwise do the same work a second
// time beside the thread (safely, but for nothing), and nothing of the
// thread is left running when the window's first list view connects to the
// session bus, which may start a process to find one.
class TWarmUp {
public:
    TWarmUp();
    ~TWarmUp();
    TWarmUp(const TWarmUp&) = delete;
    TWarmUp& operator=(const TWarmUp&) = delete;

    // Runs Work on the thread after the configuration is read; at most once.
    void Then(std::function<void()> Work);
    // Returns once everything handed over is done and the thread has ended.
    void Finish();

private:
    void Run();

    std::mutex FLock;
    std::condition_variable FChanged;
    bool FClosed = false;
    std::function<void()> FWork;
    std::thread FThread;
};
