#pragma once
// The program's settings on Qt.
#include <QSettings>
#include <QVariant>
#include <memory>
#include <string>

#include "Platform.h"

// Registry keys as QSettings files: "Software\<organisation>" is the
// organisation's own file, "Software\<organisation>\<application>" the
// application's; deeper keys are groups inside the application's file.
class TQtSettings : public ISettings {
public:
    bool OpenKey(const std::string& Key, bool CanCreate) override;
    void CloseKey() override;
    std::string ReadString(const std::string& Name) override;
    bool ReadBool(const std::string& Name) override;
    void WriteBool(const std::string& Name, bool Value) override;
    void WriteString(const std::string& Name, const std::string& Value) override;

    // The file that stands for Key, or empty when Key is not below Software.
    static std::string FileOfKey(const std::string& Key);

private:
    void Write(const std::string& Name, const QVariant& Value);
    std::unique_ptr<QSettings> FSettings;
};
