#include <unistd.h>

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

#include "QtPlatform.h"

namespace {
QString UserSuffix() { return QStringLiteral("-%1").arg(uint(getuid())); }

// The running instance knows a message by its number, sent as two bytes.
QByteArray Encode(uint16_t Message) {
    QByteArray Bytes(2, '\0');
    Bytes[0] = char(Message & 0xFF);
    Bytes[1] = char(Message >> 8);
    return Bytes;
}
}  // namespace

TQtInstance::TQtInstance() = default;
TQtInstance::~TQtInstance() = default;

QString TQtInstance::LockFolder() {
    QString Folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (Folder.isEmpty() || !QDir(Folder).exists()) Folder = QDir::tempPath();
    return Folder;
}

QString TQtInstance::ServerName(const std::string& MessageName) { return ToQString(MessageName) + UserSuffix(); }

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
    const QString Path = LockFolder() + QLatin1Char('/') + ToQString(Name) + UserSuffix() + QStringLiteral(".lock");
    auto Lock = std::make_unique<QLockFile>(Path);
    // The lock is held for the life of the process; a lock left by a process
    // that died is taken over.
    Lock->setStaleLockTime(0);
    if (Lock->tryLock(0)) {
        FLocks.push_back(std::move(Lock));
        FOwner = true;
        Listen();
        return TMutexResult::Created;
    }
    return Lock->error() == QLockFile::LockFailedError ? TMutexResult::AlreadyExists : TMutexResult::Failed;
}

void TQtInstance::Listen() {
    for (const auto& [Name, Number] : FRegistered) {
        const QString Server = ServerName(Name);
        bool Listening = false;
        for (const auto& Existing : FServers) Listening = Listening || Existing->serverName() == Server;
        if (Listening) continue;
        // We hold the lock, so a socket of that name is left from a process
        // that died.
        QLocalServer::removeServer(Server);
        auto Made = std::make_unique<QLocalServer>();
        Made->setSocketOptions(QLocalServer::UserAccessOption);
        if (!Made->listen(Server)) continue;
        QObject::connect(Made.get(), &QLocalServer::newConnection, this, &TQtInstance::Accept);
        FServers.push_back(std::move(Made));
    }
}

void TQtInstance::Accept() {
    for (const auto& Server : FServers) {
        while (QLocalSocket* Socket = Server->nextPendingConnection()) {
            QObject::connect(Socket, &QLocalSocket::disconnected, Socket, &QObject::deleteLater);
            QObject::connect(Socket, &QLocalSocket::readyRead, this, [this, Socket] {
                while (Socket->bytesAvailable() >= 2) {
                    const QByteArray Bytes = Socket->read(2);
                    const uint16_t Message = uint16_t(uint8_t(Bytes[0]) | (uint8_t(Bytes[1]) << 8));
                    if (OnMessage) OnMessage(Message);
                }
            });
        }
    }
}

void TQtInstance::BroadcastMessage(uint16_t Message) {
    for (const auto& [Name, Number] : FRegistered) {
        QLocalSocket Socket;
        Socket.connectToServer(ServerName(Name));
        if (!Socket.waitForConnected(2000)) continue;
        Socket.write(Encode(Message));
        Socket.waitForBytesWritten(2000);
        Socket.disconnectFromServer();
        if (Socket.state() != QLocalSocket::UnconnectedState) Socket.waitForDisconnected(2000);
    }
}
