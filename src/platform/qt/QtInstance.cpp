#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>

#include "QtPlatform.h"

namespace {
QString UserSuffix() { return QStringLiteral("-%1").arg(uint(getuid())); }

// How long a second start waits for the first to take its message.
constexpr int SendTimeoutSeconds = 2;

// The address of a socket file; false when the path does not fit.
bool MakeAddress(const QString& Path, sockaddr_un& Address) {
    const QByteArray Native = QFile::encodeName(Path);
    std::memset(&Address, 0, sizeof Address);
    Address.sun_family = AF_UNIX;
    if (Native.isEmpty() || size_t(Native.size()) >= sizeof Address.sun_path) return false;
    std::memcpy(Address.sun_path, Native.constData(), size_t(Native.size()));
    return true;
}

// The running instance knows a message by its number, sent as two bytes,
// low byte first.
void Encode(uint16_t Message, unsigned char (&Bytes)[2]) {
    Bytes[0] = (unsigned char)(Message & 0xFF);
    Bytes[1] = (unsigned char)(Message >> 8);
}
}  // namespace

// A lock file this instance holds: open, with the kernel's lock on it. The
// kernel lets the lock go when the process ends, however it ends, so a file
// left by a process that died locks nobody out, and nothing needs to be
// written into it or synchronised to the disk.
struct TQtInstance::THeldLock {
    int Fd = -1;
    QByteArray File;

    ~THeldLock() {
        // Removed while still held: a start that opened the file a moment
        // before finds it gone once it gets the lock, and tries again.
        if (!File.isEmpty()) ::unlink(File.constData());
        if (Fd >= 0) ::close(Fd);
    }
};

// A socket this instance listens on, and the file it made for it.
struct TQtInstance::TListener {
    int Fd = -1;
    QByteArray File;
    std::string Name;
    std::unique_ptr<QSocketNotifier> Notifier;

    ~TListener() {
        Notifier.reset();
        if (Fd >= 0) ::close(Fd);
        if (!File.isEmpty()) ::unlink(File.constData());
    }
};

// A second start that connected; its bytes may come in pieces.
struct TQtInstance::TConnection {
    int Fd = -1;
    QByteArray Pending;
    std::unique_ptr<QSocketNotifier> Notifier;

    ~TConnection() {
        Notifier.reset();
        if (Fd >= 0) ::close(Fd);
    }
};

TQtInstance::TQtInstance() = default;

TQtInstance::~TQtInstance() {
    FConnections.clear();
    FListeners.clear();
}

QString TQtInstance::LockFolder() {
    QString Folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (Folder.isEmpty() || !QDir(Folder).exists()) Folder = QDir::tempPath();
    return Folder;
}

QString TQtInstance::ServerName(const std::string& MessageName) { return ToQString(MessageName) + UserSuffix(); }

QString TQtInstance::SocketPath(const std::string& MessageName) {
    return LockFolder() + QLatin1Char('/') + ServerName(MessageName);
}

uint16_t TQtInstance::MessageNumber(const std::string& Name) {
    // FNV-1a folded into the range of registered messages, 0xC000..0xFFFF, so
    // that every process gets the same number for the same name.
    uint32_t Hash = 2166136261u;
    for (unsigned char C : Name) Hash = (Hash ^ C) * 16777619u;
    return uint16_t(0xC000 | ((Hash ^ (Hash >> 14)) & 0x3FFF));
}

uint16_t TQtInstance::RegisterWindowMessage(const std::string& Name) {
    const uint16_t Number = MessageNumber(Name);
    if (FRegistered.emplace(Name, Number).second && FOwner) Listen();
    return Number;
}

TMutexResult TQtInstance::CreateMutex(const std::string& Name) {
    const QByteArray Path =
        QFile::encodeName(LockFolder() + QLatin1Char('/') + ToQString(Name) + UserSuffix() + QStringLiteral(".lock"));
    // The lock is held for the life of the process.
    for (int Attempt = 0; Attempt < 100; ++Attempt) {
        const int Fd = ::open(Path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (Fd < 0) return TMutexResult::Failed;
        if (::flock(Fd, LOCK_EX | LOCK_NB) != 0) {
            const int Error = errno;
            ::close(Fd);
            return Error == EWOULDBLOCK ? TMutexResult::AlreadyExists : TMutexResult::Failed;
        }
        // The holder before may have removed the file between our open and
        // our lock; then the lock is on a file nobody else can find.
        struct stat Held, Named;
        if (::fstat(Fd, &Held) == 0 && ::stat(Path.constData(), &Named) == 0 && Held.st_dev == Named.st_dev &&
            Held.st_ino == Named.st_ino) {
            auto Lock = std::make_unique<THeldLock>();
            Lock->Fd = Fd;
            Lock->File = Path;
            FLocks.push_back(std::move(Lock));
            FOwner = true;
            Listen();
            return TMutexResult::Created;
        }
        ::close(Fd);
    }
    return TMutexResult::Failed;
}

void TQtInstance::Listen() {
    for (const auto& [Name, Number] : FRegistered) {
        bool Listening = false;
        for (const auto& Existing : FListeners) Listening = Listening || Existing->Name == Name;
        if (Listening) continue;
        sockaddr_un Address;
        if (!MakeAddress(SocketPath(Name), Address)) continue;
        auto Made = std::make_unique<TListener>();
        Made->Name = Name;
        Made->Fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (Made->Fd < 0) continue;
        // We hold the lock, so a socket file of that name is left from a
        // process that died.
        ::unlink(Address.sun_path);
        // Made reachable by this user only: created without rights for
        // anyone else, and the folder is normally the user's own.
        const mode_t OldMask = ::umask(0077);
        const bool Bound = ::bind(Made->Fd, reinterpret_cast<const sockaddr*>(&Address), sizeof Address) == 0;
        ::umask(OldMask);
        if (!Bound) continue;
        Made->File = QByteArray(Address.sun_path);
        if (::listen(Made->Fd, 8) != 0) continue;
        Made->Notifier = std::make_unique<QSocketNotifier>(Made->Fd, QSocketNotifier::Read);
        TListener* Listener = Made.get();
        QObject::connect(Made->Notifier.get(), &QSocketNotifier::activated, this, [this, Listener] { Accept(*Listener); });
        FListeners.push_back(std::move(Made));
    }
}

void TQtInstance::Accept(TListener& Listener) {
    while (true) {
        const int Fd = ::accept4(Listener.Fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (Fd < 0) {
            if (errno == EINTR) continue;
            return;  // nothing more waiting (or a connection that gave up)
        }
        auto Made = std::make_unique<TConnection>();
        Made->Fd = Fd;
        Made->Notifier = std::make_unique<QSocketNotifier>(Fd, QSocketNotifier::Read);
        TConnection* Connection = Made.get();
        QObject::connect(Made->Notifier.get(), &QSocketNotifier::activated, this,
                         [this, Connection] { Receive(*Connection); });
        FConnections.push_back(std::move(Made));
        // Bytes sent before the connection was accepted are there already.
        Receive(*Connection);
    }
}

void TQtInstance::Receive(TConnection& Connection) {
    bool Ended = false;
    char Buffer[256];
    while (true) {
        const ssize_t Read = ::recv(Connection.Fd, Buffer, sizeof Buffer, 0);
        if (Read > 0) {
            Connection.Pending.append(Buffer, qsizetype(Read));
            continue;
        }
        if (Read < 0 && errno == EINTR) continue;
        // 0: the sender closed its end; EAGAIN: all there is for now.
        Ended = Read == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        break;
    }
    // The handler may show a window and run the event loop, so the bytes are
    // taken off before each call.
    while (Connection.Pending.size() >= 2) {
        const uint16_t Message =
            uint16_t(uint8_t(Connection.Pending[0]) | (uint16_t(uint8_t(Connection.Pending[1])) << 8));
        Connection.Pending.remove(0, 2);
        if (OnMessage) OnMessage(Message);
    }
    if (Ended) Drop(Connection);
}

void TQtInstance::Drop(TConnection& Connection) {
    // Only stop watching here; the connection goes once the notifier's
    // signal has returned.
    Connection.Notifier->setEnabled(false);
    TConnection* Gone = &Connection;
    QMetaObject::invokeMethod(
        this,
        [this, Gone] {
            for (auto It = FConnections.begin(); It != FConnections.end(); ++It)
                if (It->get() == Gone) {
                    FConnections.erase(It);
                    return;
                }
        },
        Qt::QueuedConnection);
}

void TQtInstance::BroadcastMessage(uint16_t Message) {
    unsigned char Bytes[2];
    Encode(Message, Bytes);
    for (const auto& [Name, Number] : FRegistered) {
        sockaddr_un Address;
        if (!MakeAddress(SocketPath(Name), Address)) continue;
        const int Fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (Fd < 0) continue;
        // A first instance that is busy still gets a moment to take the
        // connection; one that hangs does not keep this start waiting.
        const timeval Timeout{SendTimeoutSeconds, 0};
        ::setsockopt(Fd, SOL_SOCKET, SO_SNDTIMEO, &Timeout, sizeof Timeout);
        int Result;
        do Result = ::connect(Fd, reinterpret_cast<const sockaddr*>(&Address), sizeof Address);
        while (Result != 0 && errno == EINTR);
        if (Result == 0) {
            size_t Sent = 0;
            while (Sent < sizeof Bytes) {
                const ssize_t N = ::send(Fd, Bytes + Sent, sizeof Bytes - Sent, MSG_NOSIGNAL);
                if (N > 0)
                    Sent += size_t(N);
                else if (N < 0 && errno == EINTR)
                    continue;
                else
                    break;
            }
        }
        // The bytes stay readable for the first instance after this end closes.
        ::close(Fd);
    }
}
