#pragma once
// The three library images and the pictures made from the composed map.
#include <QImage>

#include "AC8Writer.h"
#include "MapBuild.h"

TAC8SourceImage MakeMapImage(const TComposedMap& Map);
TAC8SourceImage MakeNationsImage(const TComposedMap& Map);

// An indexed image in true colour through the colour table.
QImage ToQImage(const TAC8SourceImage& Image, const TAC8ColourTable& Colours);

// Draws Source's rectangle R at (X, Y) of Target, skipping Source's colour key.
void DrawKeyed(TAC8SourceImage& Target, const TAC8SourceImage& Source, const TRect& R, int X, int Y);
