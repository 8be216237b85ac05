#pragma once
// The room that shows the map of the 48 states: it scrolls the map as the
// pointer moves over the view, highlights the state under the pointer, writes
// the state names in Explore mode and answers the main window's commands
// "SELECT_COUNTRY" and "SET_MODE".
#include <cstdint>
#include <memory>
#include <string>

#include "LabelSet.h"
#include "MapMode.h"
#include "Room.h"
#include "StatePlaces.h"

class THotImage;

// The room's control box; the '%' and the two number fields anchor it at map
// position (0, 0), so the box-relative pointer position is a map position.
constexpr const char* MapBoxID = "%000000map";

class TMapRoom : public TRoom, public IStatePlaces {
public:
    explicit TMapRoom(const std::string& ID);
    ~TMapRoom() override;
    static std::unique_ptr<TRoom> Create(const std::string& ID);

    void Enter(const std::string& PreviousID) override;
    void RunScript(const std::string& ScriptName, const std::string& Sender) override;
    bool ControlEvent(TControlBox* Box, int Event) override;
    // The keyboard on the map: the arrows move a cursor from state to
    // neighbouring state (MapKeys.h), Enter or Space press on the cursor's
    // state. The cursor is the highlight the pointer moves too: whichever
    // moved last placed it.
    bool KeyEvent(TViewKey Key) override;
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
    TMapMode FMode = TMapMode::Explore;
    // Whether the keys have placed the cursor since the room was entered;
    // the first time they do, it starts on the state in the middle of the view.
    bool FKeysStarted = false;
    // The labels drawn: the set of the world's language, chosen on Enter.
    TLabelSet FLabels = EnglishLabelSet();

private:
    bool HasImages() const { return FMap && FNations && FNames; }
    TPoint ScrollOffset() const { return {FScrollX, FScrollY}; }
    void SelectCountry(uint8_t State);
    // The scroll position that brings State into view: none when it is in
    // view, centred when it is wholly out of it, else 10 pixels inside the
    // edge it crosses.
    TPoint RevealScroll(uint8_t State) const;
    // Whether the pointer and the keys move the highlight: not while the
    // Identify quiz runs, when it shows the state asked.
    bool HighlightFollowsInput();
    // A press on the highlighted state, from the pointer or the keys; only a
    // Find quiz takes it for an answer, or a press that moved the highlight.
    void PressHighlighted(bool Changed);
    // The keys' cursor to State: highlighted as the pointer highlights it,
    // and brought into view as "SELECT_COUNTRY" brings a state.
    void MoveKeyCursor(uint8_t State);
    // The state under the middle of the view, or the one nearest to it.
    uint8_t MiddleState();
    // Moves the view to (TX, TY), reusing what stays visible.
    void ScrollTo(TAC8ImageData* Work, int32_t TX, int32_t TY);
};
