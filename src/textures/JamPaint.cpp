/*
 * Turns an RGBA picture into canvas byte changes for one JAM item, and writes such changes back
 * into the file. PaintItem checks that the item lies on the canvas and that the picture matches
 * its size. It then picks, for each pixel, the canvas byte whose colour in the item's first table
 * is nearest, optionally with Floyd–Steinberg dithering. Next it finds the other items whose
 * rectangles hold a changed byte. PaintItemAsAsked decides by SharedBytes whether such changes are
 * refused, asked about or taken. WriteCanvasEdit rereads and descrambles the file, checks each
 * change's expected byte, rescrambles it, then stages, backs up and commits.
 */
#include "textures/JamPaint.h"

#include <algorithm>
#include <array>

#include "base/Backup.h"
#include "base/FileWrites.h"
#include "base/Files.h"
#include "base/Format.h"
#include "base/Messages.h"
#include "textures/JAM.h"

namespace tavrel {
namespace {

// Callers tell a refused paint from a made one by a non-empty refusal, so this sets nothing else.
ItemPaint refused(std::string why) {
  ItemPaint paint;
  paint.refusal = std::move(why);
  return paint;
}

// An item's rectangle on the canvas, in canvas columns and rows.
struct CanvasRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

CanvasRect rectOf(const JAMEntry& entry) { return {entry.X(), entry.Y(), entry.Width(), entry.Height()}; }

// Whether every pixel of the rectangle is a byte of the canvas: no column past
// 255, no row past the end of the file.
bool liesOnCanvas(const CanvasRect& rect, std::size_t canvasSize) {
  // A 40-column item at x 230 would end at column 270, past the 256 the canvas has.
  if (rect.x + rect.width > JAM::kCanvasWidth) return false;
  // Computed in 64 bits because y and height may each reach 65535, and their product with 256
  // would overflow an int.
  const std::int64_t lastRow = std::int64_t{rect.y} + rect.height - 1;
  // Zero-height items hold no byte and always pass. Otherwise the last row's end must lie in the
  // canvas: y 10, height 5, x 0, width 256 needs 14 * 256 + 256 = 3840 bytes.
  return rect.height == 0 || lastRow * JAM::kCanvasWidth + rect.x + rect.width <= static_cast<std::int64_t>(canvasSize);
}

// A pixel's colour with light and shade carried over from its painted
// neighbours, for dithering.
struct Carried {
  float red = 0;
  float green = 0;
  float blue = 0;
};

// The error of the pixels painted so far, spread over this row and the next
// as Floyd and Steinberg spread it: 7/16 ahead, 3/16, 5/16 and 1/16 below.
class ErrorRows {
 public:
  // One spare entry on each side lets Spread write to column -1 and column width without a bounds
  // check; real columns sit at index column + 1.
  explicit ErrorRows(int width)
      : m_This(static_cast<std::size_t>(width) + 2), m_Next(static_cast<std::size_t>(width) + 2) {}
  Carried At(int column) const { return m_This[static_cast<std::size_t>(column) + 1]; }
  void Spread(int column, const Carried& error) {
    const auto at = static_cast<std::size_t>(column) + 1;
    add(m_This[at + 1], error, 7);
    add(m_Next[at - 1], error, 3);
    add(m_Next[at], error, 5);
    add(m_Next[at + 1], error, 1);
  }
  // The next row's carried error becomes this row's, and the emptied vector is zeroed to collect
  // the row after. paintedBytes calls this in its row loop's increment, so skipped pixels cannot
  // miss it.
  void NextRow() {
    m_This.swap(m_Next);
    std::fill(m_Next.begin(), m_Next.end(), Carried{});
  }

 private:
  static void add(Carried& to, const Carried& error, int sixteenths) {
    to.red += error.red * static_cast<float>(sixteenths) / 16;
    to.green += error.green * static_cast<float>(sixteenths) / 16;
    to.blue += error.blue * static_cast<float>(sixteenths) / 16;
  }
  std::vector<Carried> m_This;
  std::vector<Carried> m_Next;
};

// Rounds to the nearest level and clamps, so carried error can push a value out of range without
// wrapping: 254.6 gives 255, and -3.2 gives 0.
std::uint8_t level(float value) { return static_cast<std::uint8_t>(std::clamp(value + 0.5f, 0.0f, 255.0f)); }

// A partly transparent pixel over the colour shown under it.
Rgb over(const std::uint8_t* rgba, const Rgb& under) {
  // Opaque pixels take the picture's colour unmixed. Others are blended per channel with rounding:
  // alpha 128 of 255 over 0 gives (255 * 128 + 127) / 255 = 128.
  const int alpha = rgba[3];
  if (alpha == 255) return {rgba[0], rgba[1], rgba[2]};
  const auto mix = [alpha](int painted, int shown) {
    return static_cast<std::uint8_t>((painted * alpha + shown * (255 - alpha) + 127) / 255);
  };
  return {mix(rgba[0], under.red), mix(rgba[1], under.green), mix(rgba[2], under.blue)};
}

ColourMatcher matcherOf(const JAMEntry& entry, ColourDistance distance) {
  // Each possible canvas byte gets the game palette colour it shows in this item. The entered
  // flags go with those colours to the matcher.
  const JAMEntry::IndexTable indices = entry.Indices();
  std::array<Rgb, 256> shown{};
  for (std::size_t b = 0; b < shown.size(); ++b) shown[b] = kGamePalette[indices.index[b]];
  return ColourMatcher(shown, indices.entered, distance);
}

// The new byte of every pixel, row by row.
std::vector<CanvasByteChange> paintedBytes(const JAM& jam, const JAMEntry& entry, const RgbaPicture& picture,
                                           const PaintOptions& options) {
  const CanvasRect rect = rectOf(entry);
  const ByteView canvas = jam.Canvas();
  ColourMatcher matcher = matcherOf(entry, options.distance);
  ErrorRows errors(rect.width);
  std::vector<CanvasByteChange> changes;
  // Pixels are visited row by row, left to right, the order the 7/16 and below-row shares of the
  // error assume.
  for (int row = 0; row < rect.height; ++row, errors.NextRow()) {
    for (int column = 0; column < rect.width; ++column) {
      // In range because PaintItem has already checked the rectangle with liesOnCanvas.
      const std::size_t at =
          static_cast<std::size_t>(rect.y + row) * JAM::kCanvasWidth + static_cast<std::size_t>(rect.x + column);
      const std::uint8_t current = canvas[at];
      // The picture is row-major with 4 bytes per pixel, and its width equals the item's, which
      // PaintItem checks.
      const std::uint8_t* rgba = &picture.rgba[(static_cast<std::size_t>(row) * static_cast<std::size_t>(rect.width) +
                                                static_cast<std::size_t>(column)) *
                                               4];
      // What the picture leaves as it was keeps its byte and takes no error:
      // dithering a painted patch must not spill over its edge.
      if (rgba[3] == 0) continue;
      const Rgb painted = over(rgba, matcher.Shown(current));
      // A pixel that already looks as painted keeps its byte and spreads no error, even when
      // another byte shows the same colour.
      if (painted == matcher.Shown(current)) continue;
      const Carried carried = options.dither ? errors.At(column) : Carried{};
      const Rgb wanted{level(painted.red + carried.red), level(painted.green + carried.green),
                       level(painted.blue + carried.blue)};
      // The wanted colour includes the carried error; the current byte is passed to the matcher
      // along with it.
      const std::uint8_t after = matcher.Nearest(wanted, current);
      if (options.dither) {
        const Rgb& got = matcher.Shown(after);
        // The error is taken from the unclamped sum, so what clamping lost is still carried on to
        // the neighbours.
        errors.Spread(column, {painted.red + carried.red - got.red, painted.green + carried.green - got.green,
                               painted.blue + carried.blue - got.blue});
      }
      // Only bytes that really change are kept. Offsets count from the file's start, as
      // WriteCanvasEdit expects.
      if (after != current) changes.push_back({static_cast<std::uint32_t>(jam.CanvasOffset() + at), current, after});
    }
  }
  return changes;
}

// Whether two rectangles share a canvas byte.
bool Overlap(const CanvasRect& a, const CanvasRect& b) {
  // Edges are exclusive. Columns past 255 do not exist, so a right edge is clipped to 256; bottoms
  // are kept in 64 bits. Rectangles at x 0 width 10 and at x 10 do not overlap.
  const auto right = [](const CanvasRect& r) { return std::min(r.x + r.width, JAM::kCanvasWidth); };
  const auto bottom = [](const CanvasRect& r) { return std::int64_t{r.y} + r.height; };
  return std::max(a.x, b.x) < std::min(right(a), right(b)) && std::max(a.y, b.y) < std::min(bottom(a), bottom(b));
}

// How many changed bytes each corner rectangle of the painted item holds, so
// that whether another item's rectangle holds one costs the same whatever its size.
class ChangeCounts {
 public:
  // Builds a summed-area table of (width + 1) x (height + 1) entries, whose row 0 and column 0
  // stay zero. Every change comes from paintedBytes for this rectangle, so its column and row fall
  // inside it.
  ChangeCounts(const CanvasRect& rect, const JAM& jam, const std::vector<CanvasByteChange>& changes)
      : m_Rect(rect), m_Sums((static_cast<std::size_t>(rect.width) + 1) * (static_cast<std::size_t>(rect.height) + 1)) {
    for (const CanvasByteChange& change : changes) {
      const std::size_t at = change.offset - jam.CanvasOffset();
      const int column = static_cast<int>(at % JAM::kCanvasWidth) - rect.x;
      const int row = static_cast<int>(at / JAM::kCanvasWidth) - rect.y;
      ++m_Sums[index(column + 1, row + 1)];
    }
    // After this pass, entry (c, r) counts the changes in columns below c and rows below r of the
    // rectangle.
    for (int row = 1; row <= rect.height; ++row)
      for (int column = 1; column <= rect.width; ++column)
        m_Sums[index(column, row)] +=
            m_Sums[index(column - 1, row)] + m_Sums[index(column, row - 1)] - m_Sums[index(column - 1, row - 1)];
  }

  // Whether `other` holds a changed byte.
  bool Reach(const CanvasRect& other) const {
    // The other rectangle is clipped to the painted one, in coordinates relative to it. Columns 2
    // to 4 and rows 1 to 2 then take S(5,3) - S(2,3) - S(5,1) + S(2,1).
    const int left = std::max(other.x, m_Rect.x) - m_Rect.x;
    const int right = std::min({other.x + other.width, m_Rect.x + m_Rect.width, JAM::kCanvasWidth}) - m_Rect.x;
    const std::int64_t top = std::max(other.y, m_Rect.y) - m_Rect.y;
    const std::int64_t bottom =
        std::min(std::int64_t{other.y} + other.height, std::int64_t{m_Rect.y} + m_Rect.height) - m_Rect.y;
    if (left >= right || top >= bottom) return false;
    // Both values now lie between 0 and height, so they fit an int.
    const auto t = static_cast<int>(top);
    const auto b = static_cast<int>(bottom);
    return m_Sums[index(right, b)] - m_Sums[index(left, b)] - m_Sums[index(right, t)] + m_Sums[index(left, t)] > 0;
  }

 private:
  std::size_t index(int column, int row) const {
    return static_cast<std::size_t>(row) * (static_cast<std::size_t>(m_Rect.width) + 1) +
           static_cast<std::size_t>(column);
  }
  CanvasRect m_Rect;
  std::vector<std::uint32_t> m_Sums;
};

// The other items whose rectangles hold a changed byte.
std::vector<int> itemsReached(const JAM& jam, int painted, const std::vector<CanvasByteChange>& changes) {
  std::vector<int> reached;
  // The cheap rectangle test runs over every item first, and the table is built only when some
  // item overlaps.
  if (changes.empty()) return reached;
  // Dereferencing is sound here because PaintItem has already validated `painted`, and every i
  // below ItemCount has an entry.
  const CanvasRect rect = rectOf(*jam.Entry(painted));
  std::vector<int> overlapping;
  for (int i = 0; i < jam.ItemCount(); ++i)
    if (i != painted && Overlap(rect, rectOf(*jam.Entry(i)))) overlapping.push_back(i);
  if (overlapping.empty()) return reached;
  const ChangeCounts counts(rect, jam, changes);
  for (const int i : overlapping)
    if (counts.Reach(rectOf(*jam.Entry(i)))) reached.push_back(i);
  return reached;
}

}  // namespace

// Makes "item 3" for one item and "items 3, 5 and 9" for three.
std::string ItemList(const std::vector<int>& items) {
  std::string text = items.size() == 1 ? "item " : "items ";
  for (std::size_t k = 0; k < items.size(); ++k) {
    if (k > 0) text += k + 1 == items.size() ? " and " : ", ";
    text += std::to_string(items[k]);
  }
  return text;
}

// An empty result means the item can be painted.
std::optional<std::string> WhyNotPaintable(const JAM& jam, int item) {
  const std::optional<JAMEntry> entry = jam.Entry(item);
  if (!entry) return format("The file has %d items: there is no item %d", jam.ItemCount(), item);
  const CanvasRect rect = rectOf(*entry);
  if (!liesOnCanvas(rect, jam.Canvas().size()))
    return format(
        "Item %d (%d x %d at column %d, row %d) does not lie wholly on the file's canvas of 256 "
        "columns and %zu bytes: it cannot be painted",
        item, rect.width, rect.height, rect.x, rect.y, jam.Canvas().size());
  return std::nullopt;
}

PictureFile ReadItemPicture(const std::filesystem::path& path, const PictureDecoder& decode, const JAM& jam, int item) {
  constexpr std::uintmax_t kMaxPictureFile = std::uintmax_t{64} << 20;
  PictureFile file;
  // An item that cannot be painted is refused before the picture file is read.
  if (auto why = WhyNotPaintable(jam, item)) {
    file.refusal = std::move(*why);
    return file;
  }
  const std::int64_t width = jam.GetWidth(item);
  const std::int64_t height = jam.GetHeight(item);
  const BoundedRead read = readFileUpTo(path, kMaxPictureFile);
  if (read.status == BoundedRead::Status::Unreadable)
    file.refusal = format("Cannot read the picture %s", path.string().c_str());
  else if (read.status != BoundedRead::Status::Read)
    file.refusal = format("Cannot read the picture %s: %s", path.string().c_str(), read.Refusal("a picture").c_str());
  else if (auto picture = decode(read.bytes, std::min(width * height, JAMEntry::kMaxPixels)))
    file.picture = std::move(*picture);
  else
    file.refusal = format("%s is not a picture this program reads", path.string().c_str());
  return file;
}

ItemPaint PaintItem(const JAM& jam, int item, const RgbaPicture& picture, const PaintOptions& options) {
  if (auto why = WhyNotPaintable(jam, item)) return refused(std::move(*why));
  const JAMEntry entry = *jam.Entry(item);
  const CanvasRect rect = rectOf(entry);
  // The rgba size is checked too, so paintedBytes can index the picture without bounds checks.
  if (picture.width != rect.width || picture.height != rect.height ||
      picture.rgba.size() != static_cast<std::size_t>(rect.width) * static_cast<std::size_t>(rect.height) * 4)
    return refused(format("The picture is %d x %d pixels; item %d is %d x %d", picture.width, picture.height, item,
                          rect.width, rect.height));
  ItemPaint paint;
  paint.changes = paintedBytes(jam, entry, picture, options);
  paint.alsoChanged = itemsReached(jam, item, paint.changes);
  return paint;
}

bool WriteCanvasEdit(const CanvasEdit& edit, bool forward, Messages& messages) {
  const std::string name = edit.file.string();
  // Works on the file as it is on disk now, not on the JAM's buffer, so an edit made elsewhere in
  // the meantime is detected.
  BoundedRead read = readFileUpTo(edit.file, JAM::kMaxFileSize);
  if (read.status != BoundedRead::Status::Read) {
    messages.show(format("Cannot read %s, so nothing was written", name.c_str()), Icon::Stop);
    return false;
  }
  std::vector<std::uint8_t> bytes = read.bytes;
  // Change offsets refer to descrambled bytes, and scrambling is its own inverse, so the same call
  // is used again before writing.
  ScrambleJamBytes(bytes, edit.seed);
  for (const CanvasByteChange& change : edit.changes) {
    // Forward writes each change's after byte over its before byte; backwards undoes it. Any
    // mismatch aborts before anything is staged.
    const std::uint8_t from = forward ? change.before : change.after;
    if (change.offset >= bytes.size() || bytes[change.offset] != from) {
      messages.show(format("%s has changed since its picture was read: it no longer holds the bytes this would "
                           "replace, so nothing was written",
                           name.c_str()),
                    Icon::Stop);
      return false;
    }
    bytes[change.offset] = forward ? change.after : change.before;
  }
  ScrambleJamBytes(bytes, edit.seed);
  // Staged first: a file that cannot be written gets no backup either.
  StagedFiles files;
  WriteResult written = files.Stage(edit.file, bytes);
  // The backup holds the bytes read, still scrambled. It is made only once staging has succeeded,
  // and if it fails nothing is committed.
  if (written && !EnsureBackup(edit.file, read.bytes.size(), BackupOf(read.bytes), messages)) return false;
  if (written) written = files.Commit();
  if (!written) messages.show(WriteFailureMessage(written) + "; the file was left as it was", Icon::Stop);
  return static_cast<bool>(written);
}

PaintToWrite PaintItemAsAsked(const JAM& jam, int item, const RgbaPicture& picture, const PaintOptions& options,
                              SharedBytes shared, Messages& messages) {
  const std::string file = jam.FullPath().string();
  ItemPaint paint = PaintItem(jam, item, picture, options);
  if (!paint.refusal.empty()) {
    messages.show(format("%s: %s; nothing was written", file.c_str(), paint.refusal.c_str()), Icon::Stop);
    return {};
  }
  // With no item reached, or with Take, the paint goes ahead; otherwise Refuse stops it and the
  // remaining case asks, defaulting to No.
  if (paint.alsoChanged.empty() || shared == SharedBytes::Take) return {std::move(paint), false};
  const std::string others = ItemList(paint.alsoChanged);
  if (shared == SharedBytes::Refuse) {
    messages.show(format("%s: the picture changes canvas bytes item %d shares with %s; nothing was written",
                         file.c_str(), item, others.c_str()),
                  Icon::Stop);
    return {std::nullopt, true};
  }
  const std::string question =
      format("The picture changes canvas bytes item %d shares with %s, so they change too. Import it all the same?",
             item, others.c_str());
  // A declined question returns like Refuse: no paint and true.
  if (!messages.ask(question, Answer::No)) return {std::nullopt, true};
  return {std::move(paint), false};
}

}  // namespace tavrel
