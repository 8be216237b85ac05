#pragma once
// Work of the start that the main thread would otherwise wait for, done
// ahead on a thread of its own.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// Fontconfig reads its whole configuration (on a Debian desktop some sixty
// XML files) the first time anybody asks it for a font; for this program that
// is while the main window is made, when Qt measures its first label. The
// accessibility bridge connects to the session bus when the first list view
// is made, and waits for it (where no session bus runs, for the attempt to
// start one). Started first thing in the program, both run beside everything
// the main thread does before that (connecting to the display, the platform
// plugin, the settings, the single-instance check).
//
// Once the application object is made, Then() hands the thread one more
// piece of work that needs it, after which the thread ends: an ended thread
// gives back its stack's pages, which the configuration's reading used.
class TWarmUp {
public:
    TWarmUp();
    ~TWarmUp();
    TWarmUp(const TWarmUp&) = delete;
    TWarmUp& operator=(const TWarmUp&) = delete;

    // Runs Work on the thread after what it does first; at most once.
    void Then(std::function<void()> Work);
    // Returns once fontconfig's configuration is read and the session bus is
    // connected. Before the first window is made: Qt would otherwise do both
    // a second time beside this (safely, but for nothing).
    void WaitForConfiguration();
    // Returns once everything is done and the thread has ended. Before the
    // application object goes.
    void Finish();

private:
    void Run();

    std::mutex FLock;
    std::condition_variable FChanged;
    bool FReady = false;
    bool FClosed = false;
    std::function<void()> FWork;
    std::thread FThread;
};
