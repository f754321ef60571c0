#include "modeller/PointOrder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "modeller/ShapeFrame.h"
#include "shape/Shape.h"
#include "shape/ShapeElement.h"

namespace tavrel {
namespace {

using Neighbours = std::vector<std::vector<int>>;

// How far a turned file's box may be from the shape's, as a share of its
// longest side: the edits made with the turn move it a little.
constexpr double kBoxSlack = 0.1;

Neighbours neighboursOf(std::size_t count, const std::vector<VertexPair>& pairs) {
  Neighbours neighbours(count);
  for (const auto& [a, b] : pairs) {
    neighbours[static_cast<std::size_t>(a)].push_back(b);
    neighbours[static_cast<std::size_t>(b)].push_back(a);
  }
  return neighbours;
}

double distanceSquared(const PointValues& a, const PointValues& b) {
  const double dx = static_cast<double>(a.x) - b.x;
  const double dy = static_cast<double>(a.y) - b.y;
  const double dz = static_cast<double>(a.z) - b.z;
  return dx * dx + dy * dy + dz * dz;
}

// Grows the order from the points whose place is theirs alone, along the
// joins: a point next to one already found must be the file's vertex next to
// that one's which fits every join found so far. Where several fit, the one
// nearest the point's place is taken.
class OrderSearch {
 public:
  OrderSearch(const std::vector<PointValues>& points, const std::vector<VertexPair>& joined, const ObjMesh& mesh)
      : m_Points(points),
        m_Mesh(mesh),
        m_PointNeighbours(neighboursOf(points.size(), joined)),
        m_VertexNeighbours(neighboursOf(points.size(), mesh.edges)),
        m_VertexOf(points.size(), kNone),
        m_PointOf(points.size(), kNone) {}

  std::optional<std::vector<int>> Run() {
    SeedAlonePlaces();
    // This shape's points renumbered leave few choices to places; a file that
    // needs many is not this shape, and would take long to find out.
    std::size_t choices = m_Points.size() / 4 + 8;
    for (;;) {
      Propagate();
      const int point = MostBoundPoint();
      if (point == kNone) break;
      const std::vector<int> candidates = CandidatesFor(point);
      if (candidates.empty() || choices-- == 0) return std::nullopt;
      Assign(Nearest(candidates, point), point);
    }
    return m_PointOf;
  }

 private:
  static constexpr int kNone = -1;

  std::size_t at(int index) const { return static_cast<std::size_t>(index); }

  void Assign(int vertex, int point) {
    m_PointOf[at(vertex)] = point;
    m_VertexOf[at(point)] = vertex;
    m_Found.push_back(point);
  }

  // Points and vertices that are alone at a place which is theirs alone.
  void SeedAlonePlaces() {
    std::map<std::tuple<int, int, int>, std::pair<std::vector<int>, std::vector<int>>> places;
    const auto key = [](const PointValues& p) { return std::tuple{p.x, p.y, p.z}; };
    for (std::size_t i = 0; i < m_Points.size(); ++i) places[key(m_Points[i])].first.push_back(static_cast<int>(i));
    for (std::size_t i = 0; i < m_Mesh.vertices.size(); ++i)
      places[key(m_Mesh.vertices[i])].second.push_back(static_cast<int>(i));
    for (const auto& [place, found] : places)
      if (found.first.size() == 1 && found.second.size() == 1 && Fits(found.second[0], found.first[0]))
        Assign(found.second[0], found.first[0]);
  }

  // The vertex is free, has as many edges as the point has joins, and is
  // joined to the vertex of every joined point found so far.
  bool Fits(int vertex, int point) const {
    if (m_PointOf[at(vertex)] != kNone) return false;
    if (m_VertexNeighbours[at(vertex)].size() < m_PointNeighbours[at(point)].size()) return false;
    for (const int neighbour : m_PointNeighbours[at(point)]) {
      const int found = m_VertexOf[at(neighbour)];
      if (found != kNone && !std::binary_search(m_Mesh.edges.begin(), m_Mesh.edges.end(), Joining(vertex, found)))
        return false;
    }
    return true;
  }

  std::vector<int> CandidatesFor(int point) const {
    std::vector<int> candidates;
    const auto neighbour = std::find_if(m_PointNeighbours[at(point)].begin(), m_PointNeighbours[at(point)].end(),
                                        [this](int n) { return m_VertexOf[at(n)] != kNone; });
    if (neighbour != m_PointNeighbours[at(point)].end()) {
      for (const int vertex : m_VertexNeighbours[at(m_VertexOf[at(*neighbour)])])
        if (Fits(vertex, point)) candidates.push_back(vertex);
    } else {
      for (std::size_t vertex = 0; vertex < m_PointOf.size(); ++vertex)
        if (Fits(static_cast<int>(vertex), point)) candidates.push_back(static_cast<int>(vertex));
    }
    return candidates;
  }

  // Takes every point that only one vertex fits, next to those found.
  void Propagate() {
    while (!m_Found.empty()) {
      const int found = m_Found.back();
      m_Found.pop_back();
      for (const int point : m_PointNeighbours[at(found)]) {
        if (m_VertexOf[at(point)] != kNone) continue;
        const std::vector<int> candidates = CandidatesFor(point);
        if (candidates.size() == 1) Assign(candidates.front(), point);
      }
    }
  }

  // The point left that the fewest vertices fit, preferring one next to a
  // point found; none when every point is found.
  int MostBoundPoint() const {
    int best = kNone;
    bool bestIsNext = false;
    std::size_t fewest = std::numeric_limits<std::size_t>::max();
    for (std::size_t point = 0; point < m_VertexOf.size(); ++point) {
      if (m_VertexOf[point] != kNone) continue;
      const bool isNext = std::any_of(m_PointNeighbours[point].begin(), m_PointNeighbours[point].end(),
                                      [this](int n) { return m_VertexOf[at(n)] != kNone; });
      if (best != kNone && !isNext) continue;
      if (!isNext) return static_cast<int>(point);
      const std::size_t count = CandidatesFor(static_cast<int>(point)).size();
      if (!bestIsNext || count < fewest) {
        best = static_cast<int>(point);
        bestIsNext = true;
        fewest = count;
      }
    }
    return best;
  }

  int Nearest(const std::vector<int>& candidates, int point) const {
    return *std::min_element(candidates.begin(), candidates.end(), [&](int a, int b) {
      return distanceSquared(m_Mesh.vertices[at(a)], m_Points[at(point)]) <
             distanceSquared(m_Mesh.vertices[at(b)], m_Points[at(point)]);
    });
  }

  const std::vector<PointValues>& m_Points;
  const ObjMesh& m_Mesh;
  Neighbours m_PointNeighbours;
  Neighbours m_VertexNeighbours;
  std::vector<int> m_VertexOf;  // by point
  std::vector<int> m_PointOf;   // by vertex
  std::vector<int> m_Found;     // found and not yet grown from
};

// Whether the file's box, turned back and scaled, is the shape's box.
bool boxesMatch(const QuarterTurn& turn, const Bounds& shape, const Bounds& file, double scale) {
  const Vec3 extents = shape.Extents();
  const Vec3 fileExtents = turn.Back(file.Extents());
  const double largest = std::max({extents.x, extents.y, extents.z});
  for (std::size_t axis = 0; axis < 3; ++axis)
    if (std::fabs(std::fabs(fileExtents[axis]) * scale - extents[axis]) > kBoxSlack * largest) return false;
  return true;
}

// The file's vertices put where the shape's points are, as if the file had
// not been turned or scaled as a whole.
std::vector<PointValues> turnedBack(const std::vector<PointValues>& vertices, const QuarterTurn& turn,
                                    const Bounds& shape, const Bounds& file, double scale) {
  const Vec3 centre = file.Centre();
  const Vec3 target = shape.Centre();
  std::vector<PointValues> back;
  for (const PointValues& v : vertices) {
    const Vec3 from = turn.Back(ToVec3(v) - centre);
    const auto coordinate = [&](std::size_t axis) {
      const double value = std::round(from[axis] * scale + target[axis]);
      return static_cast<int>(std::clamp(value, double{kLowestCoordinate}, double{kHighestCoordinate}));
    };
    back.push_back({coordinate(0), coordinate(1), coordinate(2)});
  }
  return back;
}

// The search is sure only of what it checks: every join an edge.
bool joinsEveryPair(const std::vector<int>& pointOf, const std::vector<VertexPair>& joined, const ObjMesh& mesh) {
  std::vector<int> vertexOf(pointOf.size());
  for (std::size_t vertex = 0; vertex < pointOf.size(); ++vertex)
    vertexOf[static_cast<std::size_t>(pointOf[vertex])] = static_cast<int>(vertex);
  return std::all_of(joined.begin(), joined.end(), [&](const VertexPair& pair) {
    return std::binary_search(
        mesh.edges.begin(), mesh.edges.end(),
        Joining(vertexOf[static_cast<std::size_t>(pair.first)], vertexOf[static_cast<std::size_t>(pair.second)]));
  });
}

// How far the vertices lie from the points the order makes them.
double displacement(const std::vector<int>& pointOf, const std::vector<PointValues>& points,
                    const std::vector<PointValues>& vertices) {
  double sum = 0;
  for (std::size_t vertex = 0; vertex < pointOf.size(); ++vertex)
    sum += distanceSquared(vertices[vertex], points[static_cast<std::size_t>(pointOf[vertex])]);
  return sum;
}

std::size_t unmoved(const std::vector<int>& pointOf, const std::vector<PointValues>& points,
                    const std::vector<PointValues>& vertices) {
  std::size_t count = 0;
  for (std::size_t vertex = 0; vertex < pointOf.size(); ++vertex)
    if (vertices[vertex] == points[static_cast<std::size_t>(pointOf[vertex])]) ++count;
  return count;
}

// The search in the file's own frame and in each frame a whole turn or scale
// may have left it in. Joins alone cannot tell a symmetric shape's turns
// apart, so the order that leaves the vertices nearest their points wins.
std::optional<std::vector<int>> searchFrames(const std::vector<PointValues>& points,
                                             const std::vector<VertexPair>& joined, const ObjMesh& mesh) {
  std::optional<std::vector<int>> best;
  double bestDisplacement = 0;
  const auto search = [&](const ObjMesh& framed) {
    std::optional<std::vector<int>> order = OrderSearch(points, joined, framed).Run();
    if (!order || !joinsEveryPair(*order, joined, mesh)) return;
    const double moved = displacement(*order, points, framed.vertices);
    if (!best || moved < bestDisplacement) {
      best = std::move(order);
      bestDisplacement = moved;
    }
  };
  search(mesh);
  // Most vertices where their points are: the file was not turned or scaled.
  if (best && unmoved(*best, points, mesh.vertices) * 2 >= points.size()) return best;
  const Bounds shape = BoundsOf(points);
  const Bounds file = BoundsOf(mesh.vertices);
  if (shape.Diagonal() == 0 || file.Diagonal() == 0) return best;
  const double scale = shape.Diagonal() / file.Diagonal();
  for (const QuarterTurn& turn : QuarterTurns())
    if (boxesMatch(turn, shape, file, scale)) {
      ObjMesh turned;
      turned.vertices = turnedBack(mesh.vertices, turn, shape, file, scale);
      turned.edges = mesh.edges;
      turned.hasFacesOrLines = true;
      search(turned);
    }
  return best;
}

}  // namespace

std::vector<VertexPair> JoinedPoints(const Shape& shape) {
  std::vector<VertexPair> joined;
  for (const Connection& connection : shape.Connections()) {
    if (connection.m_From != connection.m_To && shape.PointAt(connection.m_From) != nullptr &&
        shape.PointAt(connection.m_To) != nullptr)
      joined.push_back(Joining(connection.m_From, connection.m_To));
  }
  std::sort(joined.begin(), joined.end());
  joined.erase(std::unique(joined.begin(), joined.end()), joined.end());
  return joined;
}

bool JoinsAll(const std::vector<VertexPair>& edges, const std::vector<VertexPair>& joined) {
  return std::includes(edges.begin(), edges.end(), joined.begin(), joined.end());
}

std::optional<std::vector<int>> RecoverPointOrder(const std::vector<PointValues>& points,
                                                  const std::vector<VertexPair>& joined, const ObjMesh& mesh) {
  if (mesh.vertices.size() != points.size()) return std::nullopt;
  return searchFrames(points, joined, mesh);
}

}  // namespace tavrel
