#pragma once
// PNG files of pictures, for the tool's picture output.

#include <filesystem>

#include "base/FileWrites.h"
#include "textures/Picture.h"

namespace tavrel::cli {

// Writes `picture` as PNG, whole or not at all.
WriteResult WritePng(const std::filesystem::path& path, const Picture& picture);

}  // namespace tavrel::cli
