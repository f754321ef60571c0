/*
 * Encodes the picture to PNG bytes in memory, then writes them atomically; if encoding gives
 * nothing, no file is touched and an invalid_argument Write failure is returned.
 */
#include "cli/PngFile.h"

#include "textures/PngCodec.h"

namespace tavrel::cli {

WriteResult WritePng(const std::filesystem::path& path, const Picture& picture) {
  const auto bytes = EncodePngFile(picture);
  if (!bytes) return {WriteResult::Failure::Write, path, std::make_error_code(std::errc::invalid_argument)};
  return writeFileAtomically(path, *bytes);
}

}  // namespace tavrel::cli
