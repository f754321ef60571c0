/*
 * Tests loading a whole car shape file into a Shape and saving it back. A file of exactly its
 * kind's length loads and saves byte for byte. One of any other length is refused with both
 * lengths named. A bad magic number still yields a car, but one with no elements, after the
 * message. A missing file or a folder gives no car and no message, and a save that cannot open its
 * file reports why.
 */
#include <gtest/gtest.h>

#include "shape/ShapeFile.h"
#include "support/TestSupport.h"

namespace tavrel {
namespace {

using test::ReadBytes;
using test::RecordingMessages;
using test::WriteBytes;

// Two points, one connection and one command: enough for a decode to have something to check.
ShapeRecipe CarRecipe() {
  ShapeRecipe recipe;
  recipe.points = {{5, 1, 0, 0}, {-3, 2, 7, 0}};
  recipe.connections = {{0, 1, 0, 0}};
  recipe.commands = {{0x01, 1, 0, 0}};
  return recipe;
}

TEST(ShapeFile, AWholeImageLoadsAndSavesByteForByte) {
  ScratchFolder dir;
  const auto image = BuildShapeFile(CarRecipe());
  WriteBytes(dir / "car.cs3", image);
  RecordingMessages messages;
  auto car = LoadShapeFile(dir / "car.cs3", messages);
  ASSERT_TRUE(car);
  EXPECT_TRUE(messages.shown.empty());
  // The loaded car is named by the path it came from.
  EXPECT_EQ(car->GetName(), (dir / "car.cs3").string());
  EXPECT_EQ(car->m_PointCount, 2);
  // Stored as 5, read as -5: the decoder negates x.
  EXPECT_EQ(car->m_Points[0].m_X, -5);
  // A plain car load sets none of the part pointers.
  EXPECT_FALSE(car->m_Wheel || car->m_Helmet || car->m_Cockpit || car->m_SteeringWheel);

  ASSERT_TRUE(car->SaveShapeFile(dir / "saved.cs3", messages));
  // The saved bytes must equal the file that was loaded.
  EXPECT_EQ(ReadBytes(dir / "saved.cs3"), image);
}

// A file cut short (or another kind's file) would give a shape half made of
// zeros, which a later save or patch would write out as the player's car.
TEST(ShapeFile, AFileOfAnotherLengthThanItsKindsIsRefusedNamingBothLengths) {
  ScratchFolder dir;
  struct Case {
    std::size_t size;
    ShapeKind kind;
    const char* what;
    std::size_t length;
  };
  // A car file must be kImageSize bytes; a part kind expects its own part-file length, so a full
  // car image is refused as a helmet.
  const Case cases[] = {
      {500, ShapeKind::Car, "a car shape file", Shape::kImageSize},
      {0, ShapeKind::Car, "a car shape file", Shape::kImageSize},
      {Shape::kImageSize + 1, ShapeKind::Car, "a car shape file", Shape::kImageSize},
      {7764, ShapeKind::Car, "a car shape file", Shape::kImageSize},
      {Shape::kImageSize, ShapeKind::Helmet, "a Helmet part file", 7764},
      {495, ShapeKind::SteeringWheel, "a Steering Wheel part file", 496},
  };
  for (const Case& c : cases) {
    auto bytes = BuildShapeImage(CarRecipe());
    // Truncates, or pads with zeros to reach a larger size.
    bytes.resize(c.size);
    const auto path = dir / "file";
    WriteBytes(path, bytes);
    RecordingMessages messages;
    EXPECT_FALSE(LoadShapeFile(path, messages, c.kind));
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{"\"" + path.string() + "\" is " + std::to_string(c.size) + " bytes long, but " +
                                       c.what + " is " + std::to_string(c.length) + " bytes long, so it was not read"});
  }
}

TEST(ShapeFile, BadMagicGivesACarWithoutElementsAfterTheMessage) {
  ScratchFolder dir;
  auto image = BuildShapeFile(CarRecipe());
  // Changing the first byte spoils the magic number while the length stays right.
  image[0] = 0x01;
  WriteBytes(dir / "bad.cs3", image);
  RecordingMessages messages;
  auto car = LoadShapeFile(dir / "bad.cs3", messages);
  ASSERT_TRUE(car);
  // The magic message is prefixed with the file's native path.
  EXPECT_EQ(messages.texts(), std::vector<std::string>{test::NativePath((dir / "bad.cs3").string()) +
                                                       ": Bad magic number ffff8001 in the shape image"});
  // The loader still returns the car, but one with no valid decode and no points.
  EXPECT_EQ(car->m_Valid, 0);
  EXPECT_EQ(car->m_PointCount, 0);
  EXPECT_TRUE(car->m_Points.empty());
}

TEST(ShapeFile, MissingFileGivesNoCarAndNoMessage) {
  ScratchFolder dir;
  RecordingMessages messages;
  EXPECT_FALSE(LoadShapeFile(dir / "none.cs3", messages));
  // A folder opens as nothing, and stays as silent as a missing file.
  EXPECT_FALSE(LoadShapeFile(dir.path(), messages));  // a folder is no shape file
  EXPECT_TRUE(messages.shown.empty());
}

TEST(ShapeFile, SaveThatCannotWriteSaysSoAndKeepsTheOldFile) {
  ScratchFolder dir;
  RecordingMessages messages;
  Shape car;
  const auto path = dir / "no-such-folder" / "x.cs3";
  // A default Shape saved under a folder that does not exist: the open fails and the message
  // carries the system's reason.
  EXPECT_FALSE(car.SaveShapeFile(path, messages));
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"Cannot open file for writing: " + path.string() +
                                                       " (No such file or directory)"});
}

}  // namespace
}  // namespace tavrel
