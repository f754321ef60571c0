/*
 * Runs the jam subcommands (info, png, extract, import-png) and the textures command through
 * RunCli, then checks exit statuses, exact messages and the files written. Each JAM file is built
 * from a recipe: items with a position, size, palettes and an id, over a shared canvas of 256-byte
 * rows. BuildJamFile scrambles the file with a seed, and a command must be given that seed through
 * --jam-seed when it is not the default. Pictures are read back with readPng and compared pixel by
 * pixel with kGamePalette entries or the built-in texture. Refusals are checked to leave the JAM
 * file byte for byte and to make no backup.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <nlohmann/json.hpp>

#include "base/Backup.h"
#include "demo/JamWriter.h"
#include "support/ChildMemory.h"
#include "support/CliRunner.h"
#include "support/EveryFieldJamItem.h"
#include "support/TestSupport.h"
#include "textures/GamePalette.h"
#include "textures/PngCodec.h"
#include "textures/TextureSlots.h"

namespace tavrel {
namespace {

using test::RunCli;

// The PNG file as a picture; empty when it cannot be read.
Picture readPng(const std::filesystem::path& path) {
  // The decoded RGBA is turned into an RGB picture by copying the first three of every four bytes,
  // so alpha is dropped.
  const auto decoded = DecodePngFile(test::ReadBytes(path), 1 << 24);
  if (!decoded || decoded->rgba.empty()) return {};
  Picture picture(decoded->width, decoded->height);
  for (std::size_t p = 0; p * 4 < decoded->rgba.size(); ++p) std::copy_n(&decoded->rgba[p * 4], 3, &picture.rgb[p * 3]);
  return picture;
}

// Item 0: 3 x 2 at (5, 1) through a 4-entry Palette1; item 1: 2 x 2 at (0, 0)
// without colour tables, so canvas bytes are palette indices.
JamRecipe twoItems() {
  JamRecipe recipe;
  // Item 0's palette maps canvas bytes 0 to 3 onto game colours 200 to 203, as the png test below
  // expects; item 1 has no palette.
  recipe.items = {PatternItem(5, 1, 3, 2, 4, 700, 200), PatternItem(0, 0, 2, 2, 0, 701)};
  recipe.canvas = std::vector<std::uint8_t>(3 * 256, 0);
  // Row 1, columns 5 to 7: bytes 0, 1, 2; row 2: 3, 4, 9 (9 has no Palette1 entry).
  const std::vector<std::uint8_t> bytes = {0, 1, 2, 3, 4, 9};
  // Byte k goes to row 1 + k/3 and column 5 + k%3 of 256-byte rows: k = 4 lands at 2*256 + 6 = 518
  // and holds 4.
  for (int k = 0; k < 6; ++k)
    recipe.canvas[static_cast<std::size_t>(1 + k / 3) * 256 + static_cast<std::size_t>(5 + k % 3)] =
        bytes[static_cast<std::size_t>(k)];
  // Item 1 covers the canvas's top-left 2 x 2, so these two bytes form its first row, shown below
  // as palette entries 7 and 250.
  recipe.canvas[0] = 7;
  recipe.canvas[1] = 250;
  return recipe;
}

TEST(JamInfoCommand, PrintsEveryFieldAndTableInOrder) {
  JamRecipe recipe;
  recipe.totalImageSize = 4321;
  recipe.items = {test::EveryFieldItem(), PatternItem(0, 0, 2, 2, 0, 701)};
  ScratchFolder dir;
  // The file is scrambled with a seed other than the default, so info must be given the same seed
  // to read it.
  test::WriteBytes(dir / "two.jam", BuildJamFile(recipe, 0x5EED5EEDu));
  const auto result = RunCli({"jam", "info", (dir / "two.jam").string(), "--jam-seed", "0x5EED5EED"});
  ASSERT_EQ(result.status, 0) << result.err;
  // ordered_json keeps the keys in the printed order, so the dump comparison checks field order
  // too.
  const auto info = nlohmann::ordered_json::parse(result.out);
  EXPECT_EQ(info.dump(),
            R"({"count":2,"totalImageSize":4321,"items":[)"
            R"({"x":10,"y":300,"width":4,"height":2,"idx08":-300,"idx0A":43981,"palettePtr":261,"idx0E":3599,)"
            R"("paletteSize":3,"jamId":777,"idx14":5141,"idx16":22,"idx17":200,"idx18":[0,1,2,3,4,5,6,255],)"
            R"("palette1":[0,255,48],"palette2":[1,2,3],"palette3":[4,5,6],"palette4":[7,8,9]},)"
            R"({"x":0,"y":0,"width":2,"height":2,"idx08":0,"idx0A":0,"palettePtr":0,"idx0E":0,"paletteSize":0,)"
            R"("jamId":701,"idx14":0,"idx16":0,"idx17":0,"idx18":[0,0,0,0,0,0,0,0],)"
            R"("palette1":[],"palette2":[],"palette3":[],"palette4":[]}]})");
}

TEST(JamInfoCommand, StatusesOfUnreadableAndRefusedFiles) {
  ScratchFolder dir;
  // Only the first 40 bytes of a valid two-item file are kept, scrambled with the default seed, so
  // the refusal comes from its length alone.
  std::vector<std::uint8_t> truncated = BuildJamContent(twoItems());
  truncated.resize(40);
  ScrambleJamBytes(truncated, kDefaultJamSeed);
  test::WriteBytes(dir / "short.jam", truncated);

  const auto missing = RunCli({"jam", "info", (dir / "none.jam").string()});
  EXPECT_EQ(missing.status, 2);
  const auto refused = RunCli({"jam", "info", (dir / "short.jam").string()});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "Failed to load JAM File (" + (dir / "short.jam").string() +
                             "): its 40 bytes are too few for the header and 2 items\n");
  EXPECT_TRUE(refused.out.empty());
  // A seed that is not a number gives status 2 rather than the 1 this file gives.
  EXPECT_EQ(RunCli({"jam", "info", (dir / "short.jam").string(), "--jam-seed", "seed"}).status, 2);

  // Refused from its length at once; sparse, so it takes no room on disk.
  test::WriteBytes(dir / "huge.jam", BuildJamFile(twoItems()));
  // 5 << 30 is 5368709120 bytes, far over the 67108864-byte limit that both info and extract
  // report.
  std::filesystem::resize_file(dir / "huge.jam", std::uintmax_t{5} << 30);
  const std::string huge = (dir / "huge.jam").string();
  for (const auto& args :
       std::vector<std::vector<std::string>>{{"jam", "info", huge}, {"jam", "extract", huge, (dir / "out").string()}}) {
    const auto result = RunCli(args);
    EXPECT_EQ(result.status, 1) << args[1];
    EXPECT_EQ(result.err, "Failed to load JAM File (" + huge +
                              "): its 5368709120 bytes are more than the 67108864 bytes a JAM file may hold\n");
    EXPECT_TRUE(result.out.empty()) << args[1];
  }
}

TEST(JamPngCommands, WriteItemPicturesInTheGamePalette) {
  ScratchFolder dir;
  test::WriteBytes(dir / "two.jam", BuildJamFile(twoItems()));
  const auto png = RunCli({"jam", "png", (dir / "two.jam").string(), "--item", "0", "--out", (dir / "0.png").string()});
  ASSERT_EQ(png.status, 0) << png.err;
  const Picture first = readPng(dir / "0.png");
  ASSERT_EQ(first.width, 3);
  ASSERT_EQ(first.height, 2);
  // Canvas bytes 0 to 3 show colours 200 to 203; bytes 4 and 9 fall outside the 4-entry palette
  // and show colour 0.
  const std::vector<int> indices = {200, 201, 202, 203, 0, 0};
  for (int k = 0; k < 6; ++k)
    EXPECT_EQ(first.At(k % 3, k / 3), kGamePalette[static_cast<std::size_t>(indices[static_cast<std::size_t>(k)])])
        << k;

  const auto extract = RunCli({"jam", "extract", (dir / "two.jam").string(), (dir / "all").string()});
  ASSERT_EQ(extract.status, 0) << extract.err;
  // extract writes each item as item-N.png, with the same pixels that png makes.
  EXPECT_EQ(readPng(dir / "all/item-0.png"), first);
  const Picture second = readPng(dir / "all/item-1.png");
  ASSERT_EQ(second.width, 2);
  EXPECT_EQ(second.At(0, 0), kGamePalette[7]);
  EXPECT_EQ(second.At(1, 0), kGamePalette[250]);
  // Canvas byte 257 was left at 0, so that pixel is palette entry 0.
  EXPECT_EQ(second.At(1, 1), kGamePalette[0]);

  // Only items 0 and 1 exist, so item 2 fails with status 1 and writes no file.
  const auto outside =
      RunCli({"jam", "png", (dir / "two.jam").string(), "--item", "2", "--out", (dir / "2.png").string()});
  EXPECT_EQ(outside.status, 1);
  EXPECT_FALSE(outside.err.empty());
  EXPECT_FALSE(std::filesystem::exists(dir / "2.png"));

  // A picture that cannot be written is named with the reason.
  std::filesystem::create_directory(dir / "taken.png");
  const auto blocked =
      RunCli({"jam", "png", (dir / "two.jam").string(), "--item", "0", "--out", (dir / "taken.png").string()});
  EXPECT_EQ(blocked.status, 1);
  EXPECT_EQ(blocked.err,
            "Cannot open file for writing: " + (dir / "taken.png").string() + " (it is not a regular file)\n");
}

TEST(TexturesCommand, WritesTheFourSlotsAsANewCarViewMakesThem) {
  ScratchFolder dir;
  std::filesystem::create_directories(dir / "zavjams/Main");
  std::filesystem::create_directories(dir / "zavjams/Liveries");
  // Each solid item is 256 wide and 164 high in one palette colour: the chassis item is 80, and
  // the livery's two are 40 and 41.
  test::WriteBytes(dir / "zavjams/Main/Chassis3.jam", BuildJamFile(SolidItemsJam({{256, 164, 80}})));
  test::WriteBytes(dir / "zavjams/Liveries/Ferrar98.jam",
                   BuildJamFile(SolidItemsJam({{256, 164, 40}, {256, 164, 41}})));

  const auto result =
      RunCli({"textures", dir.path().string(), "--livery", "Ferrar98.jam", "--out", (dir / "out").string()});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_TRUE(result.err.empty());
  // The livery's items fill slots 1 and 2 and the chassis fills slot 4; slot 3 has no item, so it
  // keeps the built-in bitmap.
  const std::vector<std::pair<int, std::optional<int>>> expected = {{1, 40}, {2, 41}, {3, std::nullopt}, {4, 80}};
  for (const auto& [slot, colour] : expected) {
    const Picture picture = readPng(dir / "out" / ("slot-" + std::to_string(slot) + ".png"));
    ASSERT_EQ(picture.width, 256) << slot;
    ASSERT_EQ(picture.height, 256) << slot;
    const Rgb top = colour ? kGamePalette[static_cast<std::size_t>(*colour)] : BuiltInTexture().At(10, 10);
    // Row 10 lies inside the 164 rows an item covers; row 200 lies below them and shows the
    // built-in bitmap in every slot.
    EXPECT_EQ(picture.At(10, 10), top) << slot;
    EXPECT_EQ(picture.At(10, 200), BuiltInTexture().At(10, 200)) << slot;
  }

  // With the RCR switch every slot is the built-in bitmap; the default livery is missing.
  const auto rcr = RunCli({"textures", dir.path().string(), "--draw-rcr", "1", "--out", (dir / "rcr").string()});
  EXPECT_EQ(rcr.status, 0);
  EXPECT_NE(rcr.err.find("Mclare98.jam)"), std::string::npos) << rcr.err;
  for (int slot = 1; slot <= 4; ++slot)
    EXPECT_EQ(readPng(dir / "rcr" / ("slot-" + std::to_string(slot) + ".png")), BuiltInTexture()) << slot;

  // A missing game folder and --draw-rcr 2 are both usage errors.
  EXPECT_EQ(RunCli({"textures", (dir / "nowhere").string(), "--out", (dir / "x").string()}).status, 2);
  EXPECT_EQ(RunCli({"textures", dir.path().string(), "--draw-rcr", "2", "--out", (dir / "x").string()}).status, 2);
}

// A chassis of hundreds of large items over a 1 MB canvas: only the last one
// shows, so only its picture is made, and none is kept. Making and keeping them
// all would take the command past 300 MB.
TEST(TexturesCommand, AChassisOfManyLargeItemsCostsOnePicture) {
  ScratchFolder dir;
  std::filesystem::create_directories(dir / "zavjams/Main");
  JamRecipe chassis;
  chassis.canvas = PatternCanvas(4096);
  // 300 items, each 1024 x 1024 at (0, 0), all drawn from the same pattern canvas.
  for (std::uint16_t i = 0; i < 300; ++i) chassis.items.push_back(PatternItem(0, 0, 1024, 1024, 0, i));
  test::WriteBytes(dir / "zavjams/Main/Chassis3.jam", BuildJamFile(chassis));

  const auto result = RunCli({"textures", dir.path().string(), "--out", (dir / "out").string()});
  ASSERT_EQ(result.status, 0) << result.err;
  // The memory check runs only where the child's peak can be measured; the limit is 80 MB.
  if (const auto peak = test::LargestChildKilobytes()) {
    EXPECT_LT(*peak, 80 * 1024) << "kilobytes at the peak";
  }
  // The slot shows the last item: the canvas pattern from its top left.
  const Picture slot = readPng(dir / "out" / "slot-4.png");
  // The expected value follows the pattern (column + row) % 256: column 3, row 2 gives palette
  // entry 5.
  EXPECT_EQ(slot.At(3, 2), kGamePalette[(3 + 2) % 256]);
}

// Item 0: 4 x 2 at (0, 0), its canvas bytes 0 to 3 showing black, white, red
// and black; item 1: 2 x 1 at (3, 1), sharing item 0's last byte.
JamRecipe overlappingItems() {
  JamRecipe recipe;
  JamItemRecipe first = PatternItem(0, 0, 4, 2, 4, 800);
  // Palette1 maps canvas bytes 0 to 3 to colours 1, 255, 243 and 1; canvas byte 1 is set to 1 and
  // byte 258 to 2, and the rest stay 0.
  first.palettes[0] = {1, 255, 243, 1};
  // Item 1 copies item 0's palette, so a shared canvas byte shows the same colour in both items.
  JamItemRecipe second = first;
  second.x = 3;
  second.y = 1;
  second.width = 2;
  second.height = 1;
  recipe.items = {first, second};
  recipe.canvas.assign(2 * 256, 0);
  recipe.canvas[1] = 1;
  // Item 1 covers (3,1) and (4,1); (3,1) is the last byte of item 0's 4 x 2 area and the one they
  // share.
  recipe.canvas[256 + 2] = 2;
  return recipe;
}

void writePng(const std::filesystem::path& path, const Picture& picture) {
  test::WriteBytes(path, *EncodePngFile(picture));
}

// Item 0's exported picture with its pixel (column, row) painted white.
void writePaintedItem(const std::filesystem::path& path, Picture exported, int column, int row) {
  exported.Set(column, row, {255, 255, 255});
  writePng(path, exported);
}

TEST(JamImportPngCommand, PaintsTheItemAndSaysWhatChanged) {
  ScratchFolder dir;
  const auto jam = dir / "two.jam";
  // A non-default seed, which the run lambda appends to every command.
  test::WriteBytes(jam, BuildJamFile(overlappingItems(), 0x5EEDu));
  const std::vector<std::string> seed = {"--jam-seed", "0x5EED"};
  const auto run = [&](std::vector<std::string> args) {
    args.insert(args.end(), seed.begin(), seed.end());
    return RunCli(args);
  };
  ASSERT_EQ(run({"jam", "png", jam.string(), "--item", "0", "--out", (dir / "item.png").string()}).status, 0);
  const Picture exported = readPng(dir / "item.png");

  // Importing the unchanged export writes nothing and so leaves no backup.
  const auto unchanged = run({"jam", "import-png", jam.string(), "--item", "0", (dir / "item.png").string()});
  EXPECT_EQ(unchanged.status, 0) << unchanged.err;
  EXPECT_EQ(unchanged.out, jam.string() + ": item 0 shows the picture already; nothing was written\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "two.jam.bak"));

  // Pixel (3,1) is the shared byte: the change reaches item 1, whose pixel (0,0) is that byte, so
  // the import needs --force.
  writePaintedItem(dir / "shared.png", exported, 3, 1);
  const auto forced = run({"jam", "import-png", jam.string(), "--item", "0", (dir / "shared.png").string(), "--force"});
  EXPECT_EQ(forced.status, 0) << forced.err;
  EXPECT_EQ(forced.out, jam.string() + ": item 0 painted, 1 canvas bytes changed; item 1 changed with it\n");
  ASSERT_EQ(run({"jam", "png", jam.string(), "--item", "1", "--out", (dir / "1.png").string()}).status, 0);
  EXPECT_EQ(readPng(dir / "1.png").At(0, 0), (Rgb{255, 255, 255}));
  // A write that happens keeps the previous file as two.jam.bak.
  EXPECT_TRUE(std::filesystem::exists(dir / "two.jam.bak"));
}

TEST(JamImportPngCommand, RefusalsLeaveTheFileByteForByte) {
  ScratchFolder dir;
  const auto jam = dir / "two.jam";
  const std::vector<std::uint8_t> original = BuildJamFile(overlappingItems());
  test::WriteBytes(jam, original);
  ASSERT_EQ(RunCli({"jam", "png", jam.string(), "--item", "0", "--out", (dir / "item.png").string()}).status, 0);
  const Picture exported = readPng(dir / "item.png");
  writePaintedItem(dir / "shared.png", exported, 3, 1);
  writePaintedItem(dir / "own.png", exported, 0, 0);
  // A 3 x 2 picture against item 0's 4 x 2 is refused by its size.
  writePng(dir / "small.png", Picture(3, 2));
  test::WriteText(dir / "text.png", "not a picture");
  std::filesystem::create_directory(dir / "locked");
  const auto locked = dir / "locked" / "two.jam";
  test::WriteBytes(locked, original);
  // The file is made read-only for its owner, so opening it for writing fails with Permission
  // denied.
  std::filesystem::permissions(locked, std::filesystem::perms::owner_read);

  struct Case {
    const char* name;
    std::filesystem::path file;
    std::string picture;
    std::string error;
  };
  const Case cases[] = {
      {"size", jam, "small.png",
       jam.string() + ": The picture is 3 x 2 pixels; item 0 is 4 x 2; nothing was written\n"},
      {"not a picture", jam, "text.png",
       jam.string() + ": " + (dir / "text.png").string() +
           " is not a picture this program reads; nothing was written\n"},
      {"shared bytes", jam, "shared.png",
       jam.string() + ": the picture changes canvas bytes item 0 shares with item 1; nothing was written\n"
                      "Give --force to write them even so.\n"},
      {"read-only", locked, "own.png",
       "Cannot open file for writing: " + locked.string() + " (Permission denied); the file was left as it was\n"},
  };
  for (const Case& c : cases) {
    const auto result = RunCli({"jam", "import-png", c.file.string(), "--item", "0", (dir / c.picture).string()});
    EXPECT_EQ(result.status, 1) << c.name;
    EXPECT_EQ(result.err, c.error) << c.name;
    EXPECT_EQ(result.out, "") << c.name;
    // Every refusal must leave the file as it was and make no backup.
    EXPECT_EQ(test::ReadBytes(c.file), original) << c.name;
    EXPECT_FALSE(std::filesystem::exists(BackupPath(c.file))) << c.name;
  }
}

}  // namespace
}  // namespace tavrel
