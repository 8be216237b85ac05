#include "QtSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>

#include "QtText.h"

namespace {

// "Software\Qev Software\Pelora\Sub" -> {"Qev Software", "Pelora", "Sub"}.
std::vector<std::string> KeyParts(const std::string& Key) {
    std::vector<std::string> Parts;
    std::string Part;
    for (char C : Key) {
        if (C == '\\') {
            if (!Part.empty()) Parts.push_back(Part);
            Part.clear();
        } else {
            Part += C;
        }
    }
    if (!Part.empty()) Parts.push_back(Part);
    if (Parts.empty() || Parts.front() != "Software") return {};
    Parts.erase(Parts.begin());
    return Parts;
}

std::unique_ptr<QSettings> SettingsOfKey(const std::vector<std::string>& Parts) {
    if (Parts.empty()) return nullptr;
    const QString Organisation = ToQString(Parts[0]);
    const QString Application = Parts.size() > 1 ? ToQString(Parts[1]) : QString();
    auto Made = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, Organisation, Application);
    QStringList Groups;
    for (size_t I = 2; I < Parts.size(); ++I) Groups << ToQString(Parts[I]);
    if (!Groups.isEmpty()) Made->beginGroup(Groups.join(QLatin1Char('/')));
    return Made;
}

// QSettings writes under a lock file beside the settings and waits for it
// without end, also for one that can be neither taken nor removed (a stale
// lock in a folder the user cannot write to, or a folder of that name): the
// program would never end. The lock is tried here first, for a while, and a
// write it does not come free for is given up.
constexpr int SettingsLockWait = 2000;  // milliseconds

bool SettingsLockComesFree(const QString& File) {
    QLockFile Lock(File + QStringLiteral(".lock"));
    if (!Lock.tryLock(SettingsLockWait)) return false;
    Lock.unlock();
    return true;
}

}  // namespace

std::string TQtSettings::FileOfKey(const std::string& Key) {
    auto Settings = SettingsOfKey(KeyParts(Key));
    return Settings ? FromQString(Settings->fileName()) : std::string();
}

bool TQtSettings::OpenKey(const std::string& Key, bool CanCreate) {
    CloseKey();
    auto Settings = SettingsOfKey(KeyParts(Key));
    if (!Settings) return false;
    // A key exists when its file does; making the key makes the file.
    const QString File = Settings->fileName();
    if (!QFileInfo::exists(File)) {
        if (!CanCreate) return false;
        if (!QDir().mkpath(QFileInfo(File).absolutePath())) return false;
        QFile Empty(File);
        if (!Empty.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    }
    if (Settings->status() != QSettings::NoError) return false;
    FSettings = std::move(Settings);
    return true;
}

void TQtSettings::CloseKey() {
    if (FSettings) FSettings->sync();
    FSettings.reset();
}

std::string TQtSettings::ReadString(const std::string& Name) {
    if (!FSettings) throw ESettingsError("Invalid data type for '" + Name + "'");
    const QVariant Value = FSettings->value(ToQString(Name));
    if (!Value.isValid()) return std::string();
    if (!Value.canConvert<QString>() || Value.typeId() == QMetaType::QStringList)
        throw ESettingsError("Invalid data type for '" + Name + "'");
    return FromQString(Value.toString());
}

bool TQtSettings::ReadBool(const std::string& Name) {
    if (!FSettings) throw ESettingsError("Invalid data type for '" + Name + "'");
    const QVariant Value = FSettings->value(ToQString(Name));
    bool IsNumber = false;
    const int Number = Value.toString().trimmed().toInt(&IsNumber);
    if (!Value.isValid() || !IsNumber) throw ESettingsError("Invalid data type for '" + Name + "'");
    return Number != 0;
}

void TQtSettings::Write(const std::string& Name, const QVariant& Value) {
    if (!FSettings) throw ESettingsError("Failed to set data for '" + Name + "'");
    // Nothing is set before the lock is known to come free: a value set and
    // not written would be written, and waited for, when the key closes.
    if (!SettingsLockComesFree(FSettings->fileName())) throw ESettingsError("Failed to set data for '" + Name + "'");
    FSettings->setValue(ToQString(Name), Value);
    FSettings->sync();
    if (FSettings->status() != QSettings::NoError) throw ESettingsError("Failed to set data for '" + Name + "'");
}

void TQtSettings::WriteBool(const std::string& Name, bool Value) { Write(Name, Value ? 1 : 0); }

void TQtSettings::WriteString(const std::string& Name, const std::string& Value) { Write(Name, ToQString(Value)); }
