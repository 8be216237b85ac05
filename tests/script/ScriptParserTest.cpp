// The statement language: scripts given as text build rooms and boxes in a
// world made on the fake platform. No room is entered, so no image library is
// needed.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "Exceptions.h"
#include "FakePlatform.h"
#include "HitBox.h"
#include "MapRoom.h"
#include "Room.h"
#include "ScriptParser.h"
#include "ScriptText.h"
#include "Text.h"
#include "World.h"

namespace {

// Every script error box starts with this prefix. Errors() and the table test strip it before
// comparing texts.
const std::string ErrorPrefix = "Script Error:\r\n\r\n";

class ScriptParser : public ::testing::Test {
protected:
    // Points the global World at the fixture's world for each test and clears it in the
    // destructor. The table test moves it to each case's world and back.
    ScriptParser() { World = &Target; }
    ~ScriptParser() override { World = nullptr; }

    // Feeds the lines of Text to the parser: as a text form, each line first
    // goes through the normalisation the compiler applies; as a compiled
    // form, each line goes in as written. The result is the current room.
    TRoom* Declare(const std::string& Text, bool Compiled = false) {
        std::istringstream Lines(Text);
        std::string Line;
        while (std::getline(Lines, Line)) {
            // Lines that NormalizeScriptLine rejects are skipped, as the compiler drops them.
            if (!Compiled && !NormalizeScriptLine(Line)) continue;
            // ParseScriptLine returns the room that later lines belong to. Feeding it back is how
            // a ROOM line changes the room, and since Current is a field, a later Declare call
            // carries on in the same room.
            Current = ParseScriptLine(Target, Line, Current);
        }
        return Current;
    }

    // The texts of the script errors shown, after "Script Error:" and the
    // empty line; a box of any other form shows up whole, so it fails.
    std::vector<std::string> Errors() const {
        std::vector<std::string> Texts;
        for (const TRecordedBox& Box : Fake.Boxes.Shown) {
            // rfind with position 0 only matches at the start, so this is a prefix test. A box
            // counts as a script error only with the prefix, the Error type and the OK button
            // alone.
            const bool Proper = Box.Text.rfind(ErrorPrefix, 0) == 0 && Box.Type == TMsgDlgType::Error &&
                                Box.Buttons == TMsgDlgButtons::OK;
            Texts.push_back(Proper ? Box.Text.substr(ErrorPrefix.size()) : Box.Text);
        }
        return Texts;
    }

    // The boxes of Room, from the front of its list.
    static std::vector<THitBox*> Boxes(TRoom& Room) {
        std::vector<THitBox*> List;
        // Next(nullptr) gives the front of the list and Next of the last node gives null. The cast
        // takes every node on a room's box list to be a THitBox.
        for (TQevNode* N = Room.FBoxes.Next(nullptr); N; N = Room.FBoxes.Next(N))
            List.push_back(static_cast<THitBox*>(N));
        return List;
    }

    // Members are built in declaration order, so Fake exists before Frame uses its display double,
    // and Frame exists before Target.
    TFakePlatform Fake;
    TFakeFrame Frame{Fake.DisplayDouble};
    TWorld Target{Frame, nullptr};
    TRoom* Current = nullptr;
};

template <class T>
T* As(TQevNode* Node) {
    // Gives null when Node is not a T. The cases use this to check which class a statement made.
    return dynamic_cast<T*>(Node);
}

TEST_F(ScriptParser, StatementsAndTheirErrors) {
    using TCheck = std::function<void(TWorld&, TRoom*)>;
    // Compiled says whether lines skip NormalizeScriptLine. Errors lists the error texts in the
    // order shown. Check runs on the case's world and on the room current after the last line.
    const struct {
        const char* Name;
        std::string Text;
        bool Compiled;
        std::vector<std::string> Errors;
        TCheck Check;
    } Cases[] = {
        {"blank and comment lines change nothing",
         "\n   \n# begin X\n  #ROOM B\nROOM A\n\n\t\n# PIC no\nPIC yes\n",
         false,
         {},
         [](TWorld& W, TRoom* R) {
             // The commented "# begin X" never ran, so no first room is set, and "  #ROOM B" made
             // no room.
             EXPECT_EQ(W.GetFirstRoomID(), "");
             EXPECT_EQ(W.FindRoom("B"), nullptr);
             ASSERT_NE(R, nullptr);
             EXPECT_EQ(R->GetPicName(), "yes");
         }},
        {"lower-case keywords in the text form",
         "begin start\nroom start The start\npic Map\ninformonentry Hello  you\nroomflag 3\nhome 2\n"
         "gobox g1 1 2 3 4 next\n",
         false,
         {},
         [](TWorld& W, TRoom* R) {
             // BEGIN stores its argument upper-cased, while FindRoom finds the room from a
             // lower-case ID.
             EXPECT_EQ(W.GetFirstRoomID(), "START");
             ASSERT_EQ(W.FindRoom("start"), R);
             EXPECT_EQ(R->GetDescription(), "The start");
             EXPECT_EQ(R->GetPicName(), "Map");
             // The text after the keyword is kept as written, double space included.
             EXPECT_EQ(R->GetInformOnEntry(), "Hello  you");
             EXPECT_TRUE(R->HasFlag(rfFlipVertical));
             EXPECT_EQ(R->FHome, 2);
             auto* Go = As<TGoBox>(R->FindBox("G1"));
             ASSERT_NE(Go, nullptr);
             // GOBOX stores its target upper-cased.
             EXPECT_EQ(Go->GetTarget(), "NEXT");
         }},
        {"a lower-case keyword in a compiled form is not one",
         "room A\nROOM B\npic x\n",
         true,
         {"Unknown command \"room\" in prologue"},
         [](TWorld& W, TRoom* R) {
             EXPECT_EQ(W.FindRoom("A"), nullptr);
             ASSERT_NE(R, nullptr);
             // Only the prologue reports an unknown command. Inside room B, "pic x" has no effect
             // and shows no error.
             EXPECT_EQ(R->GetPicName(), "");
         }},
        {"short forms in the text form",
         "ROOM A\nhbx go b1 1 2 3 4\nhact b1 there\nhcur b1 url\nioe Hi\nrsb s1 0 0 1 1 run\nxrb x1 0 0 1 1 go\n",
         false,
         {},
         [](TWorld&, TRoom* R) {
             auto* Go = As<TGoBox>(R->FindBox("B1"));
             ASSERT_NE(Go, nullptr);
             EXPECT_EQ(Go->GetTarget(), "THERE");
             EXPECT_EQ(Go->FCursor, curURL);
             EXPECT_EQ(R->GetInformOnEntry(), "Hi");
             ASSERT_NE(As<TRoomScriptBox>(R->FindBox("S1")), nullptr);
             // RSB makes a room script box that is not a control box, while XRB makes a control
             // box.
             EXPECT_EQ(As<TControlBox>(R->FindBox("S1")), nullptr);
             ASSERT_NE(As<TControlBox>(R->FindBox("X1")), nullptr);
         }},
        {"short forms in the compiled form",
         "ROOM A\nHBX go b1 1 2 3 4\nHACT b1 there\nHCUR b1 none\nIOE Hi\nRSB s1 0 0 1 1 run\nXRB x1 0 0 1 1 go\n",
         true,
         {},
         [](TWorld&, TRoom* R) {
             auto* Go = As<TGoBox>(R->FindBox("B1"));
             ASSERT_NE(Go, nullptr);
             EXPECT_EQ(Go->GetTarget(), "THERE");
             EXPECT_EQ(Go->FCursor, curNone);
             EXPECT_EQ(R->GetInformOnEntry(), "Hi");
             // In the compiled form, the script is stored upper-cased as well.
             EXPECT_EQ(As<TRoomScriptBox>(R->FindBox("S1"))->GetScript(), "RUN");
             EXPECT_EQ(As<TControlBox>(R->FindBox("X1"))->GetScript(), "GO");
         }},
        {"MAPROOM, ROOM and an unknown room kind",
         "MAPROOM M the map\nROOM P plain\nBIGROOM B big\nPIC after\n",
         false,
         {"Can't create room \"B\""},
         [](TWorld& W, TRoom* R) {
             EXPECT_NE(As<TMapRoom>(W.FindRoom("M")), nullptr);
             TRoom* Plain = W.FindRoom("P");
             ASSERT_NE(Plain, nullptr);
             EXPECT_EQ(As<TMapRoom>(Plain), nullptr);
             EXPECT_EQ(W.FindRoom("B"), nullptr);
             // The failed BIGROOM line leaves the current room at P, so the following PIC line
             // lands there.
             EXPECT_EQ(R, Plain);
             EXPECT_EQ(Plain->GetPicName(), "after");
         }},
        {"a room line with no ID",
         "ROOM\n",
         false,
         {},
         [](TWorld& W, TRoom* R) {
             ASSERT_NE(R, nullptr);
             // A room line without an ID still makes a room, with an empty ID.
             EXPECT_EQ(R->GetID(), "");
         }},
        {"BEGIN twice in the prologue, then inside a room",
         "BEGIN first\nBEGIN second\nROOM A\nBEGIN third\n",
         false,
         {},
         [](TWorld& W, TRoom*) { EXPECT_EQ(W.GetFirstRoomID(), "SECOND"); }},
        {"FRAMESET in the prologue and inside a room",
         "frameset 1 2\nFS 3\nROOM A\nFRAMESET 4\nfs 5\nTRAP\nWHATEVER x\n",
         false,
         {"Unknown command \"FRAMESET\" in prologue", "Unknown command \"FRAMESET\" in prologue"},
         [](TWorld&, TRoom* R) { EXPECT_TRUE(Boxes(*R).empty()); }},
        {"other statements in the prologue",
         "PIC x\nGOBOX g 1 2 3 4 t\nhbx go b 1 2 3 4\n",
         false,
         {"Unknown command \"PIC\" in prologue", "Unknown command \"GOBOX\" in prologue",
          "Unknown command \"HITBOX\" in prologue"},
         [](TWorld&, TRoom* R) { EXPECT_EQ(R, nullptr); }},
        {"two rooms with one ID are both made",
         "ROOM Twin first\nROOM twin second\n",
         false,
         {},
         [](TWorld& W, TRoom* R) {
             TRoom* Found = W.FindRoom("TWIN");
             ASSERT_NE(Found, nullptr);
             EXPECT_EQ(Found->GetDescription(), "first");
             ASSERT_NE(R, nullptr);
             // FindRoom gives the first room with the ID, while the parser carries on in the
             // second.
             EXPECT_NE(R, Found);
             EXPECT_EQ(R->GetDescription(), "second");
         }},
        {"two boxes with one ID: the later is reached",
         "ROOM A\nGOBOX b1 0 0 5 5 x\nGOBOX B1 10 10 5 5 y\nHITACTION b1 z\nHITDISABLE B1\nHITCURSOR b1 url\n",
         false,
         {},
         [](TWorld&, TRoom* R) {
             const std::vector<THitBox*> List = Boxes(*R);
             ASSERT_EQ(List.size(), 2u);
             auto* Later = As<TGoBox>(List[0]);
             auto* Earlier = As<TGoBox>(List[1]);
             // New boxes go to the front of the list, so the later box is List[0] and the hit
             // statements reach it. Bounds take x, y, width and height: 10 + 5 gives right and
             // bottom 15.
             EXPECT_EQ(Later->FBounds, (TRect{10, 10, 15, 15}));
             EXPECT_EQ(Later->GetTarget(), "Z");
             EXPECT_FALSE(Later->Enabled());
             EXPECT_EQ(Later->FCursor, curURL);
             EXPECT_EQ(Earlier->GetTarget(), "X");
             EXPECT_TRUE(Earlier->Enabled());
             EXPECT_EQ(Earlier->FCursor, curDefault);
         }},
        {"a GOBOX without a target",
         "ROOM A\nGOBOX g 1 2 3 4\n",
         false,
         {},
         [](TWorld&, TRoom* R) {
             auto* Go = As<TGoBox>(R->FindBox("G"));
             ASSERT_NE(Go, nullptr);
             // A GOBOX without a target gets an empty one and shows no error.
             EXPECT_EQ(Go->GetTarget(), "");
         }},
        {"cursor keywords after the target",
         "ROOM A\nGOBOX good 0 0 1 1 t action\nGOBOX bad 0 0 1 1 t ACTION extra\n"
         "RSB keeps 0 0 1 1 s Dynamic1 x\nBACKBOX back 0 0 1 1 dynamic2\n",
         false,
         {"Invalid cursor keyword \"ACTION extra\"", "Invalid cursor keyword \"Dynamic1 x\""},
         [](TWorld&, TRoom* R) {
             EXPECT_EQ(R->FindBox("GOOD")->FCursor, curAction);
             ASSERT_NE(R->FindBox("BAD"), nullptr);
             EXPECT_EQ(R->FindBox("BAD")->FCursor, curDefault);
             // An invalid cursor word still makes the box, which keeps its own default cursor:
             // curDefault for the GOBOX and curAction for the RSB. BACKBOX has no target, so its
             // first word after the bounds is the cursor.
             EXPECT_EQ(R->FindBox("KEEPS")->FCursor, curAction);
             EXPECT_EQ(R->FindBox("BACK")->FCursor, curDynamic2);
         }},
        {"HITBOX GO B1 10 20 30 40",
         "ROOM A\nHITBOX GO B1 10 20 30 40\n",
         false,
         {},
         [](TWorld&, TRoom* R) {
             auto* Go = As<TGoBox>(R->FindBox("b1"));
             ASSERT_NE(Go, nullptr);
             EXPECT_EQ(Go->GetID(), "B1");
             // 10 20 30 40 become left 10, top 20, right 10 + 30 = 40 and bottom 20 + 40 = 60.
             EXPECT_EQ(Go->FBounds, (TRect{10, 20, 40, 60}));
             EXPECT_EQ(Go->GetTarget(), "");
             EXPECT_EQ(Go->FCursor, curDefault);
         }},
        {"HITBOX with a type that has no class",
         "ROOM A\nHITBOX bogus b1 1 2 3 4\nHITBOX GO b2 1 2 3 4 ignored words\n",
         false,
         {"Invalid hitbox type \"BOGUS\" (ID=\"B1\")"},
         [](TWorld&, TRoom* R) {
             EXPECT_EQ(R->FindBox("B1"), nullptr);
             ASSERT_NE(R->FindBox("B2"), nullptr);
             // Words after the bounds of a HITBOX line are ignored without an error, and the
             // cursor stays at the default.
             EXPECT_EQ(R->FindBox("B2")->FCursor, curDefault);
         }},
        {"boxes named by no box of the room",
         "ROOM A\nGOBOX here 0 0 1 1\nROOM B\nHITACTION here x\nHITDISABLE nope\nHITCURSOR gone bogus\n",
         false,
         {"Invalid hitbox ID \"HERE\"", "Invalid hitbox ID \"NOPE\"", "Invalid hitbox ID \"GONE\""},
         [](TWorld& W, TRoom*) { EXPECT_EQ(As<TGoBox>(W.FindRoom("A")->FindBox("HERE"))->GetTarget(), ""); }},
        {"HITCURSOR with a keyword not in the table",
         "ROOM A\nCONTROLBOX c 0 0 1 1 s\nHITCURSOR c hand\n",
         false,
         {"Invalid cursor keyword \"HAND\""},
         [](TWorld&, TRoom* R) { EXPECT_EQ(R->FindBox("C")->FCursor, curAction); }},
        {"HITACTION on each kind of box",
         "ROOM A\nHITBOX ACCESS a 0 0 1 1\nHITBOX RETURN r 0 0 1 1\nHITBOX CONTROL c 0 0 1 1\n"
         "HITBOX ROOMSCRIPT s 0 0 1 1\nHACT a far room\nHACT r nowhere\nHACT c tick it\nHACT s Run\n",
         false,
         {},
         [](TWorld&, TRoom* R) {
             EXPECT_EQ(As<TAccessBox>(R->FindBox("A"))->GetTarget(), "FAR ROOM");
             EXPECT_NE(As<TReturnBox>(R->FindBox("R")), nullptr);
             // HACT takes the rest of the line as a target or script, upper-cased. On the return
             // box it shows no error.
             EXPECT_EQ(As<TControlBox>(R->FindBox("C"))->GetScript(), "TICK IT");
             EXPECT_EQ(As<TRoomScriptBox>(R->FindBox("S"))->GetScript(), "RUN");
         }},
        {"room flags",
         "ROOM A\nROOMFLAG 1\nROOM B\nROOMFLAG 2\nROOM C\nROOMFLAG 3\nROOM D\nROOMFLAG 7\nROOM E\nROOMFLAG -1\n",
         false,
         {},
         [](TWorld& W, TRoom*) {
             const struct {
                 const char* ID;
                 TRoomFlags Flags;
             } Expected[] = {{"A", rfMark1}, {"B", rfMark2}, {"C", rfFlipVertical}, {"D", rfMirror}, {"E", rfMirror}};
             // Flag values 1, 2, 3 and 7 each give one flag, and -1 gives the same flag as 7.
             for (const auto& E : Expected) EXPECT_EQ(W.FindRoom(E.ID)->FFlags, E.Flags) << E.ID;
         }},
        {"HOME keeps the low eight bits",
         "ROOM A\nHOME 300\n",
         false,
         {},
         [](TWorld&, TRoom* R) { EXPECT_EQ(R->FHome, 44); }},
        {"zero-width bounds hold no point",
         "ROOM A\nGOBOX z 10 10 0 20 t\nGOBOX flat 10 10 20 0 t\n",
         false,
         {},
         [](TWorld&, TRoom* R) {
             for (const char* ID : {"Z", "FLAT"}) {
                 THitBox* Box = R->FindBox(ID);
                 ASSERT_NE(Box, nullptr);
                 for (int X = 5; X < 35; ++X)
                     for (int Y = 5; Y < 35; ++Y) EXPECT_FALSE(Box->Contains(X, Y)) << ID << X << "," << Y;
             }
         }},
        {"each box statement makes its class, last declared first",
         "ROOM A\nGOBOX g 0 0 1 1 to\nRSB r 0 0 1 1 rs\nBACKBOX b 0 0 1 1\nSAYBOX s 0 0 1 1 say\n"
         "CONTROLBOX c 0 0 1 1 ctl\nSCRIPTBOX sc 0 0 1 1 scr\nXRB x 0 0 1 1 xr\nXCONTROLBOX xc 0 0 1 1 xcl\n",
         false,
         {},
         [](TWorld&, TRoom* R) {
             const std::vector<THitBox*> List = Boxes(*R);
             std::vector<std::string> IDs;
             for (THitBox* Box : List) IDs.push_back(Box->GetID());
             // Each box is put at the front of the list, so the order is the reverse of the
             // declarations.
             EXPECT_EQ(IDs, (std::vector<std::string>{"XC", "X", "SC", "C", "S", "B", "R", "G"}));
             for (const char* ID : {"S", "C", "SC", "X", "XC"}) {
                 auto* Control = As<TControlBox>(R->FindBox(ID));
                 ASSERT_NE(Control, nullptr) << ID;
                 EXPECT_EQ(Control->FCursor, curAction) << ID;
             }
             EXPECT_EQ(As<TControlBox>(R->FindBox("XC"))->GetScript(), "XCL");
             EXPECT_EQ(As<TControlBox>(R->FindBox("S"))->GetScript(), "SAY");
             // RSB and XRB differ in class: only XRB makes a control box, and it gets curAction
             // like the others.
             EXPECT_EQ(As<TControlBox>(R->FindBox("R")), nullptr);
             EXPECT_EQ(As<TRoomScriptBox>(R->FindBox("R"))->GetScript(), "RS");
             EXPECT_NE(As<TReturnBox>(R->FindBox("B")), nullptr);
             EXPECT_EQ(As<TAccessBox>(R->FindBox("G")), nullptr);
             EXPECT_EQ(As<TGoBox>(R->FindBox("G"))->GetTarget(), "TO");
         }},
        {"HITBOX types and their default cursors",
         "ROOM A\nhitbox go g 0 0 1 1\nhitbox Return r 0 0 1 1\nhitbox roomscript s 0 0 1 1\n"
         "hitbox control c 0 0 1 1\nhitbox access a 0 0 1 1\n",
         false,
         {},
         [](TWorld&, TRoom* R) {
             EXPECT_NE(As<TGoBox>(R->FindBox("G")), nullptr);
             EXPECT_NE(As<TReturnBox>(R->FindBox("R")), nullptr);
             EXPECT_NE(As<TRoomScriptBox>(R->FindBox("S")), nullptr);
             EXPECT_NE(As<TControlBox>(R->FindBox("C")), nullptr);
             EXPECT_NE(As<TAccessBox>(R->FindBox("A")), nullptr);
             const struct {
                 const char* ID;
                 int16_t Cursor;
             } Cursors[] = {{"G", 0}, {"R", 0}, {"S", 1}, {"C", 1}, {"A", 0}};
             // GO, RETURN and ACCESS boxes start with cursor 0, and ROOMSCRIPT and CONTROL boxes
             // with cursor 1.
             for (const auto& C : Cursors) EXPECT_EQ(R->FindBox(C.ID)->FCursor, C.Cursor) << C.ID;
             // A HITBOX line gives no script, so the room script box starts empty.
             EXPECT_EQ(As<TRoomScriptBox>(R->FindBox("S"))->GetScript(), "");
         }},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        // A fresh platform per case keeps boxes shown by earlier cases out of this case's list.
        TFakePlatform Fresh;  // a platform of its own, so only this case's boxes count
        TFakeFrame CaseFrame{Fresh.DisplayDouble};
        TWorld CaseWorld{CaseFrame, nullptr};
        // The global follows the world being built, and it is set back to Target after each case.
        World = &CaseWorld;
        TRoom* Room = nullptr;
        std::istringstream Lines(C.Text);
        std::string Line;
        while (std::getline(Lines, Line)) {
            if (!C.Compiled && !NormalizeScriptLine(Line)) continue;
            Room = ParseScriptLine(CaseWorld, Line, Room);
        }
        std::vector<std::string> Shown;
        for (const TRecordedBox& Box : Fresh.Boxes.Shown) {
            // A box without the script error prefix stops the case, since its text could not be
            // compared.
            ASSERT_EQ(Box.Text.rfind(ErrorPrefix, 0), 0u) << Box.Text;
            EXPECT_EQ(Box.Type, TMsgDlgType::Error);
            EXPECT_EQ(Box.Buttons, TMsgDlgButtons::OK);
            Shown.push_back(Box.Text.substr(ErrorPrefix.size()));
        }
        EXPECT_EQ(Shown, C.Errors);
        C.Check(CaseWorld, Room);
        World = &Target;
    }
}

TEST_F(ScriptParser, ErrorsThatEndTheReadingPassOut) {
    const struct {
        const char* Line;
        const char* Message;  // nil: only the class counts
    } Bounds[] = {
        {"GOBOX g 1 2 -3 4 t", "ExtractBounds: invalid rectangle"},
        {"BACKBOX b 1 2 3 -4", "ExtractBounds: invalid rectangle"},
        {"HITBOX GO b 1 two 3 4", "ExtractBounds: invalid rectangle"},
        {"HITBOX BOGUS b 1 2 3", "ExtractBounds: invalid rectangle"},
        {"RSB r x y w h s", "ExtractBounds: invalid rectangle"},
    };
    // Current is room A from here on. A line that throws leaves Current as it was.
    Declare("ROOM A\n");
    ASSERT_NE(Current, nullptr);
    // The BOGUS line fails on its three numbers with a bounds error. Bounds are read before the
    // type, unlike the four-number BOGUS line in the table.
    for (const auto& C : Bounds) {
        try {
            Declare(C.Line);
            ADD_FAILURE() << C.Line;
        } catch (const QevException& E) {
            // These errors pass out of ParseScriptLine as exceptions and are not shown as boxes.
            EXPECT_EQ(E.Message(), C.Message) << C.Line;
        }
    }
    // A missing or non-integer number for ROOMFLAG or HOME throws a conversion error.
    for (const char* Line : {"ROOMFLAG x", "HOME", "ROOMFLAG 1.5", "HOME ten"})
        EXPECT_THROW(Declare(Line), EConvertError) << Line;
    EXPECT_THROW(Declare("ROOMINIT a b c"), EAbstractError);
    // The MAPROOM line is parsed first, so ROOMINIT also throws inside a map room.
    EXPECT_THROW(Declare("MAPROOM M\nROOMINIT"), EAbstractError);
    EXPECT_TRUE(Boxes(*Target.FindRoom("A")).empty());
    // None of the failing lines made a box or showed an error box.
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ScriptParser, NeedsNoGlobalWorld) {
    // Declare hands Target to ParseScriptLine, so the room is made even with the global cleared.
    World = nullptr;  // the parser is handed its world; the global is not needed
    Declare("BEGIN A\nROOM A\n");
    EXPECT_EQ(Target.GetFirstRoomID(), "A");
    EXPECT_NE(Target.FindRoom("A"), nullptr);
}

}  // namespace
