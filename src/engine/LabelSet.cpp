/*
 * Builds the label sets. The English set comes from the map tables. A language's set joins its
 * table image's pixel pairs into numbers, one row per state, and checks each rectangle against the
 * atlas bounds. Any missing image, wrong table size or bad rectangle gives the whole English set
 * instead, never a mixed one.
 */
#include "LabelSet.h"

#include "AC8Lib.h"
#include "HotImage.h"

TLabelSet EnglishLabelSet() {
    TLabelSet Set;
    Set.Image = EnglishNamesImage;
    Set.Positions = MapTables::LabelPositions;
    Set.Rects = MapTables::NameRects;
    return Set;
}

TLabelSet ReadLabelSet(TAC8Library& Library, const std::string& Language) {
    // An empty language means the English labels.
    if (Language.empty()) return EnglishLabelSet();
    TLabelSet Set;
    Set.Image = NamesImageOf(Language);
    const std::string Table = PlaceTableOf(Language);
    // The library keeps eight characters of a name: a longer one is no
    // image of this language, whatever its first eight might find.
    if (Set.Image.size() > 8 || !Library.ImageExists(Set.Image) || !Library.ImageExists(Table))
        return EnglishLabelSet();
    std::unique_ptr<THotImage> Atlas = THotImage::CreateNamed(Library, Set.Image);
    std::unique_ptr<THotImage> Places = THotImage::CreateNamed(Library, Table);
    TAC8ImageData* AtlasSurface = Atlas->Surface();
    TAC8ImageData* Rows = Places->Surface();
    // A missing surface, or a table not exactly PlaceTableWidth by StateCount, falls back to
    // English.
    if (!AtlasSurface || !Rows || Rows->Width() != PlaceTableWidth || Rows->Height() != MapTables::StateCount)
        return EnglishLabelSet();
    const TRect AtlasBounds = AtlasSurface->GetBounds();
    for (int S = 0; S < MapTables::StateCount; ++S) {
        int32_t Numbers[PlaceTableWidth / 2];
        for (int K = 0; K < PlaceTableWidth / 2; ++K)
            Numbers[K] = Rows->GetPixel({2 * K, S}) | Rows->GetPixel({2 * K + 1, S}) << 8;
        Set.Positions[S] = {Numbers[0], Numbers[1]};
        const TRect R{Numbers[2], Numbers[3], Numbers[4], Numbers[5]};
        TRect Within;
        // R equals its intersection with the atlas only when it lies wholly inside. An empty
        // rectangle, or one reaching outside, rejects the whole table.
        if (IsRectEmpty(R) || !IntersectRect(Within, R, AtlasBounds) || !(Within == R)) return EnglishLabelSet();
        Set.Rects[S] = R;
    }
    // Only the rectangles are checked; map positions are taken as read.
    return Set;
}
