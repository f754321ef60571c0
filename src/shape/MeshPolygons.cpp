#include "shape/MeshPolygons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>

#include "base/Vec3.h"

namespace tavrel {
namespace {

// A corner of a face: its point and its texture coordinate (-1 for none).
struct Corner {
  int point;
  int texture;
};

// A corner laid flat in the face's plane, turning counter-clockwise as the face does.
struct Flat {
  double x;
  double y;
};

Vec3 positionOf(const WeldedPoints& welded, int point) {
  const PointValues& p = welded.points[static_cast<std::size_t>(point)];
  return {double(p.x), double(p.y), double(p.z)};
}

// The face's corners on their points, a run of corners on one point taken once
// (around the end too).
std::vector<Corner> distinctCorners(const ObjFace& face, const WeldedPoints& welded) {
  std::vector<Corner> corners;
  for (std::size_t k = 0; k < face.corners.size(); ++k) {
    const int point = welded.pointOfVertex[static_cast<std::size_t>(face.corners[k])];
    const int texture = face.textureCorners.empty() ? -1 : face.textureCorners[k];
    if (corners.empty() || corners.back().point != point) corners.push_back({point, texture});
  }
  while (corners.size() > 1 && corners.back().point == corners.front().point) corners.pop_back();
  return corners;
}

// The sum of the sides' cross products: along the face's normal as its corners
// turn counter-clockwise, as long as twice its area.
Vec3 newellNormal(const std::vector<Corner>& corners, const WeldedPoints& welded) {
  Vec3 normal;
  for (std::size_t k = 0; k < corners.size(); ++k)
    normal = normal +
             cross(positionOf(welded, corners[k].point), positionOf(welded, corners[(k + 1) % corners.size()].point));
  return normal;
}

// The corners seen along the normal, the axis it points along most dropped.
std::vector<Flat> flatten(const std::vector<Corner>& corners, const WeldedPoints& welded, Vec3 normal) {
  const double ax = std::abs(normal.x);
  const double ay = std::abs(normal.y);
  const double az = std::abs(normal.z);
  std::vector<Flat> flat;
  for (const Corner& corner : corners) {
    const Vec3 p = positionOf(welded, corner.point);
    if (az >= ax && az >= ay)
      flat.push_back(normal.z > 0 ? Flat{p.x, p.y} : Flat{p.y, p.x});
    else if (ax >= ay)
      flat.push_back(normal.x > 0 ? Flat{p.y, p.z} : Flat{p.z, p.y});
    else
      flat.push_back(normal.y > 0 ? Flat{p.z, p.x} : Flat{p.x, p.z});
  }
  return flat;
}

// Positive where a, b, c turn counter-clockwise.
double turn(Flat a, Flat b, Flat c) { return (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x); }

bool convex(const std::vector<Flat>& flat) {
  const std::size_t n = flat.size();
  double winding = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const Flat a = flat[k];
    const Flat b = flat[(k + 1) % n];
    const Flat c = flat[(k + 2) % n];
    if (turn(a, b, c) < 0) return false;
    winding += std::atan2(turn(a, b, c), (b.x - a.x) * (c.x - b.x) + (b.y - a.y) * (c.y - b.y));
  }
  // Once round: a star's corners all turn one way too.
  return std::abs(winding - 2 * std::numbers::pi) < 1e-6;
}

bool inside(Flat p, Flat a, Flat b, Flat c) { return turn(a, b, p) >= 0 && turn(b, c, p) >= 0 && turn(c, a, p) >= 0; }

// Positions of a convex face cut into fans of at most `most` corners that share
// the first corner.
std::vector<std::vector<std::size_t>> fans(std::size_t count, std::size_t most) {
  std::vector<std::vector<std::size_t>> pieces;
  for (std::size_t start = 1; start + 1 < count; start += most - 2) {
    std::vector<std::size_t> piece = {0};
    for (std::size_t k = start; k < std::min(count, start + most - 1); ++k) piece.push_back(k);
    pieces.push_back(std::move(piece));
  }
  return pieces;
}

// The most corners a face that is not convex is cut into triangles with: each
// cut looks at every corner left for every candidate, so the work grows with
// the cube of the corners, and a hostile file may hold many such faces.
constexpr std::size_t kMostEarCorners = 64;

// Positions of a face that is not convex cut into triangles, an ear at a time;
// what is left when no ear is found (a face that crosses itself), or a face of
// more corners than ears are looked for in, as fans.
std::vector<std::vector<std::size_t>> ears(const std::vector<Flat>& flat, std::size_t mostCorners) {
  if (flat.size() > kMostEarCorners) return fans(flat.size(), mostCorners);
  std::vector<std::size_t> left(flat.size());
  for (std::size_t k = 0; k < left.size(); ++k) left[k] = k;
  std::vector<std::vector<std::size_t>> pieces;
  while (left.size() > 3) {
    const std::size_t n = left.size();
    bool cut = false;
    for (std::size_t k = 0; k < n && !cut; ++k) {
      const std::size_t a = left[(k + n - 1) % n];
      const std::size_t b = left[k];
      const std::size_t c = left[(k + 1) % n];
      if (turn(flat[a], flat[b], flat[c]) <= 0) continue;
      const bool empty = std::ranges::none_of(left, [&](std::size_t p) {
        return p != a && p != b && p != c && inside(flat[p], flat[a], flat[b], flat[c]);
      });
      if (!empty) continue;
      pieces.push_back({a, b, c});
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(k));
      cut = true;
    }
    if (!cut) break;
  }
  for (const std::vector<std::size_t>& fan : fans(left.size(), mostCorners)) {
    std::vector<std::size_t>& piece = pieces.emplace_back();
    for (std::size_t k : fan) piece.push_back(left[k]);
  }
  return pieces;
}

}  // namespace

WeldedPoints WeldVertices(const std::vector<PointValues>& vertices) {
  WeldedPoints welded;
  std::map<std::array<int, 3>, int> pointAt;
  for (const PointValues& vertex : vertices) {
    const auto [found, added] = pointAt.try_emplace({vertex.x, vertex.y, vertex.z}, int(welded.points.size()));
    if (added) welded.points.push_back(vertex);
    welded.pointOfVertex.push_back(found->second);
  }
  return welded;
}

std::vector<MeshPolygon> GamePolygons(const ObjFace& face, const WeldedPoints& welded, int mostCorners) {
  const std::vector<Corner> corners = distinctCorners(face, welded);
  if (corners.size() < 3) return {};
  const Vec3 normal = newellNormal(corners, welded);
  if (dot(normal, normal) == 0) return {};
  const std::vector<Flat> flat = flatten(corners, welded, normal);
  const auto most = static_cast<std::size_t>(std::max(mostCorners, 3));
  const auto pieces = convex(flat) ? fans(flat.size(), most) : ears(flat, most);
  std::vector<MeshPolygon> polygons;
  for (const std::vector<std::size_t>& piece : pieces) {
    MeshPolygon polygon{{}, {}, face.material};
    // Clockwise: the piece's corners the other way round, from the same first
    // corner, so a car written out and read back has its polygons as they were.
    for (std::size_t k = 0; k < piece.size(); ++k) {
      const Corner& corner = corners[piece[(piece.size() - k) % piece.size()]];
      polygon.corners.push_back(corner.point);
      if (!face.textureCorners.empty()) polygon.textureCorners.push_back(corner.texture);
    }
    polygons.push_back(std::move(polygon));
  }
  return polygons;
}

MeshConnections ConnectPolygons(const std::vector<MeshPolygon>& polygons, const std::vector<VertexPair>& lines) {
  MeshConnections made;
  std::map<VertexPair, int> numberOf;  // by the pair's smaller point first: the 1-based number
  const auto walk = [&](int from, int to) {
    const auto [found, added] = numberOf.try_emplace(Joining(from, to), int(made.connections.size()) + 1);
    if (added) made.connections.push_back({from, to});
    const VertexPair& stored = made.connections[static_cast<std::size_t>(found->second - 1)];
    return stored.first == from ? found->second : -found->second;
  };
  for (const MeshPolygon& polygon : polygons) {
    std::vector<int>& list = made.indexLists.emplace_back();
    for (std::size_t k = 0; k < polygon.corners.size(); ++k)
      list.push_back(walk(polygon.corners[k], polygon.corners[(k + 1) % polygon.corners.size()]));
  }
  for (const auto& [from, to] : lines)
    if (from != to) walk(from, to);
  return made;
}

}  // namespace tavrel
