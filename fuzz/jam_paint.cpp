// Arbitrary bytes as a JAM file (scrambled, as stored), one of whose items is
// painted with a picture made from the same bytes, every pixel's colour and
// transparency from the input in turn; the last byte chooses the item, whether
// to dither, and whether pixels may be partly transparent. Every change lies
// inside the item's rectangle on the canvas, starts from the byte that is
// there and ends on a byte the item's Palette1 shows; the items named as
// changed too do hold a changed byte; and painting the same picture again over
// the result, undithered and without partly transparent pixels, changes nothing.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/Messages.h"
#include "textures/JAM.h"
#include "textures/JamPaint.h"

namespace {

// Pictures beyond this cost time, not coverage.
constexpr std::int64_t kLargestPicture = std::int64_t{1} << 14;

void check(bool condition) {
  if (!condition) __builtin_trap();
}

// With `opaque`, each pixel is either transparent or opaque: a partly
// transparent one is mixed over what lies under it, so painting it twice mixes twice.
tavrel::RgbaPicture pictureFrom(const std::uint8_t* data, std::size_t size, int width, int height, bool opaque) {
  tavrel::RgbaPicture picture{width, height, std::vector<std::uint8_t>(std::size_t(width) * std::size_t(height) * 4)};
  for (std::size_t k = 0; k < picture.rgba.size(); ++k) picture.rgba[k] = data[(k * 7 + k / 5) % size];
  if (opaque)
    for (std::size_t k = 3; k < picture.rgba.size(); k += 4) picture.rgba[k] = picture.rgba[k] < 128 ? 0 : 255;
  return picture;
}

bool lies(const tavrel::JAM& jam, int item, const tavrel::CanvasByteChange& change) {
  if (change.offset < jam.CanvasOffset()) return false;
  const std::size_t at = change.offset - jam.CanvasOffset();
  const auto column = static_cast<int>(at % 256);
  const auto row = static_cast<std::int64_t>(at / 256);
  return at < jam.Canvas().size() && column >= jam.GetX(item) && column < jam.GetX(item) + jam.GetWidth(item) &&
         row >= jam.GetY(item) && row < std::int64_t{jam.GetY(item)} + jam.GetHeight(item);
}

// The file with the changes made, as stored.
std::vector<std::uint8_t> painted(std::vector<std::uint8_t> file,
                                  const std::vector<tavrel::CanvasByteChange>& changes) {
  tavrel::ScrambleJamBytes(file, tavrel::kDefaultJamSeed);
  for (const tavrel::CanvasByteChange& change : changes) file[change.offset] = change.after;
  tavrel::ScrambleJamBytes(file, tavrel::kDefaultJamSeed);
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::vector<std::uint8_t> file(data, data + size);
  tavrel::SilentMessages messages;
  tavrel::JAM jam("fuzz.jam");
  if (!jam.LoadFromBytes(file, false, messages) || jam.ItemCount() == 0) return 0;
  const std::uint8_t control = data[size - 1];
  const int item = control % jam.ItemCount();
  const bool dither = (control & 0x80) != 0;
  const bool opaque = (control & 0x40) != 0;
  const int width = jam.GetWidth(item);
  const int height = jam.GetHeight(item);
  // Too large a picture stands for every wrong size: one pixel too wide.
  const bool large = std::int64_t{width} * height > kLargestPicture;
  const tavrel::RgbaPicture picture = pictureFrom(data, size, large ? 1 : width, large ? 1 : height, opaque);
  const tavrel::ItemPaint paint = tavrel::PaintItem(jam, item, picture, {.dither = dither});
  if (!paint.refusal.empty()) {
    check(paint.changes.empty() && paint.alsoChanged.empty());
    return 0;
  }
  check(!large || (width == 1 && height == 1));

  const tavrel::JAMEntry::IndexTable indices = jam.Entry(item)->Indices();
  const tavrel::ByteView buffer = jam.Canvas();
  for (std::size_t k = 0; k < paint.changes.size(); ++k) {
    const tavrel::CanvasByteChange& change = paint.changes[k];
    check(lies(jam, item, change));
    check(k == 0 || paint.changes[k - 1].offset < change.offset);
    check(buffer[change.offset - jam.CanvasOffset()] == change.before);
    check(change.after != change.before && indices.entered[change.after]);
  }
  for (const int other : paint.alsoChanged) {
    check(other != item && other >= 0 && other < jam.ItemCount());
    check(std::ranges::any_of(paint.changes, [&](const auto& change) { return lies(jam, other, change); }));
  }

  if (dither || !opaque || paint.changes.empty()) return 0;
  tavrel::JAM again("fuzz.jam");
  check(again.LoadFromBytes(painted(file, paint.changes), false, messages));
  check(tavrel::PaintItem(again, item, picture).changes.empty());
  return 0;
}
