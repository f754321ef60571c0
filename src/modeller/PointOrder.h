#pragma once
// Which of a shape's points each vertex of a modeller's file is, when the
// modeller wrote them in another order (an importer that numbers vertices as
// faces first use them, a sort). Found from the file's faces and lines, which
// must join every pair of points the shape's connections join; positions pick
// between points the joins alone cannot tell apart (coincident points, the
// car's two mirrored halves).

#include <optional>
#include <vector>

#include "modeller/ObjMesh.h"

namespace tavrel {

// The pairs of points the shape's connections join, each once, sorted; a
// connection from a point to itself, or naming a point the shape does not
// have, joins none.
std::vector<VertexPair> JoinedPoints(const class Shape& shape);

// Whether every pair the shape joins is an edge of the file as it is numbered.
bool JoinsAll(const std::vector<VertexPair>& edges, const std::vector<VertexPair>& joined);

// The shape point each file vertex is, such that every joined pair of points
// is an edge between their vertices; none when the file has another number of
// vertices or no such order is found.
std::optional<std::vector<int>> RecoverPointOrder(const std::vector<PointValues>& points,
                                                  const std::vector<VertexPair>& joined, const ObjMesh& mesh);

}  // namespace tavrel
