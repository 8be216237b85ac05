#pragma once
// The statement language of the init script: each compiled line declares a
// room, sets something of the room declared last, adds a hit box to it, or
// (before the first room) names the room to start in.
#include <string>

class TRoom;
class TWorld;

// Applies one compiled line. Room is the room the previous line left current
// (nil before the first room line); the result is the room current after this
// line. Faulty statements are reported with ScriptError and change nothing.
// Bounds errors (QevException), a ROOMFLAG or HOME that is not a number
// (EConvertError) and ROOMINIT on a room kind without it (EAbstractError) pass
// out and end the reading.
TRoom* ParseScriptLine(TWorld& Target, const std::string& Line, TRoom* Room);
