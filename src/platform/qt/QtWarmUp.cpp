#include "QtWarmUp.h"

#include <fontconfig/fontconfig.h>

#include <QDBusConnection>

TWarmUp::TWarmUp() {
    try {
        FThread = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        // No thread to spare: the main thread does it all when needed.
        FConfigurationRead = true;
    }
}

TWarmUp::~TWarmUp() { Finish(); }

void TWarmUp::Run() {
    FcInit();
    std::unique_lock Lock(FLock);
    FConfigurationRead = true;
    FChanged.notify_all();
    while (true) {
        FChanged.wait(Lock, [this] { return FClosed || !FWork.empty(); });
        if (FWork.empty()) return;
        std::function<void()> Work = std::move(FWork.front());
        FWork.pop_front();
        Lock.unlock();
        Work();
        Lock.lock();
    }
}

void TWarmUp::Then(std::function<void()> Work) {
    std::lock_guard Lock(FLock);
    if (!FThread.joinable() || FClosed) return;
    FWork.push_back(std::move(Work));
    FChanged.notify_all();
}

void TWarmUp::WaitForConfiguration() {
    std::unique_lock Lock(FLock);
    FChanged.wait(Lock, [this] { return FConfigurationRead; });
}

void TWarmUp::Finish() {
    {
        std::lock_guard Lock(FLock);
        FClosed = true;
        FChanged.notify_all();
    }
    if (FThread.joinable()) FThread.join();
}

void TWarmUp::ConnectSessionBus() { (void)QDBusConnection::sessionBus(); }
