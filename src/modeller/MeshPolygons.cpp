#include "modeller/MeshPolygons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>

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

bool samePlace(Flat a, Flat b) { return a.x == b.x && a.y == b.y; }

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

// Twice the area the corners enclose, positive counter-clockwise.
double doubleArea(const std::vector<Flat>& flat) {
  double sum = 0;
  for (std::size_t k = 0; k < flat.size(); ++k) {
    const Flat a = flat[k];
    const Flat b = flat[(k + 1) % flat.size()];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum;
}

// The corners left of a face being cut, as a ring.
class CornerRing {
 public:
  explicit CornerRing(std::size_t count) : m_Next(count), m_Previous(count), m_Left(count) {
    for (std::size_t k = 0; k < count; ++k) {
      m_Next[k] = (k + 1) % count;
      m_Previous[k] = (k + count - 1) % count;
    }
  }
  std::size_t Next(std::size_t k) const { return m_Next[k]; }
  std::size_t Previous(std::size_t k) const { return m_Previous[k]; }
  std::size_t Left() const { return m_Left; }
  void Remove(std::size_t k) {
    m_Next[m_Previous[k]] = m_Next[k];
    m_Previous[m_Next[k]] = m_Previous[k];
    --m_Left;
  }

 private:
  std::vector<std::size_t> m_Next;
  std::vector<std::size_t> m_Previous;
  std::size_t m_Left;
};

// Whether the corner b between a and c is an ear: the triangle turns the
// face's way and no other corner left lies in it or on its sides.
bool isEar(const std::vector<Flat>& flat, const CornerRing& ring, std::size_t b) {
  const std::size_t a = ring.Previous(b);
  const std::size_t c = ring.Next(b);
  if (turn(flat[a], flat[b], flat[c]) <= 0) return false;
  for (std::size_t p = ring.Next(c); p != a; p = ring.Next(p)) {
    const Flat at = flat[p];
    if (!samePlace(at, flat[a]) && !samePlace(at, flat[b]) && !samePlace(at, flat[c]) &&
        inside(at, flat[a], flat[b], flat[c]))
      return false;
  }
  return true;
}

// Positions of a face that is not convex cut into triangles, an ear at a time;
// a corner on the line between its neighbours is cut away with nothing. None
// when the face crosses itself: a whole round finds no ear, or the triangles
// do not cover exactly the area the face encloses.
std::optional<std::vector<std::vector<std::size_t>>> ears(const std::vector<Flat>& flat) {
  CornerRing ring(flat.size());
  std::vector<std::vector<std::size_t>> pieces;
  double covered = 0;
  std::size_t corner = 0;
  std::size_t triedSinceCut = 0;
  while (ring.Left() >= 3) {
    const std::size_t a = ring.Previous(corner);
    const std::size_t c = ring.Next(corner);
    const double corners = turn(flat[a], flat[corner], flat[c]);
    if (corners == 0 || isEar(flat, ring, corner)) {
      if (corners != 0) {
        pieces.push_back({a, corner, c});
        covered += corners;
      }
      ring.Remove(corner);
      corner = c;
      triedSinceCut = 0;
    } else if (++triedSinceCut > ring.Left()) {
      return std::nullopt;
    } else {
      corner = c;
    }
  }
  const double area = doubleArea(flat);
  if (std::abs(covered - area) > 1e-9 * std::abs(area)) return std::nullopt;
  return pieces;
}

// Whether every corner lies on one line: a face with no area, not one that
// crosses itself so that its areas cancel.
bool onOneLine(const std::vector<Corner>& corners, const WeldedPoints& welded) {
  const Vec3 first = positionOf(welded, corners.front().point);
  Vec3 along;
  for (const Corner& corner : corners) {
    const Vec3 to = positionOf(welded, corner.point) - first;
    if (dot(to, to) > dot(along, along)) along = to;
  }
  return std::ranges::all_of(corners, [&](const Corner& corner) {
    const Vec3 off = cross(along, positionOf(welded, corner.point) - first);
    return dot(off, off) == 0;
  });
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

FacePolygons GamePolygons(const ObjFace& face, const WeldedPoints& welded, int mostCorners) {
  const std::vector<Corner> corners = distinctCorners(face, welded);
  if (corners.size() < 3) return {FaceCut::NoArea, {}};
  const Vec3 normal = newellNormal(corners, welded);
  if (dot(normal, normal) == 0) return {onOneLine(corners, welded) ? FaceCut::NoArea : FaceCut::CrossesItself, {}};
  const std::vector<Flat> flat = flatten(corners, welded, normal);
  const auto most = static_cast<std::size_t>(std::max(mostCorners, 3));
  std::vector<std::vector<std::size_t>> pieces;
  if (convex(flat)) {
    pieces = fans(flat.size(), most);
  } else if (flat.size() > kMostCutCorners) {
    return {FaceCut::TooManyCorners, {}};
  } else if (auto triangles = ears(flat)) {
    pieces = std::move(*triangles);
  } else {
    return {FaceCut::CrossesItself, {}};
  }
  FacePolygons cut{FaceCut::Cut, {}};
  for (const std::vector<std::size_t>& piece : pieces) {
    MeshPolygon polygon{{}, {}, face.material};
    // Clockwise: the piece's corners the other way round, from the same first
    // corner, so a car written out and read back has its polygons as they were.
    for (std::size_t k = 0; k < piece.size(); ++k) {
      const Corner& corner = corners[piece[(piece.size() - k) % piece.size()]];
      polygon.corners.push_back(corner.point);
      if (!face.textureCorners.empty()) polygon.textureCorners.push_back(corner.texture);
    }
    cut.polygons.push_back(std::move(polygon));
  }
  return cut;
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
