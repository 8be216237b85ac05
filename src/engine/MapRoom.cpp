#include "MapRoom.h"

#include "AC8Image.h"
#include "AC8RowWalk.h"
#include "Exceptions.h"
#include "HotImage.h"
#include "MapKeys.h"
#include "MapTables.h"
#include "MessageTexts.h"
#include "PixelRows.h"
#include "Text.h"
#include "World.h"

using namespace MapTables;

namespace {
// The pointer's place within these margins of the view scrolls fully to
// that side; the middle of the view covers the rest in proportion.
constexpr int32_t MarginX = 40;
constexpr int32_t MarginY = 30;
// A state brought into view from a list click ends this far inside the edge
// it crossed.
constexpr int32_t RevealInset = 10;

int32_t ScrollTarget(int32_t ViewPos, int32_t Margin, int32_t ViewSize, int32_t PicSize) {
    if (ViewPos < Margin) return 0;
    if (ViewPos >= ViewSize - Margin) return PicSize - ViewSize;
    return (ViewPos - Margin) * (PicSize - ViewSize) / (ViewSize - 2 * Margin);
}

TAC8ImageData* WorkSurface() { return World ? World->FWork : nullptr; }

// The surface of a hot image; the library reports a surface it could not
// make by nil, and drawing needs one.
TAC8ImageData& SurfaceOf(THotImage& Image) {
    TAC8ImageData* Surface = Image.Surface();
    if (!Surface) throw QevException(LoadText(Msg::InvalidImageData));
    return *Surface;
}

// The pixel loops that draw a state's cell in one pass: with no map row the
// highlight goes on (the atlas keyed, as drawing it does); with the map row
// it comes off: where the atlas holds the state's Colour the map under it
// comes back, other atlas pixels but the key are drawn, a result equal to
// the key leaves the surface alone. That is what copying the map under the
// cell, keying the atlas over the copy and drawing the copy keyed does,
// without the copy.
struct TCellRows {
    uint8_t Colour;
    void operator()(uint8_t* S, const uint8_t* A, const uint8_t* M, int W, uint8_t Key) const {
        if (M)
            PixelRows::PutMapBackRow(S, A, M, W, Colour, Key);
        else
            PixelRows::HighlightRow(S, A, W, Key);
    }
};
}  // namespace

TMapRoom::TMapRoom(const std::string& ID) : TRoom(ID) {}

TMapRoom::~TMapRoom() {
    try {
        TMapRoom::ReleaseImages(true);
    } catch (...) {
    }
}

std::unique_ptr<TRoom> TMapRoom::Create(const std::string& ID) { return std::make_unique<TMapRoom>(ID); }

void TMapRoom::Enter(const std::string& PreviousID) {
    TRoom::Enter(PreviousID);
    FBoxes.BoxByID(MapBoxID)->FTracksHover = true;
    FMap = THotImage::CreateNamed("map");
    FNations = THotImage::CreateNamed("nations");
    // The names in the world's language where the library has them.
    TAC8Library* Library = THotImage::Library();
    FLabels = Library && World ? ReadLabelSet(*Library, LabelLanguageOf(World->Language())) : EnglishLabelSet();
    FNames = THotImage::CreateNamed(FLabels.Image);
    FShowNames = true;
    FHighlighted = false;
    FKeysStarted = false;
    SetScrollX(int32_t(FPicWidth) - ViewWidth);
    SetScrollY(int32_t(FPicHeight) - ViewHeight);
}

void TMapRoom::ReleaseImages(bool Destroying) {
    FNations.reset();
    FNames.reset();
    FMap.reset();
    TRoom::ReleaseImages(Destroying);
}

void TMapRoom::Display(TAC8ImageData* ImageData) {
    // Without its pictures (an entry that failed) the room has nothing to
    // draw from; that is reported like a missing surface.
    if (!ImageData || !HasImages()) throw QevException(LoadText(Msg::InvalidImageData));
    ClampScroll();
    FFlags |= rfDisplayed;
    TAC8ImageData& Map = SurfaceOf(*FMap);
    Map.FFlipY = HasFlag(rfFlipVertical);
    Map.FFlipX = HasFlag(rfMirror);
    ImageData->Draw({0, 0}, Map, Bounds(FScrollX, FScrollY, ViewWidth, ViewHeight));
    DisplayOverlays(ImageData);
}

void TMapRoom::DisplayOverlays(TAC8ImageData* ImageData) {
    TRoom::DisplayOverlays(ImageData);
    if (FHighlighted) DrawState(ImageData, FHoverState, true);
    if (FShowNames) DrawAllNames(ImageData);
}

void TMapRoom::DrawName(TAC8ImageData* Surface, uint8_t State) {
    Surface->Draw(SubtractPoint(FLabels.Positions[State], ScrollOffset()), SurfaceOf(*FNames), FLabels.Rects[State]);
}

void TMapRoom::DrawAllNames(TAC8ImageData* Surface) {
    for (int State = 0; State < StateCount; ++State) DrawName(Surface, uint8_t(State));
}

void TMapRoom::DrawState(TAC8ImageData* Surface, uint8_t State, bool On) {
    const TPoint P = MapPositions[State];
    TRect SR = NationRects[State];
    TAC8ImageData& Nations = SurfaceOf(*FNations);
    const TPoint At = SubtractPoint(P, ScrollOffset());
    if (DrawCell(*Surface, At, Nations, SR, On ? nullptr : &SurfaceOf(*FMap), P, TCellRows{NationColours[State]})) {
        // The label lay over the state and was covered.
        if (FMode == TMapMode::Explore) DrawName(Surface, State);
        return;
    }
    TAC8ImageData* Source = &Nations;
    std::unique_ptr<THotImage> Temp;
    if (!On) {
        // Put the map back exactly within the silhouette: copy the map under
        // the cell, then paint every pixel of the cell that is not the
        // state's own over it in the atlas' transparent colour, so that only
        // the silhouette's map pixels are left to draw.
        Temp = THotImage::CreateCopy(SurfaceOf(*FMap), MoveRectTo(SR, P));
        TAC8ImageData& Copy = SurfaceOf(*Temp);
        const int Normal = Nations.GetTransparentColour();
        Copy.SetTransparentColour(Normal, true);
        Nations.SetTransparentColour(NationColours[State], true);
        try {
            Copy.Draw({0, 0}, Nations, SR);
        } catch (...) {
            Nations.SetTransparentColour(Normal, true);
            throw;
        }
        Nations.SetTransparentColour(Copy.GetTransparentColour(), true);
        Source = &Copy;
        SR = Copy.GetBounds();
    }
    Surface->Draw(At, *Source, SR);
    // The label lay over the state and was covered.
    if (FMode == TMapMode::Explore) DrawName(Surface, State);
}

bool TMapRoom::FindStateAt(TPoint P, uint8_t& State) {
    TAC8ImageData& Nations = SurfaceOf(*FNations);
    for (int I = 0; I < StateCount; ++I) {
        const TRect& Cell = NationRects[I];
        const TPoint L = AddPoint(SubtractPoint(P, MapPositions[I]), Cell.TopLeft());
        if (PtInRect(Cell, L) && Nations.GetPixel(L) == NationColours[I]) {
            State = uint8_t(I);
            return true;
        }
    }
    return false;
}

void TMapRoom::RunScript(const std::string& ScriptName, const std::string& Sender) {
    if (ScriptName == "SELECT_COUNTRY") {
        const int32_t State = StrToInt(Sender);
        // The list passes 255 when nothing is selected: no state, nothing to show.
        if (State < 0 || State >= StateCount) return;
        SelectCountry(uint8_t(State));
    } else if (ScriptName == "SET_MODE") {
        FMode = TMapMode(StrToInt(Sender) & 0xFF);
        FShowNames = FMode == TMapMode::Explore;
        FHighlighted = false;
        Display(WorkSurface());
    }
    // Every other script is none of this room's business.
}

void TMapRoom::SelectCountry(uint8_t State) {
    FHoverState = State;
    FHighlighted = true;
    const TPoint Target = RevealScroll(State);
    if (Target.X != FScrollX) SetScrollX(Target.X);
    if (Target.Y != FScrollY) SetScrollY(Target.Y);
    Display(WorkSurface());
}

TPoint TMapRoom::RevealScroll(uint8_t State) const {
    TPoint Target{FScrollX, FScrollY};
    const TRect R = MoveRectTo(NationRects[State], MapPositions[State]);
    const TRect V = Bounds(FScrollX, FScrollY, ViewWidth, ViewHeight);
    const bool Inside = R.Left >= V.Left && R.Top >= V.Top && R.Right <= V.Right && R.Bottom <= V.Bottom;
    if (Inside) return Target;
    // Touching edges count as overlapping.
    const bool Apart = V.Left > R.Right || V.Top > R.Bottom || V.Right < R.Left || V.Bottom < R.Top;
    if (Apart) return {(R.Left + R.Right - ViewWidth) / 2, (R.Top + R.Bottom - ViewHeight) / 2};
    if (R.Left < V.Left)
        Target.X = R.Left - RevealInset;
    else if (R.Right > V.Right)
        Target.X = R.Right - ViewWidth + RevealInset;
    if (R.Top < V.Top)
        Target.Y = R.Top - RevealInset;
    else if (R.Bottom > V.Bottom)
        Target.Y = R.Bottom - ViewHeight + RevealInset;
    return Target;
}

bool TMapRoom::HighlightFollowsInput() { return FMode != TMapMode::Identify || (World && World->IsExploring()); }

void TMapRoom::PressHighlighted(bool Changed) {
    if (FMode != TMapMode::Identify && FHighlighted && (Changed || FMode == TMapMode::Find) && World)
        World->StateClicked(FHoverState);
}

TRect TMapRoom::StatePlace(uint8_t State) const {
    if (State >= StateCount) return TRect{};
    return SubtractPointFromRect(MoveRectTo(NationRects[State], MapPositions[State]), ScrollOffset());
}

int32_t TMapRoom::LitState() const { return FHighlighted ? int32_t(FHoverState) : -1; }

bool TMapRoom::ControlEvent(TControlBox* Box, int Event) {
    if (Event == ceTick || !Box || !HasImages()) return false;
    TAC8ImageData* Work = WorkSurface();
    if (!Work) return false;
    bool Changed = false;
    const int32_t X = Box->FLocal.X;
    const int32_t Y = Box->FLocal.Y;
    if (ViewWidth < FPicWidth || ViewHeight < FPicHeight) {
        const int32_t TX = ScrollTarget(X - FScrollX, MarginX, ViewWidth, FPicWidth);
        const int32_t TY = ScrollTarget(Y - FScrollY, MarginY, ViewHeight, FPicHeight);

        // The hover is drawn at the old scroll position; the scroll below
        // moves it with the rest of the picture.
        uint8_t State = 0;
        const bool Over = FindStateAt({X, Y}, State);
        // While the Identify quiz runs, the highlight shows the state asked.
        if (HighlightFollowsInput()) {
            if (FHighlighted != Over || (Over && State != FHoverState)) {
                Changed = true;
                if (FHighlighted) DrawState(Work, FHoverState, false);
                FHighlighted = Over;
                if (Over) FHoverState = State;
            }
            if (Changed) {
                if (FHighlighted) DrawState(Work, FHoverState, true);
                if (World) World->StateHovered(FHoverState, FHighlighted);
            }
        }
        if (TX != FScrollX || TY != FScrollY) ScrollTo(Work, TX, TY);
    }
    if (Event == ceDown) PressHighlighted(Changed);
    return false;
}

bool TMapRoom::KeyEvent(TViewKey Key) {
    if (!HasImages() || !WorkSurface()) return false;
    // The asked state stays highlighted: the keys, like the pointer, leave it.
    if (!HighlightFollowsInput()) return true;
    // Where the cursor is not shown yet (the first key since the room was
    // entered, the focus coming by the keys) or no longer (the pointer went
    // out to sea, the mode changed), it starts in the middle of the view the
    // first time, else where it was. An arrow moves on from there at once,
    // so that no key is lost; a press only shows it.
    const bool Shown = FKeysStarted && FHighlighted;
    const uint8_t From = Shown || FKeysStarted ? FHoverState : MiddleState();
    FKeysStarted = true;
    auto Arrow = [&](TMapDirection Direction) {
        const int Next = NeighbourState(From, Direction);
        MoveKeyCursor(uint8_t(Next));
        if (Next == From && World) World->ArrowBlocked(From, Direction);
    };
    switch (Key) {
    case TViewKey::Left: Arrow(TMapDirection::Left); break;
    case TViewKey::Right: Arrow(TMapDirection::Right); break;
    case TViewKey::Up: Arrow(TMapDirection::Up); break;
    case TViewKey::Down: Arrow(TMapDirection::Down); break;
    case TViewKey::Press:
        if (Shown) PressHighlighted(false);
        else MoveKeyCursor(From);
        break;
    case TViewKey::Arrive: MoveKeyCursor(From); break;
    }
    return true;
}

void TMapRoom::MoveKeyCursor(uint8_t State) {
    TAC8ImageData* Work = WorkSurface();
    if (!FHighlighted || State != FHoverState) {
        if (FHighlighted) DrawState(Work, FHoverState, false);
        FHighlighted = true;
        FHoverState = State;
        DrawState(Work, State, true);
        if (World) World->StateHovered(State, true);
    }
    const TPoint Target = RevealScroll(State);
    if (Target.X != FScrollX || Target.Y != FScrollY) ScrollTo(Work, Target.X, Target.Y);
}

uint8_t TMapRoom::MiddleState() {
    const TPoint Middle{FScrollX + ViewWidth / 2, FScrollY + ViewHeight / 2};
    uint8_t State = 0;
    if (FindStateAt(Middle, State)) return State;
    return uint8_t(NearestState(Middle));
}

void TMapRoom::ScrollTo(TAC8ImageData* Work, int32_t TX, int32_t TY) {
    const int32_t OldX = FScrollX;
    const int32_t OldY = FScrollY;
    SetScrollX(TX);
    SetScrollY(TY);
    TX = FScrollX;
    TY = FScrollY;
    if (TX == OldX && TY == OldY) return;

    const TPoint Offset{Max(0, OldX - TX), Max(0, OldY - TY)};
    // K: the part of the old view that stays on screen.
    TRect K = Bounds(0, 0, ViewWidth, ViewHeight);
    if (OldX < TX)
        K.Left = TX - OldX;
    else
        K.Right -= OldX - TX;
    if (OldY < TY)
        K.Top = TY - OldY;
    else
        K.Bottom -= OldY - TY;
    const int32_t W = RectWidth(K);
    const int32_t H = RectHeight(K);
    if (W < 1 || H < 1) {
        Display(Work);
        return;
    }
    // The screen moves the same pixels itself, so that only the strips
    // uncovered below need transferring. It must be up to date first.
    World->UpdateView();
    {
        std::unique_ptr<THotImage> Temp = THotImage::CreateCopy(*Work, K);
        TAC8ImageData& Copy = SurfaceOf(*Temp);
        Work->Draw(Offset, Copy, Copy.GetBounds());
    }
    Work->ClearDamage();
    World->ScrollView(K, SubtractPoint(Offset, K.TopLeft()));
    if (TX != OldX)
        DisplayRect(Work, OldX < TX ? TRect{W, 0, ViewWidth, ViewHeight} : TRect{0, 0, ViewWidth - W, ViewHeight});
    if (TY != OldY)
        DisplayRect(Work, OldY < TY ? TRect{0, H, ViewWidth, ViewHeight} : TRect{0, 0, ViewWidth, ViewHeight - H});
}
