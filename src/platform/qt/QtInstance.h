#pragma once
// The single-instance lock and the message to the running instance.
#include <QObject>
#include <QString>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform.h"

// One lock file per user for each named lock, and one listening Unix-domain
// socket per registered message name beside it, so that a second start can
// reach the first. A plain socket watched by the event loop is all this
// needs; a networking library would load far more than it uses here.
//
// Both live in a folder nobody else can reach: the session's runtime folder
// when it is the user's alone, otherwise "pelora-<uid>" in the temporary
// folder, made for it (mode 0700; owner and mode checked before use). A
// folder other users can write would let any of them hold the lock or take
// the socket's name and so stop every start. Without such a folder the
// program runs without the check and says so on the error stream.
//
// A connection carries one message of two bytes and is closed after it, or
// after two seconds without it; no more than that is ever read from it.
struct sockaddr_un;
class TQtInstance : public QObject, public ISingleInstance {
    Q_OBJECT
public:
    TQtInstance();
    ~TQtInstance() override;
    uint16_t RegisterWindowMessage(const std::string& Name) override;
    TMutexResult CreateMutex(const std::string& Name) override;
    void BroadcastMessage(uint16_t Message) override;
    void Release() override;

    // Where the locks and the sockets live (empty when there is no private
    // folder to be had; the temporary one is made when missing), and the
    // names the sockets take.
    static QString LockFolder();
    static QString ServerName(const std::string& MessageName);
    static QString SocketPath(const std::string& MessageName);
    // The number a name registers as: the same in every process.
    static uint16_t MessageNumber(const std::string& Name);

private:
    struct THeldLock;
    struct TListener;
    struct TConnection;
    // The private folder, opened once; false when there is none.
    bool OpenFolder();
    // The address of a message's socket in the folder; false when it does not fit.
    bool AddressOf(const std::string& MessageName, sockaddr_un& Address) const;
    void Listen();
    void Accept(TListener& Listener);
    void Receive(TConnection& Connection);
    void Drop(TConnection& Connection);

    std::map<std::string, uint16_t> FRegistered;
    std::vector<std::unique_ptr<THeldLock>> FLocks;
    std::vector<std::unique_ptr<TListener>> FListeners;
    std::vector<std::unique_ptr<TConnection>> FConnections;
    bool FOwner = false;
    int FFolder = -1;
    QString FFolderPath;
    bool FNoFolder = false;
};
