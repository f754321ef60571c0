// The car view frame as recorded batches: what each piece draws, where and with
// which state, and the number labels.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "scene/CameraPose.h"
#include "scene/CarFrame.h"
#include "scene/CarScene.h"
#include "scene/FrameRecorder.h"
#include "shape/Shape.h"
#include "textures/CarMappingTable.h"

namespace tavrel {
namespace {

using Place = std::array<std::int32_t, 3>;

// Colours are red, green and blue parts from 0 to 1, compared exactly against what the recorder
// stores.
constexpr DrawColour kRed{1, 0, 0};
constexpr DrawColour kGreen{0, 1, 0};
constexpr DrawColour kBlue{0, 0, 1};
constexpr DrawColour kYellow{1, 1, 0};
constexpr DrawColour kBlack{0, 0, 0};

// Describes a shape directly. Points are x, y, z, connections are pairs of point indices, and each
// index list becomes one command's index entries.
struct ShapeData {
  std::vector<Place> points;
  std::vector<std::array<int, 2>> connections;  // from, to
  std::vector<std::vector<std::int16_t>> indexLists;
};

// Builds a Shape without decoding, setting each count to the size of its table so that a test can
// later make the two disagree.
std::unique_ptr<Shape> MakeShape(const ShapeData& data) {
  auto car = std::make_unique<Shape>();
  for (const Place& p : data.points) {
    Point& v = car->m_Points.emplace_back();
    v.m_Owner = car.get();  // as a decode makes it
    v.m_X = p[0];
    v.m_Y = p[1];
    v.m_Z = p[2];
  }
  car->m_PointCount = static_cast<int>(data.points.size());
  for (const auto& [from, to] : data.connections) {
    Connection& c = car->m_Connections.emplace_back();
    c.m_From = from;
    c.m_To = to;
  }
  car->m_ConnectionCount = static_cast<int>(data.connections.size());
  // The command table is sized to kMaxCommands while m_CommandCount counts only the listed
  // commands. This allows up to kMaxCommands lists, as the mapping test does with kEntryCount + 1.
  car->m_Commands.resize(Shape::kMaxCommands);
  for (std::size_t i = 0; i < data.indexLists.size(); ++i) {
    TextureCmd& command = car->m_Commands[i];
    command.m_Opcode = 0;
    for (std::int16_t entry : data.indexLists[i])
      command.m_Indices[static_cast<std::size_t>(command.m_IndexCount++)] = entry;
  }
  car->m_CommandCount = static_cast<int>(data.indexLists.size());
  return car;
}

// n points along x, 100 apart.
std::vector<Place> Row(int n) {
  std::vector<Place> points;
  for (int i = 0; i < n; ++i) points.push_back({i * 100, 0, 0});
  return points;
}

// A triangle: (0,0,0), (1000,0,0), (0,1000,0).
ShapeData Triangle() { return {{{0, 0, 0}, {1000, 0, 0}, {0, 1000, 0}}, {{0, 1}, {1, 2}, {2, 0}}, {{1, 2, 3}}}; }

// Only the pieces a test names are on.
DisplayFlags Only(std::initializer_list<bool DisplayFlags::*> on) {
  // Only these nine flags are cleared. Flags such as showTexture, showNormals or showPoints keep
  // their DisplayFlags defaults, so a test that needs one names it in on.
  DisplayFlags flags;
  for (bool DisplayFlags::*flag : {&DisplayFlags::showFilled, &DisplayFlags::showTyres, &DisplayFlags::showHelmet,
                                   &DisplayFlags::showAxis, &DisplayFlags::showCameras, &DisplayFlags::showLines,
                                   &DisplayFlags::showCar, &DisplayFlags::showCockpit, &DisplayFlags::showSWheel})
    flags.*flag = false;
  for (bool DisplayFlags::*flag : on) flags.*flag = true;
  return flags;
}

// Holds one frame's recording along with DrawCarFrame3D's result. The helpers pick recorded items
// of one kind and keep their recorded order.
struct Frame {
  FrameRecorder recorder;
  bool drawn = false;

  std::vector<RecordedBatch> Batches(DrawMode mode) const {
    std::vector<RecordedBatch> found;
    for (const RecordedItem& item : recorder.Items())
      if (const auto* batch = std::get_if<RecordedBatch>(&item); batch != nullptr && batch->mode == mode)
        found.push_back(*batch);
    return found;
  }
  std::vector<RecordedCylinder> Cylinders() const {
    std::vector<RecordedCylinder> found;
    for (const RecordedItem& item : recorder.Items())
      if (const auto* cylinder = std::get_if<RecordedCylinder>(&item)) found.push_back(*cylinder);
    return found;
  }
  std::vector<std::string> LabelTexts() const {
    std::vector<std::string> texts;
    for (const FrameLabel& label : recorder.Labels()) texts.push_back(label.text);
    return texts;
  }
};

// Draws the 3D frame and then the labels into the same recorder with one input. Every push must
// have been popped by the end.
Frame DrawFrame(const Shape* car, const DisplayFlags& flags, const CarMappingTable& mapping = CarMappingTable(),
                bool texturesMade = false, const Selection& selection = Selection()) {
  Frame frame;
  const FrameInput input{car, mapping, flags, selection, texturesMade};
  frame.drawn = DrawCarFrame3D(frame.recorder, input);
  FrameLabels(frame.recorder, input);
  EXPECT_EQ(frame.recorder.MatrixDepth(), 0) << "pushes and pops pair";
  return frame;
}

Frame DrawSelected(const Shape* car, const DisplayFlags& flags, const Selection& selection) {
  return DrawFrame(car, flags, CarMappingTable(), false, selection);
}

// Rounds each coordinate to the nearest whole number, so computed positions such as centroids
// compare as integer places.
Place At(const Vec3& v) {
  return {static_cast<std::int32_t>(std::lround(v.x)), static_cast<std::int32_t>(std::lround(v.y)),
          static_cast<std::int32_t>(std::lround(v.z))};
}

std::vector<Place> Positions(const RecordedBatch& batch) {
  std::vector<Place> points;
  for (const RecordedVertex& v : batch.vertices) points.push_back(At(v.at));
  return points;
}

std::vector<DrawColour> Colors(const RecordedBatch& batch) {
  std::vector<DrawColour> colors;
  for (const RecordedVertex& v : batch.vertices) colors.push_back(v.color);
  return colors;
}

TEST(CarFrame, AnEmptyDocumentDrawsNothing) {
  const Frame frame = DrawFrame(nullptr, DisplayFlags());
  EXPECT_FALSE(frame.drawn);
  EXPECT_TRUE(frame.recorder.Items().empty());
  EXPECT_TRUE(frame.recorder.Labels().empty());
}

TEST(CarFrame, IndexEntriesWalkConnectionsEitherWay) {
  // 1 = (0 -> 5), 2 = (7 -> 6), 3 = (9 -> 2): the list 1, -2, 3 goes through 0, 6, 9.
  const auto car = MakeShape({Row(10), {{0, 5}, {7, 6}, {9, 2}}, {{1, -2, 3}}});
  const Frame frame = DrawFrame(car.get(), Only({&DisplayFlags::showCar, &DisplayFlags::showFilled}));
  const auto polygons = frame.Batches(DrawMode::Polygon);
  ASSERT_EQ(polygons.size(), 1u);
  // A positive entry gives its connection's from point and a negative one its to point, which is
  // how -2 on (7 -> 6) yields point 6 at x 600.
  EXPECT_EQ(Positions(polygons[0]), (std::vector<Place>{{0, 0, 0}, {600, 0, 0}, {900, 0, 0}}));
  EXPECT_EQ(Colors(polygons[0]), std::vector<DrawColour>(3, kRed));
  // With no texture flag the polygon binds texture 0, and its size stays 0.
  EXPECT_EQ(polygons[0].texture, 0);
  EXPECT_EQ(polygons[0].size, 0);
}

TEST(CarFrame, PolygonsTakeTheColourTableByPositionOrRedInSingleColour) {
  ShapeData data = Triangle();
  data.indexLists.assign(14, {1, 2, 3});
  const auto car = MakeShape(data);
  // Command 12 gets red again: the twelve listed colours repeat, and 12 wraps back to the first.
  const std::vector<DrawColour> expected = {{1, 0, 0},     {0, 1, 0},     {0, 0, 1},   {1, 1, 0},   {1, 0, 1},
                                            {0, 1, 1},     {0.5, 0, 0},   {0, 0.5, 0}, {0, 0, 0.5}, {0.5, 0.5, 0},
                                            {0.5, 0, 0.5}, {0, 0.5, 0.5}, {1, 0, 0},   {0, 1, 0}};
  DisplayFlags flags = Only({&DisplayFlags::showCar, &DisplayFlags::showFilled});
  const auto polygons = DrawFrame(car.get(), flags).Batches(DrawMode::Polygon);
  ASSERT_EQ(polygons.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(polygons[i].vertices[0].color, expected[i]) << i;

  // With showSingleColor every polygon is red, whatever its position.
  flags.showSingleColor = true;
  for (const RecordedBatch& polygon : DrawFrame(car.get(), flags).Batches(DrawMode::Polygon))
    EXPECT_EQ(polygon.vertices[0].color, kRed);
}

TEST(CarFrame, NormalsComeFromTheFirstThreeCornersAndStayUntilTheNextOne) {
  ShapeData data = Triangle();
  data.indexLists = {{1, 2}, {1, 2, 3}, {1, 2}};
  const auto car = MakeShape(data);
  DisplayFlags flags = Only({&DisplayFlags::showCar, &DisplayFlags::showFilled, &DisplayFlags::showNormals});
  const Frame frame = DrawFrame(car.get(), flags);
  const auto polygons = frame.Batches(DrawMode::Polygon);
  ASSERT_EQ(polygons.size(), 3u);
  EXPECT_FALSE(polygons[0].normal.has_value());
  ASSERT_TRUE(polygons[1].normal.has_value());
  // For corners (0,0,0), (1000,0,0) and (0,1000,0), the expected normal is (0,0,-1000).
  EXPECT_EQ(At(*polygons[1].normal), (Place{0, 0, -1000}));
  // Two corners make no normal: the last one stays current.
  ASSERT_TRUE(polygons[2].normal.has_value());
  EXPECT_EQ(At(*polygons[2].normal), (Place{0, 0, -1000}));

  // One normal line, black, from the centre.
  const auto lines = frame.Batches(DrawMode::Lines);
  ASSERT_EQ(lines.size(), 1u);
  // The line starts at the corner average, (1000/3, 1000/3, 0) rounded to (333,333,0), and ends at
  // that point plus the normal.
  EXPECT_EQ(Positions(lines[0]), (std::vector<Place>{{333, 333, 0}, {333, 333, -1000}}));
  EXPECT_EQ(lines[0].vertices[0].color, kBlack);
}

TEST(CarFrame, SkippedEntriesKeepTheTexturePositionsOfTheFollowingCorners) {
  // Entries 0 and 9 name no connection; corner 2 takes the mapping's fourth pair.
  ShapeData data = Triangle();
  data.indexLists = {{1, 0, 9, 2}};
  const auto car = MakeShape(data);
  CarMappingTable mapping;
  mapping.ReadTextureCfgText("0,2,4,10,20,30,40,50,60,64,128\n");
  const auto polygons = DrawFrame(car.get(), Only({&DisplayFlags::showCar, &DisplayFlags::showFilled}), mapping)
                            .Batches(DrawMode::Polygon);
  ASSERT_EQ(polygons.size(), 1u);
  EXPECT_EQ(Positions(polygons[0]), (std::vector<Place>{{0, 0, 0}, {1000, 0, 0}}));
  ASSERT_TRUE(polygons[0].uv.has_value());
  // Texture positions are x/256 and 1 - y/256. The pair (10,20) goes to corner 0, and (64,128)
  // gives (0.25, 0.5) for the corner from entry position 3.
  const std::vector<std::array<double, 2>> uv = {{10 / 256.0, 1 - 20 / 256.0}, {0.25, 0.5}};
  EXPECT_EQ(*polygons[0].uv, uv);
}

TEST(CarFrame, TexturesBindTheirSlotsAndEntriesWithoutOneKeepTheLast) {
  ShapeData data = Triangle();
  data.indexLists.assign(4, {1, 2, 3});
  auto car = MakeShape(data);
  car->m_Wheel = MakeShape(Triangle());
  // Pads the car to 41 points so that points 37 to 40 exist; tyres are drawn only when there are
  // at least 41 points.
  for (int i = 3; i <= 40; ++i) car->m_Points.push_back(car->m_Points[0]);
  car->m_PointCount = 41;
  CarMappingTable mapping;
  // Only the line for command 1 leads to a slot (3), and command 3 has no line at all.
  mapping.ReadTextureCfgText("0,0,0\n1,3,0\n2,0,0\n");
  DisplayFlags flags = Only({&DisplayFlags::showCar, &DisplayFlags::showFilled, &DisplayFlags::showTexture,
                             &DisplayFlags::showLines, &DisplayFlags::showTyres});

  // The first frame makes the texture objects, which leaves slot 4 bound.
  Frame frame = DrawFrame(car.get(), flags, mapping);
  EXPECT_TRUE(frame.recorder.TexturesMade());
  auto polygons = frame.Batches(DrawMode::Polygon);
  // Four car commands, plus the wheel triangle drawn once at each of the four tyre positions.
  ASSERT_EQ(polygons.size(), 4u + 4u);
  EXPECT_EQ(polygons[0].texture, 4);
  EXPECT_EQ(polygons[1].texture, 3);
  EXPECT_EQ(polygons[2].texture, 3);
  // A command its entry does not map, and every part, show a plain colour.
  const auto plain = [](const RecordedBatch& batch) { return std::pair{batch.texture, batch.vertices[0].color}; };
  EXPECT_EQ(plain(polygons[3]), std::pair(0, PlainColour(SceneMaterial::Untextured)));
  EXPECT_EQ(plain(polygons[4]), std::pair(0, PlainColour(SceneMaterial::Tyre)));
  EXPECT_FALSE(polygons[4].uv.has_value());
  // The connections are drawn untextured, the car's and the wheels'.
  const auto lines = frame.Batches(DrawMode::Lines);
  // The car's three connections, plus the wheel's three drawn again for each of the four tyres.
  ASSERT_EQ(lines.size(), 3u + 4u * 3u);
  EXPECT_EQ(lines[0].texture, 0);
  EXPECT_EQ(lines[3].texture, 0);

  // Made before: nothing is made and nothing bound until an entry names a slot.
  frame = DrawFrame(car.get(), flags, mapping, true);
  EXPECT_FALSE(frame.recorder.TexturesMade());
  polygons = frame.Batches(DrawMode::Polygon);
  EXPECT_EQ(polygons[0].texture, 0);
  EXPECT_EQ(polygons[1].texture, 3);
}

TEST(CarFrame, CommandsBeyondTheMappingTableAreNotTextured) {
  ShapeData data = Triangle();
  data.indexLists.assign(CarMappingTable::kEntryCount + 1, {1, 2, 3});
  const auto car = MakeShape(data);
  CarMappingTable mapping;
  mapping.ReadTextureCfgText("389,1,3,8,8,8,8,8,8\n");
  const auto polygons =
      DrawFrame(car.get(), Only({&DisplayFlags::showCar, &DisplayFlags::showFilled, &DisplayFlags::showTexture}),
                mapping, true)
          .Batches(DrawMode::Polygon);
  // The 391 polygons show kEntryCount is 390. Command 389 is the last with a table entry and binds
  // slot 1, while command 390 lies beyond the table and binds 0.
  ASSERT_EQ(polygons.size(), 391u);
  EXPECT_EQ(polygons[389].texture, 1);
  EXPECT_EQ(polygons[390].texture, 0);
}

TEST(CarFrame, FrameStateFollowsTheFlags) {
  const auto car = MakeShape(Triangle());
  DisplayFlags flags = Only({&DisplayFlags::showCulling, &DisplayFlags::showLighting});
  FrameRecorder recorder;
  // The recorder is reused on purpose: the second draw must switch culling and lighting off again.
  // Setting them only when on would leave them enabled.
  DrawCarFrame3D(recorder, {car.get(), CarMappingTable(), flags, Selection(), false});
  EXPECT_TRUE(recorder.Enabled(Capability::Culling));
  EXPECT_TRUE(recorder.Enabled(Capability::Lighting));
  EXPECT_FALSE(recorder.Enabled(Capability::Texturing));
  flags = Only({});
  DrawCarFrame3D(recorder, {car.get(), CarMappingTable(), flags, Selection(), false});
  EXPECT_FALSE(recorder.Enabled(Capability::Culling));
  EXPECT_FALSE(recorder.Enabled(Capability::Lighting));
}

TEST(CarFrame, SelectedCommandIsYellowWithAWideRedToBlueStartMarker) {
  ShapeData data = Triangle();
  // Command 1 walks entry 3 (2 -> 0) from point 2, then -1 (0 -> 1) backwards to point 1, then 1
  // from point 0.
  data.indexLists = {{1, 2, 3}, {3, -1, 1}, {2, 3, 1}};
  auto car = MakeShape(data);
  Selection selection;
  selection.Choose({ShapeKind::Car, kKindCommand, 1});
  for (bool filled : {true, false}) {
    DisplayFlags flags = Only({&DisplayFlags::showCar});
    flags.showFilled = filled;
    const Frame frame = DrawSelected(car.get(), flags, selection);
    const auto polygons = frame.Batches(DrawMode::Polygon);
    // With showFilled off only the selected command is drawn.
    ASSERT_EQ(polygons.size(), filled ? 3u : 1u);
    // With showFilled the selected command is the middle of three polygons; without it, it is the
    // only one.
    const RecordedBatch& selected = polygons[filled ? 1 : 0];
    EXPECT_EQ(Positions(selected), (std::vector<Place>{{0, 1000, 0}, {1000, 0, 0}, {0, 0, 0}}));
    EXPECT_EQ(Colors(selected), std::vector<DrawColour>(3, kYellow));

    const auto lines = frame.Batches(DrawMode::Lines);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].size, 4);
    EXPECT_EQ(Positions(lines[0]), (std::vector<Place>{{0, 1000, 0}, {1000, 0, 0}}));
    // The start marker is one width-4 line from the first corner in red to the second in blue.
    EXPECT_EQ(Colors(lines[0]), (std::vector<DrawColour>{kRed, kBlue}));
  }
  // The width goes back to 1 for what follows.
  DisplayFlags flags = Only({&DisplayFlags::showCar, &DisplayFlags::showFilled, &DisplayFlags::showLines});
  const auto lines = DrawSelected(car.get(), flags, selection).Batches(DrawMode::Lines);
  ASSERT_EQ(lines.size(), 4u);
  // The marker and the three connections make four line batches, and the one at index 1 is back at
  // width 1.
  EXPECT_EQ(lines[1].size, 1);
}

TEST(CarFrame, PointsConnectionsAndTheSelectedPointMarker) {
  // Connection {1, 7} names a point that does not exist, and point 1 is the selected one.
  auto car = MakeShape({{{0, 0, 0}, {100, 200, 300}}, {{0, 1}, {1, 7}}, {}});
  Selection selection;
  selection.Choose({ShapeKind::Car, kKindPoint, 1});
  const Frame frame = DrawSelected(
      car.get(), Only({&DisplayFlags::showCar, &DisplayFlags::showPoints, &DisplayFlags::showLines}), selection);
  const auto points = frame.Batches(DrawMode::Points);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0].size, 2);
  EXPECT_EQ(Positions(points[0]), (std::vector<Place>{{0, 0, 0}, {100, 200, 300}}));
  EXPECT_EQ(Colors(points[0]), std::vector<DrawColour>(2, kRed));
  EXPECT_EQ(points[1].size, 7);
  EXPECT_EQ(Positions(points[1]), (std::vector<Place>{{100, 200, 300}}));
  EXPECT_FALSE(points[0].overAll);
  EXPECT_TRUE(points[1].overAll) << "the marker shows through the polygons";

  // The connection to the missing point 7 is not drawn; the cross follows in blue.
  const auto lines = frame.Batches(DrawMode::Lines);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(Positions(lines[0]), (std::vector<Place>{{0, 0, 0}, {100, 200, 300}}));
  EXPECT_EQ(Colors(lines[0]), std::vector<DrawColour>(2, kBlack));
  // The cross around the selected point reaches 60 to each side in x and y: from (40,140) to
  // (160,260), and from (160,140) to (40,260).
  EXPECT_EQ(Positions(lines[1]), (std::vector<Place>{{40, 140, 300}, {160, 260, 300}}));
  EXPECT_EQ(Positions(lines[2]), (std::vector<Place>{{160, 140, 300}, {40, 260, 300}}));
  EXPECT_EQ(Colors(lines[2]), std::vector<DrawColour>(2, kBlue));
  EXPECT_TRUE(lines[2].overAll);
  EXPECT_TRUE(frame.recorder.Enabled(Capability::DepthTest)) << "on again for the next frame";
}

TEST(CarFrame, AxisCrossInOneBatch) {
  const auto car = MakeShape({});
  const auto lines = DrawFrame(car.get(), Only({&DisplayFlags::showAxis})).Batches(DrawMode::Lines);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(Positions(lines[0]),
            (std::vector<Place>{{0, 0, 0}, {10, 0, 0}, {0, 0, 0}, {0, 10, 0}, {0, 0, 0}, {0, 0, 10}}));
  // Each axis is a line of length 10 from the origin, in red, green and blue for x, y and z.
  EXPECT_EQ(Colors(lines[0]), (std::vector<DrawColour>{kRed, kRed, kGreen, kGreen, kBlue, kBlue}));
  EXPECT_EQ(lines[0].size, 1);
  EXPECT_FALSE(lines[0].normal.has_value());
  EXPECT_FALSE(lines[0].uv.has_value());
}

TEST(CarFrame, CameraMarkersStandAtTheirScaledPositionsTheSelectedOneRed) {
  auto car = MakeShape({});
  Camera& camera = car->m_Cameras[4];
  camera.m_Record.X = 10;
  camera.m_Record.Z = 20;
  camera.m_Record.Y = 30;
  car->m_Cameras[2].m_DirectionDeg = 90;
  Selection selection;
  selection.Choose({ShapeKind::Car, kKindCamera, 2});
  const Frame frame = DrawSelected(car.get(), Only({&DisplayFlags::showCameras, &DisplayFlags::showAxis}), selection);
  const auto cylinders = frame.Cylinders();
  ASSERT_EQ(cylinders.size(), 9u);
  for (std::size_t k = 0; k < 9; ++k) {
    EXPECT_EQ(cylinders[k].color, k == 2 ? kRed : kGreen) << k;
    EXPECT_EQ(cylinders[k].base, 150);
    EXPECT_EQ(cylinders[k].top, 100);
    EXPECT_EQ(cylinders[k].height, 300);
    EXPECT_EQ(cylinders[k].slices, 4);
    EXPECT_EQ(cylinders[k].stacks, 1);
  }
  const Matrix4& at = cylinders[4].matrix;
  // The record's X 10, Y 30, Z 20 land at (-80, 160, 240). Each is multiplied by 8, X is mirrored,
  // and Y and Z trade places. Camera 8's X of 1 likewise labels at (-8,0,0) later.
  EXPECT_EQ((Place{static_cast<int>(at.at(0, 3)), static_cast<int>(at.at(1, 3)), static_cast<int>(at.at(2, 3))}),
            (Place{-80, 160, 240}));

  // Axes of 1350 with each marker, in the game's axes: x across the car
  // (mirrored), and x turned ahead when the camera looks 90 degrees aside.
  const auto lines = frame.Batches(DrawMode::Lines);
  // The first line batch is the shape's axis cross, followed by one axis batch per camera in slot
  // order.
  ASSERT_EQ(lines.size(), 1u + 9u);
  // The second vertex of a camera's axes is its x end: -80 - 1350 = -1430 for camera 4. For camera
  // 2, turned 90 degrees, it is (0,1350,0).
  EXPECT_EQ(Positions(lines[1 + 4])[1], (Place{-1430, 160, 240}));
  EXPECT_EQ(Positions(lines[1 + 2])[1], (Place{0, 1350, 0}));

  // Without the axis flag the markers come alone.
  EXPECT_TRUE(DrawFrame(car.get(), Only({&DisplayFlags::showCameras})).Batches(DrawMode::Lines).empty());
}

TEST(CarFrame, CameraMarkersAreTurnedByTheCamerasPose) {
  auto car = MakeShape({});
  Camera& camera = car->m_Cameras[0];
  camera.m_DirectionDeg = 30;
  camera.m_RollDeg = 40;
  camera.m_PitchDeg = 50;
  const auto cylinders = DrawFrame(car.get(), Only({&DisplayFlags::showCameras})).Cylinders();
  ASSERT_FALSE(cylinders.empty());
  const Matrix4 expected = PoseMatrix(PoseOf(camera));
  for (int i = 0; i < 16; ++i)
    EXPECT_NEAR(cylinders[0].matrix.m[static_cast<std::size_t>(i)], expected.m[static_cast<std::size_t>(i)], 1e-9);
}

// A car of 41 points whose points 37 to 40 are the wheel positions, and parts
// that are a triangle each.
std::unique_ptr<Shape> CarWithParts(int cockpitPoints) {
  std::vector<Place> points = Row(41);
  points[0] = {5, 6, 7};
  auto car = MakeShape({points, {}, {}});
  car->m_Wheel = MakeShape(Triangle());
  car->m_Helmet = MakeShape(Triangle());
  car->m_Cockpit = MakeShape({Row(cockpitPoints), {}, {}});
  car->m_SteeringWheel = MakeShape(Triangle());
  // Moves cockpit point 84 off the row to (0,840,0), so the steering wheel's position shows
  // whether it was placed there.
  if (cockpitPoints > 84) car->m_Cockpit->m_Points[84] = MakeShape({{{0, 840, 0}}, {}, {}})->m_Points[0];
  return car;
}

TEST(CarFrame, TyresFollowCarPoints37To40EvenWithTheBodyHidden) {
  auto car = CarWithParts(0);
  Selection selection;
  selection.Choose({ShapeKind::Car, kKindPoint, 0});
  selection.Choose({ShapeKind::Wheel, kKindPoint, 1});
  const Frame frame = DrawSelected(car.get(), Only({&DisplayFlags::showTyres, &DisplayFlags::showFilled}), selection);
  const auto polygons = frame.Batches(DrawMode::Polygon);
  ASSERT_EQ(polygons.size(), 4u);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(Positions(polygons[static_cast<std::size_t>(i)])[1], (Place{(37 + i) * 100 + 1000, 0, 0}));
  // No texture coordinates for parts; their connections are drawn without showLines.
  EXPECT_FALSE(polygons[0].uv.has_value());
  const auto lines = frame.Batches(DrawMode::Lines);
  // Per tyre: the wheel's three connections plus the two lines of the selected point's cross.
  ASSERT_EQ(lines.size(), 4u * (3u + 2u));
  EXPECT_EQ(Positions(lines[0]), (std::vector<Place>{{3700, 0, 0}, {4700, 0, 0}}));
  // The selected point's marker moves with each wheel.
  const auto markers = frame.Batches(DrawMode::Points);
  ASSERT_EQ(markers.size(), 4u);
  // The fourth tyre is at car point 40 (4000,0,0), so wheel point 1 is marked at 5000.
  EXPECT_EQ(Positions(markers[3]), (std::vector<Place>{{5000, 0, 0}}));
  EXPECT_EQ(markers[3].size, 7);
  // A picked part point is the car's selected point too: marked once, on the part.
  const Frame withBody = DrawSelected(car.get(), Only({&DisplayFlags::showCar, &DisplayFlags::showTyres}), selection);
  EXPECT_EQ(withBody.Batches(DrawMode::Points).size(), 4u);

  // Fewer than 41 points: no wheel positions, no tyres.
  car->m_PointCount = 40;
  EXPECT_TRUE(
      DrawFrame(car.get(), Only({&DisplayFlags::showTyres, &DisplayFlags::showFilled})).recorder.Items().empty());
}

TEST(CarFrame, HelmetAtCarPointZeroWhileTheCarIsShown) {
  const auto car = CarWithParts(0);
  for (bool carShown : {true, false}) {
    DisplayFlags flags = Only({&DisplayFlags::showHelmet, &DisplayFlags::showFilled});
    flags.showCar = carShown;
    const auto polygons = DrawFrame(car.get(), flags).Batches(DrawMode::Polygon);
    ASSERT_FALSE(polygons.empty());
    // The helmet's first corner is offset by car point 0 (5,6,7) while the car is shown, and stays
    // at the origin otherwise.
    EXPECT_EQ(Positions(polygons.back())[0], carShown ? (Place{5, 6, 7}) : (Place{0, 0, 0}));
  }
}

TEST(CarFrame, SteeringWheelAtCockpitPoint84OnlyWhileTheCockpitIsShown) {
  struct Case {
    int cockpitPoints;
    bool cockpitShown;
    Place at;
  };
  // The wheel moves to cockpit point 84 only when the cockpit is shown and that point exists: with
  // 84 points there is no index 84.
  for (const Case& c : {Case{85, true, {0, 840, 0}}, Case{85, false, {0, 0, 0}}, Case{84, true, {0, 0, 0}}}) {
    const auto car = CarWithParts(c.cockpitPoints);
    DisplayFlags flags = Only({&DisplayFlags::showSWheel, &DisplayFlags::showFilled});
    flags.showCockpit = c.cockpitShown;
    const auto polygons = DrawFrame(car.get(), flags).Batches(DrawMode::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(Positions(polygons[0])[0], c.at) << c.cockpitPoints << ' ' << c.cockpitShown;
  }
}

TEST(CarFrame, PiecesComeInTheirOrder) {
  // Car, cameras, tyres, helmet, cockpit, steering wheel: each part's triangle
  // tells where it was drawn.
  const std::vector<std::array<int, 2>> loop = {{0, 1}, {1, 2}, {2, 0}};
  auto car = MakeShape({Row(41), loop, {{1, 2, 3}}});
  car->m_Wheel = MakeShape(Triangle());
  car->m_Helmet = MakeShape(Triangle());
  car->m_Cockpit = MakeShape({Row(85), loop, {{1, 2, 3}}});
  car->m_SteeringWheel = MakeShape(Triangle());
  const Frame frame = DrawFrame(car.get(), DisplayFlags());
  std::vector<std::string> order;
  for (const RecordedItem& item : frame.recorder.Items()) {
    const auto* batch = std::get_if<RecordedBatch>(&item);
    // Line and point batches give an empty kind and are skipped, and repeats in a row collapse, so
    // the list shows the drawing phases.
    const std::string kind = batch == nullptr ? "cylinder" : batch->mode == DrawMode::Polygon ? "polygon" : "";
    if (!kind.empty() && (order.empty() || order.back() != kind)) order.push_back(kind);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"polygon", "cylinder", "polygon"}));
  const auto polygons = frame.Batches(DrawMode::Polygon);
  // Car, four tyres, helmet, cockpit, steering wheel.
  ASSERT_EQ(polygons.size(), 1u + 4u + 1u + 1u + 1u);
  EXPECT_EQ(Positions(polygons[1])[0], (Place{3700, 0, 0}));  // first tyre
  EXPECT_EQ(Positions(polygons[5])[0], (Place{0, 0, 0}));     // helmet at car point 0
  EXPECT_EQ(Positions(polygons[6])[1], (Place{100, 0, 0}));   // cockpit
  EXPECT_EQ(Positions(polygons[7])[0], (Place{8400, 0, 0}));  // steering wheel at cockpit point 84
}

TEST(CarFrame, PointAndConnectionNumbers) {
  auto car = MakeShape({{{0, 0, 0}, {-3, 5, 8}, {1, 1, 1}}, {{0, 1}, {1, 9}, {2, 1}}, {}});
  car->m_Cockpit = MakeShape({{{7, 7, 7}}, {}, {}});
  DisplayFlags flags = Only({&DisplayFlags::showCar, &DisplayFlags::showPointNumbers, &DisplayFlags::showVertexNumbers,
                             &DisplayFlags::showHelmet});
  const Frame frame = DrawFrame(car.get(), flags);
  // Car points, cockpit points at their own place, then connections numbered
  // from 1 at their midpoints in whole units; the one to a missing point has none.
  EXPECT_EQ(frame.LabelTexts(), (std::vector<std::string>{"0", "1", "2", "0", "1", "3"}));
  const auto& labels = frame.recorder.Labels();
  EXPECT_EQ(At(labels[1].at), (Place{-3, 5, 8}));
  EXPECT_EQ(At(labels[3].at), (Place{7, 7, 7}));
  // The midpoint is computed in whole units. For connection 1, (0 + -3)/2, 5/2 and 8/2 give (-1,
  // 2, 4), cut toward zero.
  EXPECT_EQ(At(labels[4].at), (Place{-1, 2, 4}));
  // Connection 3 joins points 2 and 1: (1 - 3)/2 = -1, 6/2 = 3 and 9/2 = 4. Connection 2 names
  // point 9 and has no label.
  EXPECT_EQ(At(labels[5].at), (Place{-1, 3, 4}));

  // Cockpit numbers go with the helmet flag; none of them with the car hidden.
  flags.showHelmet = false;
  EXPECT_EQ(DrawFrame(car.get(), flags).LabelTexts(), (std::vector<std::string>{"0", "1", "2", "1", "3"}));
  flags.showCar = false;
  flags.showHelmet = true;
  // The remaining "0" is the cockpit's point, kept by the helmet flag while every car label is
  // gone.
  EXPECT_EQ(DrawFrame(car.get(), flags).LabelTexts(), (std::vector<std::string>{"0"}));
}

TEST(CarFrame, PolygonNumbersAtTheirCornersAverageAndCameraNumbersAtTheirMarkers) {
  ShapeData data = Triangle();
  data.indexLists = {{1, 2, 3}, {0, 99}, {2, 99}};
  auto car = MakeShape(data);
  car->m_Cameras[8].m_Record.X = 1;
  DisplayFlags flags = Only({&DisplayFlags::showCar, &DisplayFlags::showPolygonNumbers, &DisplayFlags::showCameras,
                             &DisplayFlags::showCameraNumbers});
  const Frame frame = DrawFrame(car.get(), flags);
  // Command 1 has no valid corner.
  EXPECT_EQ(frame.LabelTexts(), (std::vector<std::string>{"0", "2", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
  const auto& labels = frame.recorder.Labels();
  EXPECT_NEAR(labels[0].at.x, 1000 / 3.0, 1e-9);
  EXPECT_NEAR(labels[0].at.y, 1000 / 3.0, 1e-9);
  EXPECT_EQ(At(labels[1].at), (Place{1000, 0, 0}));
  // Label 10 is camera 9, which is slot 8, at X 1 scaled by 8 and mirrored.
  EXPECT_EQ(At(labels[10].at), (Place{-8, 0, 0}));

  // Each needs its piece shown.
  flags.showCar = false;
  flags.showCameras = false;
  EXPECT_TRUE(DrawFrame(car.get(), flags).LabelTexts().empty());
}

TEST(CarFrame, TablesThatContradictTheirCountsAreNeverReadOutside) {
  // Counts beyond the tables, index entries naming missing connections and
  // connections naming missing points, in the car and in every part.
  const auto broken = [] {
    // Connection {-1, 0} names a negative point, and the entries include the 16-bit extremes and a
    // 0.
    auto shape = MakeShape({{{1, 2, 3}}, {{0, 40}, {40, 0}, {-1, 0}}, {{1, -2, 3, -4, 32767, -32768, 0}, {1}}});
    shape->m_PointCount = 90;
    shape->m_ConnectionCount = 50;
    shape->m_Commands.resize(2);
    // The counts now claim 90 points, 50 connections and 1000 commands, against one point, three
    // connections and a two-slot command table. Command 1 also claims 30 entries.
    shape->m_CommandCount = 1000;
    shape->m_Commands[1].m_IndexCount = 30;
    return shape;
  };
  auto car = broken();
  car->m_Wheel = broken();
  car->m_Helmet = broken();
  car->m_Cockpit = broken();
  car->m_SteeringWheel = broken();
  Selection selection;
  selection.Choose({ShapeKind::Car, kKindCommand, 0});
  DisplayFlags everything;
  for (bool DisplayFlags::*flag : {&DisplayFlags::showPoints, &DisplayFlags::showTexture, &DisplayFlags::showNormals,
                                   &DisplayFlags::showPointNumbers, &DisplayFlags::showVertexNumbers,
                                   &DisplayFlags::showPolygonNumbers, &DisplayFlags::showCameraNumbers})
    everything.*flag = true;
  const Frame frame = DrawSelected(car.get(), everything, selection);
  EXPECT_TRUE(frame.drawn);
  // Only entries 1 and -2 lead to the one real point.
  const auto polygons = frame.Batches(DrawMode::Polygon);
  ASSERT_FALSE(polygons.empty());
  // Entry 1 leads from point 0 and -2 back to point 0. All other entries name missing connections
  // or points.
  EXPECT_EQ(Positions(polygons[0]), (std::vector<Place>(2, Place{1, 2, 3})));
}

}  // namespace
}  // namespace tavrel
