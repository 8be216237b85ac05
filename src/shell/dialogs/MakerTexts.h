#pragma once
// The maker's own texts shown by the About and Instructions dialogs, kept in
// one place so that a new address or a new title changes one file.
#include <array>

namespace MakerTexts {

// Opened when the link is clicked; it is also the link's text, so it must
// stay short enough for the link label.
inline constexpr const char* WebAddress = "https://hobbeck.example";

// The flashing line of the About box cycles through these.
inline constexpr std::array<const char*, 4> HomeLines = {
    "Home of \"Harbor Lights\" and \"Star Quilt\"",
    "Home of \"The Prairie Almanac\"",
    "Home of \"Word Garden\" and \"Tidepools\"",
    "Home of \"Mapmaker's Apprentice\"",
};

inline constexpr const char* CreditLine = "Design: Ada Marsh";
inline constexpr const char* RightsNotice = "\xC2\xA9 2000 The Hobbeck Web Center. All rights reserved.";
inline constexpr const char* Signature = "Ada Marsh";

}  // namespace MakerTexts
