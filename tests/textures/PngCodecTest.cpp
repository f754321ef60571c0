/*
 * Tests the PNG codec by encoding a Picture and decoding it back, and by decoding files built here
 * from raw filtered scanlines. The Png helper writes the signature, an IHDR chunk, any extra
 * chunks, one zlib-compressed IDAT chunk and IEND, with each chunk's CRC computed through
 * AppendChunk. Decoded pixels are compared as RGBA quadruples. The second DecodePngFile argument
 * works as a pixel limit: a picture over it keeps its size but gets no pixels.
 */
#include "textures/PngCodec.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

namespace tavrel {
namespace {

void AppendBig32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  // PNG stores integers big-endian, so the most significant byte goes first.
  for (const int shift : {24, 16, 8, 0}) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void AppendChunk(std::vector<std::uint8_t>& out, const std::string& type, const std::vector<std::uint8_t>& data) {
  // The length covers only the data, while the CRC below covers both the type and the data,
  // counted from start.
  AppendBig32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  AppendBig32(out, static_cast<std::uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

// A PNG file of the given header whose pixel data is `raw` (filter bytes and
// rows, as stored before compression), with `extra` chunks before it.
struct Png {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint8_t depth = 8;
  std::uint8_t colourType = 2;
  std::uint8_t interlace = 0;
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> extra;
  std::vector<std::uint8_t> raw;

  std::vector<std::uint8_t> Bytes() const {
    std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    AppendBig32(header, width);
    AppendBig32(header, height);
    // Compression and filter method must both be 0, the only ones PNG defines.
    header.insert(header.end(), {depth, colourType, 0, 0, interlace});
    AppendChunk(file, "IHDR", header);
    for (const auto& [type, data] : extra) AppendChunk(file, type, data);
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(size);
    compress(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()));
    packed.resize(size);
    AppendChunk(file, "IDAT", packed);
    AppendChunk(file, "IEND", {});
    return file;
  }
};

using Rgba = std::array<std::uint8_t, 4>;

std::vector<Rgba> Pixels(const RgbaPicture& picture) {
  std::vector<Rgba> pixels;
  // Groups the bytes four at a time, and any incomplete trailing group is dropped.
  for (std::size_t p = 0; p + 3 < picture.rgba.size(); p += 4)
    pixels.push_back({picture.rgba[p], picture.rgba[p + 1], picture.rgba[p + 2], picture.rgba[p + 3]});
  return pixels;
}

TEST(PngCodec, APictureComesBackAsItWasEncoded) {
  Picture picture(7, 5);
  for (std::size_t k = 0; k < picture.rgb.size(); ++k) picture.rgb[k] = static_cast<std::uint8_t>(k * 37 % 251);
  const auto file = EncodePngFile(picture);
  ASSERT_TRUE(file);
  // 35 is exactly 7 × 5, so a picture right at the limit still gets its pixels.
  const auto decoded = DecodePngFile(*file, 35);
  ASSERT_TRUE(decoded);
  ASSERT_EQ(decoded->width, 7);
  ASSERT_EQ(decoded->height, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) {
      const Rgb colour = picture.At(x, y);
      EXPECT_EQ(Pixels(*decoded)[std::size_t(y * 7 + x)], (Rgba{colour.red, colour.green, colour.blue, 255}));
    }
  // A picture with no pixels cannot be encoded.
  EXPECT_FALSE(EncodePngFile(Picture()));
}

// Every colour type and depth a PNG may have, and an interlaced one: the same
// three pixels (or their grey) through each.
TEST(PngCodec, ReadsEveryColourTypeDepthAndInterlacing) {
  struct Case {
    const char* name;
    Png png;
    std::vector<Rgba> pixels;
  };
  const std::vector<std::uint8_t> palette = {255, 0, 0, 0, 255, 0, 0, 0, 255};
  // In the Sub case each byte adds the same channel of the pixel to its left: 1 + 255 wraps to 0,
  // giving (0, 255, 0), and then (1, 0, 255). 16-bit samples keep their high byte. Grey 4 reads
  // 0x5F as levels 5 and 15, scaled ×17 to 85 and 255, and level 5 matches tRNS so it is
  // transparent.
  const Case cases[] = {
      {"RGB 8",
       {3, 1, 8, 2, 0, {}, {0, 255, 0, 0, 0, 255, 0, 0, 0, 255}},
       {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}}},
      {"RGB 8, Sub filter",
       {3, 1, 8, 2, 0, {}, {1, 255, 0, 0, 1, 255, 0, 1, 1, 255}},
       {{255, 0, 0, 255}, {0, 255, 0, 255}, {1, 0, 255, 255}}},
      {"RGBA 16", {1, 1, 16, 6, 0, {}, {0, 0xFF, 0xFF, 0x80, 0x00, 0, 0, 0x80, 0x00}}, {{255, 128, 0, 128}}},
      {"grey 1", {3, 1, 1, 0, 0, {}, {0, 0b10100000}}, {{255, 255, 255, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}}},
      {"grey 4 with a transparent level",
       {2, 1, 4, 0, 0, {{"tRNS", {0, 5}}}, {0, 0x5F}},
       {{85, 85, 85, 0}, {255, 255, 255, 255}}},
      {"grey and alpha 8", {1, 1, 8, 4, 0, {}, {0, 100, 50}}, {{100, 100, 100, 50}}},
      {"palette 2 with alpha",
       {3, 1, 2, 3, 0, {{"PLTE", palette}, {"tRNS", {255, 0}}}, {0, 0b00011000}},
       {{255, 0, 0, 255}, {0, 255, 0, 0}, {0, 0, 255, 255}}},
      // Adam7 on 3 x 1: pass 1 holds column 0, pass 4 column 2, pass 6 column 1.
      {"interlaced",
       {3, 1, 8, 2, 1, {}, {0, 255, 0, 0, 0, 0, 0, 255, 0, 0, 255, 0}},
       {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}}},
  };
  for (const Case& c : cases) {
    const auto decoded = DecodePngFile(c.png.Bytes(), 100);
    ASSERT_TRUE(decoded) << c.name;
    EXPECT_EQ(Pixels(*decoded), c.pixels) << c.name;
  }
}

TEST(PngCodec, RefusesWhatIsNotAWholePng) {
  Picture picture(4, 4);
  const std::vector<std::uint8_t> good = *EncodePngFile(picture);
  const auto spoilt = [&good](std::size_t at, std::uint8_t value) {
    std::vector<std::uint8_t> bytes = good;
    bytes[at] = value;
    return bytes;
  };
  // A 2 × 1 RGB picture needs one filter byte plus 6 sample bytes, 7 in all, so removing or adding
  // one byte makes the data the wrong size.
  const Png base{2, 1, 8, 2, 0, {}, {0, 1, 2, 3, 4, 5, 6}};
  Png shortData = base;
  shortData.raw.pop_back();
  Png longData = base;
  longData.raw.push_back(0);
  Png badFilter = base;
  // Filter types run from 0 to 4.
  badFilter.raw[0] = 5;
  // Colour type 3 needs a PLTE chunk, which this one lacks.
  Png noPalette{1, 1, 8, 3, 0, {}, {0, 0}};
  // A palette of three bytes has one entry, so index 1 is out of range.
  Png outsidePalette{1, 1, 8, 3, 0, {{"PLTE", {1, 2, 3}}}, {0, 1}};
  // RGB allows only depths 8 and 16.
  Png badDepth{1, 1, 4, 2, 0, {}, {0, 0}};
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  const Case cases[] = {
      {"empty", {}},
      {"signature", spoilt(1, 'Q')},
      {"check sum", spoilt(good.size() - 20, good[good.size() - 20] ^ 1)},
      {"cut short", std::vector<std::uint8_t>(good.begin(), good.end() - 12)},
      {"data too short", shortData.Bytes()},
      {"data too long", longData.Bytes()},
      {"filter", badFilter.Bytes()},
      {"palette missing", noPalette.Bytes()},
      {"index past the palette", outsidePalette.Bytes()},
      {"depth", badDepth.Bytes()},
  };
  EXPECT_TRUE(DecodePngFile(base.Bytes(), 100));
  for (const Case& c : cases) EXPECT_FALSE(DecodePngFile(c.bytes, 100)) << c.name;
}

TEST(PngCodec, ALargePictureGivesItsSizeWithoutItsPixels) {
  // 100000 × 100000 pixels is far over the 65,536 limit, so even the one-byte data is never
  // decoded.
  Png huge{100000, 100000, 8, 2, 0, {}, {0}};
  const auto decoded = DecodePngFile(huge.Bytes(), 256 * 256);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 100000);
  EXPECT_EQ(decoded->height, 100000);
  EXPECT_TRUE(decoded->rgba.empty());
}

}  // namespace
}  // namespace tavrel
