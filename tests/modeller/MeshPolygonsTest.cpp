// A modeller's faces as the game's polygons: welded, turned clockwise, cut to
// the corner limit and into convex pieces, joined by one connection per side.

#include "modeller/MeshPolygons.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>

#include "base/Format.h"
#include "demo/DemoShapes.h"
#include "modeller/ObjExport.h"
#include "shape/PolygonCorners.h"
#include "support/TestSupport.h"

namespace tavrel {
namespace {

// Twice the area of a polygon in the z = 0 plane: positive counter-clockwise seen from above.
double doubleArea(const MeshPolygon& polygon, const WeldedPoints& welded) {
  double sum = 0;
  for (std::size_t k = 0; k < polygon.corners.size(); ++k) {
    const PointValues& a = welded.points[std::size_t(polygon.corners[k])];
    const PointValues& b = welded.points[std::size_t(polygon.corners[(k + 1) % polygon.corners.size()])];
    sum += double(a.x) * b.y - double(b.x) * a.y;
  }
  return sum;
}

struct Made {
  WeldedPoints welded;
  std::vector<MeshPolygon> polygons;
  FaceCut cut = FaceCut::Cut;  // the last face's
};

Made Make(const std::string& obj, int mostCorners = 19) {
  const ObjMesh mesh = ReadObjMesh(obj);
  EXPECT_EQ(mesh.refusal, "");
  Made made{WeldVertices(mesh.vertices), {}};
  for (const ObjFace& face : mesh.faces) {
    FacePolygons cut = GamePolygons(face, made.welded, mostCorners);
    made.polygons.insert(made.polygons.end(), cut.polygons.begin(), cut.polygons.end());
    made.cut = cut.cut;
  }
  return made;
}

// Twice the area of the polygons together, positive as each turns clockwise seen from above.
double coveredArea(const Made& made) {
  double area = 0;
  for (const MeshPolygon& polygon : made.polygons) area -= doubleArea(polygon, made.welded);
  return area;
}

// A face through the points in order.
std::string FaceThrough(const std::vector<std::pair<long, long>>& corners) {
  std::string obj;
  for (const auto& [x, y] : corners) obj += format("v %ld %ld 0\n", x, y);
  obj += "f";
  for (std::size_t k = 1; k <= corners.size(); ++k) obj += format(" %zu", k);
  return obj + "\n";
}

// Twice the area the corners enclose, counter-clockwise positive.
double enclosedArea(const std::vector<std::pair<long, long>>& corners) {
  double sum = 0;
  for (std::size_t k = 0; k < corners.size(); ++k) {
    const auto [ax, ay] = corners[k];
    const auto [bx, by] = corners[(k + 1) % corners.size()];
    sum += double(ax) * double(by) - double(bx) * double(ay);
  }
  return sum;
}

// The corners of RoundFace, for their area.
std::vector<std::pair<long, long>> RoundCorners(int n, double inner = 1000) {
  std::vector<std::pair<long, long>> corners;
  for (int k = 0; k < n; ++k) {
    const double angle = 2 * std::numbers::pi * k / n;
    const double radius = k % 2 == 0 ? 1000 : inner;
    corners.emplace_back(std::lround(radius * std::cos(angle)), std::lround(radius * std::sin(angle)));
  }
  return corners;
}

// A car's side as a modeller draws it: 4,000 by 900, with two wheel arches of
// 37 corners each cut out of its bottom edge: 78 corners.
std::vector<std::pair<long, long>> SideWithArches() {
  std::vector<std::pair<long, long>> corners = {{0, 0}};
  for (const long middle : {800L, 3200L})
    for (int k = 0; k < 37; ++k) {
      const double angle = std::numbers::pi * (1 - k / 36.0);  // over the top, from the front of the arch
      corners.emplace_back(middle + std::lround(350 * std::cos(angle)), std::lround(350 * std::sin(angle)));
    }
  corners.insert(corners.end(), {{4000, 0}, {4000, 900}, {0, 900}});
  return corners;
}

// A face of n corners round the origin, counter-clockwise seen from above: a
// regular polygon, or a star when every other corner lies at `inner`.
std::string RoundFace(int n, double inner = 1000) {
  std::string obj;
  for (int k = 0; k < n; ++k) {
    const double angle = 2 * std::numbers::pi * k / n;
    const double radius = k % 2 == 0 ? 1000 : inner;
    obj += "v " + std::to_string(std::lround(radius * std::cos(angle))) + " " +
           std::to_string(std::lround(radius * std::sin(angle))) + " 0\n";
  }
  obj += "f";
  for (int k = 1; k <= n; ++k) obj += " " + std::to_string(k);
  return obj + "\n";
}

// Each face becomes polygons turning clockwise seen from above that cover it
// exactly, none over the corner limit.
TEST(MeshPolygons, FacesBecomeClockwisePolygonsThatCoverThemWithinTheLimit) {
  struct Case {
    const char* name;
    std::string obj;
    std::size_t polygons;
    double area;  // twice the face's area
  };
  const Case cases[] = {
      {"a square", "v 0 0 0\nv 10 0 0\nv 10 10 0\nv 0 10 0\nf 1 2 3 4\n", 1, 200},
      {"a face of 25 corners", RoundFace(25), 2, 0},
      {"a concave L", "v 0 0 0\nv 20 0 0\nv 20 10 0\nv 10 10 0\nv 10 20 0\nv 0 20 0\nf 1 2 3 4 5 6\n", 4, 600},
      {"a duplicate vertex", "v 0 0 0\nv 10 0 0\nv 10 0 0\nv 0 10 0\nf 1 2 3 4\n", 1, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Made made = Make(c.obj);
    ASSERT_EQ(made.polygons.size(), c.polygons);
    double area = 0;
    for (const MeshPolygon& polygon : made.polygons) {
      EXPECT_LE(polygon.corners.size(), 19u);
      EXPECT_LT(doubleArea(polygon, made.welded), 0) << "clockwise";
      area -= doubleArea(polygon, made.welded);
    }
    if (c.area > 0) {
      EXPECT_DOUBLE_EQ(area, c.area);
    }
  }
  const Made circle = Make(RoundFace(25));
  const Made whole = Make(RoundFace(25), 25);
  ASSERT_EQ(whole.polygons.size(), 1u);
  EXPECT_DOUBLE_EQ(-doubleArea(circle.polygons[0], circle.welded) - doubleArea(circle.polygons[1], circle.welded),
                   -doubleArea(whole.polygons[0], whole.welded));
  EXPECT_EQ(circle.polygons[0].corners.size() + circle.polygons[1].corners.size(), 25u + 2u) << "one shared side";
}

// A face that is not convex is cut into triangles that cover exactly its area,
// whatever its size: a car's side with two wheel arches, stars of many points.
TEST(MeshPolygons, AFaceThatIsNotConvexIsCutIntoPiecesThatCoverItExactly) {
  const struct {
    const char* name;
    std::vector<std::pair<long, long>> corners;
  } cases[] = {
      {"a side with two arches", SideWithArches()},         {"a star of 20 corners", RoundCorners(20, 500)},
      {"a star of 65 corners", RoundCorners(65, 500)},      {"a star of 200 corners", RoundCorners(200, 500)},
      {"a star of 1,000 corners", RoundCorners(1000, 900)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Made made = Make(FaceThrough(c.corners));
    ASSERT_EQ(made.cut, FaceCut::Cut);
    // Triangles, fewer where a corner lies on the line between its neighbours.
    EXPECT_LE(made.polygons.size(), c.corners.size() - 2);
    EXPECT_DOUBLE_EQ(coveredArea(made), enclosedArea(c.corners));
    for (const MeshPolygon& polygon : made.polygons) {
      EXPECT_EQ(polygon.corners.size(), 3u);
      EXPECT_LT(doubleArea(polygon, made.welded), 0) << "clockwise";
    }
  }
  EXPECT_EQ(SideWithArches().size(), 78u);
}

// Faces whose sides cross can be covered by no pieces as they are, and a face
// past the corners whose triangles a shape could hold is not cut at all.
TEST(MeshPolygons, FacesThatCrossThemselvesOrAreTooLargeToCutAreNamed) {
  const struct {
    const char* name;
    std::string obj;
    FaceCut cut;
  } cases[] = {
      {"a bow tie", FaceThrough({{0, 0}, {10, 10}, {10, 0}, {0, 10}}), FaceCut::CrossesItself},
      {"a bow tie of unequal loops", FaceThrough({{0, 0}, {20, 20}, {20, 0}, {0, 10}}), FaceCut::CrossesItself},
      {"a pentagram", FaceThrough({{0, 100}, {59, -81}, {-95, 31}, {95, 31}, {-59, -81}}), FaceCut::CrossesItself},
      {"a star of 1,003 corners", FaceThrough(RoundCorners(1003, 900)), FaceCut::TooManyCorners},
      {"a line", "v 0 0 0\nv 10 0 0\nv 20 0 0\nf 1 2 3\n", FaceCut::NoArea},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Made made = Make(c.obj);
    EXPECT_EQ(made.cut, c.cut);
    EXPECT_TRUE(made.polygons.empty());
  }
}

// Welding by place: the points in order of first use.
TEST(MeshPolygons, VerticesAtOnePlaceAreOnePoint) {
  const WeldedPoints welded = WeldVertices({{1, 2, 3}, {4, 5, 6}, {1, 2, 3}, {7, 8, 9}, {4, 5, 6}});
  EXPECT_EQ(welded.points, (std::vector<PointValues>{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}));
  EXPECT_EQ(welded.pointOfVertex, (std::vector<int>{0, 1, 0, 2, 1}));
}

// Texture coordinates stay with their corners when the corners turn round.
TEST(MeshPolygons, TextureCoordinatesFollowTheirCornersAndTheMaterialStays) {
  const Made made = Make("v 0 0 0\nv 10 0 0\nv 0 10 0\nvt 0 0\nvt 1 0\nvt 0 1\nusemtl slot3\nf 1/1 2/2 3/3\n");
  ASSERT_EQ(made.polygons.size(), 1u);
  EXPECT_EQ(made.polygons[0], (MeshPolygon{{0, 2, 1}, {0, 2, 1}, 0}));
}

// A closed cube: twelve connections, each walked once each way by the two
// faces beside it; a line adds a connection of its own.
TEST(MeshPolygons, AClosedSolidWalksEachConnectionOnceEachWay) {
  const Made cube = Make(
      "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0 0 1\nv 1 0 1\nv 1 1 1\nv 0 1 1\n"
      "f 1 4 3 2\nf 5 6 7 8\nf 1 2 6 5\nf 2 3 7 6\nf 3 4 8 7\nf 4 1 5 8\n");
  ASSERT_EQ(cube.polygons.size(), 6u);
  const MeshConnections joined = ConnectPolygons(cube.polygons, {{0, 6}});
  EXPECT_EQ(joined.connections.size(), 13u);
  std::map<int, int> walks;
  for (const std::vector<int>& list : joined.indexLists) {
    EXPECT_EQ(list.size(), 4u);
    for (int entry : list) walks[entry]++;
  }
  for (int connection = 1; connection <= 12; ++connection) {
    EXPECT_EQ(walks[connection], 1) << connection;
    EXPECT_EQ(walks[-connection], 1) << connection;
  }
  EXPECT_EQ(joined.connections.back(), (VertexPair{0, 6}));
  // Each entry names a side: the walk's start is the corner it stands for.
  for (std::size_t p = 0; p < cube.polygons.size(); ++p)
    for (std::size_t k = 0; k < 4; ++k) {
      const int entry = joined.indexLists[p][k];
      const VertexPair& c = joined.connections[std::size_t(std::abs(entry) - 1)];
      EXPECT_EQ(entry > 0 ? c.first : c.second, cube.polygons[p].corners[k]);
    }
}

// The demo car written out as a modeller gets it and read back: every polygon
// comes back as it was, the same corners in the same order.
TEST(MeshPolygons, TheDemoCarWrittenOutComesBackPolygonForPolygon) {
  const auto car = test::DecodedCar(demo::MakeDemoCar().recipe);
  const ObjMesh mesh = ReadObjMesh(MakeObjFiles(*car, "car", nullptr, "car").obj);
  ASSERT_EQ(mesh.refusal, "");
  const WeldedPoints welded = WeldVertices(mesh.vertices);
  std::vector<std::vector<PointValues>> imported;
  for (const ObjFace& face : mesh.faces)
    for (const MeshPolygon& polygon : GamePolygons(face, welded, 19).polygons) {
      std::vector<PointValues>& corners = imported.emplace_back();
      for (int point : polygon.corners) corners.push_back(welded.points[std::size_t(point)]);
    }
  std::vector<std::vector<PointValues>> original;
  for (int i = 0; i < car->m_CommandCount; ++i) {
    const auto corners = PolygonCorners(*car, car->m_Commands[std::size_t(i)]);
    if (corners.size() < 3) continue;
    std::vector<PointValues>& positions = original.emplace_back();
    for (const PolygonCorner& corner : corners) {
      const Point& p = car->m_Points[std::size_t(corner.point)];
      positions.push_back({p.m_X, p.m_Y, p.m_Z});
    }
  }
  EXPECT_EQ(imported.size(), 290u);
  EXPECT_EQ(imported, original);
}

}  // namespace
}  // namespace tavrel
