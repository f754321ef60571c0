/*
 * Tests painting pictures back into JAM items and writing the resulting canvas edits to the file.
 * A small recipe of three overlapping items on a 256-column canvas is built in memory and loaded
 * back. An item is exported as an RGBA picture and some pixels are changed; PaintItem then turns
 * the picture into canvas byte changes, a refusal, or a list of other items whose pixels it
 * changes. The CanvasEditFile fixture covers WriteCanvasEdit on a real file. It checks that only
 * the changed bytes are written, that a backup is taken, that undoing the edit restores the
 * original, and that a file which cannot take the edit is left as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "base/Backup.h"
#include "demo/JamWriter.h"
#include "scratch/PaintedPictures.h"
#include "scratch/ScratchFolder.h"
#include "support/TestSupport.h"
#include "textures/JAM.h"
#include "textures/JamPaint.h"

namespace tavrel {
namespace {

namespace fs = std::filesystem;
using test::RecordingMessages;

// Canvas bytes 0 to 3 of the items show black, white, red and black again
// (two bytes of one colour).
constexpr std::uint8_t kBlack = 0;
constexpr std::uint8_t kWhite = 1;
constexpr std::uint8_t kRed = 2;
constexpr std::uint8_t kOtherBlack = 3;
// The colour PixelNow is expected to read back for a pixel painted with byte kRed.
constexpr Rgb kRedColour{176, 0, 0};

// Every test item shares the same four-entry palette; entries 0 and 3 hold the same value, which
// gives the two bytes of one colour.
JamItemRecipe TestItem(std::uint8_t x, std::uint16_t y, std::uint16_t width, std::uint16_t height) {
  JamItemRecipe item;
  item.x = x;
  item.y = y;
  item.width = width;
  item.height = height;
  item.paletteSize = 4;
  item.palettes[0] = {1, 255, 243, 1};
  return item;
}

// Item 0: 4 x 2 at (0, 0); item 1: 4 x 2 at (2, 1), over item 0's bottom right
// corner; item 2: 2 x 1 at (4, 0), beside item 0.
JamRecipe TestJam() {
  // Three rows of 256 columns: item 1 reaches row 2 and item 2 reaches columns 4 and 5, which stay
  // black.
  JamRecipe recipe;
  recipe.items = {TestItem(0, 0, 4, 2), TestItem(2, 1, 4, 2), TestItem(4, 0, 2, 1)};
  recipe.canvas.assign(3 * 256, kBlack);
  // Example: item 0's pixel (3, 1) is canvas byte (3, 1), kBlack, which is also item 1's pixel (1,
  // 0).
  const std::uint8_t rows[2][4] = {{kBlack, kWhite, kRed, kOtherBlack}, {kOtherBlack, kRed, kWhite, kBlack}};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 4; ++c) recipe.canvas[std::size_t(r) * 256 + std::size_t(c)] = rows[r][c];
  return recipe;
}

struct LoadedJam {
  // Loading must succeed; its messages are not checked, and the seed must match the one the file
  // was built with.
  explicit LoadedJam(std::vector<std::uint8_t> file, std::uint32_t seed = kDefaultJamSeed) {
    RecordingMessages messages;
    EXPECT_TRUE(jam.LoadFromBytes(std::move(file), true, messages, seed));
  }
  JAM jam{"test.jam"};
};

// Item `item`'s picture as exported, opaque.
RgbaPicture Exported(JAM& jam, int item) {
  // The exported RGB triples gain an alpha of 255, giving the RGBA form PaintItem takes.
  Picture picture;
  EXPECT_TRUE(jam.MakeBitmap(picture, item));
  RgbaPicture rgba{picture.width, picture.height, {}};
  for (std::size_t p = 0; p < picture.rgb.size(); p += 3)
    rgba.rgba.insert(rgba.rgba.end(), {picture.rgb[p], picture.rgb[p + 1], picture.rgb[p + 2], 255});
  return rgba;
}

void SetPixel(RgbaPicture& picture, int column, int row, std::array<std::uint8_t, 4> rgba) {
  // Rows are width × 4 bytes: in a 4-pixel-wide picture, pixel (1, 0) starts at byte 4.
  std::ranges::copy(rgba, picture.rgba.begin() + (row * picture.width + column) * 4);
}

std::uint32_t CanvasAt(const JAM& jam, int column, int row) {
  // Example: (3, 1) lies 256 + 3 = 259 bytes after the canvas offset.
  return static_cast<std::uint32_t>(jam.CanvasOffset() + std::size_t(row) * 256 + std::size_t(column));
}

TEST(JamPaint, AnExportedPictureImportedUnchangedChangesNothing) {
  // Both with and without dithering, painting the item's own exported picture back must change
  // nothing.
  for (const bool dither : {false, true}) {
    LoadedJam loaded(BuildJamFile(TestJam()));
    const ItemPaint paint = PaintItem(loaded.jam, 0, Exported(loaded.jam, 0), {.dither = dither});
    EXPECT_EQ(paint.refusal, "");
    EXPECT_TRUE(paint.changes.empty()) << "dither " << dither;  // byte 3 keeps its black too
    EXPECT_TRUE(paint.alsoChanged.empty());
  }
}

TEST(JamPaint, EachPixelTakesTheByteOfTheNearestColour) {
  struct Case {
    const char* name;
    std::array<std::uint8_t, 4> painted;  // over canvas byte 0, black
    std::uint8_t byte;
  };
  // The expectations read alpha as blending over the black already shown: 192 of 255 lands nearer
  // white and 64 nearer black, while a fully transparent pixel keeps byte 0.
  const Case cases[] = {
      {"white", {255, 255, 255, 255}, kWhite},
      {"a darker red", {150, 20, 10, 255}, kRed},
      {"transparent", {255, 255, 255, 0}, kBlack},
      {"three quarters white over black", {255, 255, 255, 192}, kWhite},
      {"a quarter white over black", {255, 255, 255, 64}, kBlack},
  };
  for (const Case& c : cases) {
    LoadedJam loaded(BuildJamFile(TestJam()));
    RgbaPicture picture = Exported(loaded.jam, 0);
    SetPixel(picture, 0, 0, c.painted);
    const ItemPaint paint = PaintItem(loaded.jam, 0, picture);
    // When the nearest byte is the black already there, no change is expected at all.
    const std::vector<CanvasByteChange> expected =
        c.byte == kBlack ? std::vector<CanvasByteChange>{}
                         : std::vector<CanvasByteChange>{{CanvasAt(loaded.jam, 0, 0), kBlack, c.byte}};
    EXPECT_EQ(paint.changes, expected) << c.name;
  }
}

TEST(JamPaint, AColourTwoBytesShowKeepsTheByteThatIsThere) {
  LoadedJam loaded(BuildJamFile(TestJam()));
  RgbaPicture picture = Exported(loaded.jam, 0);
  SetPixel(picture, 0, 0, {kRedColour.red, kRedColour.green, kRedColour.blue, 255});  // was black, byte 0
  SetPixel(picture, 1, 0, {0, 0, 0, 255});                                            // was white: byte 0 is first
  // Pixel (0, 0) moves from black to red, and pixel (1, 0) from white to black; of the two black
  // bytes, neither is already there, so the lower one is taken.
  const ItemPaint paint = PaintItem(loaded.jam, 0, picture);
  EXPECT_EQ(paint.changes, (std::vector<CanvasByteChange>{{CanvasAt(loaded.jam, 0, 0), kBlack, kRed},
                                                          {CanvasAt(loaded.jam, 1, 0), kWhite, kBlack}}));
}

TEST(JamPaint, PicturesThatCannotBePaintedAreRefused) {
  JamRecipe offCanvas = TestJam();
  // Item 3 starts at column 254 and is 4 wide, so it reaches column 257, beyond the canvas's 256
  // columns.
  offCanvas.items.push_back(TestItem(254, 0, 4, 1));
  struct Case {
    const char* name;
    JamRecipe jam;
    int item;
    RgbaPicture picture;
    std::string refusal;
  };
  // A picture whose pixel data does not fit its stated size gets the size refusal, even when its
  // width and height match the item's.
  const Case cases[] = {
      {"size", TestJam(), 0, {3, 2, std::vector<std::uint8_t>(24)}, "The picture is 3 x 2 pixels; item 0 is 4 x 2"},
      {"no pixels", TestJam(), 0, {4, 2, {}}, "The picture is 4 x 2 pixels; item 0 is 4 x 2"},
      {"item", TestJam(), 7, {4, 2, std::vector<std::uint8_t>(32)}, "The file has 3 items: there is no item 7"},
      {"canvas",
       offCanvas,
       3,
       {4, 1, std::vector<std::uint8_t>(16)},
       "Item 3 (4 x 1 at column 254, row 0) does not lie wholly on the file's canvas of 256 columns and 768 bytes: "
       "it cannot be painted"},
  };
  for (const Case& c : cases) {
    LoadedJam loaded(BuildJamFile(c.jam));
    const ItemPaint paint = PaintItem(loaded.jam, c.item, c.picture);
    EXPECT_EQ(paint.refusal, c.refusal) << c.name;
    EXPECT_TRUE(paint.changes.empty()) << c.name;
  }
  // An item that cannot be painted is refused before its picture is read, so a
  // huge item costs no decoding.
  LoadedJam loaded(BuildJamFile(offCanvas));
  bool decoded = false;
  // The decoder only notes that it was called, so the test can show refusals come before any
  // decoding.
  const PictureDecoder decode = [&decoded](ByteView, std::int64_t) {
    decoded = true;
    return std::optional<RgbaPicture>();
  };
  ScratchFolder dir;
  // These three bytes are not a picture, but they are never read because the refusal comes first.
  test::WriteBytes(dir / "item.png", {1, 2, 3});
  EXPECT_EQ(ReadItemPicture(dir / "item.png", decode, loaded.jam, 3).refusal, cases[3].refusal);
  // offCanvas adds a fourth item, so the count in this message is 4 rather than 3.
  EXPECT_EQ(ReadItemPicture(dir / "item.png", decode, loaded.jam, 7).refusal,
            "The file has 4 items: there is no item 7");
  EXPECT_FALSE(decoded);
}

TEST(JamPaint, ItemsSharingAChangedCanvasByteAreNamed) {
  struct Case {
    const char* name;
    int column;
    int row;
    std::vector<int> alsoChanged;
  };
  // Item 0's (0, 0) lies under no other item, while its (3, 1) is item 1's (1, 0), so item 1 is
  // named.
  const Case cases[] = {
      {"a pixel of item 0 alone", 0, 0, {}},
      {"a pixel item 1 shares", 3, 1, {1}},
  };
  for (const Case& c : cases) {
    LoadedJam loaded(BuildJamFile(TestJam()));
    RgbaPicture picture = Exported(loaded.jam, 0);
    SetPixel(picture, c.column, c.row, {kRedColour.red, kRedColour.green, kRedColour.blue, 255});
    const ItemPaint paint = PaintItem(loaded.jam, 0, picture);
    EXPECT_EQ(paint.changes.size(), 1u) << c.name;
    EXPECT_EQ(paint.alsoChanged, c.alsoChanged) << c.name;
  }
  // ItemList uses "item" for one index and "items" for more, with "and" before the last.
  EXPECT_EQ(ItemList({4}), "item 4");
  EXPECT_EQ(ItemList({4, 7}), "items 4 and 7");
  EXPECT_EQ(ItemList({4, 7, 9}), "items 4, 7 and 9");
}

TEST(JamPaint, DitheringMixesTheNearestColoursForAShadeThePaletteLacks) {
  JamRecipe recipe;
  // A 16 × 16 item of only two colours, 256 pixels in all, which cannot show mid grey exactly.
  JamItemRecipe item = TestItem(0, 0, 16, 16);
  item.paletteSize = 2;
  item.palettes[0] = {1, 255};  // black and white only
  recipe.items = {item};
  recipe.canvas.assign(16 * 256, kBlack);
  for (const bool dither : {false, true}) {
    LoadedJam loaded(BuildJamFile(recipe));
    RgbaPicture grey{16, 16, {}};
    for (int p = 0; p < 256; ++p) grey.rgba.insert(grey.rgba.end(), {188, 188, 188, 255});
    const ItemPaint paint = PaintItem(loaded.jam, 0, grey, {.dither = dither});
    const auto whites = std::ranges::count_if(paint.changes, [](const auto& change) { return change.after == kWhite; });
    // Dithered, the item's mean level is the grey's; plain, every pixel takes the nearer white.
    if (dither) {
      // The level is whites × 255 / 256: for example 189 whites give about 188.3, within 4 of the
      // grey's 188.
      EXPECT_NEAR(static_cast<double>(whites) * 255 / 256, 188, 4);
    } else {
      // 188 is 67 from white and 188 from black, so without dithering every pixel takes white.
      EXPECT_EQ(whites, 256);
    }
  }
}

TEST(JamPaint, PerceptualMatchingErrsLessThanRgbMatchingOnAPhotoLikePicture) {
  const RgbaPicture photo = PhotoLikePicture(128, 128);
  // Only the comparison is checked: the mean error of perceptual matching must be lower than that
  // of RGB matching.
  EXPECT_LT(MeanPaletteError(photo, ColourDistance::Perceptual), MeanPaletteError(photo, ColourDistance::Rgb));
}

class CanvasEditFile : public testing::Test {
 protected:
  // One seed is used to build the file, to load it and to read it back, so the bytes compared stay
  // the same.
  static constexpr std::uint32_t kSeed = 0x51A7E5u;
  void SetUp() override {
    // The file on disk and the loaded copy start from the same bytes, so the edit's "before"
    // values match what is on disk.
    original = BuildJamFile(TestJam(), kSeed);
    test::WriteBytes(path, original);
    LoadedJam loaded(original, kSeed);
    RgbaPicture picture = Exported(loaded.jam, 0);
    // Pixel (0, 0) goes from black to white and pixel (2, 1), canvas byte (2, 1), from white to
    // red: two changes.
    SetPixel(picture, 0, 0, {255, 255, 255, 255});
    SetPixel(picture, 2, 1, {kRedColour.red, kRedColour.green, kRedColour.blue, 255});
    edit = {path, kSeed, PaintItem(loaded.jam, 0, picture).changes};
    ASSERT_EQ(edit.changes.size(), 2u);
  }
  // The pixel (column, row) of item 0 as the file shows it now.
  Rgb PixelNow(int column, int row) {
    // Each call reads the file from disk again, so it shows what was written rather than what is
    // loaded in memory.
    LoadedJam loaded(test::ReadBytes(path), kSeed);
    Picture picture;
    loaded.jam.MakeBitmap(picture, 0);
    return picture.At(column, row);
  }
  ScratchFolder folder{"jam-paint"};
  fs::path path = folder / "Mclare98.jam";
  std::vector<std::uint8_t> original;
  CanvasEdit edit;
  RecordingMessages messages;
};

TEST_F(CanvasEditFile, WritesOnlyTheChangedBytesScrambledAgainAfterABackup) {
  ASSERT_TRUE(WriteCanvasEdit(edit, true, messages));
  const std::vector<std::uint8_t> written = test::ReadBytes(path);
  // Only the two changed offsets differ, so change offsets are file offsets and the scrambling of
  // untouched bytes is left as it was.
  EXPECT_EQ(test::ChangedOffsets(original, written),
            (std::vector<std::size_t>{edit.changes[0].offset, edit.changes[1].offset}));
  EXPECT_EQ(PixelNow(0, 0), (Rgb{255, 255, 255}));
  EXPECT_EQ(PixelNow(2, 1), kRedColour);
  EXPECT_EQ(test::ReadBytes(BackupPath(path)), original);

  // Undone: the file as it was; the backup stays the first original.
  ASSERT_TRUE(WriteCanvasEdit(edit, false, messages));
  EXPECT_EQ(test::ReadBytes(path), original);
  EXPECT_EQ(test::ReadBytes(BackupPath(path)), original);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CanvasEditFile, AFileThatCannotTakeTheEditIsLeftByteForByte) {
  struct Case {
    const char* name;
    std::function<void()> spoil;
    bool forward;
    std::string message;
  };
  // Undoing first finds the original bytes where the "after" values should be, so it refuses.
  // Read-only and missing files fail at opening and at reading.
  const Case cases[] = {
      {"undone before it was done", [] {}, false,
       path.string() + " has changed since its picture was read: it no longer holds the bytes this would replace, so "
                       "nothing was written"},
      {"read-only", [this] { fs::permissions(path, fs::perms::owner_read); }, true,
       "Cannot open file for writing: " + path.string() + " (Permission denied); the file was left as it was"},
      {"gone", [this] { fs::remove(path); }, true, "Cannot read " + path.string() + ", so nothing was written"},
  };
  for (const Case& c : cases) {
    // Each case starts from the original, writable file, so one case's spoiling does not carry
    // into the next.
    test::WriteBytes(path, original);
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    c.spoil();
    RecordingMessages told;
    EXPECT_FALSE(WriteCanvasEdit(edit, c.forward, told)) << c.name;
    if (fs::exists(path)) {
      EXPECT_EQ(test::ReadBytes(path), original) << c.name;
    }
    EXPECT_EQ(told.texts(), std::vector<std::string>{c.message}) << c.name;
    // No backup is left behind in any failing case.
    EXPECT_FALSE(fs::exists(BackupPath(path))) << c.name;
  }
}

}  // namespace
}  // namespace tavrel
