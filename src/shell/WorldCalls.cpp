#include "WorldCalls.h"

#ifdef PELORA_WITH_ENGINE
#include "World.h"
static_assert(WorldQuitFlag == wfQuit);
#endif

namespace {

class TProcessWorldCalls : public IWorldCalls {
public:
#ifdef PELORA_WITH_ENGINE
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
#else
    // Built without the engine: there is never a world.
    bool Exists() const override { return false; }
    void Tick(int32_t) override {}
    void SetActive(bool) override {}
    void SelectState(int32_t) override {}
    void SetMode(uint32_t) override {}
    uint16_t Flags() const override { return 0; }
#endif
};

}  // namespace

IWorldCalls& ProcessWorld() {
    static TProcessWorldCalls Calls;
    return Calls;
}
