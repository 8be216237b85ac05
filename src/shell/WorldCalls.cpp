/*
 * Forwards the main window's calls to the process's World object through one shared instance:
 * while World is null, each command is skipped and each query gives a neutral answer (no flags, no
 * work, an empty rectangle, index -1).
 */
#include "WorldCalls.h"

#include "World.h"

// The window tests WorldQuitFlag against Flags(), so its value must stay equal to the world's own
// wfQuit.
static_assert(WorldQuitFlag == wfQuit);

namespace {

class TProcessWorldCalls : public IWorldCalls {
public:
    bool Exists() const override { return World != nullptr; }
    void Tick(int32_t Elapsed) override {
        if (World) World->Tick(Elapsed);
    }
    void SetActive(bool Active) override {
        if (World) World->SetActive(Active);
    }
    void SelectState(int32_t Index) override {
        if (World) World->SelectState(Index);
    }
    void SetMode(uint32_t Mode) override {
        if (World) World->SetMode(Mode);
    }
    uint16_t Flags() const override { return World ? World->Flags() : 0; }
    bool HasWork() const override { return World && World->HasWork(); }
    bool StateBounds(int32_t Index, TRect& R) const override { return World && World->StateBounds(Index, R); }
    // TWorld::PictureArea is static, yet an empty rectangle is returned until a world exists.
    TRect PictureArea() const override { return World ? TWorld::PictureArea() : TRect{}; }
    int32_t LitState() const override { return World ? World->LitState() : -1; }
};

}  // namespace

IWorldCalls& ProcessWorld() {
    static TProcessWorldCalls Calls;
    return Calls;
}
