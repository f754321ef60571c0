#pragma once
// A modeller's faces as the game's polygons and connections. A modeller's face
// turns counter-clockwise seen from outside, the game's polygons clockwise; a
// game polygon holds a limited number of corners and is drawn as a fan from its
// first corner, so a face over the limit, or one that is not convex, is cut into
// pieces. A face with fewer than three distinct corners, or with no area, is
// left out; one whose sides cross is named, as nothing draws it as it is.

#include <cstddef>
#include <vector>

#include "modeller/ObjMesh.h"
#include "shape/ElementFields.h"

namespace tavrel {

// Vertices at one place are one point: the points in order of first use, and
// each vertex's point.
struct WeldedPoints {
  std::vector<PointValues> points;
  std::vector<int> pointOfVertex;
};
WeldedPoints WeldVertices(const std::vector<PointValues>& vertices);

struct MeshPolygon {
  std::vector<int> corners;         // 0-based points, clockwise seen from outside
  std::vector<int> textureCorners;  // each corner's texture coordinate; empty when untextured
  int material = -1;
  bool operator==(const MeshPolygon&) const = default;
};

// How a face became polygons.
enum class FaceCut {
  Cut,
  NoArea,          // fewer than three distinct corners, or all on one line: left out
  CrossesItself,   // its sides cross, so no pieces cover it exactly
  TooManyCorners,  // not convex, and of more corners than kMostCutCorners
};

// A face that is not convex becomes two triangles fewer than its corners: past
// this, more than the 1,000 commands a shape holds.
inline constexpr std::size_t kMostCutCorners = 1002;

struct FacePolygons {
  FaceCut cut = FaceCut::Cut;
  std::vector<MeshPolygon> polygons;  // empty unless cut
};

// The face's polygons over the welded points, none with more than `mostCorners`
// corners (at least 3), covering exactly the area it encloses. A convex face
// is cut into fans from its first corner, one that is not into triangles, an
// ear at a time (in time that grows with the square of its corners at most).
FacePolygons GamePolygons(const ObjFace& face, const WeldedPoints& welded, int mostCorners);

// One connection per distinct side of the polygons and per join of `lines`
// (points), stored the way it is first walked, and each polygon's index list:
// signed 1-based connection numbers, negative where a side walks its
// connection backwards.
struct MeshConnections {
  std::vector<VertexPair> connections;  // from, to
  std::vector<std::vector<int>> indexLists;
};
MeshConnections ConnectPolygons(const std::vector<MeshPolygon>& polygons, const std::vector<VertexPair>& lines);

}  // namespace tavrel
