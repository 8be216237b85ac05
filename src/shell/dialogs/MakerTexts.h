#pragma once
// The maker's own texts shown by the About and Instructions dialogs, kept in
// one place so that a new address or a new title changes one file.
#include <QCoreApplication>
#include <QString>
#include <array>

namespace MakerTexts {

// Opened when the link is clicked; it is also the link's text, so it must
// stay short enough for the link label.
inline constexpr const char* WebAddress = "https://hobbeck.example";

// The flashing line of the About box cycles through these, translated when
// shown (context "MakerTexts"); the titles are names and stay as they are.
inline constexpr std::array<const char*, 4> HomeLines = {
    QT_TRANSLATE_NOOP("MakerTexts", "Home of \"Harbor Lights\" and \"Star Quilt\""),
    QT_TRANSLATE_NOOP("MakerTexts", "Home of \"The Prairie Almanac\""),
    QT_TRANSLATE_NOOP("MakerTexts", "Home of \"Word Garden\" and \"Tidepools\""),
    QT_TRANSLATE_NOOP("MakerTexts", "Home of \"Mapmaker's Apprentice\""),
};

inline constexpr const char* CreditLine = QT_TRANSLATE_NOOP("MakerTexts", "Design: Ada Marsh");
inline constexpr const char* RightsNotice =
    QT_TRANSLATE_NOOP("MakerTexts", "\xC2\xA9 2000 The Hobbeck Web Center. All rights reserved.");
inline constexpr const char* Signature = "Ada Marsh";

// Text in the running language.
inline QString MakerText(const char* Text) { return QCoreApplication::translate("MakerTexts", Text); }

}  // namespace MakerTexts
