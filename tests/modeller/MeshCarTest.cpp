// A new car from a modeller's mesh: the shapes small meshes give, what the
// template lends them, the places of the parts, the mapping of textured faces,
// and the refusals at each limit of the format.

#include "modeller/MeshCar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <span>
#include <string>

#include "base/Format.h"
#include "base/Vec3.h"
#include "demo/DemoShapes.h"
#include "modeller/MeshMarkers.h"
#include "shape/PlacementPoints.h"
#include "shape/PolygonCorners.h"
#include "support/TestSupport.h"
#include "textures/CarMappingTable.h"

namespace tavrel {
namespace {

const Shape& DemoTemplate() {
  static const std::unique_ptr<Shape> car = test::DecodedCar(demo::MakeDemoCar().recipe);
  return *car;
}

MeshShape Make(const std::string& obj, const Shape& templateShape = DemoTemplate()) {
  const ObjMesh mesh = ReadObjMesh(obj);
  EXPECT_EQ(mesh.refusal, "");
  return MakeMeshShape(mesh, templateShape, ShapeKind::Car);
}

std::unique_ptr<Shape> Decoded(const MeshShape& made) {
  EXPECT_EQ(made.refusal, "");
  SilentMessages quiet;
  auto car = std::make_unique<Shape>();
  std::copy_n(made.file.begin(), std::min(made.file.size(), Shape::kImageSize), car->m_Image.begin());
  car->Decode(tableOffset(ShapeKind::Car), quiet);
  return car;
}

std::vector<const TextureCmd*> Polygons(const Shape& car) {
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
      "o rear-right-tyre.001\nv 790 -1510 290\nv 810 -1490 310\nf 11 12 12\n";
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
  const Shape& demoCar = DemoTemplate();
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
  // Its corner at texel row 192 lies below the 164 rows a livery paints.
  EXPECT_NE(
      std::ranges::find(made.warnings,
                        "1 of the 1 textured faces reaches below row 164 of their slot's picture, which no livery "
                        "paints (they show the built-in picture there): keep their UVs in the top 164/256 of the "
                        "UV square (v from 0.36 to 1)"),
      made.warnings.end());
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
  const struct {
    const char* name;
    std::string obj;
    const char* refusal;
  } cases[] = {
      {"empty", "", "The mesh has no face to make a car of"},
      {"only degenerate faces", "v 0 0 0\nv 1 0 0\nv 2 0 0\nf 1 2 3\n", "The mesh has no face to make a car of"},
      {"polygons as they are made", Triangles(1001),
       "The faces up to line 4007 give 1001 polygons, more than a shape holds commands (1000): decimate the mesh"},
      {"a face that crosses itself", "v 0 0 0\nv 10 10 0\nv 10 0 0\nv 0 10 0\nf 1 2 3 4\n",
       "The face on line 5 crosses itself, so no polygons cover it as it is: split it into faces whose sides do not "
       "cross"},
      {"connections", Polyline(32768),
       "The mesh gives 32770 connections, 3 more than a shape holds (32767): decimate the mesh"},
      {"commands", Triangles(1000),
       "The mesh gives 1004 commands (1000 polygons, its faces after cutting, and the template's 4 other commands), 4 "
       "more than a shape holds (1000): decimate the mesh"},
      // The template's own commands take four of the table's 390 positions.
      {"textured", Triangles(387, "slot1"),
       "The mesh gives 387 textured polygons, its textured faces after cutting; 386 fit in the texture table beside "
       "the template's own commands: decimate the mesh, or leave 1 of them untextured"},
      {"room", ManyCorners(400),
       "The new car's tables would end 159694 bytes into its image; the car has room for 93472, 66222 bytes less: "
       "decimate the mesh"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const MeshShape made = Make(c.obj);
    EXPECT_EQ(made.refusal, c.refusal);
    EXPECT_TRUE(made.file.empty());
  }
  const MeshShape fits = Make(Triangles(386, "slot1"));
  EXPECT_EQ(fits.refusal, "");
  EXPECT_EQ(fits.texturedPolygons, 386);
}

// What is left out is said: faces with no area, faces that join a marker to
// the car; and the most negative coordinate is the car's like any other.
TEST(MeshCar, WhatIsLeftOutIsSaidAndEveryCoordinateIsTaken) {
  const MeshShape made = Make(Triangles(1) + "v 0 0 0\nv 1 0 0\nv 2 0 0\nf 4 5 6\nf 4 5 6\n" +
                              "v -2147483648 0 2147483647\nf 7 2 3\n" + "o helmet\nv 0 0 900\nf 8 1 2\n");
  ASSERT_EQ(made.refusal, "");
  for (const char* warning : {"2 faces with no area were left out",
                              "1 face joins a marker's vertices to the car's and was left out: a "
                              "marker is no part of the car"})
    EXPECT_NE(std::ranges::find(made.warnings, warning), made.warnings.end()) << warning;
  const auto car = Decoded(made);
  bool found = false;
  for (int i = 0; i < car->m_PointCount; ++i)
    found = found ||
            (car->m_Points[std::size_t(i)].m_X == -2147483647 - 1 && car->m_Points[std::size_t(i)].m_Z == 2147483647);
  EXPECT_TRUE(found);
}

TEST(MeshCar, ATemplateWithoutPolygonsIsRefused) {
  ShapeRecipe recipe = demo::MakeDemoCar().recipe;
  std::erase_if(recipe.commands, [](const std::vector<std::uint16_t>& words) { return words.front() < 0x7F; });
  const auto noPolygons = test::DecodedCar(recipe);
  EXPECT_EQ(Make(kCube, *noPolygons).refusal, "The template has no polygon whose opcode the new polygons could take");
}

// A box of the demo car's size with its five places marked where the demo
// car has them, drawn through `place` (a scale, a turn or a swap of axes),
// its faces turned inwards when `inwards`, and `markers` changed as given.
struct CarBox {
  std::function<PointValues(PointValues)> place = [](PointValues p) { return p; };
  bool inwards = false;
  std::size_t faceCount = 6;  // fewer leave it open
  std::map<std::string, PointValues> markers = {{"helmet", {0, -380, 770}},
                                                {"front-left-tyre", {-780, 1450, 340}},
                                                {"front-right-tyre", {780, 1450, 340}},
                                                {"rear-left-tyre", {-760, -1650, 340}},
                                                {"rear-right-tyre", {760, -1650, 340}}};

  std::string Obj() const {
    std::string obj = "o body\n";
    for (int k = 0; k < 8; ++k) {
      const PointValues p = place({k & 1 ? 890 : -890, k & 2 ? 2500 : -2500, k & 4 ? 1000 : 35});
      obj += format("v %d %d %d\n", p.x, p.y, p.z);
    }
    // Counter-clockwise seen from outside.
    const int faces[6][4] = {{1, 3, 4, 2}, {5, 6, 8, 7}, {1, 2, 6, 5}, {3, 7, 8, 4}, {1, 5, 7, 3}, {2, 4, 8, 6}};
    for (const auto& face : std::span(faces).first(faceCount))
      obj += inwards ? format("f %d %d %d %d\n", face[3], face[2], face[1], face[0])
                     : format("f %d %d %d %d\n", face[0], face[1], face[2], face[3]);
    for (const auto& [name, at] : markers) {
      const PointValues p = place(at);
      obj += format("o %s\nv %d %d %d\n", name.c_str(), p.x, p.y, p.z);
    }
    return obj;
  }
};

CarBox Scaled(double factor) {
  CarBox box;
  box.place = [factor](PointValues p) {
    const auto scaled = [factor](int c) { return static_cast<int>(std::lround(c * factor)); };
    return PointValues{scaled(p.x), scaled(p.y), scaled(p.z)};
  };
  return box;
}

TEST(MeshCar, TheMistakesModellersMakeAreDoubtedNamingTheFix) {
  CarBox lengthAlongZ;
  lengthAlongZ.place = [](PointValues p) { return PointValues{p.x, p.z, -p.y}; };  // Blender's default axes
  CarBox heightAlongX;
  heightAlongX.place = [](PointValues p) { return PointValues{p.z, p.y, -p.x}; };  // on its side
  CarBox inwards;
  inwards.inwards = true;
  CarBox openInwards = inwards;  // three faces, which enclose nothing
  openInwards.faceCount = 3;
  CarBox frontBehind;  // the tyres' markers where a car turned round has them
  std::swap(frontBehind.markers["front-left-tyre"], frontBehind.markers["rear-left-tyre"]);
  std::swap(frontBehind.markers["front-right-tyre"], frontBehind.markers["rear-right-tyre"]);
  CarBox mirrored;
  for (auto& [name, at] : mirrored.markers) at.x = -at.x;
  CarBox helmetOutside;
  helmetOutside.markers["helmet"] = {0, 2600, 770};

  const struct {
    const char* name;
    CarBox box;
    std::vector<std::string> doubts;
  } cases[] = {
      {"as the template", CarBox(), {}},
      {"twice as large", Scaled(2), {}},
      {"a third as large", Scaled(0.34), {}},
      {"a thousandth",
       Scaled(0.001),
       {"The mesh is 1,000 times smaller than the template car (0.006 m long against 5 m): was it exported without "
        "Scale 1000? Model in metres and export with Scale 1000"}},
      {"a thousand times",
       Scaled(1000),
       {"The mesh is 1,000 times larger than the template car (5000 m long against 5 m): was it modelled in "
        "millimetres, or exported at Scale 1000 twice? Model in metres (a game unit is a millimetre) and export with "
        "Scale 1000"}},
      {"a quarter",
       Scaled(0.25),
       {"The mesh is 4.0 times smaller than the template car (1.25 m long against 5 m): was it exported without "
        "Scale 1000? Model in metres and export with Scale 1000"}},
      {"length along z",
       lengthAlongZ,
       {"The car's length lies along z, the template car's along y: export with Forward -Y, Up Z"}},
      {"height along x",
       heightAlongX,
       {"The car's height lies along x, the template car's along z: export with Forward -Y, Up Z"}},
      {"faces inwards",
       inwards,
       {"The mesh's faces are turned inwards: the volume they enclose is negative, and 6 of its 6 faces face its "
        "middle. In Blender, select all in Edit Mode and use Mesh > Normals > Recalculate Outside"}},
      {"open, faces inwards", openInwards, {}},
      {"front behind",
       frontBehind,
       {"The front tyres' markers lie behind the rear ones: the car is turned round (its nose goes along Blender's -Y "
        "axis; export with Forward -Y, Up Z), or the markers' names are swapped"}},
      {"mirrored",
       mirrored,
       {"The left tyres' markers lie on the car's right: the car is mirrored (its right side goes along Blender's -X "
        "axis), or the markers' names are swapped"}},
      {"helmet outside",
       helmetOutside,
       {"The helmet's marker (x 0, y 2600) lies outside the car (x -890 to 890, y -2500 to 2500): put it in the "
        "cockpit"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const MeshShape made = Make(c.box.Obj());
    EXPECT_EQ(made.refusal, "");
    EXPECT_EQ(made.doubts, c.doubts);
  }
}

// Rounded to whole units, a car at a thousandth of its size loses its faces.
TEST(MeshCar, AMeshWhoseFacesMostlyVanishIsDoubted) {
  std::string obj = Triangles(1);
  for (int t = 0; t < 3; ++t)
    obj += "v 0 0 0\nv 0 0 1\nv 0 0 2\n" + format("f %d %d %d\n", 4 + 3 * t, 5 + 3 * t, 6 + 3 * t);
  const MeshShape made = Make(obj);
  ASSERT_EQ(made.refusal, "");
  EXPECT_NE(std::ranges::find(made.doubts,
                              "3 of the mesh's 4 faces have no area once rounded to whole millimetres and "
                              "are left out: was it exported without Scale 1000?"),
            made.doubts.end());
}

TEST(MeshCar, MarkersAreNamedAsModellersWriteThem) {
  const std::pair<const char*, const char*> names[] = {
      {"helmet", "helmet"},
      {"Helmet", "helmet"},
      {"HELMET.001", "helmet"},
      {"helmet_Plane.003", nullptr},  // a writer's mesh name after it: for lone vertices only, below
      {"helmet_visor", nullptr},
      {"front-left-tyre", "front-left-tyre"},
      {"front_left_tyre", "front-left-tyre"},
      {"FrontRightTyre", "front-right-tyre"},
      {"right front tire", "front-right-tyre"},
      {"rear-left-wheel", "rear-left-tyre"},
      {"tyre_rear_right.002", "rear-right-tyre"},
      {"front-tyre", nullptr},
      {"rear-right", nullptr},
      {"front-left-tyres", nullptr},
      {"steering-wheel", nullptr},  // a cockpit's, not a car's
      {"helmets", nullptr},
      {"body", nullptr},
  };
  for (const auto& [object, place] : names) {
    const MarkerPlace* found = MarkerNamed(object, ShapeKind::Car);
    EXPECT_EQ(found ? std::string(found->name) : "none", place ? place : "none") << object;
  }
  ASSERT_NE(MarkerNamed("SteeringWheel", ShapeKind::Cockpit), nullptr);
  EXPECT_EQ(MarkerNamed("SteeringWheel", ShapeKind::Cockpit)->point, kSteeringWheelPoint);
  EXPECT_EQ(MarkerNamed("helmet", ShapeKind::Wheel), nullptr);
}

TEST(MeshCar, AMarkerNamedAmissIsNamedAndNeverPartOfTheShape) {
  const MeshShape made = Make("o body\n" + kCube +
                              "o helmet\nv 0 100 900\no Helmet.001\nv 0 120 900\n"
                              "o rear-right\nv 790 -1510 290\no stray\nv 5 5 5\n");
  EXPECT_EQ(made.doubts[0], "The objects \"Helmet.001\" and \"helmet\" each mark the helmet's place: keep one");
  EXPECT_EQ(made.doubts[1],
            "The object \"rear-right\" looks like a marker but marks no place: name it helmet, front-left-tyre, "
            "front-right-tyre, rear-left-tyre or rear-right-tyre");
  // Neither the look-alike nor the stray vertex is a point of the car.
  const auto car = Decoded(made);
  for (int i = 0; i < car->m_PointCount; ++i) {
    const Point& p = car->m_Points[std::size_t(i)];
    EXPECT_NE((PointValues{p.m_X, p.m_Y, p.m_Z}), (PointValues{790, -1510, 290})) << i;
    EXPECT_NE((PointValues{p.m_X, p.m_Y, p.m_Z}), (PointValues{5, 5, 5})) << i;
  }
  EXPECT_EQ(car->m_Points[kHelmetPoint].m_Y, 110);  // the middle of both markers
}

// A name is a marker's as a whole; a writer's ending after "_" is read past
// only on lone vertices, so an object of faces is the car's whatever its name.
TEST(MeshCar, AnObjectOfFacesIsTheCarsWhateverItsName) {
  const MeshShape made = Make("o body\n" + kCube +
                              "o helmet_visor\nv 0 0 1000\nv 100 0 1000\nv 0 100 1000\nf 9 10 11\n"
                              "o helmet_Plane.003\nv 0 -50 1200\n");
  const auto car = Decoded(made);
  EXPECT_EQ(car->m_Points[kHelmetPoint].m_Z, 1200);
  EXPECT_EQ(Polygons(*car).size(), 7u);  // the visor's triangle too
}

TEST(MeshCar, MaterialsNameTheirSlot) {
  for (const auto& [name, slot] : std::vector<std::pair<std::string, int>>{
           {"slot1", 1}, {"slot4", 4}, {"slot3.002", 3}, {"slot2_paint", 2}, {"slot5", 0}, {"slot10", 0}, {"body", 0}})
    EXPECT_EQ(SlotOfMaterial(name), slot) << name;
}

}  // namespace
}  // namespace tavrel
