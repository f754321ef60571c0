// Arbitrary bytes as a PNG file: a picture read has its claimed size, pixels
// only within the bound, four bytes each; encoded again and read back it keeps
// its colours. The bytes are read as they are and once more with their chunks'
// check sums put right, since nearly every mutation would fail its sum and stop
// there, short of the headers, filters and pixels behind it.
#include <zlib.h>

#include <cstdint>
#include <vector>

#include "textures/PngCodec.h"

namespace {

constexpr std::int64_t kMaxPixels = std::int64_t{1} << 16;

void check(bool condition) {
  if (!condition) __builtin_trap();
}

std::vector<std::uint8_t> withRightSums(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> bytes(data, data + size);
  for (std::size_t at = 8; at + 12 <= bytes.size();) {
    const std::uint32_t length = (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
                                 (std::uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
    if (length > bytes.size() - at - 12) break;
    const auto sum = static_cast<std::uint32_t>(::crc32(0, &bytes[at + 4], length + 4));
    for (int k = 0; k < 4; ++k)
      bytes[at + 8 + length + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(sum >> (24 - 8 * k));
    at += std::size_t{length} + 12;
  }
  return bytes;
}

void readBack(tavrel::ByteView bytes) {
  const auto decoded = tavrel::DecodePngFile(bytes, kMaxPixels);
  if (!decoded) return;
  check(decoded->width > 0 && decoded->height > 0);
  const std::int64_t pixels = std::int64_t{decoded->width} * decoded->height;
  if (pixels > kMaxPixels) {
    check(decoded->rgba.empty());
    return;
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
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  readBack(tavrel::ByteView(data, size));
  readBack(withRightSums(data, size));
  return 0;
}
