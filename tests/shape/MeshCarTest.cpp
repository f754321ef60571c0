// A new car from a modeller's mesh: the shapes small meshes give, what the
// template lends them, the places of the parts, the mapping of textured faces,
// and the refusals at each limit of the format.

#include "shape/MeshCar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>

#include "base/Format.h"
#include "base/Vec3.h"
#include "demo/DemoShapes.h"
#include "shape/PlacementPoints.h"
#include "shape/PolygonCorners.h"
#include "support/TestSupport.h"
#include "textures/CarMappingTable.h"

namespace tavrel {
namespace {

const Car& DemoTemplate() {
  static const std::unique_ptr<Car> car = test::DecodedCar(demo::MakeDemoCar().recipe);
  return *car;
}

MeshShape Make(const std::string& obj, const Car& templateShape = DemoTemplate()) {
  const ObjMesh mesh = ReadObjMesh(obj);
  EXPECT_EQ(mesh.refusal, "");
  return MakeMeshShape(mesh, templateShape, ShapeKind::Car);
}

std::unique_ptr<Car> Decoded(const MeshShape& made) {
  EXPECT_EQ(made.refusal, "");
  SilentMessages quiet;
  auto car = std::make_unique<Car>();
  std::copy_n(made.file.begin(), std::min(made.file.size(), Car::kImageSize), car->m_Image.begin());
  car->Decode(tableOffset(ShapeKind::Car), quiet);
  return car;
}

std::vector<const TextureCmd*> Polygons(const Car& car) {
  std::vector<const TextureCmd*> polygons;
  for (int i = 0; i < car.m_CommandCount; ++i)
    if (car.m_Commands[std::size_t(i)].m_IndexCount > 0) polygons.push_back(&car.m_Commands[std::size_t(i)]);
  return polygons;
}

// A 1000-unit cube about (0, 0, 500), its faces counter-clockwise from outside.
const std::string kCubeVertices =
    "v -500 -500 0\nv 500 -500 0\nv 500 500 0\nv -500 500 0\n"
    "v -500 -500 1000\nv 500 -500 1000\nv 500 500 1000\nv -500 500 1000\n";
const std::string kCubeFaces = "f 1 4 3 2\nf 5 6 7 8\nf 1 2 6 5\nf 2 3 7 6\nf 3 4 8 7\nf 4 1 5 8\n";
const std::string kCube = kCubeVertices + kCubeFaces;

// A convex face of n corners in the z = 0 plane, counter-clockwise from above.
std::string RoundFace(int n) {
  std::string obj;
  for (int k = 0; k < n; ++k) {
    const double angle = 2 * std::numbers::pi * k / n;
    obj += format("v %ld %ld 0\n", std::lround(1000 * std::cos(angle)), std::lround(1000 * std::sin(angle)));
  }
  obj += "f";
  for (int k = 1; k <= n; ++k) obj += format(" %d", k);
  return obj + "\n";
}

// `count` separate triangles, each on points of its own, material and
// texture coordinates as given.
std::string Triangles(int count, const std::string& material = "", int z = 0) {
  std::string obj = "vt 0 0\nvt 1 0\nvt 0 1\n";
  if (!material.empty()) obj += "usemtl " + material + "\n";
  for (int t = 0; t < count; ++t) {
    obj += format("v %d 0 %d\nv %d 10 %d\nv %d 0 %d\n", 20 * t, z, 20 * t, z, 20 * t + 10, z);
    const int v = 3 * t + 1;
    obj += material.empty() ? format("f %d %d %d\n", v, v + 2, v + 1) : format("f %d/1 %d/2 %d/3\n", v, v + 2, v + 1);
  }
  return obj;
}

// The car's points 0 and 37 to 40, the five the game places parts at, and
// 36 points below the first tyre's number for a mesh with fewer.
constexpr int kPlaces = 5;
constexpr int kLeastPoints = kFirstWheelPoint + kWheelCount;

struct ShapeCase {
  const char* name;
  std::string obj;
  int points;
  int connections;
  int polygons;
};

TEST(MeshCar, SmallMeshesGiveTheirShapes) {
  const std::string duplicate = kCubeVertices + "v -500 -500 0\nf 9 4 3 2" + kCubeFaces.substr(9);
  const std::string concaveArrow = "v 0 0 0\nv 400 -300 0\nv 0 600 0\nv -400 -300 0\nf 1 2 3 4\n";
  const ShapeCase cases[] = {
      {"cube", kCube, kLeastPoints, 12, 6},
      // A second vertex at the first one's place is the same point.
      {"duplicate vertex", duplicate, kLeastPoints, 12, 6},
      // Cut in two pieces, joined by one diagonal.
      {"25 corners", RoundFace(25), kLeastPoints, 26, 2},
      // Cut into two triangles through the inner corner.
      {"concave", concaveArrow, kLeastPoints, 5, 2},
      {"many points", Triangles(20), 60 + kPlaces, 60, 20},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const MeshShape made = Make(c.obj);
    const auto car = Decoded(made);
    EXPECT_EQ(car->m_PointCount, c.points);
    EXPECT_EQ(car->m_ConnectionCount, c.connections);
    EXPECT_EQ(Polygons(*car).size(), std::size_t(c.polygons));
    for (const TextureCmd* polygon : Polygons(*car))
      EXPECT_LE(polygon->m_IndexCount, TextureCmd::kMaxArgs - 1 - IndexListStart(*polygon));
    EXPECT_FALSE(WhyNotWhole(*car, ShapeKind::Car));
  }
}

// The game's polygons turn clockwise seen from outside, the modeller's faces the other way.
TEST(MeshCar, PolygonsTurnClockwiseSeenFromOutside) {
  const auto car = Decoded(Make(kCube));
  for (const TextureCmd* polygon : Polygons(*car)) {
    std::vector<Vec3> corners;
    for (const PolygonCorner& corner : PolygonCorners(*car, *polygon)) {
      const Point& p = car->m_Points[std::size_t(corner.point)];
      corners.push_back({double(p.m_X), double(p.m_Y), double(p.m_Z) - 500});
    }
    ASSERT_EQ(corners.size(), 4u);
    Vec3 normal;
    for (std::size_t k = 0; k < corners.size(); ++k) normal = normal + cross(corners[k], corners[(k + 1) % 4]);
    EXPECT_LT(dot(normal, corners[0] + corners[2]), 0) << "polygon " << polygon->m_Sequence;
  }
}

TEST(MeshCar, MarkerObjectsPlaceThePartsAndAreNoPartOfTheShape) {
  const std::string markers =
      "o helmet\nv 0 100 900\n"
      "o front-left-tyre_Mesh\nv -800 1500 300\n"
      // A small box marks its middle.
      "o rear-right-tyre.001\nv 790 -1510 290\nv 810 -1490 310\nf 9 10 10\n";
  const auto car = Decoded(Make("o body\n" + kCube + markers));
  const auto at = [&](int point) {
    const Point& p = car->m_Points[std::size_t(point)];
    return PointValues{p.m_X, p.m_Y, p.m_Z};
  };
  EXPECT_EQ(at(kHelmetPoint), (PointValues{0, 100, 900}));
  EXPECT_EQ(at(kFirstWheelPoint), (PointValues{-800, 1500, 300}));
  EXPECT_EQ(at(kFirstWheelPoint + 3), (PointValues{800, -1500, 300}));
  // Unmarked places keep the template's.
  const Point& kept = DemoTemplate().m_Points[kFirstWheelPoint + 1];
  EXPECT_EQ(at(kFirstWheelPoint + 1), (PointValues{kept.m_X, kept.m_Y, kept.m_Z}));
  EXPECT_EQ(car->m_ConnectionCount, 12);
  EXPECT_EQ(Polygons(*car).size(), 6u);
  EXPECT_EQ(at(1), (PointValues{-500, -500, 0}));  // the body's first vertex follows the helmet
}

TEST(MeshCar, CommandsTakeTheTemplatesOpcodesAndLeadingWordsByPosition) {
  const Car& demoCar = DemoTemplate();
  const int polygonCount = int(Polygons(demoCar).size()) + 10;  // ten past the template's
  const auto car = Decoded(Make(Triangles(polygonCount)));
  ASSERT_EQ(car->m_CommandCount, demoCar.m_CommandCount + 10);
  const TextureCmd* lastPolygon = Polygons(demoCar).back();
  for (int i = 0; i < car->m_CommandCount; ++i) {
    const TextureCmd& made = car->m_Commands[std::size_t(i)];
    const TextureCmd& from = i < demoCar.m_CommandCount ? demoCar.m_Commands[std::size_t(i)] : *lastPolygon;
    SCOPED_TRACE(i);
    EXPECT_EQ(made.m_Opcode, from.m_Opcode);
    const int leading = from.m_IndexCount > 0 ? IndexListStart(from) : from.m_ArgCount;
    for (int k = 0; k < leading; ++k) EXPECT_EQ(made.m_Args[std::size_t(k)], from.m_Args[std::size_t(k)]);
    EXPECT_EQ(made.m_IndexCount > 0, from.m_IndexCount > 0);
  }
  // What the template's header keeps before its scale table, and its data values.
  EXPECT_TRUE(std::equal(car->m_Image.begin() + ShapeHeader::kSize, car->m_Image.begin() + 94,
                         demoCar.m_Image.begin() + ShapeHeader::kSize));
  EXPECT_EQ(car->m_DataValueCount, demoCar.m_DataValueCount);
  EXPECT_EQ(car->m_Header->scaleBegin, demoCar.m_Header->scaleBegin);
}

TEST(MeshCar, TexturedFacesComeFirstWithWholeTexelCoordinates) {
  const std::string obj = Triangles(2) +
                          "vt 0.5 0.25\nvt 1 1\nvt 0 0.5\nusemtl slot2.001\n"
                          "v 0 0 100\nv 0 100 100\nv 100 0 100\nf 7/4 9/5 8/6\n";
  const MeshShape made = Make(obj);
  const auto car = Decoded(made);
  EXPECT_EQ(made.texturedPolygons, 1);
  CarMappingTable mapping;
  mapping.ReadTextureCfgText(made.textureCfg);
  const std::vector<const TextureCmd*> polygons = Polygons(*car);
  const int first = polygons.front()->m_Sequence;
  ASSERT_TRUE(mapping.IsMapped(first));
  const MappingEntry entry = mapping.GetMapping(first);
  EXPECT_EQ(entry.texture, 2);
  // Each corner as drawn has the texel of its vertex, v counted from the top.
  std::map<std::pair<int, int>, std::pair<int, int>> texelAt{
      {{0, 0}, {128, 192}}, {{100, 0}, {256, 0}}, {{0, 100}, {0, 128}}};
  for (const PolygonCorner& corner : PolygonCorners(*car, *polygons.front())) {
    const Point& p = car->m_Points[std::size_t(corner.point)];
    EXPECT_EQ((std::pair{entry.u[std::size_t(corner.position)], entry.v[std::size_t(corner.position)]}),
              texelAt.at({p.m_X, p.m_Y}));
  }
  for (std::size_t k = 1; k < polygons.size(); ++k) EXPECT_FALSE(mapping.IsMapped(polygons[k]->m_Sequence));
}

TEST(MeshCar, ALongerCarThanTheTemplateIsWarnedOf) {
  const MeshShape made = Make(Triangles(400));
  ASSERT_EQ(made.refusal, "");
  EXPECT_TRUE(std::ranges::any_of(
      made.warnings, [](const std::string& w) { return w.find("past the template's") != std::string::npos; }));
  EXPECT_FALSE(std::ranges::any_of(
      Make(kCube).warnings, [](const std::string& w) { return w.find("past the template's") != std::string::npos; }));
}

// A triangle and a polyline through n points: n - 1 connections more.
std::string Polyline(int n) {
  std::string obj = Triangles(1, "", 5);
  for (int k = 0; k < n; ++k) obj += format("v %d %d 0\n", k % 1000, k / 1000);
  obj += "l";
  for (int k = 1; k <= n; ++k) obj += format(" %d", k + 3);
  return obj + "\n";
}

// Faces of 15 corners, each on points of its own, enough to pass the car's room.
std::string ManyCorners(int faces) {
  std::string obj;
  for (int f = 0; f < faces; ++f) {
    for (int k = 0; k < 15; ++k) {
      const double angle = 2 * std::numbers::pi * k / 15;
      obj += format("v %ld %ld %d\n", std::lround(1000 * std::cos(angle)), std::lround(1000 * std::sin(angle)), f);
    }
    obj += "f";
    for (int k = 1; k <= 15; ++k) obj += format(" %d", 15 * f + k);
    obj += "\n";
  }
  return obj;
}

TEST(MeshCar, EachLimitIsRefusedNamingItAndTheCount) {
  std::string manyPoints = Triangles(1);
  for (int k = 0; k < 65536; ++k) manyPoints += format("v %d %d 7\n", k % 256, k / 256);
  const struct {
    const char* name;
    std::string obj;
    const char* refusal;
  } cases[] = {
      {"empty", "", "The mesh has no face to make a car of"},
      {"only degenerate faces", "v 0 0 0\nv 1 0 0\nv 2 0 0\nf 1 2 3\n", "The mesh has no face to make a car of"},
      {"points", manyPoints, "The mesh gives 65544 points; a shape holds at most 65536"},
      {"connections", Polyline(32768), "The mesh gives 32770 connections; a shape holds at most 32767"},
      {"commands", Triangles(1000), "The mesh gives 1004 commands; a shape holds at most 1000"},
      {"textured", Triangles(391, "slot1"),
       "The mesh gives 391 textured polygons, the last at command position 394; the texture table holds positions 0 "
       "to 389"},
      {"room", ManyCorners(400),
       "The new car's tables would end 159694 bytes into its image; the car has room for "
       "93472"},
      {"coordinate", "v -2147483648 0 0\nv 0 1 0\nv 1 0 0\nf 1 3 2\n",
       "A vertex lies at x = -2147483648, outside the range a point holds (-2147483647 to 2147483647)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const MeshShape made = Make(c.obj);
    EXPECT_EQ(made.refusal, c.refusal);
    EXPECT_TRUE(made.file.empty());
  }
}

TEST(MeshCar, ATemplateWithoutPolygonsIsRefused) {
  ShapeRecipe recipe = demo::MakeDemoCar().recipe;
  std::erase_if(recipe.commands, [](const std::vector<std::uint16_t>& words) { return words.front() < 0x7F; });
  const auto noPolygons = test::DecodedCar(recipe);
  EXPECT_EQ(Make(kCube, *noPolygons).refusal, "The template has no polygon whose opcode the new polygons could take");
}

TEST(MeshCar, MaterialsNameTheirSlot) {
  for (const auto& [name, slot] : std::vector<std::pair<std::string, int>>{
           {"slot1", 1}, {"slot4", 4}, {"slot3.002", 3}, {"slot2_paint", 2}, {"slot5", 0}, {"slot10", 0}, {"body", 0}})
    EXPECT_EQ(SlotOfMaterial(name), slot) << name;
}

}  // namespace
}  // namespace tavrel
