/*
 * Decodes a TopoJSON topology text into longitude/latitude outlines. TopologyRoot parses and
 * checks the text, and ArcsOf turns the shared arc list into point lines, undoing quantization
 * through the transform. For each geometry, its nested arc indices are stitched into rings, and
 * the rings into polygons. DecodeTopoJson gives every geometry of the named object as a state.
 * ContiguousStates then picks the states of MapTables::StateNames in that order and folds the
 * District of Columbia into Maryland. DecodeTopoArcs and GeometryArcs give the decoded arcs and
 * each geometry's arc numbers without stitching.
 */
#include "Geo.h"

#include <algorithm>

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "MapTables.h"

namespace {

// The defaults leave positions unchanged; they are used as they stand when the topology has no
// "transform".
struct TTransform {
    double ScaleX = 1, ScaleY = 1, TranslateX = 0, TranslateY = 0;
    bool Quantized = false;
};

// Arcs in file co-ordinates; quantized files store deltas from the previous
// position, which are summed here once.
std::vector<TRing> DecodeArcs(const QJsonArray& Arcs, const TTransform& T) {
    std::vector<TRing> Result;
    Result.reserve(Arcs.size());
    for (const QJsonValue& ArcValue : Arcs) {
        if (!ArcValue.isArray()) throw EGeoError("arc is not an array");
        TRing Arc;
        double X = 0, Y = 0;
        for (const QJsonValue& PointValue : ArcValue.toArray()) {
            QJsonArray P = PointValue.toArray();
            // A position that is not an array reads as an empty one and is refused here.
            if (P.size() < 2) throw EGeoError("arc position has fewer than two numbers");
            // Deltas are summed before scaling, so [100, 200] then [3, -1] give 100, 200 and 103,
            // 199, each then scaled and translated.
            if (T.Quantized) {
                X += P[0].toDouble();
                Y += P[1].toDouble();
                Arc.push_back({X * T.ScaleX + T.TranslateX, Y * T.ScaleY + T.TranslateY});
            } else {
                Arc.push_back({P[0].toDouble(), P[1].toDouble()});
            }
        }
        Result.push_back(std::move(Arc));
    }
    return Result;
}

// A ring is a chain of arcs; a negative index ~i means arc i walked
// backwards. Consecutive arcs share their joining point, kept once.
TRing StitchRing(const QJsonArray& Indices, const std::vector<TRing>& Arcs) {
    TRing Ring;
    for (const QJsonValue& V : Indices) {
        int Index = V.toInt();
        bool Reversed = Index < 0;
        // One's complement maps -1 to arc 0 and -3 to arc 2, so arc 0 can be walked both ways.
        size_t ArcNo = Reversed ? static_cast<size_t>(~Index) : static_cast<size_t>(Index);
        if (ArcNo >= Arcs.size()) throw EGeoError("arc index out of range");
        // A copy, so reversing it leaves the shared arc as it was for other rings.
        TRing Arc = Arcs[ArcNo];
        if (Reversed) std::reverse(Arc.begin(), Arc.end());
        // Only the first arc gives all its points; later arcs skip their first point, which
        // repeats the ring's last. Arcs of 4 and 3 points give a ring of 6.
        size_t First = Ring.empty() ? 0 : 1;
        for (size_t K = First; K < Arc.size(); ++K) Ring.push_back(Arc[K]);
    }
    return Ring;
}

TGeoPolygon DecodePolygon(const QJsonArray& Rings, const std::vector<TRing>& Arcs) {
    TGeoPolygon Polygon;
    for (const QJsonValue& R : Rings) {
        if (!R.isArray()) throw EGeoError("ring is not an array");
        TRing Ring = StitchRing(R.toArray(), Arcs);
        // Rings of fewer than three points are dropped without error.
        if (Ring.size() >= 3) Polygon.push_back(std::move(Ring));
    }
    return Polygon;
}

}  // namespace

namespace {

QJsonObject TopologyRoot(const std::string& Json) {
    QJsonParseError Error{};
    QJsonDocument Doc = QJsonDocument::fromJson(QByteArray::fromStdString(Json), &Error);
    if (Doc.isNull() || !Doc.isObject()) throw EGeoError("not a JSON object: " + Error.errorString().toStdString());
    QJsonObject Root = Doc.object();
    // The "type" member must be exactly "Topology"; a GeoJSON text fails here.
    if (Root.value("type").toString() != "Topology") throw EGeoError("not a TopoJSON topology");
    return Root;
}

std::vector<TRing> ArcsOf(const QJsonObject& Root) {
    TTransform T;
    if (Root.contains("transform")) {
        QJsonObject Tr = Root.value("transform").toObject();
        QJsonArray Scale = Tr.value("scale").toArray();
        QJsonArray Translate = Tr.value("translate").toArray();
        if (Scale.size() != 2 || Translate.size() != 2) throw EGeoError("malformed transform");
        // A "transform" member alone marks the arcs as quantized; its scale and translate must
        // each hold exactly two numbers.
        T = {Scale[0].toDouble(), Scale[1].toDouble(), Translate[0].toDouble(), Translate[1].toDouble(), true};
    }
    // A missing "arcs" member reads as an empty list, so every arc index later falls out of range.
    return DecodeArcs(Root.value("arcs").toArray(), T);
}

QJsonArray GeometriesOf(const QJsonObject& Root, const std::string& Object) {
    QJsonObject Objects = Root.value("objects").toObject();
    QString Key = QString::fromStdString(Object);
    if (!Objects.contains(Key)) throw EGeoError("no object \"" + Object + "\"");
    QJsonObject Collection = Objects.value(Key).toObject();
    // A collection yields its geometries; any other object is taken as a single geometry.
    return Collection.value("type").toString() == "GeometryCollection" ? Collection.value("geometries").toArray()
                                                                      : QJsonArray{Collection};
}

// Every arc index under a geometry's "arcs", however deeply nested.
void CollectArcIndices(const QJsonValue& Value, std::vector<int>& Out) {
    if (Value.isArray()) {
        for (const QJsonValue& V : Value.toArray()) CollectArcIndices(V, Out);
    } else if (Value.isDouble()) {
        const int Index = Value.toInt();
        // As in StitchRing, ~i becomes i. The direction is dropped, and an arc used twice is
        // listed twice.
        Out.push_back(Index < 0 ? ~Index : Index);
    }
}

}  // namespace

std::vector<TRing> DecodeTopoArcs(const std::string& Json) { return ArcsOf(TopologyRoot(Json)); }

std::vector<std::pair<std::string, std::vector<int>>> GeometryArcs(const std::string& Json, const std::string& Object) {
    std::vector<std::pair<std::string, std::vector<int>>> Result;
    for (const QJsonValue& G : GeometriesOf(TopologyRoot(Json), Object)) {
        const QJsonObject Geometry = G.toObject();
        std::vector<int> Indices;
        CollectArcIndices(Geometry.value("arcs"), Indices);
        // The name is empty when the geometry has no properties or no "name".
        Result.emplace_back(Geometry.value("properties").toObject().value("name").toString().toStdString(),
                            std::move(Indices));
    }
    return Result;
}

std::vector<TGeoState> DecodeTopoJson(const std::string& Json, const std::string& Object) {
    const QJsonObject Root = TopologyRoot(Json);
    std::vector<TRing> Arcs = ArcsOf(Root);

    const QJsonArray Geometries = GeometriesOf(Root, Object);

    std::vector<TGeoState> Result;
    for (const QJsonValue& G : Geometries) {
        QJsonObject Geometry = G.toObject();
        TGeoState State;
        State.Name = Geometry.value("properties").toObject().value("name").toString().toStdString();
        QString Type = Geometry.value("type").toString();
        QJsonArray GeoArcs = Geometry.value("arcs").toArray();
        // For a Polygon, "arcs" is a list of rings; for a MultiPolygon, it is a list of such
        // lists, one per polygon.
        if (Type == "Polygon") {
            State.Polygons.push_back(DecodePolygon(GeoArcs, Arcs));
        } else if (Type == "MultiPolygon") {
            for (const QJsonValue& P : GeoArcs) State.Polygons.push_back(DecodePolygon(P.toArray(), Arcs));
        } else if (!Type.isEmpty() && Type != "GeometryCollection" && Type != "Point" && Type != "MultiPoint" &&
                   Type != "LineString" && Type != "MultiLineString") {
            // The listed non-area types, and a missing type, give a state with no polygons; any
            // other type stops decoding.
            throw EGeoError("unknown geometry type " + Type.toStdString());
        }
        Result.push_back(std::move(State));
    }
    return Result;
}

std::vector<TGeoState> ContiguousStates(const std::vector<TGeoState>& All) {
    // The first geometry with that exact name wins.
    auto Find = [&](const std::string& Name) -> const TGeoState& {
        for (const TGeoState& S : All)
            if (S.Name == Name) return S;
        throw EGeoError("state \"" + Name + "\" missing from the outlines");
    };
    std::vector<TGeoState> Result;
    for (const char* Name : MapTables::StateNames) {
        // A copy, so merging the District leaves All as it was.
        TGeoState S = Find(Name);
        if (S.Name == "Maryland") {
            // The District has no number of its own; it is part of Maryland's piece.
            for (const TGeoPolygon& P : Find("District of Columbia").Polygons) S.Polygons.push_back(P);
        }
        Result.push_back(std::move(S));
    }
    return Result;
}

std::string ReadGeoFile(const std::string& Path) {
    QFile File(QString::fromStdString(Path));
    if (!File.open(QIODevice::ReadOnly)) throw EGeoError("cannot read " + Path);
    return File.readAll().toStdString();
}

std::vector<TGeoState> LoadContiguousStates(const std::string& Path) {
    // The outlines are read from the object keyed "states".
    return ContiguousStates(DecodeTopoJson(ReadGeoFile(Path), "states"));
}
