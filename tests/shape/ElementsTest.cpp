// Element editing, an element's place and the camera record.
#include <gtest/gtest.h>

#include "shape/ElementRef.h"
#include "support/TestSupport.h"

namespace tavrel {
namespace {

// Two points, one connection, one command and one data value, so index 1 is the last point and
// index 2 lies past it.
ShapeRecipe Recipe() {
  ShapeRecipe recipe;
  recipe.points = {{100, 20, 30, 4}, {0, 0, 0, 0}};
  recipe.connections = {{0, 1, 5, 6}};
  recipe.commands = {{0x01, 1, 0, 0}};
  recipe.dataValues = {7};
  return recipe;
}

TEST(Elements, ANewCarIsEmpty) {
  Shape car;
  // A default Shape has no table entries, no loaded camera, no parts, m_Valid at 0 and no header.
  EXPECT_EQ(car.m_PointCount + car.m_ConnectionCount + car.m_CommandCount + car.m_DataValueCount, 0);
  EXPECT_TRUE(std::all_of(car.m_Cameras.begin(), car.m_Cameras.end(), [](const Camera& c) { return c.m_Loaded == 0; }));
  EXPECT_FALSE(car.m_Wheel || car.m_Helmet || car.m_Cockpit || car.m_SteeringWheel);
  EXPECT_EQ(car.m_Valid, 0);
  EXPECT_FALSE(car.m_Header.has_value());
}

TEST(Elements, DegreeConversion) {
  // FromDegrees multiplies by 182 and wraps to 16 bits, so 200 gives 36400, stored as -29136, and
  // 360 gives 65520. ToDegrees truncates, so 1000 gives 5. The two are not inverses: 90 degrees
  // becomes 16380, not 16384.
  EXPECT_EQ(ToDegrees(16384), 90);
  EXPECT_EQ(ToDegrees(-16384), -90);
  EXPECT_EQ(ToDegrees(1000), 5);
  EXPECT_EQ(FromDegrees(5), 910);
  EXPECT_EQ(FromDegrees(90), 16380);
  EXPECT_EQ(FromDegrees(200), -29136);
  EXPECT_EQ(FromDegrees(360), static_cast<std::int16_t>(65520));
}

TEST(Elements, CameraRecordStoresZBeforeY) {
  // Only the first eight of the kSize bytes are given and the rest are zero, and ToBytes must give
  // back every one unchanged.
  std::array<std::uint8_t, CameraRecord::kSize> bytes{0x10, 0, 0x20, 0, 0x30, 0, 0x00, 0x40};
  const CameraRecord record = CameraRecord::FromBytes(bytes);
  EXPECT_EQ(record.X, 16);
  EXPECT_EQ(record.Z, 32);
  EXPECT_EQ(record.Y, 48);
  EXPECT_EQ(record.Direction, 16384);
  EXPECT_EQ(record.ToBytes(), bytes);
}

// The editor gives degrees: an angle left as shown keeps its raw value, a changed one is converted.
TEST(Elements, CameraFieldsKeepTheRawAngleOfAnUnchangedDegree) {
  Camera camera;
  CameraRecord record;
  record.Direction = 1000;  // 5 degrees, shown truncated
  record.Pitch = -1000;
  record.Roll = 1000;
  camera.SetRecord(record);
  CameraFields fields = camera.Fields();
  // Only pitch and x change. Direction and roll still show 5 degrees, which would convert back to
  // 910, so their raw 1000 must be kept.
  fields.pitch = -6;
  fields.x = 7;
  camera.SetFields(fields);
  EXPECT_EQ(camera.m_Record.Direction, 1000);
  EXPECT_EQ(camera.m_Record.Roll, 1000);
  EXPECT_EQ(camera.m_Record.Pitch, -6 * 182);
  EXPECT_EQ(camera.m_Record.X, 7);
}

// Each element's place names it again, in the car and in a part; a place the
// shape does not hold names nothing.
TEST(Elements, APlaceNamesItsElement) {
  auto car = test::DecodedCar(Recipe());
  car->m_Helmet = test::DecodedCar(Recipe());
  // These are elements from every table, camera 8, and two from the helmet, which is a second
  // decoded copy of the same recipe. So only the shape named in a ref tells which copy it points
  // into.
  const ShapeElement* elements[] = {
      &car->m_Points[1],  &car->m_Connections[0],      &car->m_Commands[0],          &car->m_DataValues[0],
      &car->m_Cameras[8], &car->m_Helmet->m_Points[1], &car->m_Helmet->m_Commands[0]};
  for (const ShapeElement* element : elements) {
    const std::optional<ElementRef> ref = RefOf(*car, *element);
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->shape, element == elements[5] || element == elements[6] ? ShapeKind::Helmet : ShapeKind::Car);
    EXPECT_EQ(Resolve(*car, *ref), element);
  }
  // Point 2 lies past the two points, -1 lies below any index, and a car with no cockpit resolves
  // to nothing.
  EXPECT_EQ(Resolve(*car, {ShapeKind::Car, kKindPoint, 2}), nullptr);
  EXPECT_EQ(Resolve(*car, {ShapeKind::Car, kKindCommand, -1}), nullptr);
  EXPECT_EQ(Resolve(*car, {ShapeKind::Cockpit, kKindPoint, 0}), nullptr);
  const Point elsewhere;
  EXPECT_FALSE(RefOf(*car, elsewhere));
}

}  // namespace
}  // namespace tavrel
