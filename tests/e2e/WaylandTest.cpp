// The tutor in a Wayland session: natively on a private weston when there is
// no X display, as an X client when there is one (XWayland), and on Wayland
// again when the X display does not answer.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <regex>

#include "MapTables.h"
#include "Tutor.h"
#include "Weston.h"

namespace fs = std::filesystem;

namespace {

const char* const MainTitle = "^Hobbeck Tollivar$";
// What a Wayland client that shows the main window says to the compositor.
const std::regex TitleOnTheWire(R"(xdg_toplevel@\d+\.set_title\("Hobbeck Tollivar"\))");
const std::regex AppIdOnTheWire(R"(xdg_toplevel@\d+\.set_app_id\("pelora"\))");

int WhitePixels(const TImage& Picture) {
    int Count = 0;
    for (uint32_t Pixel : Picture.Pixels) Count += Pixel == 0xFFFFFFu;
    return Count;
}

class WaylandTest : public ::testing::Test {
protected:
    void SetUp() override {
        Tutor.SetShowSplash(false);
        Tutor.FillData();
    }

    // The tutor's own environment (settings, runtime folder) on Weston, with
    // the window system left to the program, as a desktop session starts it.
    std::map<std::string, std::string> SessionEnvironment(const TWeston& Weston) const {
        auto Env = Tutor.Environment();
        for (const auto& [Key, Value] : Weston.Environment()) Env[Key] = Value;
        Env["QT_QPA_PLATFORM"] = "";
        Env["XDG_SESSION_TYPE"] = "wayland";
        Env["WAYLAND_DEBUG"] = "1";
        // Qt's Wayland plugins leave a small allocation behind that leak
        // checking blames on the system's Qt libraries only when it walks the
        // whole stack: the quick walk stops in a plugin unloaded by then, and
        // the report would carry no library name to pass it over by.
        Env["ASAN_OPTIONS"] += ":fast_unwind_on_malloc=0";
        return Env;
    }
    fs::path Runtime() const { return Tutor.Home / "runtime"; }
    fs::path ErrorLog(const char* Name) const { return Tutor.Home / (std::string(Name) + ".log"); }
    bool SaysOnTheWire(const char* Log, const std::regex& What) const {
        const std::string Text = ReadWhole(ErrorLog(Log));
        return std::regex_search(Text, What);
    }

    TXSession X;
    TTutor Tutor{X};
};

TEST_F(WaylandTest, WithoutXItRunsNativelyAndASecondStartEnds) {
    TWeston Weston(Runtime());
    const auto Env = SessionEnvironment(Weston);
    TChild First = StartWithErrorLog(PELORA_EXE, Env, ErrorLog("first"));
    ASSERT_TRUE(WaitUntil([&] { return SaysOnTheWire("first", TitleOnTheWire) || !First.Running(); }))
        << "no window title on the protocol\n" << ReadWhole(ErrorLog("first")).substr(0, 4000) << Weston.Log();
    ASSERT_TRUE(First.Running()) << ReadWhole(ErrorLog("first")).substr(0, 4000);
    // The compositor finds the menu entry, and so the icon, by the app id.
    EXPECT_TRUE(SaysOnTheWire("first", AppIdOnTheWire));

    // A second start hands over and ends, without a window of its own.
    TChild Second = StartWithErrorLog(PELORA_EXE, Env, ErrorLog("second"));
    EXPECT_EQ(Second.Wait(10s), std::optional<int>(0)) << ReadWhole(ErrorLog("second")).substr(0, 4000);
    EXPECT_FALSE(SaysOnTheWire("second", std::regex("xdg_toplevel")));
    EXPECT_TRUE(First.Running());

    // Asked to end, as a session's logout asks: it ends normally and keeps
    // its setting.
    kill(First.Pid(), SIGTERM);
    EXPECT_EQ(First.Wait(), std::optional<int>(0));
    EXPECT_NE(Tutor.ProgramSettings().find("SplashScreen=0"), std::string::npos) << Tutor.ProgramSettings();
}

TEST_F(WaylandTest, AnXDisplayInTheSessionIsPreferred) {
    TWeston Weston(Runtime());
    auto Env = SessionEnvironment(Weston);
    Env["DISPLAY"] = X.Display();
    TChild Pelora = StartWithErrorLog(PELORA_EXE, Env, ErrorLog("x"));
    ASSERT_NE(Tutor.WaitForMainWindow(), 0u) << ReadWhole(ErrorLog("x")).substr(0, 4000);
    // Nothing went to the compositor: the window is the X server's.
    EXPECT_FALSE(SaysOnTheWire("x", std::regex("xdg_toplevel")));
    // So Caps Lock is read from the server.
    X.Key("Caps_Lock");
    EXPECT_TRUE(WaitUntil([&] { return WhitePixels(Tutor.GrabClient(TTutor::VersionLabel)) > 20; }, 5s));
    X.Key("Caps_Lock");
    X.RequestClose(Tutor.Window());
    EXPECT_EQ(Pelora.Wait(), std::optional<int>(0));
}

TEST_F(WaylandTest, AnXDisplayThatDoesNotAnswerLeavesWayland) {
    TWeston Weston(Runtime());
    auto Env = SessionEnvironment(Weston);
    // A display no server serves.
    Env["DISPLAY"] = ":4095";
    TChild Pelora = StartWithErrorLog(PELORA_EXE, Env, ErrorLog("fallback"));
    EXPECT_TRUE(WaitUntil([&] { return SaysOnTheWire("fallback", TitleOnTheWire) || !Pelora.Running(); }))
        << ReadWhole(ErrorLog("fallback")).substr(0, 4000);
    EXPECT_TRUE(Pelora.Running());
    EXPECT_TRUE(X.FindWindows(MainTitle).empty());
}

// Keys and the pointer reach a Wayland client only from a compositor that
// has them: weston as a window of the X server, which passes its input on.
TEST_F(WaylandTest, OnWaylandCapsLockShowsTheVersionAndTheTitleBarClosesTheWindow) {
    constexpr int Width = 800, Height = 600;
    TWeston Weston(Runtime(), &X, Width, Height);
    auto Env = SessionEnvironment(Weston);
    Env["WAYLAND_DEBUG"] = "";
    // The pointer rests on weston's panel, where it moves no map; the keys
    // go to weston from there.
    X.MoveMouse(Width / 2, 8);
    TChild Pelora = StartWithErrorLog(PELORA_EXE, Env, ErrorLog("keys"));

    // The window is wherever weston put it: find the map's first pixels.
    std::optional<TPoint> Client;
    const TPoint Start{MapWidth - ViewWidth, MapHeight - ViewHeight};
    const bool Shown = WaitUntil([&] {
        const TImage Screen = X.Grab({0, 0, Width, Height});
        for (int Y = 0; Y + 8 <= Height && !Client; ++Y)
            for (int X0 = 0; X0 + 8 <= Width && !Client; ++X0) {
                bool Same = true;
                for (int DY = 0; DY < 8 && Same; ++DY)
                    for (int DX = 0; DX < 8 && Same; ++DX)
                        Same = Screen.At(X0 + DX, Y + DY) == ShippedLibrary().MapColour({Start.X + DX, Start.Y + DY});
                if (Same) Client = TPoint{X0 - ViewOrigin.X, Y - ViewOrigin.Y};
            }
        return Client.has_value() || !Pelora.Running();
    });
    ASSERT_TRUE(Shown && Client) << "the map did not appear in weston's window\n"
                                 << ReadWhole(ErrorLog("keys")).substr(0, 4000) << Weston.Log();
    const TGeometry Label{Client->X + TTutor::VersionLabel.X, Client->Y + TTutor::VersionLabel.Y,
                          TTutor::VersionLabel.Width, TTutor::VersionLabel.Height};
    const TImage Hidden = X.Grab(Label);
    EXPECT_EQ(WhitePixels(Hidden), 0);

    X.Key("Caps_Lock");
    EXPECT_TRUE(WaitUntil([&] { return WhitePixels(X.Grab(Label)) > 20; }, 5s)) << "no white version text";
    X.Key("Caps_Lock");
    EXPECT_TRUE(WaitUntil([&] { return X.Grab(Label) == Hidden; }, 5s)) << "the version text stayed";
    ASSERT_TRUE(Pelora.Running());

    // Qt draws the title bar itself on Wayland; its close button sits at the
    // right end, half a bar above the window's inside.
    X.MoveMouse(Client->X + 581, Client->Y - 15);
    X.Click();
    EXPECT_EQ(Pelora.Wait(), std::optional<int>(0));
    EXPECT_NE(Tutor.ProgramSettings().find("SplashScreen=0"), std::string::npos) << Tutor.ProgramSettings();
}

}  // namespace
