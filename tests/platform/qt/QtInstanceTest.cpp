// The single-instance lock, its messages and the folder they live in.
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include <QDesktopServices>
#include <QDir>
#include <QUrl>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScreen>
#include <QPushButton>
#include <QResource>
#include <QTemporaryDir>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include "EnvironmentGuard.h"
#include "FakePlatform.h"
#include "Files.h"
#include "QtPaintBox.h"
#include "QtPlatform.h"
#include "QtSettings.h"
#include "QtWarmUp.h"
#include "TempFolder.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

TEST(QtInstanceTest, SecondLockHolderReachesTheFirst) {
    const std::string Tag = std::to_string(getpid());
    const std::string Message = "Pelora test message " + Tag;
    const std::string Lock = "ZUBTEST" + Tag;

    auto First = std::make_unique<TQtInstance>();
    std::vector<uint16_t> Received;
    First->OnMessage = [&](uint16_t M) { Received.push_back(M); };
    const uint16_t Number = First->RegisterWindowMessage(Message);
    EXPECT_GE(Number, 0xC000);
    EXPECT_EQ(Number, TQtInstance::MessageNumber(Message));
    ASSERT_EQ(First->CreateMutex(Lock), TMutexResult::Created);

    TQtInstance Second;
    EXPECT_EQ(Second.RegisterWindowMessage(Message), Number);
    EXPECT_EQ(Second.CreateMutex(Lock), TMutexResult::AlreadyExists);
    Second.BroadcastMessage(Number);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Received.empty(); }, 10000));
    EXPECT_EQ(Received, std::vector<uint16_t>{Number});

    // The lock goes with its holder.
    First.reset();
    TQtInstance Third;
    EXPECT_EQ(Third.CreateMutex(Lock), TMutexResult::Created);
}

// An instance on its way out lets its lock and socket go while it lives: a
// start from then on is the first, and nothing of the old one answers.
TEST(QtInstanceTest, AReleasedInstanceLetsTheNextStartBeTheFirst) {
    const std::string Tag = std::to_string(getpid());
    const std::string Message = "Pelora release message " + Tag;
    const std::string Lock = "ZUBRELEASE" + Tag;
    TQtInstance First;
    int Received = 0;
    First.OnMessage = [&](uint16_t) { ++Received; };
    First.RegisterWindowMessage(Message);
    ASSERT_EQ(First.CreateMutex(Lock), TMutexResult::Created);
    ASSERT_TRUE(QFile::exists(TQtInstance::SocketPath(Message)));

    First.Release();
    EXPECT_FALSE(QFile::exists(TQtInstance::SocketPath(Message)));
    TQtInstance Next;
    const uint16_t Number = Next.RegisterWindowMessage(Message);
    EXPECT_EQ(Next.CreateMutex(Lock), TMutexResult::Created);
    // The new holder hears the next start; the released one never does.
    int NextReceived = 0;
    Next.OnMessage = [&](uint16_t) { ++NextReceived; };
    TQtInstance Third;
    Third.RegisterWindowMessage(Message);
    EXPECT_EQ(Third.CreateMutex(Lock), TMutexResult::AlreadyExists);
    Third.BroadcastMessage(Number);
    EXPECT_TRUE(QTest::qWaitFor([&] { return NextReceived == 1; }, 10000));
    EXPECT_EQ(Received, 0);
}

namespace {
// A client of the first instance's socket that writes raw bytes, the way a
// second start does, but in pieces of its choosing.
class TRawClient {
public:
    explicit TRawClient(const QString& Path) {
        Fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un Address{};
        Address.sun_family = AF_UNIX;
        const QByteArray Native = QFile::encodeName(Path);
        std::memcpy(Address.sun_path, Native.constData(), size_t(Native.size()));
        Connected = ::connect(Fd, reinterpret_cast<const sockaddr*>(&Address), sizeof Address) == 0;
    }
    ~TRawClient() { ::close(Fd); }
    // The other end closed the connection (what it sent before is read and
    // passed over).
    bool Closed() {
        char Buffer[256];
        while (true) {
            const ssize_t Read = ::recv(Fd, Buffer, sizeof Buffer, MSG_DONTWAIT);
            if (Read == 0 || (Read < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) return true;
            if (Read < 0) return false;
        }
    }
    void Send(std::initializer_list<uint8_t> Bytes) {
        const std::vector<uint8_t> Data(Bytes);
        ASSERT_EQ(::send(Fd, Data.data(), Data.size(), MSG_NOSIGNAL), ssize_t(Data.size()));
    }
    int Fd = -1;
    bool Connected = false;
};
}  // namespace

TEST(QtInstanceTest, AMessageArrivesWhateverPiecesItComesInAndEndsItsConnection) {
    const std::string Tag = std::to_string(getpid());
    const std::string Message = "Pelora pieces " + Tag;
    TQtInstance First;
    std::vector<uint16_t> Received;
    First.OnMessage = [&](uint16_t M) { Received.push_back(M); };
    First.RegisterWindowMessage(Message);
    ASSERT_EQ(First.CreateMutex("ZUBPIECES" + Tag), TMutexResult::Created);

    TRawClient Client(TQtInstance::SocketPath(Message));
    ASSERT_TRUE(Client.Connected);
    // Half a message first: nothing is delivered for it yet.
    Client.Send({0x34});
    QTest::qWait(50);
    EXPECT_TRUE(Received.empty());
    Client.Send({0xC1, 0x78});
    Client.Send({0xD5});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Received.empty(); }, 10000));
    // One message a connection: the rest is never read, and the connection
    // is closed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Client.Closed(); }, 10000)) << "the connection stayed open";
    EXPECT_EQ(Received, (std::vector<uint16_t>{0xC134}));
}

TEST(QtInstanceTest, SocketLeftByADeadHolderIsTakenOverAndGoesWithItsHolder) {
    const std::string Tag = std::to_string(getpid());
    const std::string Message = "Pelora stale " + Tag;
    const QString Path = TQtInstance::SocketPath(Message);
    {
        // What a killed first instance leaves: a socket file nobody listens on.
        const int Fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un Address{};
        Address.sun_family = AF_UNIX;
        const QByteArray Native = QFile::encodeName(Path);
        std::memcpy(Address.sun_path, Native.constData(), size_t(Native.size()));
        ASSERT_EQ(::bind(Fd, reinterpret_cast<const sockaddr*>(&Address), sizeof Address), 0);
        ::close(Fd);
    }
    ASSERT_TRUE(QFile::exists(Path));
    EXPECT_FALSE(TRawClient(Path).Connected);

    auto First = std::make_unique<TQtInstance>();
    std::vector<uint16_t> Received;
    First->OnMessage = [&](uint16_t M) { Received.push_back(M); };
    const uint16_t Number = First->RegisterWindowMessage(Message);
    ASSERT_EQ(First->CreateMutex("ZUBSTALE" + Tag), TMutexResult::Created);
    // Only its owner may reach it.
    struct stat Info {};
    ASSERT_EQ(::stat(QFile::encodeName(Path).constData(), &Info), 0);
    EXPECT_TRUE(S_ISSOCK(Info.st_mode));
    EXPECT_EQ(Info.st_mode & 077, 0u);

    TQtInstance Second;
    Second.RegisterWindowMessage(Message);
    EXPECT_EQ(Second.CreateMutex("ZUBSTALE" + Tag), TMutexResult::AlreadyExists);
    Second.BroadcastMessage(Number);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Received.empty(); }, 10000));
    EXPECT_EQ(Received, std::vector<uint16_t>{Number});

    First.reset();
    EXPECT_FALSE(QFile::exists(Path));
}

// The lock is the kernel's lock on the file: whatever a killed holder left
// behind does not count, another program holding it does, and the file goes
// with its holder.
TEST(QtInstanceTest, LockIsTheKernelsLockOnTheFile) {
    const std::string Tag = std::to_string(getpid());
    const std::string Name = "ZUBKERNEL" + Tag;
    const QByteArray Path =
        QFile::encodeName(TQtInstance::LockFolder() + "/" + QString::fromStdString(Name) + QStringLiteral("-%1.lock").arg(getuid()));
    // What a killed holder leaves: a file with something in it.
    {
        QFile Left(QString::fromLocal8Bit(Path));
        ASSERT_TRUE(Left.open(QIODevice::WriteOnly));
        Left.write("4242\nsomehost\npelora\n");
    }
    auto First = std::make_unique<TQtInstance>();
    ASSERT_EQ(First->CreateMutex(Name), TMutexResult::Created);
    // Another program trying the same lock is refused by the kernel.
    const int Other = ::open(Path.constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(Other, 0);
    EXPECT_NE(::flock(Other, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(errno, EWOULDBLOCK);
    ::close(Other);

    First.reset();
    EXPECT_FALSE(QFile::exists(QString::fromLocal8Bit(Path))) << "the lock file stayed after its holder went";

    // A holder that is not this class: the lock is taken all the same.
    const int Holder = ::open(Path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(Holder, 0);
    ASSERT_EQ(::flock(Holder, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(TQtInstance().CreateMutex(Name), TMutexResult::AlreadyExists);
    ::close(Holder);
    EXPECT_EQ(TQtInstance().CreateMutex(Name), TMutexResult::Created);
    EXPECT_FALSE(QFile::exists(QString::fromLocal8Bit(Path)));

    // Something in the way that cannot be opened as a file: no lock, and no
    // claim that another instance runs.
    ASSERT_EQ(::mkdir(Path.constData(), 0700), 0);
    EXPECT_EQ(TQtInstance().CreateMutex(Name), TMutexResult::Failed);
    ::rmdir(Path.constData());
}

TEST(QtInstanceTest, MessageNumbersDependOnTheNameOnly) {
    const std::string Names[] = {"Check for Pelora instance", "Another", ""};
    for (const std::string& Name : Names) {
        const uint16_t N = TQtInstance::MessageNumber(Name);
        EXPECT_GE(N, 0xC000) << Name;
        EXPECT_EQ(N, TQtInstance::MessageNumber(Name));
    }
    EXPECT_NE(TQtInstance::MessageNumber("Check for Pelora instance"), TQtInstance::MessageNumber("Another"));
}

namespace {
// Makes Path look like another user's: given to "nobody" when the test runs
// as the administrator, otherwise opened to everybody (a folder of this
// user's that others can write is as bad as one of theirs).
void MakeForeign(const std::string& Path) {
    if (geteuid() == 0)
        ASSERT_EQ(::chown(Path.c_str(), 65534, 65534), 0) << Path;
    else
        ASSERT_EQ(::chmod(Path.c_str(), 0777), 0) << Path;
}

// Everything of a file that a use of it would change.
std::string Fingerprint(const std::string& Path) {
    struct stat Info {};
    if (::lstat(Path.c_str(), &Info) != 0) return "missing";
    std::string Print = std::to_string(Info.st_mode) + " " + std::to_string(Info.st_uid) + " " +
                        std::to_string(Info.st_size) + " " + std::to_string(Info.st_mtim.tv_sec) + "." +
                        std::to_string(Info.st_mtim.tv_nsec) + " " + std::to_string(Info.st_ctim.tv_sec) + "." +
                        std::to_string(Info.st_ctim.tv_nsec);
    if (S_ISDIR(Info.st_mode)) {
        QStringList Names = QDir(QString::fromStdString(Path)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden);
        Print += " [" + Names.join(',').toStdString() + "]";
    }
    return Print;
}

// What the program writes to its error stream meanwhile.
class TErrorStream {
public:
    TErrorStream() {
        std::fflush(stderr);
        FFile = std::tmpfile();
        FSaved = ::dup(STDERR_FILENO);
        ::dup2(::fileno(FFile), STDERR_FILENO);
    }
    ~TErrorStream() { Text(); }
    std::string Text() {
        if (FSaved >= 0) {
            std::fflush(stderr);
            ::dup2(FSaved, STDERR_FILENO);
            ::close(FSaved);
            FSaved = -1;
            std::rewind(FFile);
            char Buffer[512];
            size_t Read;
            while ((Read = std::fread(Buffer, 1, sizeof Buffer, FFile)) > 0) FText.append(Buffer, Read);
            std::fclose(FFile);
        }
        return FText;
    }

private:
    std::FILE* FFile = nullptr;
    int FSaved = -1;
    std::string FText;
};
}  // namespace

// Another user can make any name in the shared temporary folder, also the
// runtime folder Qt falls back to ("runtime-<user>") when the session gives
// none, and hold a lock there. The lock and the socket go only into a folder
// of the user's alone; where none can be had, the tutor runs without the
// check rather than not at all, and touches nothing of the other user's.
TEST(QtInstanceTest, FoldersOtherUsersCanReachAreNeverUsed) {
    const std::string Tag = std::to_string(getpid());
    const std::string Uid = std::to_string(getuid());
    const std::string Message = "Pelora foreign " + Tag;
    const std::string LockName = "ZUBFOREIGN" + Tag;
    const std::string LockFile = LockName + "-" + Uid + ".lock";
    const std::string UserName = ::getpwuid(getuid())->pw_name;
    struct TCase {
        const char* Name;
        // Prepares the temporary folder Tmp and returns the runtime folder
        // the session names ("" for none); Foreign collects what belongs to
        // the other user.
        std::function<std::string(const std::string& Tmp, std::vector<std::string>& Foreign, std::vector<int>& Held)> Make;
        bool SingleInstance;  // whether a second start finds the first
        std::string Folder;   // the folder used, below Tmp ("" when none)
    };
    auto ForeignLock = [](const std::string& Path, std::vector<std::string>& Foreign, std::vector<int>& Held) {
        const int Fd = ::open(Path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(Fd, 0) << Path;
        ASSERT_EQ(::flock(Fd, LOCK_EX | LOCK_NB), 0);
        Held.push_back(Fd);
        MakeForeign(Path);
        Foreign.push_back(Path);
    };
    const TCase Cases[] = {
        {"runtime-<user> and a lock of another user in the temporary folder",
         [&](const std::string& Tmp, std::vector<std::string>& Foreign, std::vector<int>& Held) {
             const std::string Runtime = Tmp + "runtime-" + UserName;
             ::mkdir(Runtime.c_str(), 0700);
             ForeignLock(Runtime + "/" + LockFile, Foreign, Held);
             MakeForeign(Runtime);
             Foreign.push_back(Runtime);
             ForeignLock(Tmp + LockFile, Foreign, Held);
             return std::string();
         },
         true, "pelora-" + Uid},
        {"a session runtime folder others can reach",
         [&](const std::string& Tmp, std::vector<std::string>& Foreign, std::vector<int>& Held) {
             const std::string Runtime = Tmp + "session";
             ::mkdir(Runtime.c_str(), 0700);
             ForeignLock(Runtime + "/" + LockFile, Foreign, Held);
             MakeForeign(Runtime);
             Foreign.push_back(Runtime);
             return Runtime;
         },
         true, "pelora-" + Uid},
        {"the program's own folder made first by another user",
         [&](const std::string& Tmp, std::vector<std::string>& Foreign, std::vector<int>& Held) {
             const std::string Own = Tmp + "pelora-" + Uid;
             ::mkdir(Own.c_str(), 0700);
             ForeignLock(Own + "/" + LockFile, Foreign, Held);
             MakeForeign(Own);
             Foreign.push_back(Own);
             return std::string();
         },
         false, ""},
        {"the program's own folder a link to a folder of the user's",
         [&](const std::string& Tmp, std::vector<std::string>& Foreign, std::vector<int>&) {
             const std::string Target = Tmp + "elsewhere";
             ::mkdir(Target.c_str(), 0700);
             EXPECT_EQ(::symlink(Target.c_str(), (Tmp + "pelora-" + Uid).c_str()), 0);
             Foreign.push_back(Target);
             Foreign.push_back(Tmp + "pelora-" + Uid);
             return std::string();
         },
         false, ""},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TEnvironmentGuard Guard({"XDG_RUNTIME_DIR", "TMPDIR"});
        TTempFolder Scratch;
        const std::string Tmp = Scratch.Path() + "tmp/";
        ASSERT_EQ(::mkdir(Tmp.c_str(), 01777), 0);
        ::chmod(Tmp.c_str(), 01777);
        std::vector<std::string> Foreign;
        std::vector<int> Held;
        const std::string Runtime = Case.Make(Tmp, Foreign, Held);
        setenv("TMPDIR", Tmp.c_str(), 1);
        if (Runtime.empty())
            unsetenv("XDG_RUNTIME_DIR");
        else
            setenv("XDG_RUNTIME_DIR", Runtime.c_str(), 1);
        std::vector<std::string> Before;
        for (const std::string& Path : Foreign) Before.push_back(Fingerprint(Path));

        EXPECT_EQ(TQtInstance::LockFolder().toStdString(), Case.Folder.empty() ? "" : Tmp + Case.Folder);
        {
            auto First = std::make_unique<TQtInstance>();
            std::vector<uint16_t> Received;
            First->OnMessage = [&](uint16_t M) { Received.push_back(M); };
            const uint16_t Number = First->RegisterWindowMessage(Message);
            TErrorStream Errors;
            EXPECT_EQ(First->CreateMutex(LockName), TMutexResult::Created);
            const std::string Said = Errors.Text();
            if (Case.SingleInstance) {
                EXPECT_EQ(Said, "");
                TQtInstance Second;
                Second.RegisterWindowMessage(Message);
                EXPECT_EQ(Second.CreateMutex(LockName), TMutexResult::AlreadyExists);
                Second.BroadcastMessage(Number);
                EXPECT_TRUE(QTest::qWaitFor([&] { return !Received.empty(); }, 10000)) << "the first was not reached";
                EXPECT_EQ(Received, std::vector<uint16_t>{Number});
                struct stat Info {};
                ASSERT_EQ(::lstat((Tmp + Case.Folder).c_str(), &Info), 0);
                EXPECT_TRUE(S_ISDIR(Info.st_mode));
                EXPECT_EQ(Info.st_mode & 0777, 0700u);
                EXPECT_EQ(Info.st_uid, geteuid());
            } else {
                EXPECT_NE(Said.find("running without the single-instance check"), std::string::npos) << Said;
                // Nothing to find: the second runs as well.
                TQtInstance Second;
                Second.RegisterWindowMessage(Message);
                EXPECT_EQ(Second.CreateMutex(LockName), TMutexResult::Created);
                Second.BroadcastMessage(Number);
            }
        }
        for (size_t I = 0; I < Foreign.size(); ++I)
            EXPECT_EQ(Fingerprint(Foreign[I]), Before[I]) << Foreign[I] << " was touched";
        for (int Fd : Held) ::close(Fd);
    }
}

// A runtime folder deep enough that its path does not fit in a socket's
// address: the second start still reaches the first.
TEST(QtInstanceTest, ALongRuntimeFolderStillCarriesTheMessage) {
    TEnvironmentGuard Guard({"XDG_RUNTIME_DIR"});
    TTempFolder Scratch;
    std::string Runtime = Scratch.Path() + std::string(60, 'r');
    ASSERT_EQ(::mkdir(Runtime.c_str(), 0700), 0);
    Runtime += "/" + std::string(60, 'u');
    ASSERT_EQ(::mkdir(Runtime.c_str(), 0700), 0);
    ASSERT_GT(Runtime.size(), sizeof(sockaddr_un::sun_path));
    setenv("XDG_RUNTIME_DIR", Runtime.c_str(), 1);
    ASSERT_EQ(TQtInstance::LockFolder().toStdString(), Runtime);

    const std::string Tag = std::to_string(getpid());
    const std::string Message = "Pelora long " + Tag;
    auto First = std::make_unique<TQtInstance>();
    std::vector<uint16_t> Received;
    First->OnMessage = [&](uint16_t M) { Received.push_back(M); };
    const uint16_t Number = First->RegisterWindowMessage(Message);
    ASSERT_EQ(First->CreateMutex("ZUBLONG" + Tag), TMutexResult::Created);
    // The socket is in the runtime folder, the user's alone.
    struct stat Info {};
    ASSERT_EQ(::lstat((Runtime + "/" + TQtInstance::ServerName(Message).toStdString()).c_str(), &Info), 0);
    EXPECT_TRUE(S_ISSOCK(Info.st_mode));
    EXPECT_EQ(Info.st_mode & 077, 0u);

    TQtInstance Second;
    Second.RegisterWindowMessage(Message);
    EXPECT_EQ(Second.CreateMutex("ZUBLONG" + Tag), TMutexResult::AlreadyExists);
    Second.BroadcastMessage(Number);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Received.empty(); }, 10000)) << "the second start did not reach the first";
    EXPECT_EQ(Received, std::vector<uint16_t>{Number});
}

// A client that writes on and on, or writes nothing: the first instance
// reads one message and no more, and lets go of an idle connection.
TEST(QtInstanceTest, TheListenerReadsOneMessageAndDropsIdleConnections) {
    const std::string Tag = std::to_string(getpid());
    const std::string Message = "Pelora flood " + Tag;
    TQtInstance First;
    std::vector<uint16_t> Received;
    First.OnMessage = [&](uint16_t M) { Received.push_back(M); };
    First.RegisterWindowMessage(Message);
    ASSERT_EQ(First.CreateMutex("ZUBFLOOD" + Tag), TMutexResult::Created);

    TRawClient Flood(TQtInstance::SocketPath(Message));
    ASSERT_TRUE(Flood.Connected);
    const std::vector<uint8_t> Bytes(64 * 1024, 0xC5);
    ASSERT_EQ(::send(Flood.Fd, Bytes.data(), Bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT), ssize_t(Bytes.size()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Flood.Closed(); }, 10000)) << "the writer's connection stayed open";
    QCoreApplication::processEvents();
    EXPECT_EQ(Received, std::vector<uint16_t>{0xC5C5});

    // Connected and silent, or one byte short: dropped after a while.
    TRawClient Silent(TQtInstance::SocketPath(Message));
    TRawClient Short(TQtInstance::SocketPath(Message));
    ASSERT_TRUE(Silent.Connected && Short.Connected);
    Short.Send({0x01});
    EXPECT_TRUE(QTest::qWaitFor([&] { return Silent.Closed() && Short.Closed(); }, 15000))
        << "an idle connection was kept";
    EXPECT_EQ(Received.size(), 1u);
}

// Out of descriptors, the waiting connection cannot be taken: the listener
// must not wake the loop again and again meanwhile, and takes the message
// once descriptors are free again.
TEST(QtInstanceTest, OutOfDescriptorsTheListenerWaitsWithoutSpinning) {
    const std::string Tag = std::to_string(getpid());
    const std::string Message = "Pelora emfile " + Tag;
    TQtInstance First;
    std::vector<uint16_t> Received;
    First.OnMessage = [&](uint16_t M) { Received.push_back(M); };
    First.RegisterWindowMessage(Message);
    ASSERT_EQ(First.CreateMutex("ZUBEMFILE" + Tag), TMutexResult::Created);

    // Wake-ups of the socket notifiers that woke for a message sent the
    // ordinary way first. Counted without looking into the events: with no
    // descriptor free the sanitizers' type checks cannot run.
    struct TWakeUps : QObject {
        bool eventFilter(QObject* Watched, QEvent* Event) override {
            if (Learning && Event->type() == QEvent::SockAct) Notifiers.insert(Watched);
            if (!Learning) Count += int(Notifiers.count(Watched));
            return false;
        }
        bool Learning = true;
        std::set<QObject*> Notifiers;
        int Count = 0;
    } WakeUps;
    qApp->installEventFilter(&WakeUps);
    {
        TRawClient Earlier(TQtInstance::SocketPath(Message));
        Earlier.Send({0x20, 0xC3});
        ASSERT_TRUE(QTest::qWaitFor([&] { return Earlier.Closed(); }, 10000));
    }
    QCoreApplication::processEvents();
    ASSERT_EQ(Received, std::vector<uint16_t>{0xC320});
    Received.clear();
    WakeUps.Learning = false;

    TRawClient Client(TQtInstance::SocketPath(Message));
    ASSERT_TRUE(Client.Connected);
    Client.Send({0x21, 0xC3});
    rlimit Saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &Saved), 0);
    const int Lowest = ::dup(0);
    ::close(Lowest);
    rlimit Low = Saved;
    Low.rlim_cur = rlim_t(Lowest);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &Low), 0);
    for (int I = 0; I < 200; ++I) QCoreApplication::processEvents();
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &Saved), 0);
    qApp->removeEventFilter(&WakeUps);
    EXPECT_TRUE(Received.empty());
    EXPECT_GE(WakeUps.Count, 1) << "the listener did not see the connection";
    EXPECT_LT(WakeUps.Count, 20) << "the listener woke the loop on every turn";

    EXPECT_TRUE(QTest::qWaitFor([&] { return !Received.empty(); }, 10000)) << "the waiting message was lost";
    EXPECT_EQ(Received, std::vector<uint16_t>{0xC321});
}

}  // namespace
