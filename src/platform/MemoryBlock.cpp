#include "MemoryBlock.h"

#include <cstring>
#include <new>

namespace {
TMemoryFaults Faults;

// Takes one allocation from the fault budget; false when none is left.
bool AllocationAllowed() {
    if (Faults.AllocationsLeft < 0) return true;
    if (Faults.AllocationsLeft == 0) return false;
    --Faults.AllocationsLeft;
    return true;
}

std::unique_ptr<uint8_t[]> NewBytes(size_t Bytes, bool ZeroInit) {
    if (!AllocationAllowed()) return nullptr;
    // At least one byte, so that even an empty block has an address. Only
    // blocks asked for zero-filled are cleared: a decoder that writes every
    // byte anyway should not pay for clearing them first.
    const size_t Size = Bytes ? Bytes : 1;
    return std::unique_ptr<uint8_t[]>(ZeroInit ? new (std::nothrow) uint8_t[Size]()
                                               : new (std::nothrow) uint8_t[Size]);
}
}  // namespace

TMemoryFaults& MemoryFaults() { return Faults; }

std::unique_ptr<TMemoryBlock> TMemoryBlock::Alloc(uint16_t Flags, size_t Bytes) {
    auto Bytes_ = NewBytes(Bytes, (Flags & GMEM_ZEROINIT) != 0);
    if (!Bytes_) return nullptr;
    std::unique_ptr<TMemoryBlock> Block(new (std::nothrow) TMemoryBlock());
    if (!Block) return nullptr;
    Block->FBytes = std::move(Bytes_);
    Block->FSize = Bytes;
    Block->FDiscardable = (Flags & GMEM_DISCARDABLE) != 0;
    return Block;
}

uint8_t* TMemoryBlock::Lock() {
    if (FDiscarded || Faults.LockFails) return nullptr;
    if (FLocks < GMEM_LOCKCOUNT) ++FLocks;
    return FBytes.get();
}

bool TMemoryBlock::Unlock() {
    if (FLocks == 0) return false;
    --FLocks;
    return true;
}

uint32_t TMemoryBlock::Flags() const {
    uint32_t Result = FLocks & GMEM_LOCKCOUNT;
    if (FDiscardable) Result |= GMEM_DISCARDABLE;
    if (FDiscarded) Result |= GMEM_DISCARDED;
    return Result;
}

bool TMemoryBlock::ReAlloc(size_t Bytes, uint16_t Flags) {
    if (Flags & GMEM_MODIFY) {
        FDiscardable = (Flags & GMEM_DISCARDABLE) != 0;
        return true;
    }
    if (Bytes == 0) {
        if (FLocks > 0) return false;
        FBytes.reset();
        FSize = 0;
        FDiscarded = true;
        return true;
    }
    auto Bytes_ = NewBytes(Bytes, true);
    if (!Bytes_) return false;
    if (!FDiscarded && FBytes) std::memcpy(Bytes_.get(), FBytes.get(), FSize < Bytes ? FSize : Bytes);
    FBytes = std::move(Bytes_);
    FSize = Bytes;
    FDiscarded = false;
    return true;
}
