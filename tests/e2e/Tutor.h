#pragma once
// The tutor as a person meets it: started with fresh settings and its data
// folder in a private X server, its window's pixels read, its state list read
// back from the screen.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "ShippedLibrary.h"
#include "XSession.h"

// Dark pixels of a picture: the ink of text on a light ground.
int Ink(const TImage& Picture);

class TTutor {
public:
    // The list's rows as drawn without selection, learned from the screen.
    struct TListReference {
        std::vector<TImage> Rows;  // one per state
    };
    // What the list shows: the selected row's state (or -1) and the list's
    // scroll position in pixels.
    struct TListView {
        int Selected = -1;
        int Offset = 0;
        TImage Picture;
    };

    static constexpr int ItemHeight = 14;
    static constexpr int StateCount = 48;
    // The list's rows inside its frame, in client co-ordinates; the text
    // part only, left of the scroll bar.
    static constexpr TGeometry ListRows{439, 1, 130, 406};
    static constexpr TGeometry ScoreLine{12, 352, 381, 15};
    static constexpr TGeometry VersionLabel{27, 313, 83, 14};

    explicit TTutor(TXSession& X);
    ~TTutor();
    TTutor(const TTutor&) = delete;
    TTutor& operator=(const TTutor&) = delete;

    // The shipped library and init script in the data folder.
    void FillData(bool Library = true, bool Script = true);
    // The About dialog at start: the setting a previous run left.
    void SetShowSplash(bool Show);
    std::string ProgramSettings() const;

    std::map<std::string, std::string> Environment() const;
    // Starts the program; Exe defaults to the one built with the tests.
    TChild Start(const std::string& Exe = "");

    // Waits for the main window, gives it the focus as a window manager
    // would, and waits for its first painted map; 0 when it did not come.
    unsigned long WaitForMainWindow();
    unsigned long Window() const { return FWindow; }

    TImage GrabClient(const TGeometry& Area);
    TImage GrabView() { return GrabClient({ViewOrigin.X, ViewOrigin.Y, ViewWidth, ViewHeight}); }
    void MoveTo(int X, int Y);  // client co-ordinates
    void ClickAt(int X, int Y);
    // Points at paint box point P the way that leaves the map at rest and
    // the state under the pointer highlighted: first one row above, where
    // the map scrolls to the same place.
    void PointAt(TPoint P);
    void PressAt(TPoint P);
    void ClickExplore() { ClickAt(40 + 8, 332 + 8); }
    void ClickFindStates() { ClickAt(156 + 8, 332 + 8); }
    // Starts a fresh Find quiz (by way of Explore, since choosing the
    // selected button again changes nothing) and waits for its score line.
    bool StartFindQuiz();
    bool ScoreLineEmpty() { return Ink(GrabClient(ScoreLine)) == 0; }

    // Learns the list's rows: the top part as shown at start, the rest
    // after the wheel scrolled the list to its end. The list must show no
    // selection.
    TListReference LearnList();
    TListView ReadList(const TListReference& Reference);
    // Row State is on screen and drawn as in the reference (regular, not
    // bold, not selected); nullopt when the row is out of view.
    std::optional<bool> RowLooksRegular(const TListReference& Reference, const TListView& View, int State) const;
    // Dark pixels of a row on screen (its ink).
    int RowInk(const TListView& View, int State) const;

    // Pixels of the view that differ from a map scrolled to Scroll with
    // nothing drawn over it; label areas are skipped when SkipLabels.
    int MapMismatches(const TImage& View, TPoint Scroll, bool SkipLabels) const;
    // Pixels of the view that differ from the map with all names drawn.
    int NamedMapMismatches(const TImage& View, TPoint Scroll) const;

    std::filesystem::path Home;
    std::filesystem::path Data() const { return Home / "dev" / "pelora"; }

private:
    TXSession& X;
    unsigned long FWindow = 0;
    TGeometry FClient;
};

// The screen colour of a state's highlight.
uint32_t HighlightColour(int State);

// Pixels of the view, outside every label, that differ from the map scrolled
// to Scroll with State highlighted.
int HighlightMismatches(const TImage& View, TPoint Scroll, int State);
