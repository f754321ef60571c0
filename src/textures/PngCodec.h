#pragma once
// PNG files of pictures, read and written by our own code over zlib, so the
// program and the command-line tool make the same bytes on every system.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "base/Bytes.h"
#include "base/FileWrites.h"
#include "textures/Picture.h"

namespace tavrel {

// `picture` as an 8-bit RGB PNG file; nothing for an empty picture.
std::optional<std::vector<std::uint8_t>> EncodePngFile(const Picture& picture);
// `picture` written as that file, whole or not at all.
WriteResult WritePngFile(const std::filesystem::path& path, const Picture& picture);

// A PNG file of any colour type, bit depth and interlacing as red, green, blue
// and alpha (a PictureDecoder): its size always, its pixels only when it has at
// most `maxPixels`. Nothing for bytes that are not a whole PNG file: a bad
// signature or chunk, a chunk whose check sum fails, pixel data that does not
// inflate to exactly what the header says.
std::optional<RgbaPicture> DecodePngFile(ByteView bytes, std::int64_t maxPixels);

}  // namespace tavrel
