#pragma once
// What the shell's tests share: temporary folders and files (TempFolder.h),
// a click on a list row, and a double of the world's calls that records them.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "WorldCalls.h"

class QListWidget;
// A real mouse click on item Index of List, scrolled into view first.
void ClickListRow(QListWidget* List, int Index);

struct TRecordingWorld : IWorldCalls {
    bool Exists() const override { return Present; }
    void Tick(int32_t Elapsed) override {
        if (TickFault) TickFault();
        Ticks.push_back(Elapsed);
    }
    void SetActive(bool Active) override { Actives.push_back(Active); }
    void SelectState(int32_t Index) override {
        if (SelectFault) SelectFault();
        Selected.push_back(Index);
    }
    void SetMode(uint32_t Mode) override {
        if (ModeFault) ModeFault();
        Modes.push_back(Mode);
    }
    uint16_t Flags() const override { return FlagBits; }
    bool HasWork() const override { return Work; }
    int32_t LitState() const override { return Lit; }

    bool Present = true;
    // What the world answers when asked whether a tick has work.
    bool Work = true;
    uint16_t FlagBits = 0;
    // The state the map lights (the keyboard's cursor), or -1.
    int32_t Lit = -1;
    std::vector<int32_t> Ticks;
    std::vector<bool> Actives;
    std::vector<int32_t> Selected;
    std::vector<uint32_t> Modes;
    // Run first by Tick, SelectState and SetMode: what the world raises there.
    std::function<void()> TickFault;
    std::function<void()> SelectFault;
    std::function<void()> ModeFault;
};
