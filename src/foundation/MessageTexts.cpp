#include "MessageTexts.h"

#include <utility>

namespace {

const std::pair<uint16_t, const char*> Table[] = {
    {1024, "\"This game\" cannot be played on a monochrome display.'"},
    {1025,
     "\"This game\" is designed for a minimum 256-color display. You are running a 16-color "
     "display. This will adversely affect the appearance of the graphics used in the game. "
     "Continue anyway?"},
    {1345, "Display: invalid ImageData"},
    {1346, "Caught an attempt to run an unknown script called \"%s\" (sender = \"%s\")"},
    {1349, "Sorry! We cannot find the needed file \"%s\"."},
    {1350, "NIL pointer detected"},
    {1353, "ExtractBounds: invalid rectangle"},
    {1600,
     "Explore the map with your mouse, or click state names in the list.\n"
     "Click \"Find states\" or \"Identify states\" to start a quiz."},
    {1601, "%d. Click %s on the map."},
    {1602, "%d. Identify the highlighted state by clicking its name in the list."},
    {1603, "Yes! You identified %s correctly."},
    {1604, "Sorry - you clicked %s instead of %s."},
    {1605, "You have finished the Find States quiz."},
    {1606, "Yes! The state was %s."},
    {1607, "Sorry - the state was %s, not %s."},
    {1608, "You have finished the Identify States quiz."},
};

// The string table's buffer holds 255 characters and the terminator.
constexpr size_t MaxTextLength = 255;

}  // namespace

void LoadText(uint16_t Id, std::string& Text) {
    Text.clear();
    for (const auto& [Number, Value] : Table)
        if (Number == Id) {
            Text = std::string(Value).substr(0, MaxTextLength);
            return;
        }
}

std::string LoadText(uint16_t Id) {
    std::string Text;
    LoadText(Id, Text);
    return Text;
}
