/*
 * Loads, decodes and saves shape files. A file is accepted only at its kind's exact length; its
 * bytes are copied into a new Shape's image and decoded with the kind's table offset. Saving
 * writes the whole image in one atomic write.
 */
#include "shape/ShapeFile.h"

#include <algorithm>

#include "base/Files.h"
#include "base/Format.h"
#include "base/Messages.h"
#include "shape/PartFile.h"

namespace tavrel {

std::size_t ShapeFileLength(ShapeKind kind) {
  const PartFileKind* part = FindPartFileKind(kind);
  return part != nullptr ? part->length : Shape::kImageSize;
}

std::unique_ptr<Shape> LoadShapeFile(const std::filesystem::path& path, Messages& messages, ShapeKind kind) {
  const auto size = fileSize(path);
  if (!size) return nullptr;
  const std::size_t length = ShapeFileLength(kind);
  // The length is checked before anything is read, so a wrong-sized file is never decoded.
  if (*size != length) {
    messages.show(WrongLengthMessage(path, *size, ShapeFileDescription(kind), length));
    return nullptr;
  }
  // Later messages go through aboutFile, which is given the path with native separators.
  MessagesAboutFile aboutFile(std::filesystem::path(path).make_preferred().string(), messages);
  const auto bytes = readFile(path);
  // The read is refused as well when it yields other than the checked length.
  if (!bytes || bytes->size() != length) {
    aboutFile.show("Canot open Car file", Icon::Warning);
    return nullptr;
  }
  return DecodeShape(*bytes, path.string(), kind, aboutFile);
}

std::unique_ptr<Shape> DecodeShape(ByteView bytes, std::string name, ShapeKind kind, Messages& messages) {
  auto car = std::make_unique<Shape>();
  car->SetName(std::move(name));
  // At most kImageSize bytes are copied; a part shorter than the image leaves the rest of the
  // zero-initialised image as zeros.
  std::copy_n(bytes.begin(), std::min(bytes.size(), Shape::kImageSize), car->m_Image.begin());
  car->Decode(tableOffset(kind), messages);
  return car;
}

bool Shape::SaveShapeFile(const std::filesystem::path& path, Messages& messages) const {
  const WriteResult written = writeFileAtomically(path, m_Image);
  if (!written) messages.show(WriteFailureMessage(written));
  return static_cast<bool>(written);
}

}  // namespace tavrel
