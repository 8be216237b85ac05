/*
 * Turns one compiled script line into changes to a world. ParseScriptLine trims the line, skips
 * blank and '#' lines, and expands the first word's short form into the key. A key ending in ROOM
 * makes a new room through DefineRoom. Before any room, only BEGIN is accepted. After that,
 * RoomStatement applies the key to the current room. The caller holds the current room and passes
 * back in each time whatever the previous call returned.
 */
#include "ScriptParser.h"

#include <memory>

#include "Exceptions.h"
#include "HitBox.h"
#include "Room.h"
#include "ScriptText.h"
#include "Text.h"
#include "World.h"

namespace {

std::string Quoted(const std::string& Text) { return '"' + Text + '"'; }

bool EndsWith(const std::string& Text, const std::string& Tail) {
    return Text.size() >= Tail.size() && Text.compare(Text.size() - Tail.size(), Tail.size(), Tail) == 0;
}

// The room class is named by the key without its ROOM tail, so a key XYZROOM asks for class XYZ.
// The rest of the line becomes the description. On any std::exception the error is reported and
// Current is returned, so later lines keep going to the previous room.
TRoom* DefineRoom(TWorld& Target, const std::string& Key, std::string& Line, TRoom* Current) {
    const std::string ID = UpperCase(NextWord(Line));
    try {
        const TRoomClass Class = FindRoomClass(Key.substr(0, Key.size() - 4));
        if (!Class) throw QevException("no room class");
        std::unique_ptr<TRoom> Room = Class(ID);
        Room->SetDescription(Line);
        Target.AddRoom(Room.get());
        // Released only after AddRoom returns, so if AddRoom throws, the unique_ptr still deletes
        // the room.
        return Room.release();
    } catch (const std::exception&) {
        ScriptError("Can't create room " + Quoted(ID));
        return Current;
    }
}

// The statements that declare a box with its class chosen by the keyword.
struct TBoxStatement {
    const char* Keyword;
    THitBoxClass Class;
    bool TakesName;  // a target room or script name follows the bounds
};

// Matching is exact and case-sensitive. Compiled lines carry upper-cased keywords, and
// ParseScriptLine expands short forms before calling this. Several keywords share one factory.
const TBoxStatement* FindBoxStatement(const std::string& Key) {
    static const TBoxStatement Statements[] = {
        {"GOBOX", &TGoBox::Create, true},
        {"ROOMSCRIPTBOX", &TRoomScriptBox::Create, true},
        {"BACKBOX", &TReturnBox::Create, false},
        {"SAYBOX", &TControlBox::Create, true},
        {"CONTROLBOX", &TControlBox::Create, true},
        {"SCRIPTBOX", &TControlBox::Create, true},
        {"XROOMSCRIPTBOX", &TControlBox::Create, true},
        {"XCONTROLBOX", &TControlBox::Create, true},
    };
    for (const auto& S : Statements)
        if (Key == S.Keyword) return &S;
    return nullptr;
}

// A go box takes the name as its target, a room-script box (control boxes
// included) as its script; a return box has no use for it.
void SetBoxAction(THitBox& Box, const std::string& Name) {
    // The go target is upper-cased to match room IDs, which DefineRoom upper-cases. The script
    // name is kept as written.
    if (auto* Go = dynamic_cast<TGoBox*>(&Box))
        Go->SetTarget(UpperCase(Name));
    else if (auto* Script = dynamic_cast<TRoomScriptBox*>(&Box))
        Script->SetScript(Name);
}

// The words are ID, four bounds, a name when the statement takes one, then whatever is left as the
// cursor. For example, GOBOX DOOR 10 20 30 40 HALL ACTION gives rect (10,20,40,60), target HALL
// and cursor 1. Bad bounds throw from ExtractRect before any box exists. A bad cursor is reported,
// but the box stays added.
void DeclareBox(TRoom& Room, const TBoxStatement& Statement, std::string& Line) {
    const std::string ID = UpperCase(NextWord(Line));
    TRect Rect;
    ExtractRect(Line, Rect);
    std::unique_ptr<THitBox> Box = Statement.Class(ID, Rect);
    if (Statement.TakesName) SetBoxAction(*Box, NextWord(Line));
    THitBox* Added = Box.get();
    Room.FBoxes.AddFirst(Box.release());
    if (Line.empty()) return;
    try {
        Added->SetCursor(CursorKeyword(Line));
    } catch (const SMException&) {
        ScriptError("Invalid cursor keyword " + Quoted(Line));
    }
}

// ExtractRect runs outside the try, so bad bounds pass out to the caller. Only a failed class
// lookup or factory is reported here.
void DeclareHitBox(TRoom& Room, std::string& Line) {
    const std::string Type = UpperCase(NextWord(Line));
    const std::string ID = UpperCase(NextWord(Line));
    TRect Rect;
    ExtractRect(Line, Rect);
    try {
        const THitBoxClass Class = FindHitBoxClass(Type);
        if (!Class) throw QevException("no hit box class");
        Room.FBoxes.AddFirst(Class(ID, Rect).release());
    } catch (const std::exception&) {
        ScriptError("Invalid hitbox type " + Quoted(Type) + " (ID=" + Quoted(ID) + ")");
    }
}

// The box an HITACTION, HITDISABLE or HITCURSOR line names; reports and gives
// nil when the room has none of that ID.
THitBox* NamedBox(TRoom& Room, const std::string& ID) {
    THitBox* Box = Room.FindBox(ID);
    if (!Box) ScriptError("Invalid hitbox ID " + Quoted(UpperCase(ID)));
    return Box;
}

void RoomStatement(TRoom& Room, const std::string& Key, std::string& Line) {
    if (const TBoxStatement* Statement = FindBoxStatement(Key)) {
        DeclareBox(Room, *Statement, Line);
    } else if (Key == "HITBOX") {
        DeclareHitBox(Room, Line);
    } else if (Key == "ROOMINIT") {
        Room.RoomInit(Line);
    } else if (Key == "PIC") {
        Room.SetPicName(NextWord(Line));
    } else if (Key == "INFORMONENTRY") {
        Room.SetInformOnEntry(Line);
    } else if (Key == "ROOMFLAG") {
        // Only 1, 2 and 3 pick their own flags; any other number, such as 0 or 7, sets rfMirror.
        switch (StrToInt(NextWord(Line))) {
            case 1: Room.AddFlag(rfMark1); break;
            case 2: Room.AddFlag(rfMark2); break;
            case 3: Room.AddFlag(rfFlipVertical); break;
            default: Room.AddFlag(rfMirror); break;
        }
    } else if (Key == "HOME") {
        // Only the low eight bits are kept, so 300 becomes 44.
        Room.FHome = uint8_t(StrToInt(NextWord(Line)) & 0xFF);
    } else if (Key == "HITACTION") {
        // The whole rest of the line, spaces included, becomes the go target or script name.
        if (THitBox* Box = NamedBox(Room, NextWord(Line))) SetBoxAction(*Box, Line);
    } else if (Key == "HITDISABLE") {
        if (THitBox* Box = NamedBox(Room, NextWord(Line))) Box->SetEnabled(false);
    } else if (Key == "HITCURSOR") {
        // Unlike DeclareBox, only the next single word is taken as the cursor keyword.
        const std::string ID = NextWord(Line);
        const std::string Keyword = NextWord(Line);
        if (THitBox* Box = NamedBox(Room, ID)) {
            try {
                Box->SetCursor(CursorKeyword(Keyword));
            } catch (const SMException&) {
                ScriptError("Invalid cursor keyword " + Quoted(UpperCase(Keyword)));
            }
        }
    }
    // TRAP, and any other word (BEGIN and FRAMESET among them), does nothing
    // inside a room's section.
}

}  // namespace

TRoom* ParseScriptLine(TWorld& Target, const std::string& Text, TRoom* Room) {
    std::string Line = Trim(Text);
    if (Line.empty() || Line[0] == '#') return Room;
    const std::string Key = ExpandKeyword(NextWord(Line));
    // This is checked before the prologue test, so a room can start at any point in the script.
    if (EndsWith(Key, "ROOM")) return DefineRoom(Target, Key, Line, Room);
    if (!Room) {
        if (Key == "BEGIN")
            Target.SetFirstRoomID(UpperCase(NextWord(Line)));
        else
            ScriptError("Unknown command " + Quoted(Key) + " in prologue");
        return Room;
    }
    RoomStatement(*Room, Key, Line);
    return Room;
}
