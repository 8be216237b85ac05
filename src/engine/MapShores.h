#pragma once
// What lies beyond a state's edge where no other state does: the kinds the
// data build tells apart from the outlines, and which of them a state has.
#include <cstdint>

enum class TShore : uint8_t { None = 0, Pacific, Atlantic, Gulf, GreatLakes, Canada, Mexico };

constexpr int ShoreKinds = 6;  // Pacific .. Mexico

// A state's shores as a set: one bit a kind, Pacific the lowest.
constexpr uint8_t ShoreBit(TShore Shore) { return Shore == TShore::None ? 0 : uint8_t(1u << (uint8_t(Shore) - 1)); }
