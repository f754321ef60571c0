#include "cli/PngFile.h"

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace tavrel::cli {
std::optional<std::vector<std::uint8_t>> PngBytes(const Picture& picture) {
  if (picture.width <= 0 || picture.height <= 0 || picture.rgb.size() != picture.Offset(0, picture.height))
    return std::nullopt;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGB;
  // The first call measures, the second writes into a buffer of that size.
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, picture.rgb.data(), 0, nullptr)) return std::nullopt;
  std::vector<std::uint8_t> bytes(size);
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, picture.rgb.data(), 0, nullptr)) return std::nullopt;
  bytes.resize(size);
  return bytes;
}

std::optional<RgbaPicture> DecodePng(ByteView bytes, std::int64_t maxPixels) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
  RgbaPicture picture;
  // A PNG may claim 2^31 pixels a side: the size is read before anything is allocated for it.
  picture.width = static_cast<int>(std::min<png_uint_32>(image.width, 1u << 30));
  picture.height = static_cast<int>(std::min<png_uint_32>(image.height, 1u << 30));
  if (std::int64_t{image.width} * image.height > maxPixels) {
    png_image_free(&image);
    return picture;
  }
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) return std::nullopt;
  picture.rgba = std::move(rgba);
  return picture;
}

WriteResult WritePng(const std::filesystem::path& path, const Picture& picture) {
  const auto bytes = PngBytes(picture);
  if (!bytes) return {WriteResult::Failure::Write, path, std::make_error_code(std::errc::invalid_argument)};
  return writeFileAtomically(path, *bytes);
}

}  // namespace tavrel::cli
