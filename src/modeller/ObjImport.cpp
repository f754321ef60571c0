/*
 * Reads a WaveFront file's vertices back onto a shape's points. ImportObjPoints builds an Import,
 * which records the shape's positions and its sorted joined point pairs when constructed. Read
 * then checks the file against that record, Settle decides what to do about a change of the whole
 * shape, and Take moves the points. Read keeps the file's order when the file has no faces or
 * lines, or when its edges include every joined pair; otherwise it tries to recover the shape's
 * order from the joins. The shape is written only in Take, after both checks pass.
 */
#include "modeller/ObjImport.h"

#include <algorithm>
#include <optional>
#include <set>
#include <tuple>

#include "base/Format.h"
#include "base/Messages.h"
#include "modeller/PointOrder.h"
#include "modeller/WholeShapeChange.h"
#include "shape/Shape.h"

namespace tavrel {
namespace {

std::string placeText(const PointValues& p) { return format("(%d, %d, %d)", p.x, p.y, p.z); }

std::vector<PointValues> positionsOf(const Shape& shape) {
  std::vector<PointValues> positions;
  for (const Point& point : shape.Points()) positions.push_back(point.Position());
  return positions;
}

// The first point whose place differs, or none.
std::optional<std::size_t> firstDiffering(const std::vector<PointValues>& a, const std::vector<PointValues>& b) {
  // With both ranges given, mismatch stops at the shorter end, so an `a` that is a prefix of `b`
  // counts as no difference.
  const auto differing = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  if (differing.first == a.end()) return std::nullopt;
  return static_cast<std::size_t>(differing.first - a.begin());
}

// How many points a merge by distance would take away.
int sharingAPlace(const std::vector<PointValues>& points) {
  // Each distinct place is kept once, so points at (0,0,0), (0,0,0) and (1,0,0) leave two places
  // and give 1.
  std::set<std::tuple<int, int, int>> places;
  for (const PointValues& p : points) places.insert({p.x, p.y, p.z});
  return static_cast<int>(points.size() - places.size());
}

class Import {
 public:
  Import(const std::filesystem::path& path, Shape& shape, ShapeKind kind, Messages& messages)
      : m_Name(path.string()), m_Shape(shape), m_Noun(ShapeName(kind)), m_Messages(messages) {}

  // The file's points in the shape's order, or none after a message.
  std::optional<std::vector<PointValues>> Read(const std::filesystem::path& path) {
    const ObjMesh mesh = ReadObjMeshFile(path);
    if (!mesh.refusal.empty()) return Refuse(mesh.refusal + "; nothing was changed.");
    if (mesh.vertices.size() != m_Before.size()) return RefuseCount(mesh);
    // std::includes needs both lists sorted: JoinedPoints sorts m_Joined and the reader sorts
    // mesh.edges. Without faces or lines nothing tells the order, so the file's order is taken as
    // it is.
    if (!mesh.hasFacesOrLines || JoinsAll(mesh.edges, m_Joined)) return mesh.vertices;
    return InShapeOrder(mesh);
  }

  // Asks, refuses or takes a change of the whole shape; false when not taken.
  bool Settle(const std::vector<PointValues>& after, WholeChange whole) {
    // The code treats an empty description as nothing to settle.
    const std::string change = WholeShapeChange(m_Before, after, m_Joined, m_Noun);
    if (change.empty() || whole == WholeChange::Take) return true;
    // Read has already checked the counts, so both lists are the same length; point 0 is used when
    // no place differs.
    const std::size_t i = firstDiffering(m_Before, after).value_or(0);
    const std::string what = format("%s: %s (p[%zu] would move from %s to %s)", m_Name.c_str(), change.c_str(), i,
                                    placeText(m_Before[i]).c_str(), placeText(after[i]).c_str());
    // The question defaults to No, so dismissing it keeps the shape.
    if (whole == WholeChange::Ask) return m_Messages.ask(what + ". Take its points as they are?", Answer::No);
    m_Messages.show(what + "; nothing was changed.");
    return false;
  }

  void Take(const std::vector<PointValues>& after) {
    // `after` holds one entry per point in the shape's own order, so entry i moves point i.
    for (std::size_t i = 0; i < after.size(); ++i) m_Shape.m_Points[i].MoveTo(after[i]);
  }

 private:
  std::nullopt_t Refuse(const std::string& text) {
    m_Messages.show(text);
    return std::nullopt;
  }

  std::nullopt_t RefuseCount(const ObjMesh& mesh) {
    std::string text = format("%s has %zu vertices, but the shape has %zu points; nothing was changed.", m_Name.c_str(),
                              mesh.vertices.size(), m_Before.size());
    const int merged = sharingAPlace(m_Before);
    // The merge hint is given only when the file has fewer vertices than the shape has points and
    // some points share a place.
    if (merged > 0 && mesh.vertices.size() < m_Before.size())
      text += format(" The %s has %d %s a place with another; merging by distance joins them.", m_Noun.c_str(), merged,
                     merged == 1 ? "point that shares" : "points that share");
    return Refuse(text);
  }

  // A modeller numbered the vertices anew: the shape's order found back from
  // the faces and lines, or none after a message.
  std::optional<std::vector<PointValues>> InShapeOrder(const ObjMesh& mesh) {
    const std::size_t count = m_Before.size();
    std::size_t moved = 0;
    // This counts places that differ at the same index; it is used only when recovery fails, to
    // tell a reordered file from one whose joins differ.
    for (std::size_t i = 0; i < count; ++i)
      if (!(m_Before[i] == mesh.vertices[i])) ++moved;
    if (const auto pointOf = RecoverPointOrder(m_Before, m_Joined, mesh)) {
      std::vector<PointValues> ordered(count);
      std::size_t renumbered = 0;
      for (std::size_t vertex = 0; vertex < count; ++vertex) {
        // pointOf maps file vertex to shape point: if vertex 0 maps to point 3, the file's first
        // vertex lands in ordered[3].
        const auto point = static_cast<std::size_t>((*pointOf)[vertex]);
        ordered[point] = mesh.vertices[vertex];
        if (point != vertex) ++renumbered;
      }
      m_Messages.show(
          format("%s: its vertices were in another order than the %s's points (%zu of %zu moved); "
                 "they were put back in the %s's order from its faces and lines.",
                 m_Name.c_str(), m_Noun.c_str(), renumbered, count, m_Noun.c_str()));
      return ordered;
    }
    if (moved > 0) {
      // moved > 0 ensures some index differs, so the optional holds a value.
      const std::size_t i = *firstDiffering(m_Before, mesh.vertices);
      return Refuse(format(
          "%s: the points are in another order than the %s's: %zu of %zu moved (p[%zu] is at %s, the file's vertex "
          "%zu at %s), and its faces and lines do not give the %s's order back; nothing was changed. Import the file "
          "with Blender's \"Wavefront (.obj)\" importer, not the legacy one, and do not sort its vertices.",
          m_Name.c_str(), m_Noun.c_str(), moved, count, i, placeText(m_Before[i]).c_str(), i + 1,
          placeText(mesh.vertices[i]).c_str(), m_Noun.c_str()));
    }
    // Every vertex sits where its point is, so only the joins can be wrong.
    return RefuseUnjoined(mesh);
  }

  // The file's vertices are where the points are, but its faces and lines join others.
  std::nullopt_t RefuseUnjoined(const ObjMesh& mesh) {
    // Only the first m_ConnectionCount connections are checked, bounded by how many the vector
    // holds.
    const int connections = std::min(m_Shape.m_ConnectionCount, static_cast<int>(m_Shape.m_Connections.size()));
    for (int i = 0; i < connections; ++i) {
      const Connection& c = m_Shape.m_Connections[static_cast<std::size_t>(i)];
      const VertexPair pair = Joining(c.m_From, c.m_To);
      // This skips connections missing from m_Joined (self-joins, or joins to absent points) and
      // those the file does join; the first one left is named.
      if (!std::binary_search(m_Joined.begin(), m_Joined.end(), pair) ||
          std::binary_search(mesh.edges.begin(), mesh.edges.end(), pair))
        continue;
      return Refuse(
          format("%s: its faces and lines do not join the points the %s's connections join: connection "
                 "v[%d] joins p[%d] and p[%d], but the file's vertices %d and %d are not joined; nothing was "
                 "changed.",
                 m_Name.c_str(), m_Noun.c_str(), i + 1, c.m_From, c.m_To, c.m_From + 1, c.m_To + 1));
    }
    return Refuse(
        format("%s: its faces and lines do not join the points the %s's connections join; nothing was changed.",
               m_Name.c_str(), m_Noun.c_str()));
  }

  std::string m_Name;
  Shape& m_Shape;
  std::string m_Noun;
  Messages& m_Messages;
  // These are built from m_Shape, which is declared earlier and so initialised first; moving them
  // above it would read an unbound reference.
  std::vector<PointValues> m_Before = positionsOf(m_Shape);
  std::vector<VertexPair> m_Joined = JoinedPoints(m_Shape);
};

}  // namespace

// Each stage returns as soon as it fails, so a refused file never reaches Take.
ObjImport ImportObjPoints(const std::filesystem::path& path, Shape& shape, ShapeKind kind, WholeChange whole,
                          Messages& messages) {
  Import import(path, shape, kind, messages);
  const std::optional<std::vector<PointValues>> after = import.Read(path);
  if (!after) return ObjImport::Refused;
  if (!import.Settle(*after, whole)) return ObjImport::WholeChangeRefused;
  import.Take(*after);
  return ObjImport::Taken;
}

}  // namespace tavrel
