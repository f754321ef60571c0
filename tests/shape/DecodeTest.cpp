/*
 * Tests Shape::Decode, which reads the header at the start of m_Image and turns its addresses into
 * image offsets using the table offset it is given. From those offsets it fills the point,
 * connection, command and data value tables and their counts. Images come from a ShapeRecipe
 * through BuildShapeImage, sometimes with header words rewritten first, and each test checks
 * counts, m_Valid, messages or trace lines. Regions that reach outside the image, or whose end
 * lies before their start, shorten a table without clearing m_Valid. A bad magic number clears
 * m_Valid with a warning.
 */
#include <functional>

#include <gtest/gtest.h>

#include "base/Trace.h"
#include "shape/ShapeKind.h"
#include "support/TestSupport.h"

namespace tavrel {
namespace {

using test::DecodedCar;
using test::RecordingMessages;

// Two points, one connection, one command and three data values, so every count the tests expect
// is known.
ShapeRecipe TwoPointRecipe() {
  ShapeRecipe recipe;
  recipe.points = {{5, 1, 0, 0}, {-5, 2, 7, 9}};
  recipe.connections = {{0, 1, 0xFFFF, 3}};
  recipe.commands = {{1, 1, 0, 0}};
  recipe.dataValues = {12, 34, 56};
  return recipe;
}

// The image of a recipe, changed by `edit` before it is decoded.
template <typename Edit>
std::unique_ptr<Shape> DecodeEdited(const ShapeRecipe& recipe, Edit edit, RecordingMessages& messages) {
  auto car = std::make_unique<Shape>();
  const auto image = BuildShapeImage(recipe);
  std::copy(image.begin(), image.end(), car->m_Image.begin());
  // The edit runs after the image is copied and before Decode reads it, so it can rewrite header
  // words in place.
  edit(*car);
  car->Decode(recipe.tableOffset, messages);
  return car;
}

TEST(Decode, AcceptsBothMagicNumbers) {
  for (std::int16_t magic : {ShapeHeader::kMagicCar, ShapeHeader::kMagicPart}) {
    ShapeRecipe recipe = TwoPointRecipe();
    recipe.magic = magic;
    EXPECT_EQ(DecodedCar(recipe)->m_Valid, 1) << magic;
  }
}

TEST(Decode, BadMagicIsReportedInHexAndKeepsTheTables) {
  struct Case {
    std::uint16_t magic;
    const char* shown;
  };
  // The magic is read as a signed 16-bit value and shown as 32-bit hex, so 0x8001 and 0x9000
  // appear with ffff in front while 0x1234 does not.
  for (const Case& c : {Case{0x8001, "ffff8001"}, Case{0x1234, "1234"}, Case{0x9000, "ffff9000"}}) {
    RecordingMessages messages;
    auto car = DecodedCar(TwoPointRecipe(), messages);
    car->Write16(0, c.magic);
    // The image is decoded again after its magic is overwritten. The warning clears m_Valid, but
    // the point and command counts still match the recipe.
    car->Decode(94, messages);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, std::string("Bad magic number ") + c.shown + " in the shape image");
    EXPECT_EQ(messages.shown[0].icon, Icon::Warning);
    EXPECT_EQ(car->m_Valid, 0);
    EXPECT_EQ(car->m_PointCount, 2);
    EXPECT_EQ(car->m_CommandCount, 1);
  }
}

TEST(Decode, PointsConnectionsAndDataValuesCarryTheModelValues) {
  auto car = DecodedCar(TwoPointRecipe());
  ASSERT_EQ(car->m_PointCount, 2);
  // Decoded X has the opposite sign to the recipe's X, so recipe point 1 at -5 comes out at 5,
  // while its Y, Z and U1 come out as given.
  EXPECT_EQ(car->m_Points[0].m_X, -5);
  EXPECT_EQ(car->m_Points[1].m_X, 5);
  EXPECT_EQ(car->m_Points[1].m_Z, 7);
  EXPECT_EQ(car->m_Points[1].m_U1, 9);
  EXPECT_EQ(car->m_Points[1].GetOwner(), car.get());
  ASSERT_EQ(car->m_ConnectionCount, 1);
  EXPECT_EQ(car->m_Connections[0].m_To, 1);
  EXPECT_EQ(car->m_Connections[0].m_U1, 65535);  // no sign extension
  ASSERT_EQ(car->m_DataValueCount, 3);
  EXPECT_EQ(car->m_DataValues[2].m_Value, 56);
}

TEST(Decode, ConnectionsFollowWholePointRecordsAndEightSkippedBytes) {
  // 40 bytes of points region: 2 records, connections 40 bytes after pointsBegin.
  // 32 bytes: still 2 records, and the connections 8 bytes after pointsEnd.
  for (std::uint32_t pointsLength : {40u, 32u}) {
    RecordingMessages messages;
    auto car = DecodeEdited(
        TwoPointRecipe(),
        [&](Shape& c) {
          const ShapeHeader h = ShapeHeader::Read(c.m_Image);
          // Header offset 20 holds the end address of the points region. Both lengths must leave
          // the connections where the recipe put them.
          c.Write32(20, static_cast<std::int32_t>(h.pointsBegin + pointsLength));
        },
        messages);
    ASSERT_EQ(car->m_PointCount, 2) << pointsLength;
    EXPECT_EQ(car->m_Connections.at(0).m_From, 0) << pointsLength;
    EXPECT_EQ(car->m_Connections.at(0).m_To, 1) << pointsLength;
  }
}

// One command as it stands after its sequence word, with the argument values and index list the
// decoder should give for it.
struct CommandCase {
  std::vector<std::uint16_t> words;  // opcode, then argument words
  std::vector<std::int32_t> args;
  std::vector<std::int16_t> indices;
};

TEST(Decode, CommandArgumentsAndIndexLists) {
  // Index words are read as signed, so 0xFFFE gives -2. For opcode 0x10 the second word decides
  // where the index list starts: 0x80 there gives {2} and 0x40 gives {9}. Opcodes 0x80 and 0x90
  // take arguments but give no indices.
  const std::vector<CommandCase> cases = {
      {{0x01, 3, 4, 5, 0}, {3, 4, 5, 0}, {3, 4, 5}},
      {{0x01, 0, 0, 0}, {0, 0, 0}, {}},
      {{0x10, 7, 0x80, 9, 1, 2, 0}, {7, 0x80, 9, 1, 2, 0}, {2}},
      {{0x10, 7, 0x40, 9, 0}, {7, 0x40, 9, 0}, {9}},
      {{0x11, 1, 2, 0xFFFE, 0}, {1, 2, 0xFFFE, 0}, {-2}},
      {{0x0A, 0xFFFE, 3, 0}, {0xFFFE, 3, 0}, {-2, 3}},
      {{0x04, 6, 7, 0}, {6, 7, 0}, {6, 7}},
      {{0x04, 0}, {0}, {}},
      {{0x1B, 1, 2, 3, 0}, {1, 2, 3, 0}, {3}},
      {{0x80, 1, 2, 3}, {1, 2, 3}, {}},
      {{0x90, 4, 5, 0}, {4, 5, 0}, {}},
  };
  for (const CommandCase& c : cases) {
    ShapeRecipe recipe;
    // The trailing command decodes with sequence 1 only if the first command used exactly its own
    // words, so a miscounted argument list shows up here.
    recipe.commands = {c.words, {0x80, 0, 0, 0}};
    auto car = DecodedCar(recipe);
    ASSERT_EQ(car->m_CommandCount, 2) << c.words[0];
    const TextureCmd& command = car->m_Commands[0];
    EXPECT_EQ(command.m_Opcode, c.words[0]);
    EXPECT_EQ(std::vector<std::int32_t>(command.m_Args.begin(), command.m_Args.begin() + command.m_ArgCount), c.args)
        << c.words[0];
    EXPECT_EQ(std::vector<std::int16_t>(command.m_Indices.begin(), command.m_Indices.begin() + command.m_IndexCount),
              c.indices)
        << c.words[0];
    EXPECT_EQ(car->m_Commands[1].m_Sequence, 1);
  }
}

TEST(Decode, SequenceBreaksAndUnknownOpcodesEndTheListButNotTheDataValues) {
  std::vector<std::string> lines;
  // The sink writes into a local vector, so it is cleared right after decoding, before that vector
  // goes out of scope.
  setTraceSink([&](const std::string& line) { lines.push_back(line); });
  ShapeRecipe recipe = TwoPointRecipe();
  // 0x05 takes no arguments, so its two words are read as the next sequence number.
  recipe.commands = {{0x01, 1, 0, 0}, {0x05, 9, 9}, {0x01, 1, 0, 0}};
  auto car = DecodedCar(recipe);
  setTraceSink({});
  // The list ends at the break. Command 1 keeps opcode 5 with no arguments or indices, slot 2
  // still holds opcode -1, and the data values are decoded anyway.
  EXPECT_EQ(car->m_CommandCount, 2);
  EXPECT_EQ(car->m_Commands[1].m_Opcode, 5);
  EXPECT_EQ(car->m_Commands[1].m_ArgCount, 0);
  EXPECT_EQ(car->m_Commands[1].m_IndexCount, 0);
  EXPECT_EQ(car->m_Commands[2].m_Opcode, -1);
  EXPECT_EQ(car->m_DataValueCount, 3);
  const auto has = [&](const std::string& text) { return std::find(lines.begin(), lines.end(), text) != lines.end(); };
  EXPECT_TRUE(has("Unknown Command 0x5\n"));
  EXPECT_TRUE(has("Unknown Cmd 2 0x5\n"));
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.rfind("Gone wrong on previous cmd 0x5 ", 0) == 0; }));
}

TEST(Decode, AListStartingWithSequenceOneDecodesNoCommands) {
  RecordingMessages messages;
  ShapeRecipe recipe = TwoPointRecipe();
  auto car = DecodeEdited(
      recipe,
      [&](Shape& c) {
        const ShapeHeader h = ShapeHeader::Read(c.m_Image);
        // The first sequence word of the command list is set to 1. A list that does not start at 0
        // yields no command, while the points still decode.
        c.Write16(h.OffsetOf(h.textureBegin, recipe.tableOffset), 1);
      },
      messages);
  EXPECT_EQ(car->m_CommandCount, 0);
  EXPECT_EQ(car->m_PointCount, 2);
}

TEST(Decode, StopsAfterAThousandCommandsAndAtOneWithTooManyArguments) {
  ShapeRecipe recipe;
  // The list holds 1005 commands of opcode 0x80 with three arguments each, and only the first 1000
  // are kept.
  recipe.commands.assign(1005, {0x80, 1, 2, 3});
  EXPECT_EQ(DecodedCar(recipe)->m_CommandCount, 1000);

  std::vector<std::uint16_t> tooLong = {0x01};
  // Opcode 0x01 with 21 numbered words and a 0 terminator has too many arguments. Decoding stops
  // at it, keeping only the command ahead of it and leaving slot 1 at opcode -1.
  for (std::uint16_t i = 1; i <= 21; ++i) tooLong.push_back(i);
  tooLong.push_back(0);
  recipe.commands = {{0x01, 1, 0, 0}, tooLong, {0x01, 1, 0, 0}};
  auto car = DecodedCar(recipe);
  EXPECT_EQ(car->m_CommandCount, 1);
  EXPECT_EQ(car->m_Commands[1].m_Opcode, -1);
}

TEST(Decode, RunningTwiceGivesTheSameCounts) {
  RecordingMessages messages;
  auto car = DecodedCar(TwoPointRecipe(), messages);
  // A second decode of the same image resets the counts rather than adding to them.
  car->Decode(94, messages);
  EXPECT_EQ(car->m_PointCount, 2);
  EXPECT_EQ(car->m_ConnectionCount, 1);
  EXPECT_EQ(car->m_CommandCount, 1);
  EXPECT_EQ(car->m_DataValueCount, 3);
}

// Header addresses that point outside the image: a list stops at the last record
// that lies whole inside it, and nothing outside is read.
TEST(Decode, RegionsReachingOutsideTheImageAreCutShort) {
  const ShapeRecipe recipe = TwoPointRecipe();
  // scaleBegin is the game address of image offset recipe.tableOffset, so at(tableOffset) gives
  // scaleBegin and at(end) gives the address just past the image.
  const std::uint32_t base = ShapeHeaderFor(recipe).scaleBegin;
  const std::int64_t end = static_cast<std::int64_t>(Shape::kImageSize);
  // The game address of an image offset.
  const auto at = [&](std::int64_t offset) { return static_cast<std::int32_t>(base + (offset - recipe.tableOffset)); };
  struct Case {
    const char* name;
    std::function<void(Shape&)> edit;
    std::function<int(const Shape&)> count;
    int expected;
  };
  const std::vector<Case> cases = {
      {"two points from 20 bytes before the end",
       [&](Shape& c) {
         // Twenty bytes before the end hold one whole point but not two. The connections, placed
         // after the points, then find no room inside the image.
         c.Write32(16, at(end - 20));
         c.Write32(20, at(end + 20));
         c.Write32(28, at(end + 28));
       },
       [](const Shape& c) { return c.m_PointCount; }, 1},
      {"connections behind points cut short",
       [&](Shape& c) {
         c.Write32(16, at(end - 20));
         c.Write32(20, at(end + 20));
         c.Write32(28, at(end + 28));
       },
       [](const Shape& c) { return c.m_ConnectionCount; }, 0},
      {"points before the image",
       [&](Shape& c) {
         c.Write32(16, at(-32));
         c.Write32(20, at(8));
       },
       [](const Shape& c) { return c.m_PointCount; }, 0},
      {"command list past the end",
       [&](Shape& c) {
         c.Write32(12, at(end));
         c.Write32(24, at(end + 64));
       },
       [](const Shape& c) { return c.m_CommandCount; }, 0},
      {"command whose arguments run off the end",
       [&](Shape& c) {
         // With only one of its argument words inside the image, the command is not taken at all.
         c.Write32(12, at(end - 6));
         c.Write32(24, at(end + 64));
         c.Write16(end - 6, 0);  // sequence 0, opcode 1, one of its three argument words
         c.Write16(end - 4, 1);
         c.Write16(end - 2, 3);
       },
       [](const Shape& c) { return c.m_CommandCount; }, 0},
      {"data values cut at the end",
       [&](Shape& c) {
         // Three bytes before the end hold one whole data value.
         c.Write32(28, at(end - 3));
         c.Write32(32, at(end + 3));
       },
       [](const Shape& c) { return c.m_DataValueCount; }, 1},
  };
  for (const Case& c : cases) {
    RecordingMessages messages;
    auto car = DecodeEdited(recipe, c.edit, messages);
    // Addresses outside the image only shorten tables; m_Valid stays 1 in every case.
    EXPECT_EQ(car->m_Valid, 1) << c.name;
    EXPECT_EQ(c.count(*car), c.expected) << c.name;
  }
}

TEST(Decode, NegativeRegionLengthsGiveEmptyTables) {
  RecordingMessages messages;
  auto car = DecodeEdited(
      TwoPointRecipe(),
      [](Shape& c) {
        const ShapeHeader h = ShapeHeader::Read(c.m_Image);
        c.Write32(20, static_cast<std::int32_t>(h.pointsBegin - 64));  // pointsEnd before pointsBegin
        c.Write32(32, static_cast<std::int32_t>(h.vertexEnd - 2));     // fileEnd before vertexEnd
      },
      messages);
  EXPECT_EQ(car->m_Valid, 1);
  // A region whose end lies before its start gives a count of zero, and the shape stays valid.
  EXPECT_EQ(car->m_PointCount, 0);
  EXPECT_EQ(car->m_DataValueCount, 0);
}

TEST(Decode, PartsDecodeWithTheirOwnTableOffset) {
  for (ShapeKind kind : kAllShapeKinds) {
    ShapeRecipe recipe = TwoPointRecipe();
    // Each shape kind has its own table offset. With the image built for that offset the decoded
    // values match, so the offset only moves where header addresses land in the image.
    recipe.tableOffset = tableOffset(kind);
    auto car = DecodedCar(recipe);
    EXPECT_EQ(car->m_Points[1].m_Y, 2) << kindName(kind);
    EXPECT_EQ(car->m_DataValues[0].m_Value, 12) << kindName(kind);
  }
}

}  // namespace
}  // namespace tavrel
