// Arbitrary bytes as a PNG file: a picture read has its claimed size, pixels
// only within the bound, four bytes each; encoded again and read back it keeps
// its colours.
#include <cstdint>

#include "textures/PngCodec.h"

namespace {

constexpr std::int64_t kMaxPixels = std::int64_t{1} << 16;

void check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto decoded = tavrel::DecodePngFile(tavrel::ByteView(data, size), kMaxPixels);
  if (!decoded) return 0;
  check(decoded->width > 0 && decoded->height > 0);
  const std::int64_t pixels = std::int64_t{decoded->width} * decoded->height;
  if (pixels > kMaxPixels) {
    check(decoded->rgba.empty());
    return 0;
  }
  check(decoded->rgba.size() == static_cast<std::size_t>(pixels) * 4);

  tavrel::Picture picture(decoded->width, decoded->height);
  for (std::size_t p = 0; p < static_cast<std::size_t>(pixels); ++p)
    for (std::size_t c = 0; c < 3; ++c) picture.rgb[p * 3 + c] = decoded->rgba[p * 4 + c];
  const auto encoded = tavrel::EncodePngFile(picture);
  check(encoded.has_value());
  const auto again = tavrel::DecodePngFile(*encoded, kMaxPixels);
  check(again && again->width == decoded->width && again->height == decoded->height);
  for (std::size_t p = 0; p < static_cast<std::size_t>(pixels); ++p)
    for (std::size_t c = 0; c < 3; ++c) check(again->rgba[p * 4 + c] == picture.rgb[p * 3 + c]);
  return 0;
}
