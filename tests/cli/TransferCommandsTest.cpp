/*
 * Tests the commands that move a shape's geometry out to text and back: export-ctf, export-obj,
 * import-ctf and import-obj, all run through RunCli. Each test gets a fresh ScratchFolder holding
 * the fixture's two-point car. Successful imports are checked byte for byte against a copy made by
 * loading the car, setting the same fields and calling WriteBack with the car's table offset 94.
 * So an import may change only points and connections and must keep every other byte of the image.
 * A refused import returns status 1, explains itself on stderr and leaves no output file, while a
 * missing input or argument gives status 2.
 */
#include <gtest/gtest.h>

#include "shape/ShapeFile.h"
#include "support/CliRunner.h"
#include "support/TestSupport.h"

namespace tavrel {
namespace {

// Writes the text's characters unchanged as bytes, with no newline conversion, so the command
// reads exactly the given text.
void writeText(const std::filesystem::path& path, const std::string& text) {
  test::WriteBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// Reads the whole file back as a string, so written files can be compared as exact text, line
// endings included.
std::string readText(const std::filesystem::path& path) {
  const std::vector<std::uint8_t> bytes = test::ReadBytes(path);
  return {bytes.begin(), bytes.end()};
}

// A car shape file with points (image x 5 and -3, y 1 and 2, z 0 and 7) and one
// connection 0 to 1.
class TransferCommands : public ::testing::Test {
 protected:
  // The car is rebuilt for each test, so no test sees another's output. The loaded m_X is the
  // image x negated: 5 and -3 load as -5 and 3, which is what the exports show.
  TransferCommands() {
    ShapeRecipe recipe;
    recipe.points = {{5, 1, 0, 9}, {-3, 2, 7, 9}};
    recipe.connections = {{0, 1, 4, 4}};
    recipe.dataValues = {77};
    test::WriteBytes(car(), BuildShapeFile(recipe));
  }
  std::filesystem::path car() const { return directory / "car.cs3"; }

  ScratchFolder directory;
};

TEST_F(TransferCommands, ExportCtf) {
  const auto result = test::RunCli({"export-ctf", car().string(), (directory / "car.ctf").string()});
  ASSERT_EQ(result.status, 0) << result.err;
  // The CTF layout is the point count, then one "x y z" line per point, then the connection count,
  // then one "from to" pair per line.
  EXPECT_EQ(readText(directory / "car.ctf"), "2\n-5 1 0\n3 2 7\n1\n0 1\n");
}

TEST_F(TransferCommands, ExportObj) {
  const auto result = test::RunCli({"export-obj", car().string(), (directory / "car.obj").string()});
  ASSERT_EQ(result.status, 0) << result.err;
  // The OBJ names its material library and object after the output file's stem, writes coordinates
  // with six decimals, and writes each connection as an "l" line with 1-based indices, so 0 to 1
  // becomes "l 1 2".
  EXPECT_EQ(readText(directory / "car.obj"),
            "mtllib car.mtl\no car\nv -5.000000 1.000000 0.000000\nv 3.000000 2.000000 7.000000\nl 1 2\n");
  // A car read without a game directory gets the single grey untextured material.
  EXPECT_EQ(readText(directory / "car.mtl"), "newmtl untextured\nKd 0.6 0.6 0.6\n");
}

// The demo car's faces are textured from the game directory's livery: its four pictures lie beside the file.
TEST_F(TransferCommands, ExportObjWritesTheLiverysPicturesBesideIt) {
  // make-demo writes a demo game directory, whose livery supplies the four slot pictures.
  ASSERT_EQ(test::RunCli({"make-demo", (directory / "demo").string()}).status, 0);
  const auto result =
      test::RunCli({"export-obj", (directory / "demo" / "cars" / "demo.cs3").string(),
                    (directory / "demo car.obj").string(), "--game-dir", (directory / "demo").string()});
  ASSERT_EQ(result.status, 0) << result.err;
  const std::string mtl = readText(directory / "demo car.mtl");
  for (int slot = 1; slot <= 4; ++slot) {
    // Picture names come from the OBJ's stem, space included, plus "-slot" and the slot number.
    const std::string picture = "demo car-slot" + std::to_string(slot) + ".png";
    EXPECT_NE(mtl.find("map_Kd " + picture + "\n"), std::string::npos) << mtl;
    const std::vector<std::uint8_t> png = test::ReadBytes(directory / picture);
    ASSERT_GT(png.size(), 8u) << picture;
    // Bytes 1 to 3 of a PNG signature spell "PNG", so this checks that each picture is a real PNG
    // file.
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG") << picture;
  }
}

TEST_F(TransferCommands, ImportCtfSavesTheCarWithTheNewGeometry) {
  // Numbers only need whitespace between them, not line breaks. This gives points (-50, 10, 0) and
  // (30, 20, 70) and one connection reversed to 1 to 0.
  writeText(directory / "new.ctf", "2 -50 10 0 30 20 70 1 1 0");
  const auto result =
      test::RunCli({"import-ctf", car().string(), (directory / "new.ctf").string(), (directory / "out.cs3").string()});
  ASSERT_EQ(result.status, 0) << result.err;

  std::vector<std::uint8_t> expected = test::ReadBytes(car());
  test::RecordingMessages messages;
  auto original = LoadShapeFile(car(), messages);
  original->m_Points[0].m_X = -50;
  original->m_Points[0].m_Y = 10;
  original->m_Points[1].m_X = 30;
  original->m_Points[1].m_Y = 20;
  original->m_Points[1].m_Z = 70;
  original->m_Connections[0].m_From = 1;
  original->m_Connections[0].m_To = 0;
  // Writes the edited fields back into m_Image at the car's table offset, giving the bytes the
  // import must produce.
  EXPECT_TRUE(original->WriteBack(94));
  expected.assign(original->m_Image.begin(), original->m_Image.end());
  EXPECT_EQ(test::ReadBytes(directory / "out.cs3"), expected);
}

// The file has two connections while the car has one. The points are still saved, but the
// connections stay as they were and the status is 1.
TEST_F(TransferCommands, ImportWithAnotherConnectionCountSavesThePointsAndFails) {
  writeText(directory / "new.ctf", "2\n1 2 3\n4 5 6\n2\n0 1\n1 0\n");
  const auto result =
      test::RunCli({"import-ctf", car().string(), (directory / "new.ctf").string(), (directory / "out.cs3").string()});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "Not the right number of Connections\n");
  test::RecordingMessages messages;
  auto saved = LoadShapeFile(directory / "out.cs3", messages);
  ASSERT_TRUE(saved);
  // The second CTF point (4, 5, 6) was taken, while connection 0 to 1 was kept unchanged.
  EXPECT_EQ(saved->m_Points[1].m_X, 4);
  EXPECT_EQ(saved->m_Points[1].m_Z, 6);
  EXPECT_EQ(saved->m_Connections[0].m_From, 0);
  EXPECT_EQ(saved->m_Connections[0].m_To, 1);
}

TEST_F(TransferCommands, RefusedImportsWriteNothing) {
  // Case one announces three points for a two-point car. Case two runs out of numbers in the
  // second point. Both are refused before anything is written.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"3\n", "Not the right number of Verticies\n"},
      {"2\n1 2 3\n4 5\n", "The transfer file " + (directory / "new.ctf").string() +
                              " ends before all its numbers were read; the car was not changed.\n"},
  };
  for (const auto& [text, message] : cases) {
    writeText(directory / "new.ctf", text);
    const auto result = test::RunCli(
        {"import-ctf", car().string(), (directory / "new.ctf").string(), (directory / "out.cs3").string()});
    EXPECT_EQ(result.status, 1) << text;
    EXPECT_EQ(result.err, message);
    EXPECT_FALSE(std::filesystem::exists(directory / "out.cs3")) << text;
  }
}

// A car whose points region starts inside its header: its points read header
// bytes, so writing them back would write over the header. Neither import
// writes it, even over the file itself.
TEST_F(TransferCommands, ImportsIntoACarThatIsNotWholeWriteNothing) {
  auto bytes = test::ReadBytes(car());
  ShapeHeader header = ShapeHeader::Read(bytes);
  // With the tables at 94, this puts the points region at image offset 10, inside the header, as
  // the expected message below reports.
  header.pointsBegin = header.scaleBegin - 84;  // image offset 10
  // Gives the region an end past its start, so only its start position is wrong.
  header.pointsEnd = header.pointsBegin + 32;
  header.Write(bytes);
  const auto spoilt = directory / "spoilt.cs3";
  test::WriteBytes(spoilt, bytes);
  writeText(directory / "moved.obj", "v 1 2 3\nv 4 5 6\n");
  // Export only reads the car, so it still succeeds on a car that is not whole; that is how the
  // CTF input for the import cases is made.
  ASSERT_EQ(test::RunCli({"export-ctf", spoilt.string(), (directory / "same.ctf").string()}).status, 0);
  const std::string out = (directory / "out.cs3").string();
  // Each import is tried twice, once to a new file and once over the car itself; every case must
  // be refused.
  const std::vector<std::string> cases[] = {
      {"import-obj", spoilt.string(), (directory / "moved.obj").string(), out},
      {"import-obj", spoilt.string(), (directory / "moved.obj").string(), spoilt.string()},
      {"import-ctf", spoilt.string(), (directory / "same.ctf").string(), out},
      {"import-ctf", spoilt.string(), (directory / "same.ctf").string(), spoilt.string()},
  };
  for (const auto& args : cases) {
    const auto result = test::RunCli(args);
    EXPECT_EQ(result.status, 1) << args[0] << ' ' << args[3];
    EXPECT_EQ(result.err, args[3] +
                              " was not written: the car is not whole: its points region starts at byte 10, "
                              "inside its header (its tables start at byte 94).\n");
    EXPECT_FALSE(std::filesystem::exists(out));
    // Even the cases that target the spoilt file itself must leave it byte for byte unchanged.
    EXPECT_EQ(test::ReadBytes(spoilt), bytes);
  }
}

// Out to a modeller and back: only the points change, every other byte stays.
TEST_F(TransferCommands, ImportObjTakesThePointsAndKeepsEveryOtherByte) {
  // OBJ coordinates are rounded to whole numbers: -50.4 becomes -50 and 19.6 becomes 20. The "f"
  // line does not change the connections, since the expected copy keeps them.
  writeText(directory / "edited.obj", "o car\nv -50.4 10 0\nv 30 19.6 70\nf 1 2 1\n");
  const auto result = test::RunCli(
      {"import-obj", car().string(), (directory / "edited.obj").string(), (directory / "out.cs3").string()});
  ASSERT_EQ(result.status, 0) << result.err;

  test::RecordingMessages messages;
  auto expected = LoadShapeFile(car(), messages);
  expected->m_Points[0].m_X = -50;
  expected->m_Points[0].m_Y = 10;
  expected->m_Points[1].m_X = 30;
  expected->m_Points[1].m_Y = 20;
  expected->m_Points[1].m_Z = 70;
  EXPECT_TRUE(expected->WriteBack(94));
  EXPECT_EQ(test::ReadBytes(directory / "out.cs3"),
            std::vector<std::uint8_t>(expected->m_Image.begin(), expected->m_Image.end()));

  // What export-obj writes comes back as the same file.
  ASSERT_EQ(test::RunCli({"export-obj", car().string(), (directory / "car.obj").string()}).status, 0);
  ASSERT_EQ(
      test::RunCli({"import-obj", car().string(), (directory / "car.obj").string(), (directory / "same.cs3").string()})
          .status,
      0);
  // What export-obj writes imports back to an identical file, so every value survives the trip.
  EXPECT_EQ(test::ReadBytes(directory / "same.cs3"), test::ReadBytes(car()));

  // A part goes out and back the same way, read at its own table offset.
  ShapeRecipe helmet;
  // The helmet's table offset, passed on to --kind helmet, must match or the round trip would not
  // read the same tables.
  helmet.tableOffset = tableOffset(ShapeKind::Helmet);
  helmet.points = {{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}};
  helmet.connections = {{0, 2, 0, 0}};
  test::WriteBytes(directory / "helmet.ch3", BuildShapeFile(helmet, ShapeKind::Helmet));
  for (const char* command : {"export-obj", "import-obj"}) {
    std::vector<std::string> arguments{command, (directory / "helmet.ch3").string(),
                                       (directory / "helmet.obj").string()};
    // import-obj takes one more argument than export-obj: the shape file to write.
    if (command == std::string("import-obj")) arguments.push_back((directory / "same.ch3").string());
    arguments.insert(arguments.end(), {"--kind", "helmet"});
    const auto run = test::RunCli(arguments);
    ASSERT_EQ(run.status, 0) << command << ": " << run.err;
  }
  const std::string text = readText(directory / "helmet.obj");
  EXPECT_NE(text.find("o helmet\n"), std::string::npos) << text;
  // The helmet's connection 0 to 2 appears 1-based as "l 1 3".
  EXPECT_NE(text.find("l 1 3\nl 2 1\n"), std::string::npos) << text;
  EXPECT_EQ(test::ReadBytes(directory / "same.ch3"), test::ReadBytes(directory / "helmet.ch3"));
}

TEST_F(TransferCommands, RefusedObjImportsWriteNothing) {
  const std::string edited = (directory / "edited.obj").string();
  // Case one has too few vertices. Case two has a vertex line with two coordinates, reported by
  // its line number.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"v 1 2 3\n", edited + " has 1 vertices, but the shape has 2 points; nothing was changed.\n"},
      {"v 1 2 3\nv 1 2\n", edited + ": line 2 is not a vertex of three coordinates; nothing was changed.\n"},
  };
  for (const auto& [text, message] : cases) {
    writeText(directory / "edited.obj", text);
    const auto result = test::RunCli({"import-obj", car().string(), edited, (directory / "out.cs3").string()});
    EXPECT_EQ(result.status, 1) << text;
    EXPECT_EQ(result.err, message);
    EXPECT_FALSE(std::filesystem::exists(directory / "out.cs3")) << text;
  }
}

// A triangle scaled to metres is refused, and taken with --force.
TEST_F(TransferCommands, ForceTakesAScaleOfTheWholeCar) {
  ShapeRecipe triangle;
  // The points are in game units. The OBJ below gives the same triangle divided by 1000, so p[1]
  // at loaded x 1000 would become 1.
  triangle.points = {{0, 0, 0, 0}, {-1000, 0, 0, 0}, {0, 3000, 500, 0}};
  triangle.connections = {{0, 1, 0, 0}, {1, 2, 0, 0}, {2, 0, 0, 0}};
  test::WriteBytes(directory / "triangle.cs3", BuildShapeFile(triangle));
  const std::string edited = (directory / "edited.obj").string();
  writeText(edited, "v 0 0 0\nv 1 0 0\nv 0 3 0.5\nf 1 2 3\n");
  std::vector<std::string> arguments = {"import-obj", (directory / "triangle.cs3").string(), edited,
                                        (directory / "out.cs3").string()};
  const auto refused = test::RunCli(arguments);
  EXPECT_EQ(refused.status, 1);
  // The scale check compares the old and new points and names one point as the example. Without
  // --force, nothing is written.
  EXPECT_EQ(refused.err, edited +
                             ": the whole car is 1000 times smaller than before (p[1] would move from (1000, 0, 0) to "
                             "(1, 0, 0)); nothing was changed.\nGive --force to take its points as they are.\n");
  EXPECT_FALSE(std::filesystem::exists(directory / "out.cs3"));
  arguments.push_back("--force");
  const auto forced = test::RunCli(arguments);
  ASSERT_EQ(forced.status, 0) << forced.err;
  test::RecordingMessages messages;
  // Forced, the points are taken as given: the OBJ's y of 3 becomes m_Y 3.
  EXPECT_EQ(LoadShapeFile(directory / "out.cs3", messages)->m_Points[2].m_Y, 3);
}

TEST_F(TransferCommands, StatusesOfUnreadableInputsAndFailedWrites) {
  // One hundred 'x' bytes are a file that can be read but not parsed as a shape, which gives
  // status 1.
  writeText(directory / "bad.cs3", std::string(100, 'x'));
  const std::string out = (directory / "out").string();
  // The parent folder does not exist, so writing here fails and gives status 1.
  const std::string unwritable = (directory / "missing" / "out").string();
  // Status 2 is for a missing argument or input file, status 1 for unparsable input or a failed
  // write, and status 0 for --help.
  const std::vector<std::pair<std::vector<std::string>, int>> cases = {
      {{"export-ctf", car().string()}, 2},
      {{"export-ctf", (directory / "none.cs3").string(), out}, 2},
      {{"export-obj", (directory / "none.cs3").string(), out}, 2},
      {{"import-ctf", car().string(), (directory / "none.ctf").string(), out}, 2},
      {{"export-ctf", (directory / "bad.cs3").string(), out}, 1},
      {{"export-ctf", car().string(), unwritable}, 1},
      {{"export-obj", car().string(), unwritable}, 1},
      {{"export-obj", "--help"}, 0},
  };
  for (const auto& [args, status] : cases) {
    const auto result = test::RunCli(args);
    EXPECT_EQ(result.status, status) << args[0] << " " << args[1] << "\n" << result.err;
    if (status == 1) {
      // Every status-1 case must tell the user why on stderr.
      EXPECT_FALSE(result.err.empty()) << args[0];
    }
  }
  // No case may leave the shared output path behind.
  EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace
}  // namespace tavrel
