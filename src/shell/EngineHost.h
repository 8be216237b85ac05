#pragma once
// The engine as the shell holds it: the image library and the one world,
// opened, started and closed here. This is the only place that writes the
// engine's process-wide values (the world, the library, the view size the
// world is made with); the rest of the shell reaches the world through the
// calls below, which skip everything while no world exists.
#include <memory>
#include <string>

#include "WorldCalls.h"

class IFrame;
class IWorldOwner;
class QWidget;
class TAC8Library;
class TWorld;

class TEngineHost : public IWorldCalls {
public:
    TEngineHost();
    ~TEngineHost() override;
    TEngineHost(const TEngineHost&) = delete;
    TEngineHost& operator=(const TEngineHost&) = delete;

    // The map's view as the window lays it out, in pixels.
    static constexpr uint16_t DesignedViewWidth = 400;
    static constexpr uint16_t DesignedViewHeight = 300;

    // Opens the library DataFolder/pelora.ac8, makes the world's view in
    // Frame (the world reports to Owner), and loads the init script from
    // ScriptFolder with the map's names in the language of LocaleName. The
    // screen cursors come from the library's resources. Raises the library's
    // or the script's error; what was made so far stays until Close.
    void Open(IFrame& Frame, IWorldOwner& Owner, const std::string& DataFolder, const std::string& ScriptFolder,
              const std::string& LocaleName);
    // Enters the first room.
    void Start();
    // The world before the library: its rooms and hot images give their
    // images back to it. Nothing when nothing is open.
    void Close();

    // The open image library, or nil.
    TAC8Library* Library() const;
    // The world's view of the map as a widget; nil before Open.
    QWidget* View() const;
    TWorld* WorldObject() const { return FWorld.get(); }

    // The world's calls.
    bool Exists() const override;
    void Tick(int32_t Elapsed) override;
    void SetActive(bool Active) override;
    void SelectState(int32_t Index) override;
    void SetMode(uint32_t Mode) override;
    void ShowKeyCursor() override;
    uint16_t Flags() const override;
    bool HasWork() const override;
    bool StateBounds(int32_t Index, TRect& R) const override;
    TRect PictureArea() const override;
    int32_t LitState() const override;

private:
    std::unique_ptr<TAC8Library> FLibrary;
    std::unique_ptr<TWorld> FWorld;
};
