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
//
// Nothing process-wide may change while the thread runs: fontconfig reads
// numbers with strtod and localeconv, which glibc does not guard against a
// setlocale on another thread (and under a decimal-comma locale a number
// read half before and half after the change comes out wrong). So the
// constructor sets the locale from the environment before the thread
// starts; QApplication's constructor sets the same locale again, which
// changes nothing. The program makes its folder the current one before
// (see main), makes its single-instance socket private without the umask
// (QtInstance), and finishes the thread before the first message box (which
// may fork a process to find the session bus).
//
// While the thread reads the environment (fontconfig looks up its files and
// the user's folders there), the application object is being made, and Qt's
// platform code takes a few variables out of it: the start-up notification's
// id and the activation token a launcher hands over. The C library removes a
// variable by moving every later one down a place, so a reader at that moment
// could step over one it wants. The constructor first moves those variables
// to the end of the environment (see MoveVariableLast), where taking them out
// moves nothing else.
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

// Moves the variable Name, where it is set, to the end of the process's
// environment, keeping the order of all the others. Only while no other
// thread reads or changes the environment.
void MoveVariableLast(const char* Name);
