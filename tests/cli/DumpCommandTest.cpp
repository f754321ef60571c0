/*
 * Runs the command-line tool and checks what it prints: --version, the JSON that dump gives for a
 * shape file built from a small recipe, and the exit statuses dump returns for bad contents,
 * missing files and wrong arguments. Each test writes its input into a scratch folder and reads
 * the tool's status, standard output and standard error through RunCli.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/CliRunner.h"
#include "support/TestSupport.h"

namespace tavrel {
namespace {

using test::RunCli;

// One point, one connection, one command and one data value, placed at the given table offset; the
// dump test expects each of them back.
ShapeRecipe Recipe(int tableOffset) {
  ShapeRecipe recipe;
  recipe.tableOffset = tableOffset;
  recipe.points = {{5, 1, 2, 3}};
  recipe.connections = {{0, 0, 0xFFFF, 1}};
  recipe.commands = {{0x01, 0xFFFE, 0, 0}};
  recipe.dataValues = {12};
  return recipe;
}

TEST(Cli, VersionIsTheProjects) {
  const auto result = RunCli({"--version"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, std::string("tavrel-cli ") + TAVREL_VERSION + "\n");
}

TEST(DumpCommand, PrintsTheModelValuesAsJson) {
  ScratchFolder dir;
  test::WriteBytes(dir / "helmet.ch3", BuildShapeFile(Recipe(78), ShapeKind::Helmet));
  const auto result = RunCli({"dump", (dir / "helmet.ch3").string(), "--kind", "helmet"});
  ASSERT_EQ(result.status, 0) << result.err;
  const auto json = nlohmann::json::parse(result.out);
  EXPECT_EQ(json["valid"], true);
  EXPECT_EQ(json["header"]["magic"], -32766);
  EXPECT_EQ(json["header"]["scaleBegin"], 0x00500000);
  // The point's first value comes back negated, 5 as -5, and the command's 0xFFFE appears both as
  // 65534 among the arguments and as -2, its signed 16-bit reading, among the indices.
  EXPECT_EQ(json["points"], nlohmann::json::parse("[[-5, 1, 2, 3]]"));
  EXPECT_EQ(json["connections"], nlohmann::json::parse("[[0, 0, 65535, 1]]"));
  EXPECT_EQ(json["commands"],
            nlohmann::json::parse(R"([{"sequence":0,"opcode":1,"args":[65534,0,0],"indices":[-2]}])"));
  EXPECT_EQ(json["dataValues"], nlohmann::json::parse("[12]"));
  // The key order is part of the format.
  EXPECT_EQ(result.out.rfind("{\"valid\":true,\"header\":{\"magic\":-32766,\"scaleBegin\":", 0), 0u);
}

TEST(DumpCommand, ExitStatusesForBadInput) {
  ScratchFolder dir;
  auto bad = BuildShapeFile(Recipe(94));
  // Overwriting the second byte spoils the magic; the message prints it sign-extended to 32 bits,
  // just as the header's -32766 is a signed 16-bit value.
  bad[1] = 0x90;
  test::WriteBytes(dir / "bad.cs3", bad);
  test::WriteBytes(dir / "long.cs3", std::vector<std::uint8_t>(Shape::kImageSize + 1));

  const auto badMagic = RunCli({"dump", (dir / "bad.cs3").string()});
  EXPECT_EQ(badMagic.status, 1);
  EXPECT_EQ(badMagic.err,
            test::NativePath((dir / "bad.cs3").string()) + ": Bad magic number ffff9002 in the shape image\n");
  const auto json = nlohmann::json::parse(badMagic.out);
  EXPECT_EQ(json["valid"], false);
  EXPECT_TRUE(json["points"].empty() && json["commands"].empty() && json["dataValues"].empty());

  // Status 1 is for contents that cannot be read as a shape, here one byte over the image size;
  // status 2 is for a missing file, an unknown kind or a missing argument.
  EXPECT_EQ(RunCli({"dump", (dir / "long.cs3").string()}).status, 1);
  EXPECT_EQ(RunCli({"dump", (dir / "missing.cs3").string()}).status, 2);
  EXPECT_EQ(RunCli({"dump", (dir / "bad.cs3").string(), "--kind", "boat"}).status, 2);
  EXPECT_EQ(RunCli({"dump"}).status, 2);
  const auto help = RunCli({"dump", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--kind"), std::string::npos);
}

}  // namespace
}  // namespace tavrel
