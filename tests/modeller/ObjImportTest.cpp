/*
 * Tests two stages of bringing a Wavefront file back into a shape. ReadObjMesh turns text into
 * vertices, texture coordinates, faces, joins, objects and materials, or returns a refusal naming
 * the line, with nothing kept. ImportObjPoints writes a file's vertices over an existing car's
 * points only when the file's faces and lines join what the car's connections join. It puts
 * renumbered vertices back in the car's order from those joins, and refuses, takes or asks about a
 * scale or turn of the whole shape, as WholeShapeChange names it. The fixture builds a box car,
 * writes each text to a scratch file and checks the result, the car's points and the messages
 * recorded.
 */
#include "modeller/ObjImport.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "modeller/ObjMesh.h"
#include "modeller/WholeShapeChange.h"
#include "support/TestSupport.h"

namespace tavrel {
namespace {

// Arrays of three ints compare directly with the brace lists in the expectations.
std::vector<std::array<int, 3>> Positions(const std::vector<PointValues>& points) {
  std::vector<std::array<int, 3>> positions;
  for (const PointValues& p : points) positions.push_back({p.x, p.y, p.z});
  return positions;
}

// What a modeller writes around the vertices is read past; the vertices come in order, rounded.
TEST(ObjMesh, TakesTheVertexLinesInOrderRoundedAndReadsPastTheRest) {
  const ObjMesh read = ReadObjMesh(
      "# written by a modeller\r\n"
      "mtllib car.mtl\n"
      "o Zav car\n"
      "v 1.4 -2.5 2.5\n"
      "vn 0 0 1\n"
      "vt 0.5 0.5\n"
      "  v\t-0.49 +7 1e3 1.0\n"  // a weight
      "g body\n"
      "usemtl slot1\n"
      "v 3 4 5 0.1 0.2 0.3\n"  // a colour
      "s off\n"
      "v -2147483648.4 2147483647 0");  // the last line without an end
  EXPECT_EQ(read.refusal, "");
  // Coordinates round half away from zero: 1.4 gives 1, -2.5 gives -3, 2.5 gives 3, -0.49 gives 0
  // and 1e3 gives 1000. A fourth number (weight) or three more (colour) are passed over, and
  // -2147483648.4 rounds into range.
  EXPECT_EQ(Positions(read.vertices),
            (std::vector<std::array<int, 3>>{{1, -3, 3}, {0, 7, 1000}, {3, 4, 5}, {-2147483648, 2147483647, 0}}));
  // Normals, texture coordinates, groups and materials alone do not count as faces or lines.
  EXPECT_FALSE(read.hasFacesOrLines);
}

// A byte-order mark and every kind of line end; a long line nothing reads is passed over.
TEST(ObjMesh, TakesAByteOrderMarkAndLinesEndedByCrLfOrCrAlone) {
  // The mark is skipped, and CR LF, CR alone and LF each end one line. The 100,000-digit normal is
  // never read as a number. "l 1 3" shows that file numbers start at 1 and stored ones at 0.
  const std::string text = "\xEF\xBB\xBFv 1 2 3\r\nv 4 5 6\rv 7 8 9\nvn " + std::string(100000, '1') + "\nl 1 3\r";
  const ObjMesh read = ReadObjMesh(text);
  EXPECT_EQ(read.refusal, "");
  EXPECT_EQ(Positions(read.vertices), (std::vector<std::array<int, 3>>{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}));
  EXPECT_EQ(read.edges, (std::vector<VertexPair>{{0, 2}}));
}

// Faces are closed, lines open, negative numbers count back; each pair once.
TEST(ObjMesh, JoinsTheSidesOfFacesAndTheSegmentsOfLines) {
  const ObjMesh read = ReadObjMesh(
      "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 5 5 5\n"
      "f 1/1/1 2/2/1 3//1\n"
      "f -5 -3 4\n"
      "l 4 5 2\n"
      "l 5 5\n");
  EXPECT_EQ(read.refusal, "");
  EXPECT_TRUE(read.hasFacesOrLines);
  // "f -5 -3 4" with five vertices names vertices 0, 2 and 3, and adds {0,2} again, which is kept
  // once. "l 4 5 2" gives {3,4} and {1,4} but no closing {1,3}. "l 5 5" adds nothing. Each pair is
  // stored smaller first, and the list is sorted.
  EXPECT_EQ(read.edges, (std::vector<VertexPair>{{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 4}, {2, 3}, {3, 4}}));
}

TEST(ObjMesh, RefusesAMalformedLineNamingIt) {
  struct Case {
    const char* text;
    const char* refusal;
  };
  const Case cases[] = {
      {"v 1 2\n", "line 1 is not a vertex of three coordinates"},
      {"# x\nv 1 2 3 4 5\n", "line 2 is not a vertex of three coordinates"},
      {"v 1 2 3\nv 1 two 3\n", "line 2: \"two\" is not a number"},
      {"v 1 2 3,5\n", "line 1: \"3,5\" is not a number"},
      {"v nan 2 3\n", "line 1: \"nan\" is not a number"},
      {"\n\nv 2147483648 0 0\n", "line 3: 2147483648 is outside the range a point holds (-2147483648 to 2147483647)"},
      {"v 0 -3e9 0\n", "line 1: -3e9 is outside the range a point holds (-2147483648 to 2147483647)"},
      {"\r\nv 0 0 0\rv 1 1\n", "line 3 is not a vertex of three coordinates"},
      {"v 0 0 0\nv 1 1 1\nf 1 2\n", "line 3 is not a face of three or more corners"},
      {"v 0 0 0\nl 1\n", "line 2 is not a line of two or more corners"},
      {"v 0 0 0\nv 1 1 1\nf 1 2 3\nv 2 2 2\n", "line 3: \"3\" names no vertex before it"},
      {"v 0 0 0\nv 1 1 1\nl 1 0\n", "line 3: \"0\" names no vertex before it"},
      {"v 0 0 0\nv 1 1 1\nl -3 1\n", "line 3: \"-3\" names no vertex before it"},
      {"v 0 0 0\nv 1 1 1\nl a/1 2\n", "line 3: \"a/1\" names no vertex before it"},
      {"vt 0.5 x\n", "line 1: \"x\" is not a number"},
      {"vt\n", "line 1 is not a texture coordinate of one to three numbers"},
  };
  for (const Case& c : cases) {
    const ObjMesh read = ReadObjMesh(c.text);
    EXPECT_EQ(read.refusal, c.refusal) << c.text;
    // A refusal keeps no vertices or joins, even those read from earlier good lines.
    EXPECT_TRUE(read.vertices.empty()) << c.text;
    EXPECT_TRUE(read.edges.empty()) << c.text;
  }
}

// A file is refused at the line that takes it past what any shape is made of,
// before it costs more: whatever follows is not read.
TEST(ObjMesh, RefusesAFileAsSoonAsItHoldsMoreThanAShapeIsMadeOf) {
  const auto repeated = [](const std::string& head, const std::string& line, std::size_t count) {
    std::string text = head;
    for (std::size_t k = 0; k < count; ++k) text += line;
    return text;
  };
  const std::string triangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
  // The loop runs kMostObjFaces + 1 times, so this holds one material name more than the limit.
  std::string names = triangle;
  for (std::size_t k = 0; k <= kMostObjFaces; ++k) names += "usemtl m" + std::to_string(k) + "\n";
  const struct {
    const char* name;
    std::string text;
    std::string refusal;
  } cases[] = {
      {"vertices", repeated("", "v 1 2 3\n", kMostObjVertices + 1),
       "line 131073: the file holds more than 131072 vertices, more than any shape is made of"},
      {"faces", repeated(triangle, "f 1 2 3\n", kMostObjFaces + 1),
       "line 65540: the file holds more than 65536 faces, more than any shape is made of"},
      {"objects", repeated("", "o part\n", kMostObjObjects + 1),
       "line 65537: the file holds more than 65536 objects, more than any shape is made of"},
      {"material names", names,
       "line 65540: the file holds more than 65536 material names, more than any shape is "
       "made of"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The appended line leaves the refusal's line number unchanged, so reading stops at the first
    // line over the limit.
    EXPECT_EQ(ReadObjMesh(c.text + "this line is never read\n").refusal, c.refusal);
  }
  // Exactly kMostObjFaces faces, each followed by a usemtl line, is taken.
  EXPECT_EQ(ReadObjMesh(repeated(triangle, "f 1 2 3\nusemtl again\n", kMostObjFaces)).refusal, "");
}

// Faces keep their corners in the file's order, their texture coordinates when
// every corner names one, and the material in use; vertices know their object.
TEST(ObjMesh, FacesKeepCornersTextureCoordinatesMaterialsAndObjects) {
  // "4/-1" counts back from the four texture coordinates to the last. "vt 0.25" leaves v at 0. The
  // second "usemtl slot2" reuses material 0, so each name is listed once, in order of first use.
  // "-4//1" counts back over four vertices, to vertex 0.
  const ObjMesh read = ReadObjMesh(
      "o body\nv 0 0 0\nv 10 0 0\nv 10 10 0\nv 0 10 0\nvt 0 0\nvt 1 0\nvt 1 1 0\nvt 0.25\n"
      "usemtl slot2\nf 1/1 2/2/1 3/3 4/-1\nusemtl slot1\nf 1 3 4\nusemtl slot2\nf -4//1 -3//1 -2//1\n"
      "o helmet\nv 5 5 20\n");
  ASSERT_EQ(read.refusal, "");
  EXPECT_EQ(read.objects, (std::vector<std::string>{"body", "helmet"}));
  EXPECT_EQ(read.vertexObjects, (std::vector<int>{0, 0, 0, 0, 1}));
  EXPECT_EQ(read.materials, (std::vector<std::string>{"slot2", "slot1"}));
  ASSERT_EQ(read.textureCoords.size(), 4u);
  EXPECT_EQ(read.textureCoords[3].u, 0.25);
  EXPECT_EQ(read.textureCoords[3].v, 0);
  ASSERT_EQ(read.faces.size(), 3u);
  EXPECT_EQ(read.faces[0].corners, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(read.faces[0].textureCorners, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(read.faces[0].material, 0);
  EXPECT_EQ(read.faces[1].corners, (std::vector<int>{0, 2, 3}));
  EXPECT_TRUE(read.faces[1].textureCorners.empty());
  EXPECT_EQ(read.faces[1].material, 1);
  EXPECT_EQ(read.faces[2].corners, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(read.faces[2].textureCorners.empty()) << "normals only";
  // A texture number past the coordinates read leaves the face untextured instead of refusing the
  // file, unlike a vertex number, which refuses it.
  EXPECT_TRUE(ReadObjMesh("v 0 0 0\nv 1 1 1\nv 2 2 2\nvt 0 0\nf 1/1 2/2 3/1\n").faces.at(0).textureCorners.empty())
      << "a texture number naming nothing leaves the face untextured";
  EXPECT_EQ(read.faces[2].material, 0);
}

// A car-sized box: 2000 wide (x), 5000 long (y), 1000 high (z), joined along its twelve edges.
struct Box {
  // Corner i takes its x from bit 1, its y from bit 2 and its z from bit 4; corner 5 is (1000,
  // -2500, 1000).
  std::vector<PointValues> points;
  // Each join links two corners whose numbers differ in one bit.
  std::vector<VertexPair> joined;
};

Box BoxCar() {
  Box box;
  for (int i = 0; i < 8; ++i) box.points.push_back({i & 1 ? 1000 : -1000, i & 2 ? 2500 : -2500, i & 4 ? 1000 : 0});
  // For each corner with a bit clear, its join along that bit: 4 corners times 3 bits is 12 joins.
  // Corner 0 comes first with {0,1}, {0,2}, {0,4}, so joins[2] is {0,4}.
  for (int a = 0; a < 8; ++a)
    for (const int bit : {1, 2, 4})
      if (!(a & bit)) box.joined.push_back({a, a | bit});
  return box;
}

ShapeRecipe RecipeOf(const Box& box) {
  ShapeRecipe recipe;
  // Each x is negated so that the decoded car's points equal box.points, as the whole-change test
  // checks before any import is taken.
  for (const PointValues& p : box.points) recipe.points.push_back({-p.x, p.y, p.z, 0});
  for (const auto& [a, b] : box.joined)
    recipe.connections.push_back({static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(b), 0, 0});
  return recipe;
}

// The points as a modeller writes them: in the order given (file vertex i is
// point order[i]) and joined by lines.
std::string ObjText(const std::vector<PointValues>& points, const std::vector<VertexPair>& joined,
                    const std::vector<int>& order) {
  std::vector<int> vertexOf(order.size());
  // vertexOf inverts order: with order {5, 0, ...}, point 5 is file vertex 0, written as 1 in the
  // l lines.
  for (std::size_t i = 0; i < order.size(); ++i) vertexOf[static_cast<std::size_t>(order[i])] = static_cast<int>(i);
  std::string text;
  for (const int point : order) {
    const PointValues& p = points[static_cast<std::size_t>(point)];
    text += "v " + std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.z) + "\n";
  }
  for (const auto& [a, b] : joined)
    text += "l " + std::to_string(vertexOf[static_cast<std::size_t>(a)] + 1) + " " +
            std::to_string(vertexOf[static_cast<std::size_t>(b)] + 1) + "\n";
  return text;
}

std::vector<int> InOrder(std::size_t count) {
  std::vector<int> order(count);
  for (std::size_t i = 0; i < count; ++i) order[i] = static_cast<int>(i);
  return order;
}

class ObjImportTest : public ::testing::Test {
 protected:
  // Each call rewrites the same file, and by default a whole-shape change is refused. Tests that
  // change box must rebuild car themselves.
  ObjImport Import(const std::string& text, WholeChange whole = WholeChange::Refuse) {
    test::WriteBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
    return ImportObjPoints(path, *car, ShapeKind::Car, whole, messages);
  }
  std::vector<PointValues> CarPoints() const {
    std::vector<PointValues> points;
    for (const Point& v : car->m_Points) points.push_back({v.m_X, v.m_Y, v.m_Z});
    return points;
  }

  ScratchFolder directory;
  std::filesystem::path path = directory / "edited.obj";
  Box box = BoxCar();
  // car is declared after box, so box is already built when the recipe is taken from it.
  std::unique_ptr<Shape> car = test::DecodedCar(RecipeOf(box));
  test::RecordingMessages messages;
};

// A legacy importer or a sort numbers the vertices anew: the joins put them
// back, with the moves the modeller made.
TEST_F(ObjImportTest, VerticesInAnotherOrderArePutBackFromTheJoins) {
  std::vector<PointValues> moved = box.points;
  moved[3].z += 40;
  // Only order[5] is 3, so every point but point 3 changes number: 7 of 8 moved. The import is
  // taken, together with point 3's rise of 40.
  ASSERT_EQ(Import(ObjText(moved, box.joined, {5, 0, 7, 2, 1, 3, 6, 4})), ObjImport::Taken);
  EXPECT_EQ(CarPoints(), moved);
  EXPECT_EQ(messages.texts(),
            std::vector<std::string>{path.string() +
                                     ": its vertices were in another order than the car's points (7 of 8 moved); they "
                                     "were put back in the car's order from its faces and lines."});
}

// Renumbered and turned upright or scaled as a whole: the order is found back,
// and the whole change is what is refused.
TEST_F(ObjImportTest, VerticesRenumberedAndTurnedOrScaledAreRefusedForTheTurnOrScale) {
  // A nose, so that no turn leaves the car as it was.
  box.points.push_back({0, 3500, 200});
  box.joined.insert(box.joined.end(), {{2, 8}, {3, 8}});
  car = test::DecodedCar(RecipeOf(box));
  const std::vector<int> order = {5, 0, 8, 7, 2, 1, 3, 6, 4};
  const std::vector<std::pair<std::function<PointValues(PointValues)>, std::string>> cases = {
      {[](PointValues p) {
         return PointValues{p.x, p.z, -p.y};
       },
       "the car is turned: its length lies along z"},
      {[](PointValues p) {
         return PointValues{p.x * 1000, p.y * 1000, p.z * 1000};
       },
       "the whole car is 1000 times larger than before"},
  };
  // Each case gets two messages when refused: the reordering note, then the change. Taking it
  // replaces the car's points, so the car is rebuilt for the next case.
  for (const auto& [change, refusal] : cases) {
    std::vector<PointValues> changed;
    for (const PointValues& p : box.points) changed.push_back(change(p));
    // Messages pile up across imports, so they are cleared for each case.
    messages.shown.clear();
    EXPECT_EQ(Import(ObjText(changed, box.joined, order)), ObjImport::WholeChangeRefused);
    ASSERT_EQ(messages.texts().size(), 2u);
    EXPECT_NE(messages.texts()[0].find("were put back in the car's order"), std::string::npos) << messages.texts()[0];
    EXPECT_NE(messages.texts()[1].find(refusal), std::string::npos) << messages.texts()[1];
    EXPECT_EQ(Import(ObjText(changed, box.joined, order), WholeChange::Take), ObjImport::Taken);
    EXPECT_EQ(CarPoints(), changed);
    car = test::DecodedCar(RecipeOf(box));
  }
}

// Points at one place are told apart by what they are joined to.
TEST_F(ObjImportTest, CoincidentPointsAreToldApartByTheirJoins) {
  // Point 8 sits on point 0 but is joined only to point 7, while point 0 is joined to points 1, 2
  // and 4.
  box.points.push_back(box.points[0]);
  box.joined.push_back({7, 8});
  car = test::DecodedCar(RecipeOf(box));
  // The file swaps points 0 and 8, so only their joins can tell them apart.
  std::vector<int> order = {8, 1, 2, 3, 4, 5, 6, 7, 0};
  ASSERT_EQ(Import(ObjText(box.points, box.joined, order)), ObjImport::Taken) << messages.texts()[0];
  EXPECT_EQ(CarPoints(), box.points);
  // Without joins to tell them apart, nothing is taken.
  std::vector<VertexPair> unjoined(box.joined.begin(), box.joined.end() - 1);
  unjoined.push_back({0, 7});
  messages.shown.clear();
  const std::vector<PointValues> before = CarPoints();
  EXPECT_EQ(Import(ObjText(box.points, unjoined, {1, 0, 2, 3, 4, 5, 6, 7, 8})), ObjImport::Refused);
  EXPECT_EQ(CarPoints(), before);
  ASSERT_EQ(messages.texts().size(), 1u);
  // The message names the first moved point and the file's vertex at its place, both by position,
  // and the file's vertex number is one-based.
  EXPECT_EQ(messages.texts()[0],
            path.string() +
                ": the points are in another order than the car's: 2 of 9 moved (p[0] is at (-1000, -2500, 0), the "
                "file's vertex 1 at (1000, -2500, 0)), and its faces and lines do not give the car's order back; "
                "nothing was changed. Import the file with Blender's \"Wavefront (.obj)\" importer, not the legacy "
                "one, and do not sort its vertices.");
}

TEST_F(ObjImportTest, RefusesFacesAndLinesThatJoinOtherPoints) {
  std::vector<VertexPair> joined = box.joined;
  // The message numbers this connection v[3], one more than its place in the joins list; the
  // file's vertex numbers are one-based.
  joined.erase(joined.begin() + 2);  // connection v[3]: p[0] to p[4]
  const std::vector<PointValues> before = CarPoints();
  EXPECT_EQ(Import(ObjText(box.points, joined, InOrder(8))), ObjImport::Refused);
  EXPECT_EQ(CarPoints(), before);
  EXPECT_EQ(messages.texts(),
            std::vector<std::string>{path.string() +
                                     ": its faces and lines do not join the points the car's connections join: "
                                     "connection v[3] joins p[0] and p[4], but the file's vertices 1 and 5 are not "
                                     "joined; nothing was changed."});
}

// Extra joins (a triangulated face's diagonals) and plain vertex lists are this car.
TEST_F(ObjImportTest, ExtraJoinsAndVerticesAloneAreTaken) {
  std::vector<VertexPair> joined = box.joined;
  // {0,3} is a diagonal of the bottom face, a join the car does not have, and the import still
  // takes the file.
  joined.push_back({0, 3});
  std::vector<PointValues> moved = box.points;
  // Moving one point is not a change of the whole car, so it is taken without a question.
  moved[6].x = 1200;  // part of the car moved
  EXPECT_EQ(Import(ObjText(moved, joined, InOrder(8))), ObjImport::Taken);
  EXPECT_EQ(CarPoints(), moved);
  moved[6].x = 900;
  // With no lines at all, vertices in file order are taken as they are.
  EXPECT_EQ(Import(ObjText(moved, {}, InOrder(8))), ObjImport::Taken);
  EXPECT_EQ(CarPoints(), moved);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ObjImportTest, ACountThatDiffersSaysWhatMergingDid) {
  box.points.push_back(box.points[0]);
  box.joined.push_back({7, 8});
  car = test::DecodedCar(RecipeOf(box));
  const std::vector<PointValues> merged(box.points.begin(), box.points.end() - 1);
  // The car's 9 points against the file's 8 are refused before any matching. The message counts
  // the car's points that share a place with another, here point 8 on point 0.
  EXPECT_EQ(Import(ObjText(merged, {}, InOrder(8))), ObjImport::Refused);
  EXPECT_EQ(messages.texts(),
            std::vector<std::string>{path.string() + " has 8 vertices, but the shape has 9 points; nothing was "
                                                     "changed. The car has 1 point that shares a place with "
                                                     "another; merging by distance joins them."});
}

TEST(WholeShapeChange, NamesAScaleOrTurnOfTheWholeShapeAndNoEditOfAPart) {
  // WholeShapeChange compares the points before and after, with the joins and a name for the
  // message. It returns an empty text when nothing of the whole shape is named.
  const Box box = BoxCar();
  const auto changed = [&box](auto change) {
    std::vector<PointValues> after = box.points;
    for (PointValues& p : after) change(p);
    return WholeShapeChange(box.points, after, box.joined, "car");
  };
  const auto rounded = [](int value, double factor) { return static_cast<int>(std::lround(value * factor)); };
  // Rounding 0.001 of each coordinate, for example -2500 to -3, is still named 1000 times smaller.
  EXPECT_EQ(changed([&](PointValues& p) {
              p = {rounded(p.x, 0.001), rounded(p.y, 0.001), rounded(p.z, 0.001)};
            }),
            "the whole car is 1000 times smaller than before");
  EXPECT_EQ(changed([](PointValues& p) {
              p = {p.x * 5 / 2, p.y * 5 / 2, p.z * 5 / 2};
            }),
            "the whole car is 2.5 times larger than before");
  // Moving y into -z puts the length along z; moving z into x puts the height along x; negating x
  // and y is a turn round.
  EXPECT_EQ(changed([](PointValues& p) { p = {p.x, p.z, -p.y}; }), "the car is turned: its length lies along z");
  EXPECT_EQ(changed([](PointValues& p) { p = {p.z, p.y, -p.x}; }), "the car is turned: its height lies along x");
  EXPECT_EQ(changed([](PointValues& p) { p = {-p.x, -p.y, p.z}; }), "the car is turned round");
  EXPECT_EQ(changed([](PointValues& p) {
              p = {p.x * 1000, -p.z * 1000, p.y * 1000};
            }),
            "the whole car is 1000 times larger than before; the car is turned: its length lies along z");
  // Mirroring, moving, stretching one part, or scaling by 21/20 (5%) is not named.
  EXPECT_EQ(changed([](PointValues& p) { p.x = -p.x; }), "");                                         // mirrored
  EXPECT_EQ(changed([](PointValues& p) { p.z += 30; }), "");                                          // moved up
  EXPECT_EQ(changed([](PointValues& p) { p.z = p.z > 0 ? p.z * 3 : p.z; }), "");                      // the roof raised
  EXPECT_EQ(changed([](PointValues& p) { p = {p.x * 21 / 20, p.y * 21 / 20, p.z * 21 / 20}; }), "");  // 5% larger
}

// A scale or turn of the whole car is refused, or asked about with no as the
// default, naming the file and the first point it moves.
TEST_F(ObjImportTest, AWholeCarChangeIsRefusedOrAskedAbout) {
  std::vector<PointValues> small;
  // Integer division truncates toward zero, so p[0]'s y of -2500 becomes -2, as the message shows.
  for (const PointValues& p : box.points) small.push_back({p.x / 1000, p.y / 1000, p.z / 1000});
  const std::string text = ObjText(small, box.joined, InOrder(8));
  const std::string what = path.string() +
                           ": the whole car is 1000 times smaller than before (p[0] would move from (-1000, -2500, "
                           "0) to (-1, -2, 0))";
  // Refusal leaves the car unchanged and ends the message with "; nothing was changed."
  EXPECT_EQ(Import(text), ObjImport::WholeChangeRefused);
  EXPECT_EQ(messages.texts(), std::vector<std::string>{what + "; nothing was changed."});
  EXPECT_EQ(CarPoints(), box.points);

  // With no answer queued, this first question ends refused.
  EXPECT_EQ(Import(text, WholeChange::Ask), ObjImport::WholeChangeRefused);
  messages.answers = {true};
  EXPECT_EQ(Import(text, WholeChange::Ask), ObjImport::Taken);
  // Both questions carry the same text and default to No, and only the second, answered yes, took
  // the points.
  EXPECT_EQ(messages.asked, std::vector<std::string>(2, what + ". Take its points as they are?"));
  EXPECT_EQ(messages.defaults, std::vector<Answer>(2, Answer::No));
  EXPECT_EQ(CarPoints(), small);
}

}  // namespace
}  // namespace tavrel
