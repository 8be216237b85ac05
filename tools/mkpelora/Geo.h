#pragma once
// The state outlines the builder draws from: TopoJSON as published by the
// us-atlas package (Census Bureau cartographic boundaries), decoded into
// plain longitude/latitude rings.
#include <array>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

struct TLonLat {
    double Lon = 0;
    double Lat = 0;
};
using TRing = std::vector<TLonLat>;
// The first ring is the outline, any further rings are holes.
using TGeoPolygon = std::vector<TRing>;

struct TGeoState {
    std::string Name;
    std::vector<TGeoPolygon> Polygons;
};

class EGeoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Every geometry of the object Object in a TopoJSON text, in file order.
// Raises EGeoError for text that is not TopoJSON of the expected shape.
std::vector<TGeoState> DecodeTopoJson(const std::string& Json, const std::string& Object);

// The 48 contiguous states in state-number order (Alabama first), the
// District of Columbia merged into Maryland. Raises EGeoError when one is
// missing.
std::vector<TGeoState> ContiguousStates(const std::vector<TGeoState>& All);

std::vector<TGeoState> LoadContiguousStates(const std::string& Path);

// The topology's arcs as longitude/latitude lines, and for each geometry of
// Object its name and the arcs it is made of (each index once per use,
// direction dropped).
std::vector<TRing> DecodeTopoArcs(const std::string& Json);
std::vector<std::pair<std::string, std::vector<int>>> GeometryArcs(const std::string& Json, const std::string& Object);

// The whole text of a file; raises EGeoError when it cannot be read.
std::string ReadGeoFile(const std::string& Path);
