#pragma once
// The keyboard's Caps Lock toggle on Qt: asked of the X server under X, taken
// from the key events elsewhere.
#include <QObject>
#include <memory>

#include "Platform.h"

class TQtKeyboard : public IKeyboard {
public:
    TQtKeyboard();
    ~TQtKeyboard() override;
    // The Caps Lock toggle: under X as the server keeps it; elsewhere
    // (Wayland, offscreen) as the last key event a window of the program
    // received carried it, off until the first one.
    bool CapsLockOn() override;
    // Under X when the server sends its keyboard-state events (nearly
    // always); elsewhere always, as the key events themselves tell.
    bool ReportsCapsLockChanges() override;

private:
    bool CapsLockFromKeys() const;
    // Tells OnCapsLockChange, if anybody listens.
    void CapsLockChanged();
    // The server's reports stop reaching this keyboard (it goes).
    void StopServerReports();
    std::unique_ptr<QObject> FKeyWatch;
};
