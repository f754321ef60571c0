/*
 * Tests that exporting a decoded car writes a Wavefront object file, its material file and one
 * picture per texture slot in use, or writes none of them and reports why. The exact text of both
 * files is compared for a small recipe, with and without texture data. Points are checked to
 * survive a write followed by ReadObjMesh, and the file dialog's data is checked. FakePng returns
 * the byte 'P' and the picture's width, so the bytes on disk show which picture was written; asked
 * to fail, it returns nothing.
 */
#include "modeller/ObjExport.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "modeller/ObjMesh.h"
#include "support/TestSupport.h"

namespace tavrel {
namespace {

// The bytes are copied unchanged, so the comparisons below also check the line ends byte for byte.
std::string readText(const std::filesystem::path& path) {
  const std::vector<std::uint8_t> bytes = test::ReadBytes(path);
  return {bytes.begin(), bytes.end()};
}

// A triangle, the same triangle walked the other way, a polygon of two
// corners, a connection no face has as a side and a point nothing uses.
ShapeRecipe TriangleRecipe() {
  ShapeRecipe recipe;
  // The expected file below writes point 1's x of -100 as 100, so each written x is the recipe's x
  // negated. Point 3 at z = 50 is 50 from point 0 and about 112 from point 1, so it is the one
  // tied to point 0 ("l 4 1").
  recipe.points = {{0, 0, 0, 0}, {-100, 0, 0, 0}, {-100, 100, 0, 0}, {0, 0, 50, 0}, {0, 500, 0, 0}};
  recipe.connections = {{0, 1, 0, 0}, {1, 2, 0, 0}, {2, 0, 0, 0}, {2, 4, 0, 0}};
  recipe.commands = {{0, 1, 2, 3, 0}, {0, 0xFFFD, 0xFFFE, 0xFFFF, 0}, {0, 4, 0xFFFC, 0}};
  return recipe;
}

PngEncoder FakePng(bool works = true) {
  return [works](const Picture& picture) -> std::optional<std::vector<std::uint8_t>> {
    if (!works) return std::nullopt;
    // The width is cut to eight bits, so the {'P', 0} checked below holds for any width that is a
    // multiple of 256, zero included.
    return std::vector<std::uint8_t>{'P', static_cast<std::uint8_t>(picture.width)};
  };
}

// Each polygon a face turned counter-clockwise with its texels, each loose
// connection a line, the lone point tied to the point nearest it.
TEST(ObjExport, WritesFacesWithTextureCoordinatesMaterialsAndLines) {
  ScratchFolder directory;
  test::RecordingMessages messages;
  CarMappingTable mapping;
  // One mapping row is enough here for slot 2 to get a material and a picture, while slot 1 gets
  // neither, as the last check shows.
  mapping.ReadTextureCfgText("0,2,3,0,0,128,0,0,64\n");
  TextureSlots slots;
  const PngEncoder encodePng = FakePng();
  const ObjTextures textures{mapping, slots, encodePng};
  ASSERT_TRUE(ExportObj(directory / "car.obj", *test::DecodedCar(TriangleRecipe()), "car", &textures, {}, messages));
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(readText(directory / "car.obj"),
            "mtllib car.mtl\n"
            "o car\n"
            "v 0.000000 0.000000 0.000000\n"
            "v 100.000000 0.000000 0.000000\n"
            "v 100.000000 100.000000 0.000000\n"
            "v 0.000000 0.000000 50.000000\n"
            "v 0.000000 500.000000 0.000000\n"
            "vt 0.000000 1.000000\n"
            "vt 0.500000 1.000000\n"
            "vt 0.000000 0.750000\n"
            "usemtl slot2\n"
            "f 1/1 3/3 2/2\n"
            "l 3 5\n"
            "l 4 1\n");
  // The untextured material is listed ahead of slot 2 even though no face in this file uses it.
  EXPECT_EQ(readText(directory / "car.mtl"),
            "newmtl untextured\nKd 0.6 0.6 0.6\n\nnewmtl slot2\nKd 1 1 1\nmap_Kd car-slot2.png\n");
  EXPECT_EQ(test::ReadBytes(directory / "car-slot2.png"), (std::vector<std::uint8_t>{'P', 0}));
  EXPECT_FALSE(std::filesystem::exists(directory / "car-slot1.png"));
}

TEST(ObjExport, APartsFacesArePlain) {
  // With no texture data, faces fall under the untextured material, carry no texture numbers and
  // produce no pictures.
  const ObjFiles files = MakeObjFiles(*test::DecodedCar(TriangleRecipe()), "helmet", nullptr, "helmet");
  EXPECT_NE(files.obj.find("o helmet\n"), std::string::npos);
  EXPECT_NE(files.obj.find("usemtl untextured\nf 1 3 2\nl 3 5\nl 4 1\n"), std::string::npos) << files.obj;
  EXPECT_TRUE(files.pictures.empty());
}

// Whatever a point holds is read back as it was written, the extremes of its 32 bits too.
TEST(ObjExport, EveryPointComesBackThroughTheReader) {
  ShapeRecipe recipe;
  // The lowest value is written as -2147483647 - 1 so the expression stays an int. The check
  // compares against the decoded car's points rather than the recipe, so whatever decoding does to
  // a value, the file must give back the same 32 bits.
  recipe.points = {{-2147483647 - 1, 2147483647, -2147483647 - 1, 0}, {2147483647, 0, -1, 0}, {0, -2147483647, 5, 0}};
  recipe.connections = {{0, 1, 0, 0}};
  const auto car = test::DecodedCar(recipe);
  const ObjMesh read = ReadObjMesh(MakeObjFiles(*car, "car", nullptr, "car").obj);
  ASSERT_EQ(read.refusal, "");
  ASSERT_EQ(read.vertices.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const Point& point = car->m_Points[i];
    EXPECT_EQ(read.vertices[i], (PointValues{point.m_X, point.m_Y, point.m_Z})) << i;
  }
}

TEST(ObjExport, ACarWithoutPointsHasNoVertices) {
  // An empty shape still gets the material library line and the object line, and nothing more.
  const ObjFiles files = MakeObjFiles(Shape{}, "car", nullptr, "car");
  EXPECT_EQ(files.obj, "mtllib car.mtl\no car\n");
}

// A picture that cannot be encoded, or a folder that is not there, writes none of the files.
TEST(ObjExport, WritesAllFilesOrNoneAndSaysWhy) {
  ScratchFolder directory;
  CarMappingTable mapping;
  mapping.ReadTextureCfgText("0,2,3,0,0,128,0,0,64\n");
  TextureSlots slots;
  const PngEncoder failing = FakePng(false);
  const ObjTextures textures{mapping, slots, failing};
  test::RecordingMessages messages;
  // The failing encoder makes the export return false with exactly one message. The folder stays
  // empty, so the object and material files are not left behind either.
  EXPECT_FALSE(ExportObj(directory / "car.obj", *test::DecodedCar(TriangleRecipe()), "car", &textures, {}, messages));
  EXPECT_EQ(messages.shown.size(), 1u);
  EXPECT_TRUE(std::filesystem::is_empty(directory.path()));

  const std::filesystem::path path = directory / "missing" / "car.obj";
  test::RecordingMessages missing;
  EXPECT_FALSE(ExportObj(path, Shape{}, "car", nullptr, {}, missing));
  // The message ends with the system's own wording of the failure, in brackets.
  EXPECT_EQ(missing.texts(), std::vector<std::string>{"Cannot create the WaveFront file: " + path.string() +
                                                      " (No such file or directory)"});
}

TEST(ObjExport, DialogData) {
  EXPECT_EQ(kObjFileKind.defaultName, "*.obj");
  EXPECT_EQ(kObjFileKind.extension, "obj");
  // The filter is pairs of a label and a pattern, each followed by a bar, the last one included.
  EXPECT_EQ(kObjFileKind.filter, "WaveFront Object Files (*.obj)|*.obj|All Files (*.*)|*.*|");
}

}  // namespace
}  // namespace tavrel
