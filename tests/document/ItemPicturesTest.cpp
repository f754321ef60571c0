/*
 * Tests importing and exporting a JAM item's picture through the document, using a car imported
 * from the demo executable whose JAM files sit in a game folder copied for the test, so painting
 * writes real bytes there. Each test paints pixels of an item, imports them with
 * Document::ImportItemPicture or with the chooser-driven free functions, and then checks the file
 * bytes, the backup, what the loaded JAM shows, the TexturesChanged count and the undo stack.
 * PaintedItem and FirstPixel each call MakeBitmap and then ReleaseItem for the item they read.
 */
#include "document/ItemPictures.h"

#include <gtest/gtest.h>

#include "DemoDocumentTest.h"
#include "base/Backup.h"
#include "demo/JamWriter.h"
#include "textures/JAM.h"

namespace tavrel::test {
namespace {

namespace fs = std::filesystem;

// Item `item`'s picture as exported, opaque, with pixel (0, 0) white.
RgbaPicture PaintedItem(JAM& jam, int item) {
  Picture picture;
  EXPECT_TRUE(jam.MakeBitmap(picture, item));
  jam.ReleaseItem(item);
  RgbaPicture rgba{picture.width, picture.height, {}};
  // Widens each RGB triple to RGBA with alpha 255, reading picture.rgb three bytes at a time.
  for (std::size_t p = 0; p < picture.rgb.size(); p += 3)
    rgba.rgba.insert(rgba.rgba.end(), {picture.rgb[p], picture.rgb[p + 1], picture.rgb[p + 2], 255});
  // Sets R, G and B of pixel (0, 0) to 255 and leaves its alpha, so the import tests expect
  // exactly one changed canvas byte from this painting.
  std::ranges::fill_n(rgba.rgba.begin(), 3, std::uint8_t{255});
  return rgba;
}

Rgb FirstPixel(JAM& jam, int item) {
  Picture picture;
  jam.MakeBitmap(picture, item);
  jam.ReleaseItem(item);
  // Read before and after an import, undo or redo to see what the loaded JAM now shows.
  return picture.At(0, 0);
}

// A car from the demo's executable, with a game folder of the test's own whose
// JAM files may be painted.
class ItemPicturesTest : public DemoDocumentTest {
 protected:
  void SetUp() override {
    DemoDocumentTest::SetUp();
    // The zavjams folder is copied into the test's own dir before NewFromExecutable, so the car's
    // JAMs load from, and are painted in, that copy.
    UseOwnExecutable();
    fs::copy(Game() / "zavjams", dir / "zavjams", fs::copy_options::recursive);
    ASSERT_EQ(document.NewFromExecutable(), ExeImport::Imported);
    // The livery's bytes before any import, which later reads and the backup are compared with.
    original = ReadBytes(livery);
  }
  // m_CarJams[8] is the JAM whose FullPath the first test asserts is the livery file.
  std::shared_ptr<JAM> LiveryJam() const { return document.GetCar()->m_CarJams[8].m_Jam; }

  fs::path livery = dir / "zavjams/Liveries/Mclare98.jam";
  std::vector<std::uint8_t> original;
};

TEST_F(ItemPicturesTest, AnImportIsOneStepThatUndoAndRedoWriteBack) {
  JAM& jam = *LiveryJam();
  ASSERT_EQ(jam.FullPath(), livery);
  const Rgb before = FirstPixel(jam, 0);
  int texturesChanged = 0;
  // One emission for the import and one each for the undo and the redo, which gives 3 at the end.
  auto connection = document.TexturesChanged().Connect([&] { ++texturesChanged; });

  ASSERT_TRUE(document.ImportItemPicture(jam, 0, PaintedItem(jam, 0))) << ::testing::PrintToString(messages.texts());
  EXPECT_EQ(ChangedOffsets(original, ReadBytes(livery)).size(), 1u);
  // The first write leaves the untouched bytes in a backup beside the file.
  EXPECT_EQ(ReadBytes(BackupPath(livery)), original);
  EXPECT_EQ(FirstPixel(jam, 0), (Rgb{255, 255, 255})) << "the loaded JAM shows the painted file";
  EXPECT_EQ(texturesChanged, 1);
  EXPECT_EQ(document.UndoName(), "Picture Import");
  EXPECT_FALSE(document.IsModified()) << "the file holds the change; the car is as saved";

  // Undo writes the original bytes back into the file and into the loaded JAM.
  document.Undo();
  EXPECT_EQ(ReadBytes(livery), original);
  EXPECT_EQ(FirstPixel(jam, 0), before);
  EXPECT_EQ(document.RedoName(), "Picture Import");
  document.Redo();
  EXPECT_EQ(ChangedOffsets(original, ReadBytes(livery)).size(), 1u);
  EXPECT_EQ(texturesChanged, 3);
  EXPECT_TRUE(messages.shown.empty()) << ::testing::PrintToString(messages.texts());
}

TEST_F(ItemPicturesTest, AnUndoTheFileNoLongerAllowsChangesNothing) {
  JAM& jam = *LiveryJam();
  ASSERT_TRUE(document.ImportItemPicture(jam, 0, PaintedItem(jam, 0)));
  fs::remove(livery);  // gone, as when the game was moved

  // With the file gone, undo reports that it cannot read the file, writes nothing and leaves the
  // step on the stack.
  document.Undo();
  EXPECT_FALSE(fs::exists(livery));
  EXPECT_EQ(document.UndoName(), "Picture Import") << "the step stays to be undone";
  EXPECT_EQ(messages.texts(),
            std::vector<std::string>{"Cannot read " + NativePath(livery.string()) + ", so nothing was written"});
}

TEST_F(ItemPicturesTest, ItemsSharingTheChangedBytesAreAskedAboutWithNoByDefault) {
  JamRecipe recipe;
  recipe.items = {PatternItem(0, 0, 4, 2, 0, 1), PatternItem(2, 1, 4, 2, 0, 2)};
  recipe.canvas.assign(2 * 256, 0);
  recipe.canvas[1] = 1;  // item 0's pixel (0, 0) shows black, (1, 0) 63 103 103
  const fs::path shared = dir / "shared.jam";
  WriteBytes(shared, BuildJamFile(recipe));
  JAM jam(shared);
  ASSERT_TRUE(jam.Load(true, messages));
  RgbaPicture picture = PaintedItem(jam, 0);
  // (4 + 3) * 4 is the RGBA offset of pixel (3, 1) in a 4-pixel-wide picture: row 1 starts 4
  // pixels in, plus 3 pixels, times 4 bytes per pixel, which is 28.
  std::ranges::fill_n(picture.rgba.begin() + (4 + 3) * 4, 3, std::uint8_t{255});  // (3, 1), item 1's too

  // The first question is answered No, so the first import writes nothing; the second is answered
  // Yes, so both painted bytes change and two offsets differ.
  messages.answers = {false, true};
  EXPECT_FALSE(document.ImportItemPicture(jam, 0, picture));
  EXPECT_EQ(ReadBytes(shared), BuildJamFile(recipe));
  EXPECT_TRUE(document.ImportItemPicture(jam, 0, picture));
  EXPECT_EQ(ChangedOffsets(BuildJamFile(recipe), ReadBytes(shared)).size(), 2u);
  const std::string question =
      "The picture changes canvas bytes item 0 shares with item 1, so they change too. Import it all the same?";
  EXPECT_EQ(messages.asked, (std::vector<std::string>{question, question}));
  // Both questions default to No, so an import that overlaps another item needs an explicit Yes.
  EXPECT_EQ(messages.defaults, (std::vector<Answer>{Answer::No, Answer::No}));
}

TEST_F(ItemPicturesTest, ExportAndImportGoThroughTheChosenFiles) {
  JAM& jam = *LiveryJam();
  // The fake encoder writes two bytes, width and height, so the exported file shows the size of
  // the item encoded: item 3 is 128 by 82.
  const PngEncoder encoder = [](const Picture& picture) {
    return std::optional<std::vector<std::uint8_t>>(
        std::vector<std::uint8_t>{static_cast<std::uint8_t>(picture.width), static_cast<std::uint8_t>(picture.height)});
  };
  // The first choice is cancelled, so the export fails without writing; the second names out.png.
  chooser.answers = {std::nullopt, dir / "out.png"};
  EXPECT_FALSE(ExportItemPicture(jam, 3, chooser, encoder, messages));
  EXPECT_TRUE(ExportItemPicture(jam, 3, chooser, encoder, messages));
  EXPECT_EQ(ReadBytes(dir / "out.png"), (std::vector<std::uint8_t>{128, 82}));
  EXPECT_EQ(chooser.asked[0].defaultName, "item-3.png");

  const RgbaPicture painted = PaintedItem(jam, 0);
  // The fake decoder accepts only a two-byte file, like the one exported above.
  const PictureDecoder decoder = [&painted](ByteView bytes, std::int64_t) {
    return bytes.size() == 2 ? std::optional<RgbaPicture>(painted) : std::nullopt;
  };
  // out.png decodes, so the import writes the livery; zav.exe is not two bytes, so it is rejected
  // and reported.
  chooser.answers = {dir / "out.png", dir / "zav.exe"};
  EXPECT_TRUE(ImportItemPicture(document, jam, 0, chooser, decoder));
  EXPECT_NE(ReadBytes(livery), original);
  EXPECT_FALSE(ImportItemPicture(document, jam, 0, chooser, decoder));
  EXPECT_EQ(messages.texts(), std::vector<std::string>{(dir / "zav.exe").string() +
                                                       " is not a picture this program reads; nothing was written"});
}

}  // namespace
}  // namespace tavrel::test
