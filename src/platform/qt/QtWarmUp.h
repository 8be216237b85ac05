#pragma once
// Work of the start that the main thread would otherwise wait for, done
// ahead on a thread of its own.
#include <condition_variable>
#include <deque>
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
// Some work needs the application object, and Then() hands the thread more
// as the start gets there: the session bus the accessibility bridge connects
// to when the first list view is made (as soon as the application object is
// registered, while the rest of it is still being made), and the fonts'
// lists in Qt's font database. Qt guards both with locks of its own, so
// whatever the main thread asks for while the thread is still at it waits for
// the one answer instead of working it out a second time.
class TWarmUp {
public:
    TWarmUp();
    ~TWarmUp();
    TWarmUp(const TWarmUp&) = delete;
    TWarmUp& operator=(const TWarmUp&) = delete;

    // Runs Work on the thread after the configuration is read and after the
    // work handed over before.
    void Then(std::function<void()> Work);
    // Returns once fontconfig's configuration is read. Before the first
    // window is made: Qt would otherwise read it a second time beside this
    // one (safely, but for nothing).
    void WaitForConfiguration();
    // Returns once everything handed over is done and the thread has ended.
    // Before the application object goes.
    void Finish();

    // The session bus connection Qt makes once for the whole process; on
    // any thread, once the application object exists.
    static void ConnectSessionBus();

private:
    void Run();

    std::mutex FLock;
    std::condition_variable FChanged;
    bool FConfigurationRead = false;
    bool FClosed = false;
    std::deque<std::function<void()>> FWork;
    std::thread FThread;
};
