/*
 * Reads a JAM file, whose bytes are scrambled with a seed. The file holds a header (item count at
 * 0, total image size at 2), one fixed-size record per item, each item's palette tables in record
 * order, and then a shared canvas of pixel bytes. Open descrambles only the header, to learn the
 * count and size. Load or LoadFromBytes descrambles and parses the whole file, and only after that
 * do Entry and the per-item getters return data. Item pixels are remapped through their first
 * palette table and cached in m_InUse until ReleaseItem or a canvas change drops them.
 */
#include "textures/JAM.h"

#include <algorithm>
#include <new>

#include "base/Files.h"
#include "base/Format.h"
#include "textures/GamePalette.h"

namespace tavrel {
namespace {

// Record offsets of the fields read by name; what those named only by their
// offset mean is not known.
constexpr int kX = 0;
constexpr int kY = 1;
constexpr int kWidth = 4;
constexpr int kHeight = 6;
// The fields known only by their offset are handed out raw through JAM's Unknown getters.
constexpr int kUnknownAt08 = 8;
constexpr int kUnknownAt0A = 10;
constexpr int kPalettePtr = 12;
constexpr int kUnknownAt0E = 14;
constexpr int kPaletteSize = 16;
constexpr int kJamId = 18;
constexpr int kUnknownAt14 = 20;
constexpr int kUnknownAt16 = 22;
constexpr int kUnknownAt17 = 23;
constexpr int kUnknownAt18 = 24;

// The part of `bytes` from `offset` on, at most `size` bytes; empty past the end.
ByteView clippedView(ByteView bytes, std::int64_t offset, std::int64_t size) {
  // For a 100-byte view, offset 90 with size 20 gives the last 10 bytes, and offset 100 or more
  // gives an empty view.
  if (offset >= static_cast<std::int64_t>(bytes.size())) return {};
  const auto available = static_cast<std::int64_t>(bytes.size()) - offset;
  return bytes.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(std::min(size, available)));
}

// The game palette as the blue, green, red, 0 entries of a bitmap colour table.
const std::array<std::uint8_t, IndexedBitmap::kColourTableSize>& gameColourTable() {
  // The table is built once, on first use. Each entry's fourth byte stays 0 from the
  // value-initialised array.
  static const auto table = [] {
    std::array<std::uint8_t, IndexedBitmap::kColourTableSize> entries{};
    for (std::size_t v = 0; v < kGamePalette.size(); ++v) {
      entries[v * 4] = kGamePalette[v].blue;
      entries[v * 4 + 1] = kGamePalette[v].green;
      entries[v * 4 + 2] = kGamePalette[v].red;
    }
    return entries;
  }();
  return table;
}

}  // namespace

void ScrambleJamBytes(MutableByteView bytes, std::uint32_t seed) {
  // Or-ing in 1 makes the key odd, and multiplying by 5 keeps it odd, so it never becomes zero.
  // Seed 0 gives the keys 1, 5, 25, and so on for successive 4-byte words.
  std::uint32_t key = seed | 1u;
  const std::size_t words = bytes.size() / 4;
  std::uint8_t* at = bytes.data();
  for (std::size_t word = 0; word < words; ++word, at += 4) {
    // Each word is XORed with the key's bytes, lowest first. XOR undoes itself and the keys do not
    // depend on the data, so the same call both scrambles and descrambles.
    at[0] ^= static_cast<std::uint8_t>(key);
    at[1] ^= static_cast<std::uint8_t>(key >> 8);
    at[2] ^= static_cast<std::uint8_t>(key >> 16);
    at[3] ^= static_cast<std::uint8_t>(key >> 24);
    key *= 5u;
  }
  // The last one to three bytes take the following key's bytes, lowest first, as the key shifts
  // right by 8 bits per byte.
  for (std::size_t trailing = words * 4; trailing < bytes.size(); ++trailing, key >>= 8)
    bytes[trailing] ^= static_cast<std::uint8_t>(key);
}

// ---------------------------------------------------------------------------

int JAMEntry::Field16(int offset) const { return readU16(ByteView(m_Record, kRecordSize), offset).value_or(0); }
// Offsets outside the record read as 0, just as Field16 does when readU16 finds no value.
int JAMEntry::Field8(int offset) const { return offset >= 0 && offset < kRecordSize ? m_Record[offset] : 0; }
int JAMEntry::X() const { return Field8(kX); }
int JAMEntry::Y() const { return Field16(kY); }
int JAMEntry::Width() const { return Field16(kWidth); }
int JAMEntry::Height() const { return Field16(kHeight); }
int JAMEntry::PaletteSize() const { return Field16(kPaletteSize); }

ByteView JAMEntry::Palette(int table) const {
  // Up to four tables of PaletteSize bytes lie back to back. With size 256, table 3 is bytes 512
  // to 767 of the item's tables.
  if (table < 1 || table > 4) return {};
  const std::int64_t size = PaletteSize();
  return clippedView(m_Tables, (table - 1) * size, size);
}

JAMEntry::IndexTable JAMEntry::Indices() const {
  IndexTable table;
  // Without palette tables, every canvas byte maps to itself.
  if (PaletteSize() == 0) {
    for (std::size_t k = 0; k < table.index.size(); ++k) table.index[k] = static_cast<std::uint8_t>(k);
    table.entered.fill(true);
    return table;
  }
  const ByteView palette1 = Palette(1);
  // A first table shorter than 256 bytes, or cut short by the file's end, leaves the later indices
  // and their entered flags as IndexTable starts them.
  const std::size_t entries = std::min<std::size_t>(palette1.size(), table.index.size());
  std::copy_n(palette1.begin(), entries, table.index.begin());
  std::fill_n(table.entered.begin(), entries, true);
  return table;
}

namespace {

// Every pixel of an item is a distinct canvas byte, so an item that claims more
// pixels than the canvas holds lies mostly off it; without this bound a file of
// a few KB could ask for 4 GB per item. A last row cut short still counts whole.
std::int64_t pixelsAllowed(ByteView canvas) {
  // Rows are rounded up, so a canvas of two and a half rows counts as three.
  const auto rows = (static_cast<std::int64_t>(canvas.size()) + JAM::kCanvasWidth - 1) / JAM::kCanvasWidth;
  return std::min(JAMEntry::kMaxPixels, rows * JAM::kCanvasWidth);
}

}  // namespace

std::vector<std::uint8_t> JAMEntry::Remap(ByteView canvas) const {
  std::vector<std::uint8_t> pixels;
  const int width = Width();
  const int height = Height();
  // An item larger than allowed yields no pixels, and MakeBitmap then rejects it by size.
  if (std::int64_t{width} * height > pixelsAllowed(canvas)) return pixels;

  const std::array<std::uint8_t, 256> index = Indices().index;

  // A size within the bound can still fail to allocate, and the result is empty then too.
  try {
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  } catch (const std::bad_alloc&) {
    return pixels;
  }
  // Columns past 255 are outside the canvas, not the start of the next row.
  const int x = X();
  // Pixels to the right of the canvas edge stay 0. So do rows past the canvas end, where
  // clippedView returns nothing.
  const int columns = std::min(width, JAM::kCanvasWidth - x);
  for (int row = 0; row < height; ++row) {
    const ByteView canvasRow = clippedView(canvas, (std::int64_t{Y()} + row) * JAM::kCanvasWidth + x, columns);
    std::uint8_t* out = pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
    // Each canvas byte passes through the first table's index to become the item's pixel.
    for (const std::uint8_t byte : canvasRow) *out++ = index[byte];
  }
  return pixels;
}

// ---------------------------------------------------------------------------

JAM::JAM(std::filesystem::path fullPath) : m_FullPath(std::move(fullPath)) {}

bool JAM::Load(bool report, Messages& messages, std::uint32_t seed) {
  // Loading happens at most once, and later calls keep the first result and its seed.
  if (m_IsLoaded) return true;
  BoundedRead content = readFileUpTo(m_FullPath, kMaxFileSize);
  if (content.status == BoundedRead::Status::Read)
    return LoadFromBytes(std::move(content.bytes), report, messages, seed);
  if (report) ReportUnread(content, messages);
  return false;
}

// Reads only the header, which gives the count and total size without loading the whole file.
bool JAM::Open(bool report, Messages& messages, std::uint32_t seed) {
  if (IsOpen()) return true;
  m_Seed = seed;
  BoundedRead read;
  read.ceiling = kMaxFileSize;
  const auto size = fileSize(m_FullPath);
  std::optional<std::vector<std::uint8_t>> head;
  if (size) {
    read.size = *size;
    if (*size > kMaxFileSize)
      read.status = BoundedRead::Status::TooLarge;
    else if ((head = readFileStart(m_FullPath, kHeaderSize)))
      read.status = BoundedRead::Status::Read;
  }
  // The status becomes Read only when the size is known, is within kMaxFileSize, and the header
  // bytes could be read.
  if (read.status != BoundedRead::Status::Read) {
    if (report) ReportUnread(read, messages);
    return false;
  }
  // The header is the start of the scrambled stream: descrambled alone it reads as in the whole file.
  ScrambleJamBytes(*head, seed);
  const int count = readU16(*head, 0).value_or(0);
  // The file must hold the header and every record. Parse checks this again on the whole buffer.
  if (!TableFits(*size, count, report, messages)) return false;
  m_OpenedCount = count;
  m_OpenedTotalImageSize = readU16(*head, 2).value_or(0);
  m_Opened = true;
  return true;
}

bool JAM::EnsureLoaded() {
  SilentMessages silent;
  // Uses the seed kept by Open or by an earlier load, and shows no message.
  return Load(false, silent, m_Seed);
}

void JAM::ReportUnread(const BoundedRead& read, Messages& messages) const {
  // An unreadable file is reported without a reason, while a refused one, such as a file that is
  // too large, gets Refusal's text.
  if (read.status == BoundedRead::Status::Unreadable)
    messages.show(format("Failed to load JAM File (%s)", m_FullPath.string().c_str()));
  else
    messages.show(
        format("Failed to load JAM File (%s): %s", m_FullPath.string().c_str(), read.Refusal("a JAM file").c_str()));
}

bool JAM::TableFits(std::uintmax_t size, int count, bool report, Messages& messages) const {
  // The header plus count records. It is computed in 64 bits, so even a 16-bit count of 65535
  // cannot overflow.
  const std::int64_t tableEnd = kHeaderSize + std::int64_t{JAMEntry::kRecordSize} * count;
  if (fits(static_cast<std::size_t>(size), 0, tableEnd)) return true;
  if (report)
    messages.show(format("Failed to load JAM File (%s): its %ju bytes are too few for the header and %d items",
                         m_FullPath.string().c_str(), size, count));
  return false;
}

bool JAM::LoadFromBytes(std::vector<std::uint8_t> content, bool report, Messages& messages, std::uint32_t seed) {
  if (m_IsLoaded) return true;
  m_Seed = seed;
  m_Buffer = std::move(content);
  ScrambleJamBytes(m_Buffer, seed);
  try {
    // Parse's reserve or push_back can throw bad_alloc for a large count, and then m_IsLoaded
    // stays false.
    m_IsLoaded = Parse(report, messages);
  } catch (const std::bad_alloc&) {
    if (report)
      messages.show(format("Failed to load JAM File (%s): there is not enough memory for its %d items",
                           m_FullPath.string().c_str(), readU16(m_Buffer, 0).value_or(0)));
  }
  if (!m_IsLoaded) {
    // Swapping with empty vectors gives their memory back, which clear would keep.
    std::vector<std::uint32_t>().swap(m_TablesAt);
    std::vector<std::uint8_t>().swap(m_Buffer);
  }
  return m_IsLoaded;
}

bool JAM::Parse(bool report, Messages& messages) {
  const ByteView buffer(m_Buffer);
  const int count = readU16(buffer, 0).value_or(0);
  if (!TableFits(buffer.size(), count, report, messages)) return false;
  const std::int64_t tableEnd = kHeaderSize + std::int64_t{JAMEntry::kRecordSize} * count;

  // Tables past the end of the file start there: each view of them is cut short.
  m_TablesAt.reserve(static_cast<std::size_t>(count));
  // Table offsets accumulate. With tableEnd T and a first record whose PaletteSize is 256, the
  // second item's tables start at T + 1024.
  std::int64_t running = tableEnd;
  for (int i = 0; i < count; ++i) {
    // Offsets are clamped to the buffer size, so one past the end later gives an empty view.
    m_TablesAt.push_back(static_cast<std::uint32_t>(std::min(running, static_cast<std::int64_t>(buffer.size()))));
    running += std::int64_t{4} * readU16(buffer, kHeaderSize + i * JAMEntry::kRecordSize + kPaletteSize).value_or(0);
  }
  // The canvas is everything after the last item's tables.
  m_Canvas = clippedView(buffer, running, static_cast<std::int64_t>(buffer.size()));
  // This offset lets TakeCanvasChanges tell canvas bytes from the rest of the buffer.
  m_CanvasAt = static_cast<std::size_t>(std::min(running, static_cast<std::int64_t>(buffer.size())));
  return true;
}

std::optional<JAMEntry> JAM::Entry(int i) const {
  // The list is empty until Parse has run, so Open alone gives no entries.
  if (i < 0 || i >= static_cast<int>(m_TablesAt.size())) return std::nullopt;
  const std::uint8_t* record = m_Buffer.data() + kHeaderSize + static_cast<std::size_t>(i) * JAMEntry::kRecordSize;
  const std::int64_t tablesSize =
      std::int64_t{4} * readU16(ByteView(record, JAMEntry::kRecordSize), kPaletteSize).value_or(0);
  return JAMEntry(record, clippedView(m_Buffer, m_TablesAt[static_cast<std::size_t>(i)], tablesSize));
}

int JAM::GetTotalImageSize() const {
  // A loaded file reads the total from the header in its buffer, and an opened one uses the value
  // Open kept.
  return m_IsLoaded ? readU16(m_Buffer, 2).value_or(0) : m_Opened ? m_OpenedTotalImageSize : 0;
}

int JAM::GetX(int i) const { return Entry(i) ? Entry(i)->X() : 0; }
int JAM::GetY(int i) const { return Entry(i) ? Entry(i)->Y() : 0; }
int JAM::GetWidth(int i) const { return Entry(i) ? Entry(i)->Width() : 0; }
int JAM::GetHeight(int i) const { return Entry(i) ? Entry(i)->Height() : 0; }
// This field is read as signed 16 bits, so 65535 becomes -1.
int JAM::UnknownAt08(int i) const { return static_cast<std::int16_t>(Entry(i) ? Entry(i)->Field16(kUnknownAt08) : 0); }
int JAM::UnknownAt0A(int i) const { return Entry(i) ? Entry(i)->Field16(kUnknownAt0A) : 0; }
int JAM::GetPalettePtr(int i) const { return Entry(i) ? Entry(i)->Field16(kPalettePtr) : 0; }
int JAM::UnknownAt0E(int i) const { return Entry(i) ? Entry(i)->Field16(kUnknownAt0E) : 0; }
int JAM::GetPaletteSize(int i) const { return Entry(i) ? Entry(i)->PaletteSize() : 0; }
int JAM::GetJamId(int i) const { return Entry(i) ? Entry(i)->Field16(kJamId) : 0; }
int JAM::UnknownAt14(int i) const { return Entry(i) ? Entry(i)->Field16(kUnknownAt14) : 0; }
int JAM::UnknownAt16(int i) const { return Entry(i) ? Entry(i)->Field8(kUnknownAt16) : 0; }
int JAM::UnknownAt17(int i) const { return Entry(i) ? Entry(i)->Field8(kUnknownAt17) : 0; }
int JAM::UnknownAt18(int i, int k) const {
  // Only k from 0 to 7 is read, which covers the eight bytes from offset 24.
  return Entry(i) && k >= 0 && k < 8 ? Entry(i)->Field8(kUnknownAt18 + k) : 0;
}
ByteView JAM::GetPalette(int i, int table) const { return Entry(i) ? Entry(i)->Palette(table) : ByteView(); }

ByteView JAM::RemapItem(int i) {
  const std::optional<JAMEntry> entry = Entry(i);
  if (!entry) return {};
  // The cache entry is created on first use. The returned view lies in its pixels and lasts until
  // ReleaseItem or TakeCanvasChanges drops it.
  ItemInUse& used = m_InUse[i];
  if (!used.remapped) {
    used.pixels = entry->Remap(m_Canvas);
    used.remapped = true;
  }
  return used.pixels;
}

bool JAM::MakeBitmap(Picture& target, int i) {
  // The picture is cleared first, so every false return leaves it empty.
  target = Picture();
  // Open alone leaves no parsed entries, so the whole file is loaded here, without messages.
  EnsureLoaded();
  const std::optional<JAMEntry> entry = Entry(i);
  if (!entry) return false;
  const ByteView pixels = RemapItem(i);
  const int width = entry->Width();
  const int height = entry->Height();
  // A too-large item, or one whose pixels could not be allocated, shows up here as a size
  // mismatch.
  if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) return false;
  IndexedBitmap& bitmap = m_InUse[i].bitmap;
  bitmap.SetColourTable(gameColourTable());
  if (!bitmap.CreateFromRows(static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), pixels))
    return false;
  const bool made = bitmap.MakeDeviceBitmap(target);
  // The picture holds everything now; the rows would only double the memory.
  bitmap.FreePixels();
  return made;
}

void JAM::ReleaseItem(int i) { m_InUse.erase(i); }

void JAM::TakeCanvasChanges(std::span<const CanvasByteChange> changes, bool forward) {
  // Only offsets within the canvas part of the buffer change. Forward applies the new bytes,
  // otherwise the old bytes are restored.
  for (const CanvasByteChange& change : changes)
    if (change.offset >= m_CanvasAt && change.offset < m_Buffer.size())
      m_Buffer[change.offset] = forward ? change.after : change.before;
  // Every cached item was remapped from the old canvas, so all of them are dropped.
  m_InUse.clear();
}

int JAM::CanvasByte(int x, int y) const {
  // Rows are bounded by item 0's height and columns by the canvas width. Anything outside those
  // bounds, or past the canvas end, reads as 0.
  if (x < 0 || x >= kCanvasWidth || y < 0 || y >= GetHeight(0)) return 0;
  const ByteView byte = clippedView(m_Canvas, std::int64_t{y} * kCanvasWidth + x, 1);
  return byte.empty() ? 0 : byte[0];
}

}  // namespace tavrel
