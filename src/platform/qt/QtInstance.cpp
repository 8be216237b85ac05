#include "QtInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "QtApplicationObject.h"
#include "QtWindowFocus.h"
#include "QtText.h"

namespace {
QString UserSuffix() { return QStringLiteral("-%1").arg(uint(getuid())); }

// How long a second start waits for the first to take its message.
constexpr int SendTimeoutSeconds = 2;
// A second start sends its two bytes at once; a connection that has not
// sent them by then is dropped.
constexpr int ConnectionMilliseconds = 2000;
// Connections kept at a time; more are closed as they come.
constexpr size_t MaxConnections = 8;
// Out of descriptors, the listener is looked at again after this long.
constexpr int RetryMilliseconds = 250;

// A folder nobody but this user can reach: a directory itself (not a link
// to one), owned by the user, with no rights for anyone else.
bool IsPrivateFolder(const struct stat& Info) {
    return S_ISDIR(Info.st_mode) && Info.st_uid == geteuid() && (Info.st_mode & 077) == 0;
}

// Path opened as a private folder, made first (mode 0700) when Make and it
// is missing; -1 when it is not one. The descriptor is checked again, so
// what was looked at is what is used.
int OpenPrivateFolder(const QString& Folder, bool Make) {
    const QByteArray Path = QFile::encodeName(Folder);
    if (Path.isEmpty() || Path[0] != '/') return -1;
    struct stat Seen {};
    if (::lstat(Path.constData(), &Seen) != 0) {
        if (errno != ENOENT || !Make) return -1;
        if (::mkdir(Path.constData(), 0700) != 0 && errno != EEXIST) return -1;
        if (::lstat(Path.constData(), &Seen) != 0) return -1;
    }
    if (!IsPrivateFolder(Seen)) return -1;
    const int Fd = ::open(Path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (Fd < 0) return -1;
    struct stat Opened {};
    if (::fstat(Fd, &Opened) != 0 || Opened.st_dev != Seen.st_dev || Opened.st_ino != Seen.st_ino ||
        !IsPrivateFolder(Opened)) {
        ::close(Fd);
        return -1;
    }
    return Fd;
}

// The folders asked in turn: the session's runtime folder (made by the
// system; never made here), then one of the program's own in the temporary
// folder. Qt's own fallback, "runtime-<user>" in the temporary folder, is
// not asked: another user can make it first, and Qt would then give no
// folder at all.
struct TFolderChoice {
    QString Path;
    int Fd = -1;
};

TFolderChoice ChooseFolder() {
    const QString Runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!Runtime.isEmpty())
        if (const int Fd = OpenPrivateFolder(Runtime, false); Fd >= 0) return {Runtime, Fd};
    const QString Own = QDir::tempPath() + QStringLiteral("/pelora") + UserSuffix();
    if (const int Fd = OpenPrivateFolder(Own, true); Fd >= 0) return {Own, Fd};
    return {};
}

// The running instance knows a message by its number, sent as two bytes,
// low byte first.
void Encode(uint16_t Message, unsigned char (&Bytes)[2]) {
    Bytes[0] = (unsigned char)(Message & 0xFF);
    Bytes[1] = (unsigned char)(Message >> 8);
}

void Warn(const QString& Text) { std::fprintf(stderr, "pelora: %s\n", Text.toLocal8Bit().constData()); }
}  // namespace

// A lock file this instance holds: open, with the kernel's lock on it. The
// kernel lets the lock go when the process ends, however it ends, so a file
// left by a process that died locks nobody out, and nothing needs to be
// written into it or synchronised to the disk.
struct TQtInstance::THeldLock {
    int Fd = -1;
    int Folder = -1;
    QByteArray Name;

    ~THeldLock() {
        // Removed while still held: a start that opened the file a moment
        // before finds it gone once it gets the lock, and tries again.
        if (Folder >= 0) ::unlinkat(Folder, Name.constData(), 0);
        if (Fd >= 0) ::close(Fd);
    }
};

// A socket this instance listens on, and the file it made for it.
struct TQtInstance::TListener {
    int Fd = -1;
    int Folder = -1;
    QByteArray File;
    std::string Name;
    std::unique_ptr<QSocketNotifier> Notifier;

    ~TListener() {
        Notifier.reset();
        if (Fd >= 0) ::close(Fd);
        if (Folder >= 0 && !File.isEmpty()) ::unlinkat(Folder, File.constData(), 0);
    }
};

// A second start that connected; its two bytes may come in pieces.
struct TQtInstance::TConnection {
    int Fd = -1;
    char Bytes[2] = {};
    int Got = 0;
    bool Dropped = false;
    std::unique_ptr<QSocketNotifier> Notifier;
    std::unique_ptr<QTimer> Limit;

    ~TConnection() {
        Limit.reset();
        Notifier.reset();
        if (Fd >= 0) ::close(Fd);
    }
};

TQtInstance::TQtInstance() = default;

TQtInstance::~TQtInstance() {
    Release();
    if (FFolder >= 0) ::close(FFolder);
}

void TQtInstance::Release() {
    FConnections.clear();
    FListeners.clear();
    FLocks.clear();
    FOwner = false;
}

QString TQtInstance::LockFolder() {
    const TFolderChoice Choice = ChooseFolder();
    if (Choice.Fd >= 0) ::close(Choice.Fd);
    return Choice.Path;
}

QString TQtInstance::ServerName(const std::string& MessageName) { return ToQString(MessageName) + UserSuffix(); }

QString TQtInstance::SocketPath(const std::string& MessageName) {
    const QString Folder = LockFolder();
    return Folder.isEmpty() ? QString() : Folder + QLatin1Char('/') + ServerName(MessageName);
}

bool TQtInstance::OpenFolder() {
    if (FFolder >= 0) return true;
    if (FNoFolder) return false;
    const TFolderChoice Choice = ChooseFolder();
    FFolder = Choice.Fd;
    FFolderPath = Choice.Path;
    FNoFolder = FFolder < 0;
    return !FNoFolder;
}

bool TQtInstance::AddressOf(const std::string& MessageName, sockaddr_un& Address) const {
    std::memset(&Address, 0, sizeof Address);
    Address.sun_family = AF_UNIX;
    const QByteArray Name = QFile::encodeName(ServerName(MessageName));
    // Through the folder's descriptor: the very folder that was checked, and
    // a short path however long the folder's own is (a socket's address
    // holds 107 bytes). Where /proc is missing, the folder's path, if it fits.
    QByteArray Path = "/proc/self/fd/" + QByteArray::number(FFolder);
    if (::access(Path.constData(), X_OK) != 0) Path = QFile::encodeName(FFolderPath);
    Path += '/' + Name;
    if (size_t(Path.size()) >= sizeof Address.sun_path) return false;
    std::memcpy(Address.sun_path, Path.constData(), size_t(Path.size()));
    return true;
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
    // Without a folder of the user's alone, a lock anywhere else could be
    // held, or a socket's name taken, by another user, who would stop every
    // start. Running a second tutor is the smaller harm.
    if (!OpenFolder()) {
        Warn(tr("no private folder for the single-instance lock (XDG_RUNTIME_DIR and %1 are missing or "
                "reachable by other users); running without the single-instance check")
                 .arg(QDir::tempPath() + QStringLiteral("/pelora") + UserSuffix()));
        FOwner = true;
        return TMutexResult::Created;
    }
    const QByteArray File = QFile::encodeName(ToQString(Name) + UserSuffix() + QStringLiteral(".lock"));
    // The lock is held for the life of the process.
    for (int Attempt = 0; Attempt < 100; ++Attempt) {
        const int Fd = ::openat(FFolder, File.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (Fd < 0) return TMutexResult::Failed;
        struct stat Held {};
        if (::fstat(Fd, &Held) != 0 || !S_ISREG(Held.st_mode) || Held.st_uid != geteuid()) {
            // Only the system's administrator can put a file of another
            // owner into the user's own folder; it is left alone.
            ::close(Fd);
            Warn(tr("the single-instance lock %1 is not the user's own; running without the single-instance check")
                     .arg(FFolderPath + QLatin1Char('/') + QFile::decodeName(File)));
            FOwner = true;
            return TMutexResult::Created;
        }
        if (::flock(Fd, LOCK_EX | LOCK_NB) != 0) {
            const int Error = errno;
            ::close(Fd);
            return Error == EWOULDBLOCK ? TMutexResult::AlreadyExists : TMutexResult::Failed;
        }
        // The holder before may have removed the file between our open and
        // our lock; then the lock is on a file nobody else can find.
        struct stat Named {};
        if (::fstat(Fd, &Held) == 0 && ::fstatat(FFolder, File.constData(), &Named, AT_SYMLINK_NOFOLLOW) == 0 &&
            Held.st_dev == Named.st_dev && Held.st_ino == Named.st_ino) {
            auto Lock = std::make_unique<THeldLock>();
            Lock->Fd = Fd;
            Lock->Folder = FFolder;
            Lock->Name = File;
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
    if (FFolder < 0) return;
    for (const auto& [Name, Number] : FRegistered) {
        bool Listening = false;
        for (const auto& Existing : FListeners) Listening = Listening || Existing->Name == Name;
        if (Listening) continue;
        sockaddr_un Address;
        if (!AddressOf(Name, Address)) {
            Warn(tr("the folder %1 has too long a path for the socket a second start reaches this one by")
                     .arg(FFolderPath));
            continue;
        }
        auto Made = std::make_unique<TListener>();
        Made->Name = Name;
        Made->Fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (Made->Fd < 0) continue;
        // We hold the lock, so a socket file of that name is left from a
        // process that died.
        const QByteArray File = QFile::encodeName(ServerName(Name));
        ::unlinkat(FFolder, File.constData(), 0);
        if (::bind(Made->Fd, reinterpret_cast<const sockaddr*>(&Address), sizeof Address) != 0) continue;
        Made->Folder = FFolder;
        Made->File = File;
        // The folder keeps everybody else out already; the socket is made
        // the user's alone as well. No umask is set for it: that would
        // change what every file made meanwhile gets, on any thread.
        ::fchmodat(FFolder, File.constData(), 0600, 0);
        if (::listen(Made->Fd, 8) != 0) continue;
        Made->Notifier = std::make_unique<QSocketNotifier>(Made->Fd, QSocketNotifier::Read);
        TListener* Listener = Made.get();
        QObject::connect(Made->Notifier.get(), &QSocketNotifier::activated, this,
                         Guarded([this, Listener] { Accept(*Listener); }));
        FListeners.push_back(std::move(Made));
    }
}

void TQtInstance::Accept(TListener& Listener) {
    while (true) {
        const int Fd = ::accept4(Listener.Fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (Fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                // The connection stays waiting and the listener readable:
                // watched on, it would wake the loop at once, again and
                // again. Looked at again after a pause, when descriptors may
                // have come free.
                Listener.Notifier->setEnabled(false);
                TListener* Paused = &Listener;
                QTimer::singleShot(RetryMilliseconds, this, [Paused] { Paused->Notifier->setEnabled(true); });
            }
            return;  // nothing more waiting
        }
        size_t Open = 0;
        for (const auto& Existing : FConnections) Open += !Existing->Dropped;
        if (Open >= MaxConnections) {
            ::close(Fd);
            continue;
        }
        auto Made = std::make_unique<TConnection>();
        Made->Fd = Fd;
        Made->Notifier = std::make_unique<QSocketNotifier>(Fd, QSocketNotifier::Read);
        Made->Limit = std::make_unique<QTimer>();
        Made->Limit->setSingleShot(true);
        TConnection* Connection = Made.get();
        QObject::connect(Made->Notifier.get(), &QSocketNotifier::activated, this,
                         Guarded([this, Connection] { Receive(*Connection); }));
        QObject::connect(Made->Limit.get(), &QTimer::timeout, this, Guarded([this, Connection] { Drop(*Connection); }));
        Made->Limit->start(ConnectionMilliseconds);
        FConnections.push_back(std::move(Made));
        // Bytes sent before the connection was accepted are there already.
        Receive(*Connection);
    }
}

void TQtInstance::Receive(TConnection& Connection) {
    if (Connection.Dropped) return;
    // One message a connection, and never more read than it takes: a client
    // that keeps writing fills only its own socket.
    while (Connection.Got < 2) {
        const ssize_t Read = ::recv(Connection.Fd, Connection.Bytes + Connection.Got, size_t(2 - Connection.Got), 0);
        if (Read > 0) {
            Connection.Got += int(Read);
            continue;
        }
        if (Read < 0 && errno == EINTR) continue;
        if (Read < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;  // the rest later, within the limit
        Drop(Connection);  // ended, or failed, before a whole message
        return;
    }
    const uint16_t Message =
        uint16_t(uint8_t(Connection.Bytes[0]) | (uint16_t(uint8_t(Connection.Bytes[1])) << 8));
    // Dropped first: the handler may show a window and run the event loop.
    Drop(Connection);
    // A box or dialog the user has to answer first comes forward itself:
    // the window behind it cannot take the focus.
    if (QWidget* Box = QApplication::activeModalWidget()) BringWindowForward(Box);
    if (OnMessage) OnMessage(Message);
}

void TQtInstance::Drop(TConnection& Connection) {
    if (Connection.Dropped) return;
    Connection.Dropped = true;
    // Only stop watching here; the connection goes once the notifier's
    // signal has returned.
    Connection.Notifier->setEnabled(false);
    Connection.Limit->stop();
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
    if (!OpenFolder()) return;
    unsigned char Bytes[2];
    Encode(Message, Bytes);
    for (const auto& [Name, Number] : FRegistered) {
        sockaddr_un Address;
        if (!AddressOf(Name, Address)) continue;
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
