/*
 * Moves part shapes between their fixed-length files and the start of a Shape's image. Reading
 * runs ReadPartFile, then ReadFileOfLength (exact length only), then TakePartFileBytes, which
 * checks the header before copying and decoding. Writing lets WriteBackWhole put the edits into
 * the image first, then stores only the kind's first bytes atomically. CopyParts reuses
 * TakePartFileBytes to rebuild each part of one car inside fresh Shapes. Every refusal is reported
 * through Messages.
 */
#include "shape/PartFile.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "base/Files.h"
#include "base/Format.h"
#include "base/Messages.h"
#include "shape/ShapeCheck.h"

namespace tavrel {

const PartFileKind* FindPartFileKind(ShapeKind shape) {
  const auto found = std::ranges::find(kPartFileKinds, shape, &PartFileKind::shape);
  return found == kPartFileKinds.end() ? nullptr : &*found;
}

std::optional<std::vector<std::uint8_t>> PartFileBytes(Shape& part, const PartFileKind& kind) {
  if (!part.WriteBack(kind.TableOffset())) return std::nullopt;
  return std::vector<std::uint8_t>(part.m_Image.begin(),
                                   part.m_Image.begin() + static_cast<std::ptrdiff_t>(kind.length));
}

// The header the bytes would give is checked before anything is taken: a file
// that fails the magic check must not touch the part the player is editing.
bool TakePartFileBytes(Shape& part, const PartFileKind& kind, ByteView bytes, Messages& messages) {
  // Bytes past the kind's length are dropped, so a longer view still only covers the part's region
  // of the image.
  bytes = bytes.first(std::min(bytes.size(), kind.length));
  // The header is assembled from the current image with the new bytes laid over it, so a view
  // shorter than a header still gives a whole header to check.
  std::array<std::uint8_t, ShapeHeader::kSize> head{};
  std::copy_n(part.m_Image.begin(), head.size(), head.begin());
  std::ranges::copy(bytes.first(std::min(bytes.size(), head.size())), head.begin());
  const ShapeHeader header = ShapeHeader::Read(head);
  if (!header.HasValidMagic()) {
    messages.show(Shape::BadMagicMessage(header.magic));
    return false;
  }
  // The image is changed only after the magic check; image bytes beyond bytes.size() keep their
  // old values.
  std::ranges::copy(bytes, part.m_Image.begin());
  part.Decode(kind.TableOffset(), messages);
  return true;
}

bool WritePartFile(const std::filesystem::path& path, Shape& part, const PartFileKind& kind, Messages& messages) {
  if (!WriteBackWhole(part, kind.shape, path, messages)) return false;
  // Reached only when the write-back succeeded, so the file holds the edited image, cut to the
  // kind's length.
  const WriteResult written = writeFileAtomically(path, ByteView(part.m_Image).first(kind.length));
  if (!written) messages.show(WriteFailureMessage(written));
  return static_cast<bool>(written);
}

bool ReadPartFile(const std::filesystem::path& path, Shape& part, const PartFileKind& kind, Messages& messages) {
  const auto bytes = ReadFileOfLength(path, kind.length, ShapeFileDescription(kind.shape), messages);
  return bytes && TakePartFileBytes(part, kind, *bytes, messages);
}

void CopyParts(const Shape& from, Shape& to, Messages& messages) {
  for (const PartFileKind& kind : kPartFileKinds) {
    const Shape* part = kind.PartOf(from);
    if (part == nullptr) continue;
    // Each copy starts as an empty Shape and is attached only when it took the bytes, so a part
    // with a bad magic number leaves `to`'s slot unchanged.
    auto copy = std::make_unique<Shape>();
    copy->SetName(part->GetName());
    if (TakePartFileBytes(*copy, kind, ByteView(part->m_Image).first(kind.length), messages))
      to.*kind.part = std::move(copy);
  }
}

std::string ShapeFileDescription(ShapeKind kind) {
  const PartFileKind* part = FindPartFileKind(kind);
  return part == nullptr ? "a car shape file" : format("a %s part file", std::string(part->name).c_str());
}

std::string WrongLengthMessage(const std::filesystem::path& path, std::uintmax_t size, std::string_view what,
                               std::size_t length) {
  return format("\"%s\" is %ju bytes long, but %s is %zu bytes long, so it was not read", path.string().c_str(), size,
                std::string(what).c_str(), length);
}

std::optional<std::vector<std::uint8_t>> ReadFileOfLength(const std::filesystem::path& path, std::size_t length,
                                                          std::string_view what, Messages& messages) {
  // One byte more than wanted tells a longer file from one of the right length.
  auto bytes = readFileStart(path, length + 1);
  if (!bytes) {
    messages.show(format("Cannot open file \"%s\" for reading", path.string().c_str()));
    return std::nullopt;
  }
  // With a length of 496, a 1000-byte file reads 497 bytes and is refused. The message gives 1000
  // from fileSize, or the count read when the size is unknown.
  if (bytes->size() != length) {
    messages.show(WrongLengthMessage(path, fileSize(path).value_or(bytes->size()), what, length));
    return std::nullopt;
  }
  return bytes;
}

}  // namespace tavrel
