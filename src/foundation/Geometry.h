#pragma once
// Points and rectangles in surface pixels. Right and Bottom lie outside the
// rectangle; every value is 32-bit signed. None of the helpers below orders
// or clips a rectangle: a reversed rectangle stays reversed.
#include <cstdint>

struct TPoint {
    int32_t X = 0;
    int32_t Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;

    TPoint TopLeft() const { return {Left, Top}; }
    TPoint BottomRight() const { return {Right, Bottom}; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

inline int32_t Min(int32_t A, int32_t B) { return A < B ? A : B; }
inline int32_t Max(int32_t A, int32_t B) { return A > B ? A : B; }

inline TPoint AddPoint(TPoint A, TPoint B) { return {A.X + B.X, A.Y + B.Y}; }
inline TPoint SubtractPoint(TPoint A, TPoint B) { return {A.X - B.X, A.Y - B.Y}; }

inline TRect AddPointToRect(const TRect& R, TPoint P) {
    return {R.Left + P.X, R.Top + P.Y, R.Right + P.X, R.Bottom + P.Y};
}
inline TRect SubtractPointFromRect(const TRect& R, TPoint P) {
    return {R.Left - P.X, R.Top - P.Y, R.Right - P.X, R.Bottom - P.Y};
}
inline int32_t RectWidth(const TRect& R) { return R.Right - R.Left; }
inline int32_t RectHeight(const TRect& R) { return R.Bottom - R.Top; }

inline TRect MoveRectTo(const TRect& R, TPoint P) {
    return {P.X, P.Y, P.X + RectWidth(R), P.Y + RectHeight(R)};
}
inline void PlaceRect(TRect& R, int32_t X, int32_t Y) { R = MoveRectTo(R, {X, Y}); }
inline void PlaceRectAt(TRect& R, TPoint P) { R = MoveRectTo(R, P); }

inline TRect Bounds(int32_t X, int32_t Y, int32_t W, int32_t H) { return {X, Y, X + W, Y + H}; }

// A rectangle is empty when it holds no pixel.
inline bool IsRectEmpty(const TRect& R) { return R.Right <= R.Left || R.Bottom <= R.Top; }

// The platform's intersection: an empty result is the all-zero rectangle.
inline bool IntersectRect(TRect& Result, const TRect& A, const TRect& B) {
    TRect I{Max(A.Left, B.Left), Max(A.Top, B.Top), Min(A.Right, B.Right), Min(A.Bottom, B.Bottom)};
    if (IsRectEmpty(I)) {
        Result = TRect{};
        return false;
    }
    Result = I;
    return true;
}
inline TRect Intersection(const TRect& A, const TRect& B) {
    TRect R;
    IntersectRect(R, A, B);
    return R;
}

inline bool PtInRect(const TRect& R, TPoint P) {
    return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom;
}
