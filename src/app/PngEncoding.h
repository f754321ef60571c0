#pragma once
// PNG pictures encoded by Qt: the desktop program's encoder for the document's
// glTF export and item pictures, the car view's pictures written whole or not
// at all; and pictures decoded by Qt for an item picture import.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "base/FileWrites.h"
#include "textures/Picture.h"

class QImage;

namespace tavrel {

std::optional<std::vector<std::uint8_t>> EncodePng(const Picture& picture);
// A picture file in any format Qt reads, as red, green, blue and alpha: a PictureDecoder.
std::optional<RgbaPicture> DecodePicture(ByteView bytes, std::int64_t maxPixels);

WriteResult WritePngFile(const QImage& image, const std::filesystem::path& path);

}  // namespace tavrel
