/*
 * Tests Shape::WriteBack, which stores the decoded points, connections and data values back into
 * m_Image in place. Each car is built over an image filled with seeded noise, so the byte-for-byte
 * checks also cover the bytes past the shape. Without edits every byte must come back as it was,
 * and with edits only the edited fields may change. When overlapping tables or a region inside the
 * header cannot hold an edit, WriteBack returns false and leaves the image as it was read. For a
 * car whose decode failed or never ran it writes nothing and still returns true.
 */
#include <random>

#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace tavrel {
namespace {

using test::DecodedCar;
using test::RecordingMessages;

ShapeRecipe SmallRecipe() {
  ShapeRecipe recipe;
  recipe.points = {{100, 20, 30, 4}, {-3, 2, 7, 0}};
  recipe.connections = {{0, 1, 5, 6}};
  recipe.commands = {{0x01, 1, 0, 0}};
  recipe.dataValues = {1, 2, 3};
  return recipe;
}

// A full image with noise after the shape, so "unchanged" covers every byte.
std::unique_ptr<Shape> NoisyCar(const ShapeRecipe& recipe) {
  auto car = std::make_unique<Shape>();
  // A fixed seed keeps the noise, and so every failure, reproducible.
  std::mt19937 random(7);
  for (auto& byte : car->m_Image) byte = static_cast<std::uint8_t>(random());
  const auto image = BuildShapeImage(recipe);
  std::copy(image.begin(), image.end(), car->m_Image.begin());
  RecordingMessages messages;
  car->Decode(recipe.tableOffset, messages);
  return car;
}

// Turns the header's points address into an image offset for the given table offset.
std::int64_t PointsOffset(const Shape& car, int tableOffset) {
  return car.m_Header->OffsetOf(car.m_Header->pointsBegin, tableOffset);
}

TEST(WriteBack, WithoutEditsReproducesEveryByte) {
  // The table offsets of the car (94), tyres and steering wheel (72), helmet (78) and cockpit
  // (88).
  for (int tableOffset : {94, 72, 78, 88}) {
    ShapeRecipe recipe = SmallRecipe();
    recipe.tableOffset = tableOffset;
    auto car = NoisyCar(recipe);
    const auto before = car->m_Image;
    EXPECT_TRUE(car->WriteBack(tableOffset));
    EXPECT_EQ(car->m_Image, before) << tableOffset;
  }
}

TEST(WriteBack, StoresEditedPointsConnectionsAndDataValuesInPlace) {
  auto car = NoisyCar(SmallRecipe());
  const auto before = car->m_Image;
  car->m_Points[0].m_X = 10;
  car->m_Connections[0].m_From = 70000;
  car->m_DataValues[2].m_Value = 0xBEEF;
  EXPECT_TRUE(car->WriteBack(94));

  const std::int64_t points = PointsOffset(*car, 94);
  // Connections start 8 bytes after the last point: 2 points of 16 bytes, plus 8, gives 40 bytes
  // in.
  const std::int64_t connections = points + 2 * 16 + 8;
  const std::int64_t values = car->m_Header->OffsetOf(car->m_Header->vertexEnd, 94);
  // 10 stored negated as -10 is 0xFFFFFFF6 in two's complement.
  EXPECT_EQ(car->Read32(points), 0xFFFFFFF6u);  // -10: the model's x is negated
  // 70000 is 0x11170; the field is 16 bits wide, so only 0x1170 is stored.
  EXPECT_EQ(car->Read16(connections), 0x1170);  // low 16 bits of 70000
  // Data values are 2 bytes each, so value 2 lies 4 bytes in.
  EXPECT_EQ(car->Read16(values + 4), 0xBEEF);
  std::size_t changed = 0;
  for (std::size_t i = 0; i < Shape::kImageSize; ++i) changed += car->m_Image[i] != before[i];
  // 4 bytes of x plus 2 of the connection plus 2 of the data value.
  EXPECT_EQ(changed, 4u + 2u + 2u);  // nothing but the three edited values
}

TEST(WriteBack, WritesNothingForACarThatFailedOrNeverHadADecode) {
  Shape fresh;
  // Never decoded: a point exists but there is no header to place it by.
  fresh.m_Points.resize(1);
  fresh.m_PointCount = 1;
  EXPECT_TRUE(fresh.WriteBack(94));
  EXPECT_TRUE(std::all_of(fresh.m_Image.begin(), fresh.m_Image.end(), [](std::uint8_t b) { return b == 0; }));

  auto car = NoisyCar(SmallRecipe());
  // Byte 0 holds the magic number; 0x8001 makes the decode fail, so the later edit must not be
  // stored.
  car->Write16(0, 0x8001);
  RecordingMessages messages;
  car->Decode(94, messages);
  const auto before = car->m_Image;
  car->m_Points[0].m_X = 999;
  EXPECT_TRUE(car->WriteBack(94));
  EXPECT_EQ(car->m_Image, before);
}

TEST(WriteBack, StaysInsideTheImageForRegionsCutShortByTheDecoder) {
  auto car = NoisyCar(SmallRecipe());
  const ShapeHeader h = *car->m_Header;
  const std::int64_t end = static_cast<std::int64_t>(Shape::kImageSize);
  // Converts an image offset into a header address, with scaleBegin standing for offset 94.
  const auto at = [&](std::int64_t offset) { return static_cast<std::int32_t>(h.scaleBegin + (offset - 94)); };
  // The words at 16 and 20 set where the points region starts and ends; 20 bytes before the
  // image's end leave room for one 16-byte point of the two promised.
  car->Write32(16, at(end - 20));  // two points promised, one fits
  car->Write32(20, at(end + 20));
  RecordingMessages messages;
  car->Decode(94, messages);
  ASSERT_EQ(car->m_PointCount, 1);
  const auto before = car->m_Image;
  EXPECT_TRUE(car->WriteBack(94));
  EXPECT_EQ(car->m_Image, before);
}

TEST(WriteBack, KeepsConnectionsInPlaceWhenThePointsStartBeforeTheImage) {
  auto car = NoisyCar(SmallRecipe());
  const ShapeHeader h = *car->m_Header;
  const auto at = [&](std::int64_t offset) { return static_cast<std::int32_t>(h.scaleBegin + (offset - 94)); };
  // The points region ends at offset 8 and lies wholly before the image, so no point decodes, yet
  // connections start 8 bytes later at 16; WriteBack must leave them there rather than shift them.
  car->Write32(16, at(-24));  // two points from 24 bytes before the image: connections at 16
  car->Write32(20, at(8));
  RecordingMessages messages;
  car->Decode(94, messages);
  ASSERT_EQ(car->m_PointCount, 0);
  ASSERT_GT(car->m_ConnectionCount, 0);
  const auto before = car->m_Image;
  EXPECT_TRUE(car->WriteBack(94));
  EXPECT_EQ(car->m_Image, before);
}

// Images the decode fuzzer found, kept as they were found.
// Points ending 8 bytes lower give one connection more, lying on the data
// values: an edit of it cannot be written without one table changing the other.
TEST(WriteBack, RefusesAnEditTheOverlappingTablesCannotHoldAndChangesNothing) {
  auto car = NoisyCar(SmallRecipe());
  ShapeHeader header = *car->m_Header;
  // Points ending 8 bytes lower leave room for a second connection, lying on the data values.
  header.pointsEnd -= 8;
  header.Write(car->m_Image);
  RecordingMessages messages;
  car->Decode(94, messages);
  ASSERT_EQ(car->m_ConnectionCount, 2);
  const auto read = car->m_Image;
  EXPECT_TRUE(car->WriteBack(94)) << "what was read writes back as it was";
  EXPECT_EQ(car->m_Image, read);
  // Flipping a bit of the overlapping connection would need bytes the data values also claim, so
  // nothing may be written, not even part of it.
  car->m_Connections[1].m_From ^= 0x40;
  EXPECT_FALSE(car->WriteBack(94));
  EXPECT_EQ(car->m_Image, read);
}

// Points inside the header: moving them would write over the header.
TEST(WriteBack, RefusesToWriteTablesOverTheHeader) {
  auto car = NoisyCar(SmallRecipe());
  ShapeHeader header = *car->m_Header;
  // 84 bytes before the scale table's offset of 94 is byte 10, inside the header.
  header.pointsBegin = header.scaleBegin - 84;  // byte 10
  // 40 bytes hold two whole 16-byte points.
  header.pointsEnd = header.pointsBegin + 40;
  header.Write(car->m_Image);
  RecordingMessages messages;
  car->Decode(94, messages);
  ASSERT_EQ(car->m_PointCount, 2);
  const auto read = car->m_Image;
  car->m_Points[0].m_Y += 5;
  EXPECT_FALSE(car->WriteBack(94));
  EXPECT_EQ(car->m_Image, read);
}

TEST(WriteBack, FuzzerFindingsRoundTrip) {
  // Kept as found, byte for byte.
  const std::vector<std::vector<std::uint8_t>> findings = {
      {0x02, 0x80, 0x32, 0x00, 0x55, 0x00, 0x00, 0x00, 0x00, 0x00, 0x3b, 0xb4, 0xeb, 0xd4, 0xb5, 0x7f,
       0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x70, 0xfe, 0x00,
       0x00, 0x00, 0x00, 0x00, 0x00, 0xf0, 0xfe, 0xff, 0xff, 0xf4, 0xd0, 0x13, 0x13, 0x01},
  };
  for (const auto& finding : findings) {
    for (int tableOffset : {94, 72, 78, 88}) {
      // A fresh Shape's image is all zeros past the finding.
      auto car = std::make_unique<Shape>();
      std::copy(finding.begin(), finding.end(), car->m_Image.begin());
      RecordingMessages messages;
      // The decode may report problems; whatever it decodes must write back unchanged for each
      // table offset.
      car->Decode(tableOffset, messages);
      const auto before = car->m_Image;
      EXPECT_TRUE(car->WriteBack(tableOffset));
      EXPECT_EQ(car->m_Image, before) << tableOffset;
    }
  }
}

}  // namespace
}  // namespace tavrel
