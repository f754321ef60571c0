// tavrel-cli import-mesh: the car a mesh makes passes the check, goes into the
// game and comes back out with the same tables; a refusal writes nothing.
#include <gtest/gtest.h>

#include "base/Format.h"
#include "base/Messages.h"
#include "shape/ShapeCheck.h"
#include "shape/ShapeFile.h"
#include "support/CliRunner.h"
#include "support/TestSupport.h"

namespace tavrel {
namespace {

using test::RunCli;

// A textured box with a helmet marker above it.
const std::string kBoxMesh =
    "mtllib box.mtl\no body\n"
    "v -500 -1500 0\nv 500 -1500 0\nv 500 1500 0\nv -500 1500 0\n"
    "v -500 -1500 800\nv 500 -1500 800\nv 500 1500 800\nv -500 1500 800\n"
    "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
    "usemtl slot1\nf 5/1 6/2 7/3 8/4\nf 1/1 2/2 6/3 5/4\nf 2/1 3/2 7/3 6/4\n"
    "usemtl paint\nf 1 4 3 2\nf 3 4 8 7\nf 4 1 5 8\n"
    "o helmet\nv 0 0 1000\n";

// Each test gets a fresh scratch folder holding a demo game that make-demo builds under demo/, and
// the box mesh as box.obj; path() gives a file's full path inside that folder as a string.
class ImportMeshCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal assertion inside SetUp stops the test before its body runs when the demo game cannot
    // be made.
    ASSERT_EQ(RunCli({"make-demo", path("demo")}).status, 0);
    test::WriteText(dir / "box.obj", kBoxMesh);
  }
  std::string path(const std::string& name) const { return (dir / name).string(); }

  ScratchFolder dir;
};

TEST_F(ImportMeshCommand, TheNewCarPassesTheCheckGoesIntoTheGameAndComesBackTheSame) {
  // The mapping goes to the scratch folder's own texture.cfg, which no earlier step has written.
  auto result = RunCli({"import-mesh", path("box.obj"), path("box.cs3"), "--texture-cfg", path("texture.cfg")});
  ASSERT_EQ(result.status, 0) << result.err;
  // The 12 connections are the box's 12 edges, and the 3 textured are its three faces under usemtl
  // slot1.
  EXPECT_EQ(result.out, path("box.cs3") + ": 41 points, 12 connections, 10 commands, 3 textured\n");
  // The top face first, after the template's marker at position 0: its corners
  // turned clockwise from the first, each with its vertex's texel.
  const std::vector<std::uint8_t> cfg = test::ReadBytes(dir / "texture.cfg");
  // Texels are 256 times the UV with v flipped: vt 1 (0,0) becomes (0,256), then vt 4 (0,1) gives
  // (0,0), vt 3 (1,1) gives (256,0) and vt 2 (1,0) gives (256,256); the leading 1,1,4 stands for
  // command 1, slot 1, four corners.
  EXPECT_NE(std::string(cfg.begin(), cfg.end()).find("\n1,1,4,0,256,0,0,256,0,256,256\n"), std::string::npos);

  // check prints its findings on stdout, so the test searches the output for the word error as
  // well as checking the status.
  result = RunCli({"check", path("box.cs3")});
  EXPECT_EQ(result.status, 0) << result.out;
  EXPECT_EQ(result.out.find("error"), std::string::npos) << result.out;

  const std::string exe = path("demo/zav.exe");
  // Patching the demo executable keeps its previous bytes as zav.exe.bak.
  result = RunCli({"exe", "patch", exe, "--patch-level", "0", "--car", path("box.cs3")});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_TRUE(std::filesystem::exists(dir / "demo" / "zav.exe.bak"));
  ASSERT_EQ(RunCli({"exe", "extract", exe, "--patch-level", "0", "--out", path("out")}).status, 0);

  SilentMessages quiet;
  // The test compares only the first ShapeExtent bytes of the written file. The two sizes must
  // match, but the test lets bytes past the car's extent differ after the trip through the
  // executable.
  const auto made = LoadShapeFile(dir / "box.cs3", quiet);
  const std::size_t extent = ShapeExtent(*made, ShapeKind::Car);
  const std::vector<std::uint8_t> extracted = test::ReadBytes(dir / "out" / "car.cs3");
  const std::vector<std::uint8_t> written = test::ReadBytes(dir / "box.cs3");
  ASSERT_EQ(extracted.size(), written.size());
  EXPECT_TRUE(std::equal(written.begin(), written.begin() + std::ptrdiff_t(extent), extracted.begin()));
}

// The shape and its mapping go together: neither is written when the mesh is
// refused, or when one of the two cannot be.
TEST_F(ImportMeshCommand, NothingIsWrittenWhenEitherFileCannotBe) {
  // A file already at the output path shows whether a refusal leaves it untouched.
  test::WriteText(dir / "box.cs3", "an older file");
  const std::vector<std::uint8_t> older = test::ReadBytes(dir / "box.cs3");
  std::string tooMany;
  // 1001 separate triangles, each with its own three vertices numbered 3t+1 to 3t+3, ask for one
  // command more than the 1000 a shape holds.
  for (int t = 0; t < 1001; ++t)
    tooMany += format("v %d 0 0\nv %d 10 0\nv %d 0 10\nf %d %d %d\n", t, t, t, 3 * t + 1, 3 * t + 2, 3 * t + 3);
  test::WriteText(dir / "many.obj", tooMany);
  // A folder where the mapping should go makes texture.cfg impossible to write, while the mesh
  // itself is fine.
  std::filesystem::create_directory(dir / "folder.cfg");

  const struct {
    const char* mesh;
    const char* cfg;
    const char* message;
  } cases[] = {
      {"many.obj", "texture.cfg", "more than a shape holds commands (1000): decimate the mesh; no car was made."},
      {"box.obj", "folder.cfg", "folder.cfg"},
      {"missing.obj", "texture.cfg", "Cannot read the WaveFront file"},
  };
  // In every case the status is 1, the older box.cs3 keeps its bytes and no texture.cfg appears.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mesh);
    const auto result = RunCli({"import-mesh", path(c.mesh), path("box.cs3"), "--texture-cfg", path(c.cfg)});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    EXPECT_EQ(test::ReadBytes(dir / "box.cs3"), older);
    EXPECT_FALSE(std::filesystem::exists(dir / "texture.cfg"));
  }
}

// The mapping usually replaces the game folder's texture.cfg: its original is
// kept as texture.cfg.bak, and a mesh without textured faces replaces nothing.
TEST_F(ImportMeshCommand, TheMappingIsBackedUpAndNeverWrittenEmpty) {
  test::WriteText(dir / "texture.cfg", "the game's mapping\n");
  const std::vector<std::uint8_t> original = test::ReadBytes(dir / "texture.cfg");
  // The second run finds texture.cfg.bak already there and must leave it holding the game's
  // original rather than the first run's mapping.
  for (int run = 0; run < 2; ++run) {
    const auto result = RunCli({"import-mesh", path("box.obj"), path("box.cs3"), "--texture-cfg", path("texture.cfg")});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(test::ReadBytes(dir / "texture.cfg.bak"), original);  // made once, then kept
    EXPECT_NE(test::ReadBytes(dir / "texture.cfg"), original);
  }
  const std::vector<std::uint8_t> mapping = test::ReadBytes(dir / "texture.cfg");
  std::string plain = kBoxMesh;
  // 12 is the length of "usemtl slot1"; once that material is renamed to paint, no face is
  // textured.
  plain.replace(plain.find("usemtl slot1"), 12, "usemtl paint");
  test::WriteText(dir / "plain.obj", plain);
  const auto result =
      RunCli({"import-mesh", path("plain.obj"), path("plain.cs3"), "--texture-cfg", path("texture.cfg")});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.err.find("the mesh has no textured faces (materials slot1 to slot4 with UVs): " +
                            path("texture.cfg") + " was not written"),
            std::string::npos)
      << result.err;
  // The refused mapping leaves the earlier one in place, yet the car itself is still written.
  EXPECT_EQ(test::ReadBytes(dir / "texture.cfg"), mapping);
  EXPECT_TRUE(std::filesystem::exists(dir / "plain.cs3"));
}

// A mesh that looks like a modelling mistake (here its faces turned inwards)
// is refused naming the fix, and written only with --force.
TEST_F(ImportMeshCommand, AMistakeIsRefusedUnlessForced) {
  // Rebuilds the mesh with every face's corners in reverse order and copies all other lines as
  // they are.
  std::string inwards;
  for (std::string_view rest = kBoxMesh; !rest.empty();) {
    std::string line(rest.substr(0, rest.find('\n')));
    // The min keeps remove_prefix inside the text when the last line has no newline.
    rest.remove_prefix(std::min(rest.size(), line.size() + 1));
    if (line.starts_with("f ")) {  // the corners the other way round
      std::vector<std::string> corners;
      // Corners start after the two characters "f "; each one is inserted at the front, which
      // reverses their order.
      for (std::size_t at = 2; at < line.size();) {
        // find gives npos for the last corner, and min clamps that to the line's end.
        const std::size_t end = std::min(line.find(' ', at), line.size());
        corners.insert(corners.begin(), line.substr(at, end - at));
        at = end + 1;
      }
      line = "f";
      for (const std::string& corner : corners) line += " " + corner;
    }
    inwards += line + "\n";
  }
  test::WriteText(dir / "inwards.obj", inwards);
  auto result = RunCli({"import-mesh", path("inwards.obj"), path("box.cs3"), "--texture-cfg", path("texture.cfg")});
  // Without --force the finding is a refusal, and neither file is written.
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find(path("inwards.obj") + ": The mesh's faces are turned inwards: the volume they enclose is "
                                                  "negative, and 6 of its 6 faces face its middle. In Blender, select "
                                                  "all in Edit Mode and use Mesh > Normals > Recalculate Outside\n"
                                                  "Nothing was written: --force makes the car all the same.\n"),
            std::string::npos)
      << result.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "box.cs3"));
  EXPECT_FALSE(std::filesystem::exists(dir / "texture.cfg"));

  // With --force and no --texture-cfg the same mesh is made, and the finding is printed as a
  // warning.
  result = RunCli({"import-mesh", path("inwards.obj"), path("box.cs3"), "--force"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.err.find("warning: " + path("inwards.obj") + ": The mesh's faces are turned inwards"),
            std::string::npos)
      << result.err;
  EXPECT_TRUE(std::filesystem::exists(dir / "box.cs3"));
}

// The car and its mapping on one file, or either on the mesh or the template
// it is made from, would lose one of them.
TEST_F(ImportMeshCommand, OutputsThatAreOneFileWithEachOtherOrAnInputAreRefused) {
  // mycar.cs3 serves both as a template and as a file that must keep its bytes through every
  // refusal.
  ASSERT_EQ(RunCli({"import-mesh", path("box.obj"), path("mycar.cs3")}).status, 0);
  const std::vector<std::uint8_t> mine = test::ReadBytes(dir / "mycar.cs3");
  const std::vector<std::uint8_t> mesh = test::ReadBytes(dir / "box.obj");
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{path("out.cs3"), "--texture-cfg", path("out.cs3")},
       "Cannot write file " + path("out.cs3") + ": it is the same file as " + path("out.cs3")},
      {{path("mycar.cs3"), "--texture-cfg", path("texture.cfg"), "--template", path("mycar.cs3")},
       "Cannot write file " + path("mycar.cs3") + ": it is the same file as " + path("mycar.cs3")},
      {{path("out.cs3"), "--texture-cfg", path("mycar.cs3"), "--template", path("mycar.cs3")},
       "Cannot write file " + path("mycar.cs3") + ": it is the same file as " + path("mycar.cs3")},
      {{path("out.cs3"), "--texture-cfg", path("box.obj")},
       "Cannot write file " + path("box.obj") + ": it is the same file as " + path("box.obj")},
  };
  // Each case appends its outputs after the mesh; args[3] is the output shape path, which names
  // the case in failures.
  for (const auto& c : cases) {
    std::vector<std::string> args = {"import-mesh", path("box.obj")};
    args.insert(args.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(args[3]);
    const auto result = RunCli(args);
    // Every refusal must come before anything is written: status 1, empty stdout, inputs unchanged
    // and no new output.
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(test::ReadBytes(dir / "mycar.cs3"), mine);
    EXPECT_EQ(test::ReadBytes(dir / "box.obj"), mesh);
    EXPECT_FALSE(std::filesystem::exists(dir / "out.cs3"));
    EXPECT_FALSE(std::filesystem::exists(dir / "texture.cfg"));
  }
}

// The game has one mapping table, the car's: a part never writes it.
TEST_F(ImportMeshCommand, APartWritesNoMapping) {
  // Asking a wheel to write a mapping is a usage error, status 2, and neither file is made.
  const auto result = RunCli(
      {"import-mesh", path("box.obj"), path("box.ty3"), "--kind", "wheel", "--texture-cfg", path("texture.cfg")});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err, "--texture-cfg is for a car: a wheel has no mapping table of its own; nothing was written.\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "box.ty3"));
  EXPECT_FALSE(std::filesystem::exists(dir / "texture.cfg"));
}

TEST_F(ImportMeshCommand, ATemplateThatIsNotWholeIsRefused) {
  // A template of the full image size but filled with zero bytes is refused with status 1, and no
  // car is made.
  test::WriteBytes(dir / "broken.cs3", std::vector<std::uint8_t>(Shape::kImageSize, 0));
  const auto result = RunCli({"import-mesh", path("box.obj"), path("box.cs3"), "--template", path("broken.cs3")});
  EXPECT_EQ(result.status, 1);
  EXPECT_FALSE(std::filesystem::exists(dir / "box.cs3"));
}

}  // namespace
}  // namespace tavrel
