#pragma once
// Movable, discardable memory blocks, the way image segments expect them: a
// block is locked to reach its bytes and unlocked again, may be discarded
// (its bytes are gone, the handle stays) and later reallocated, and can be
// made non-discardable. Here a block is a plain buffer with a state; nothing
// ever moves, so an address stays valid until the block is discarded, resized
// or freed. Freeing is the end of the owning pointer.
#include <cstddef>
#include <cstdint>
#include <memory>

constexpr uint16_t GMEM_FIXED = 0x0000;
constexpr uint16_t GMEM_MOVEABLE = 0x0002;
constexpr uint16_t GMEM_ZEROINIT = 0x0040;
constexpr uint16_t GMEM_MODIFY = 0x0080;
constexpr uint16_t GMEM_DISCARDABLE = 0x0100;
// Bits of TMemoryBlock::Flags().
constexpr uint32_t GMEM_LOCKCOUNT = 0x00FF;
constexpr uint32_t GMEM_DISCARDED = 0x4000;

class TMemoryBlock {
public:
    // A new block of Bytes bytes; nil when memory is short. Its bytes are
    // zero-filled only with GMEM_ZEROINIT, otherwise they are whatever the
    // memory held.
    static std::unique_ptr<TMemoryBlock> Alloc(uint16_t Flags, size_t Bytes);

    TMemoryBlock(const TMemoryBlock&) = delete;
    TMemoryBlock& operator=(const TMemoryBlock&) = delete;

    // Address of the bytes, counting one more lock; nil for a discarded block.
    uint8_t* Lock();
    // Counts one lock less; false when the block was not locked.
    bool Unlock();
    // Lock count (GMEM_LOCKCOUNT), GMEM_DISCARDABLE and GMEM_DISCARDED.
    uint32_t Flags() const;
    // With GMEM_MODIFY: only the discardable setting changes (it follows the
    // GMEM_DISCARDABLE bit of Flags). Otherwise size 0 discards an unlocked
    // block, and any other size gives the block that many bytes (kept bytes
    // stay, new ones are 0; a discarded block comes back zero-filled).
    // False when the change cannot be made.
    bool ReAlloc(size_t Bytes, uint16_t Flags);

    size_t Size() const { return FSize; }
    bool Discarded() const { return FDiscarded; }
    unsigned LockCount() const { return FLocks; }

private:
    TMemoryBlock() = default;
    std::unique_ptr<uint8_t[]> FBytes;
    size_t FSize = 0;
    unsigned FLocks = 0;
    bool FDiscardable = false;
    bool FDiscarded = false;
};

using HGLOBAL = std::unique_ptr<TMemoryBlock>;

// Failures on demand, for tests of the paths that handle a short memory.
struct TMemoryFaults {
    // Allocations (new blocks and growing reallocations) that still succeed;
    // negative: no limit.
    long AllocationsLeft = -1;
    // Every lock fails as if the block could not be pinned.
    bool LockFails = false;
};
TMemoryFaults& MemoryFaults();
