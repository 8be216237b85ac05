#pragma once
// The room that shows the map of the 48 states: it scrolls the map as the
// pointer moves over the view, highlights the state under the pointer, writes
// the state names in Explore mode and answers the main window's commands
// "SELECT_COUNTRY" and "SET_MODE".
#include <cstdint>
#include <memory>
#include <string>

#include "Room.h"
#include "StatePlaces.h"

class THotImage;

// The room's control box; the '%' and the two number fields anchor it at map
// position (0, 0), so the box-relative pointer position is a map position.
constexpr const char* MapBoxID = "%000000map";

// Map modes.
constexpr uint8_t mmExplore = 0;
constexpr uint8_t mmFind = 1;
constexpr uint8_t mmIdentify = 2;

class TMapRoom : public TRoom, public IStatePlaces {
public:
    explicit TMapRoom(const std::string& ID);
    ~TMapRoom() override;
    static std::unique_ptr<TRoom> Create(const std::string& ID);

    void Enter(const std::string& PreviousID) override;
    void RunScript(const std::string& ScriptName, const std::string& Sender) override;
    bool ControlEvent(TControlBox* Box, int Event) override;
    void Display(TAC8ImageData* ImageData) override;
    void DisplayOverlays(TAC8ImageData* ImageData) override;
    void ReleaseImages(bool Destroying) override;

    void DrawState(TAC8ImageData* Surface, uint8_t State, bool On);
    void DrawName(TAC8ImageData* Surface, uint8_t State);
    void DrawAllNames(TAC8ImageData* Surface);
    // The state whose silhouette covers map point P; the first in number
    // order wins.
    bool FindStateAt(TPoint P, uint8_t& State);

    TRect StatePlace(uint8_t State) const override;
    int32_t LitState() const override;

    std::unique_ptr<THotImage> FMap;
    std::unique_ptr<THotImage> FNations;
    std::unique_ptr<THotImage> FNames;
    bool FShowNames = false;
    bool FHighlighted = false;
    uint8_t FHoverState = 0;
    uint8_t FMode = mmExplore;

private:
    bool HasImages() const { return FMap && FNations && FNames; }
    TPoint ScrollOffset() const { return {FScrollX, FScrollY}; }
    void SelectCountry(uint8_t State);
    // Moves the view to (TX, TY), reusing what stays visible.
    void ScrollTo(TAC8ImageData* Work, int32_t TX, int32_t TY);
};
