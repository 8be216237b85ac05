#include "MessageTexts.h"

#include <utility>

namespace {

// The English texts, marked for the translation tools: they are translated
// when loaded, by whatever translator the program installed. A translation
// of a text with two values numbers them (%1, %2: see Format) to put them in
// its own language's order.
const std::pair<uint16_t, const char*> Table[] = {
    {1024, QT_TRANSLATE_NOOP("MessageTexts", "\"This game\" cannot be played on a monochrome display.'")},
    {1025, QT_TRANSLATE_NOOP("MessageTexts",
                             "\"This game\" is designed for a minimum 256-color display. You are running a 16-color "
                             "display. This will adversely affect the appearance of the graphics used in the game. "
                             "Continue anyway?")},
    //: %d is the display's bits per pixel.
    {1026, QT_TRANSLATE_NOOP("MessageTexts",
                             "The tutor cannot draw its windows on a display with %d bits per pixel. It needs "
                             "thousands of colours (15 bits per pixel or more).")},
    {1345, QT_TRANSLATE_NOOP("MessageTexts", "Display: invalid ImageData")},
    //: The first %s is the name of the script, the second the sender; write %1 and %2 to put them in another order.
    {1346, QT_TRANSLATE_NOOP("MessageTexts",
                             "Caught an attempt to run an unknown script called \"%s\" (sender = \"%s\")")},
    {1349, QT_TRANSLATE_NOOP("MessageTexts", "Sorry! We cannot find the needed file \"%s\".")},
    {1350, QT_TRANSLATE_NOOP("MessageTexts", "NIL pointer detected")},
    {1353, QT_TRANSLATE_NOOP("MessageTexts", "ExtractBounds: invalid rectangle")},
    {1600, QT_TRANSLATE_NOOP("MessageTexts",
                             "Explore the map with your mouse, or click state names in the list.\n"
                             "Click \"Find states\" or \"Identify states\" to start a quiz.")},
    //: %d is the turn number, %s the name of the state; write %1 and %2 to put them in another order.
    {1601, QT_TRANSLATE_NOOP("MessageTexts", "%d. Click %s on the map.")},
    {1602, QT_TRANSLATE_NOOP("MessageTexts",
                             "%d. Identify the highlighted state by clicking its name in the list.")},
    {1603, QT_TRANSLATE_NOOP("MessageTexts", "Yes! You identified %s correctly.")},
    //: The first %s is the state clicked, the second the state asked for; write %1 and %2 to put them in another order.
    {1604, QT_TRANSLATE_NOOP("MessageTexts", "Sorry - you clicked %s instead of %s.")},
    {1605, QT_TRANSLATE_NOOP("MessageTexts", "You have finished the Find States quiz.")},
    {1606, QT_TRANSLATE_NOOP("MessageTexts", "Yes! The state was %s.")},
    //: The first %s is the state asked for, the second the state picked in the list; write %1 and %2 to put them in another order.
    {1607, QT_TRANSLATE_NOOP("MessageTexts", "Sorry - the state was %s, not %s.")},
    {1608, QT_TRANSLATE_NOOP("MessageTexts", "You have finished the Identify States quiz.")},
};

// The string table's buffer holds 255 characters and the terminator.
constexpr size_t MaxTextLength = 255;

TTextTranslator& InstalledTranslator() {
    static TTextTranslator Translator;
    return Translator;
}

// The first Count characters of a UTF-8 text: a translation's letters may
// take two bytes or more, and none is cut in half.
std::string FirstCharacters(const std::string& Text, size_t Count) {
    size_t Byte = 0;
    for (size_t Characters = 0; Byte < Text.size() && Characters < Count; ++Characters) {
        ++Byte;
        while (Byte < Text.size() && (uint8_t(Text[Byte]) & 0xC0) == 0x80) ++Byte;
    }
    return Text.substr(0, Byte);
}

}  // namespace

void SetTextTranslator(TTextTranslator Translator) { InstalledTranslator() = std::move(Translator); }

std::string TranslateText(const char* Context, const char* Source) {
    const TTextTranslator& Translator = InstalledTranslator();
    return Translator ? Translator(Context, Source) : std::string(Source);
}

void LoadText(uint16_t Id, std::string& Text) {
    Text.clear();
    for (const auto& [Number, Value] : Table)
        if (Number == Id) {
            Text = FirstCharacters(TranslateText("MessageTexts", Value), MaxTextLength);
            return;
        }
}

std::string LoadText(uint16_t Id) {
    std::string Text;
    LoadText(Id, Text);
    return Text;
}
