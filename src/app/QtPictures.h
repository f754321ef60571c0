#pragma once
// Pictures through Qt: a picture file in any format Qt reads, decoded for an item
// picture import, and the car view's frames written as PNG files, whole or not
// at all. Pictures tavrel-cli also writes (slots, items) go through textures/PngCodec.

#include <cstdint>
#include <filesystem>
#include <optional>

#include "base/FileWrites.h"
#include "textures/Picture.h"

class QImage;

namespace tavrel {

// A picture file in any format Qt reads, as red, green, blue and alpha: a PictureDecoder.
std::optional<RgbaPicture> DecodePicture(ByteView bytes, std::int64_t maxPixels);

WriteResult WritePngFile(const QImage& image, const std::filesystem::path& path);

}  // namespace tavrel
