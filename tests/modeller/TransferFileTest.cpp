/*
 * Tests the text transfer format for a shape's points and connections. ExportCtf writes the point
 * count, one "x y z" line per point, the connection count and one "from to" line per connection.
 * ImportCtf reads such a file back into an existing shape and returns Imported, PointsOnly when
 * only the connection count disagrees, or Refused with nothing changed. Geometry snapshots all
 * four words of each point and connection, so the tests also see that words the format does not
 * carry survive an import.
 */
#include "modeller/TransferFile.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace tavrel {
namespace {

// Points (image x 5 and -3, y 1 and 2, z 0 and 7) and one connection 0 to 1,
// with extra words the format does not carry.
ShapeRecipe twoPointRecipe() {
  ShapeRecipe recipe;
  // Each point is x, y, z and one extra word, and each connection is from, to and two extra words;
  // the tests below expect 11 to 14 unchanged after every import.
  recipe.points = {{5, 1, 0, 11}, {-3, 2, 7, 12}};
  recipe.connections = {{0, 1, 13, 14}};
  return recipe;
}

// The values a transfer file can change, and the ones it must not.
struct Geometry {
  std::vector<std::array<std::int32_t, 4>> points;
  std::vector<std::array<std::int32_t, 4>> connections;
  // The defaulted comparison checks both vectors element by element, so a changed word or a
  // different count fails EXPECT_EQ.
  bool operator==(const Geometry&) const = default;
};

// Reads only the first m_PointCount points and m_ConnectionCount connections.
Geometry geometryOf(const Shape& car) {
  Geometry geometry;
  for (int i = 0; i < car.m_PointCount; ++i) {
    const Point& p = car.m_Points[static_cast<std::size_t>(i)];
    geometry.points.push_back({p.m_X, p.m_Y, p.m_Z, p.m_U1});
  }
  for (int i = 0; i < car.m_ConnectionCount; ++i) {
    const Connection& c = car.m_Connections[static_cast<std::size_t>(i)];
    geometry.connections.push_back({c.m_From, c.m_To, c.m_U1, c.m_U2});
  }
  return geometry;
}

// Bytes reach the disk unchanged, so a byte-order mark, tabs and "\r\n" get to the importer
// exactly as written.
void writeText(const std::filesystem::path& path, const std::string& text) {
  test::WriteBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::string readText(const std::filesystem::path& path) {
  const std::vector<std::uint8_t> bytes = test::ReadBytes(path);
  return {bytes.begin(), bytes.end()};
}

TEST(TransferFile, ExportWritesCountsPointsAndConnections) {
  ScratchFolder directory;
  auto car = test::DecodedCar(twoPointRecipe());
  test::RecordingMessages messages;
  ASSERT_TRUE(ExportCtf(directory / "car.ctf", *car, messages));
  // Each x is written with its sign flipped against the recipe's image x, so 5 and -3 become -5
  // and 3; y and z are written as given and the extra words are dropped.
  EXPECT_EQ(readText(directory / "car.ctf"), "2\n-5 1 0\n3 2 7\n1\n0 1\n");
  EXPECT_TRUE(messages.shown.empty());
}

TEST(TransferFile, ExportThenImportRestoresTheGeometry) {
  ScratchFolder directory;
  ShapeRecipe recipe = twoPointRecipe();
  // Extremes that must survive the round trip: the largest int32, one above INT32_MIN, and 65535,
  // the largest endpoint the importer accepts.
  recipe.points.push_back({INT32_MAX, INT32_MIN + 1, -40000, 0});
  recipe.connections.push_back({65535, 2, 0, 0});
  auto car = test::DecodedCar(recipe);
  const Geometry original = geometryOf(*car);
  test::RecordingMessages messages;
  ASSERT_TRUE(ExportCtf(directory / "car.ctf", *car, messages));

  // These changes come after the export, so the import has something to undo: every y moves by one
  // and the first connection's end changes.
  for (Point& point : car->m_Points) point.m_Y += 1;
  car->m_Connections[0].m_To = 2;
  EXPECT_EQ(ImportCtf(directory / "car.ctf", *car, messages), CtfImport::Imported);
  EXPECT_EQ(geometryOf(*car), original);
  EXPECT_TRUE(messages.shown.empty());
}

TEST(TransferFile, ImportReadsNumbersWhateverTheWhiteSpace) {
  ScratchFolder directory;
  auto car = test::DecodedCar(twoPointRecipe());
  // Starts with a UTF-8 byte-order mark, mixes spaces, tabs and "\r\n", and has a leading plus
  // sign. The words after the final number are not numbers and cause no refusal, unlike the extra
  // numbers in the refused cases below.
  writeText(directory / "car.ctf", "\xEF\xBB\xBF 2 -50\t10 0 30 +20 70\r\n 1 1 0 and notes after the last number");
  test::RecordingMessages messages;
  EXPECT_EQ(ImportCtf(directory / "car.ctf", *car, messages), CtfImport::Imported);
  // Read in order: count 2, points (-50 10 0) and (30 20 70), count 1, connection 1 to 0; the
  // extra words 11 to 14 are kept.
  EXPECT_EQ(geometryOf(*car), (Geometry{{{-50, 10, 0, 11}, {30, 20, 70, 12}}, {{1, 0, 13, 14}}}));
  EXPECT_TRUE(messages.shown.empty());
}

TEST(TransferFile, WrongPointCountChangesNothing) {
  ScratchFolder directory;
  auto car = test::DecodedCar(twoPointRecipe());
  const Geometry original = geometryOf(*car);
  writeText(directory / "car.ctf", "3\n1 1 1\n2 2 2\n3 3 3\n1\n0 1\n");
  test::RecordingMessages messages;
  // A point count of 3 against the car's 2 refuses the file and leaves both points and connections
  // alone.
  EXPECT_EQ(ImportCtf(directory / "car.ctf", *car, messages), CtfImport::Refused);
  EXPECT_EQ(geometryOf(*car), original);
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"Not the right number of Verticies"});
}

TEST(TransferFile, WrongConnectionCountChangesThePointsOnly) {
  ScratchFolder directory;
  auto car = test::DecodedCar(twoPointRecipe());
  writeText(directory / "car.ctf", "2\n1 2 3\n4 5 6\n2\n1 0\n0 1\n");
  test::RecordingMessages messages;
  // The point count matches, so both points are replaced; 2 connections against the car's 1 keeps
  // the old connection and gives a warning, not a refusal.
  EXPECT_EQ(ImportCtf(directory / "car.ctf", *car, messages), CtfImport::PointsOnly);
  EXPECT_EQ(geometryOf(*car), (Geometry{{{1, 2, 3, 11}, {4, 5, 6, 12}}, {{0, 1, 13, 14}}}));
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"Not the right number of Connections"});
  EXPECT_EQ(messages.shown[0].icon, Icon::Warning);
}

TEST(TransferFile, RefusesShortOrMalformedFilesBeforeChangingAnything) {
  ScratchFolder directory;
  const std::string name = (directory / "car.ctf").string();
  const std::string notChanged = "; the car was not changed.";
  const std::string endsEarly = "The transfer file " + name + " ends before all its numbers were read" + notChanged;
  const auto notANumber = [&](int line) {
    return "The transfer file " + name + " holds something other than a number at line " + std::to_string(line) +
           notChanged;
  };
  // In these messages the file's first connection is named v[1].
  const auto badEnd = [&](int connection) {
    return "Connection v[" + std::to_string(connection) + "] of the transfer file " + name +
           " names a point outside 0 to 65535" + notChanged;
  };
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", endsEarly},
      {"  \n\t", endsEarly},
      {"2\n1 2 3\n4 5", endsEarly},
      {"2\n1 2 3\n4 5 6\n", endsEarly},
      {"2\n1 2 3\n4 5 6\n1\n0", endsEarly},
      {"two\n", notANumber(1)},
      {"2\n1 2 3\n4 x 6\n1\n0 1\n", notANumber(3)},
      {"2\n1 2 3\n4 5 6abc\n1\n0 1\n", notANumber(3)},
      {"2\n1 2 3\n4 5 6\n1\n0 1.5\n", notANumber(5)},
      {"2\n1 2 3\n4 5 2147483648\n1\n0 1\n", notANumber(3)},
      {"2\n1 2 3\n4 5 6\n1\n0 -\n", notANumber(5)},
      {std::string("2\n1 2 3\n4 5\0 6\n1\n0 1\n", 19), notANumber(3)},
      {"2\n1 2 3\n4 5 6\n1\n0 -1\n", badEnd(1)},
      {"2\n1 2 3\n4 5 6\n1\n65536 1\n", badEnd(1)},
      {"2\n1 2 3\n4 5 6\n1\n0 1\n1 0\n",
       "The transfer file " + name + " holds more numbers after its last connection, at line 5" + notChanged},
  };
  for (const auto& [text, message] : cases) {
    auto car = test::DecodedCar(twoPointRecipe());
    const Geometry original = geometryOf(*car);
    writeText(directory / "car.ctf", text);
    test::RecordingMessages messages;
    EXPECT_EQ(ImportCtf(directory / "car.ctf", *car, messages), CtfImport::Refused) << text;
    EXPECT_EQ(geometryOf(*car), original) << text;
    EXPECT_EQ(messages.texts(), std::vector<std::string>{message}) << text;
  }
}

TEST(TransferFile, UnusableFilesAreReported) {
  ScratchFolder directory;
  auto car = test::DecodedCar(twoPointRecipe());
  const std::filesystem::path missing = directory / "missing" / "car.ctf";
  test::RecordingMessages messages;
  EXPECT_FALSE(ExportCtf(missing, *car, messages));
  EXPECT_EQ(ImportCtf(missing, *car, messages), CtfImport::Refused);
  // Export adds the system's reason after the path; import names only the path.
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{"Cannot create the transfer file: " + missing.string() +
                                                            " (No such file or directory)",
                                                        "Cannot open the transfer file " + missing.string()}));
  EXPECT_FALSE(std::filesystem::exists(directory / "car.ctf"));
}

TEST(TransferFile, DialogData) {
  EXPECT_EQ(kTransferFileKind.defaultName, "unnamed.ctf");
  EXPECT_EQ(kTransferFileKind.extension, "ctf");
  // The filter is description and pattern pairs, each followed by '|', with a final '|' closing
  // the list.
  EXPECT_EQ(kTransferFileKind.filter, "Zav Car Transfer Format Files (*.ctf)|*.ctf|All Files (*.*)|*.*|");
}

}  // namespace
}  // namespace tavrel
